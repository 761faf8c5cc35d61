#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace hb {

void Slider::describe(TypeBuilder<Slider>& t) {
    t.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("value", &Slider::value_)
        .field("fillRect", &Slider::fillRect);
}

float Slider::clamped(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // A NaN from game arithmetic would stick forever; it rests at the minimum instead.
    return std::isnan(v) ? lo : std::clamp(v, lo, hi);
}

float Slider::value() const { return clamped(value_); }

void Slider::setValue(float v) { value_ = clamped(v); }

float Slider::normalizedValue() const {
    const float span = maxValue - minValue;
    return span == 0.0f ? 0.0f : (value() - minValue) / span;
}

HB_REGISTER(Slider);

}  // namespace hb
