#pragma once
#include "platform/core/ObjectRef.h"
#include "platform/core/TypeBuilder.h"

namespace hb {

/// A bar between minValue and maxValue. Its fill object's rectangle spans the filled fraction of its own anchors,
/// left to right.
class Slider final : public Component {
    HB_COMPONENT(Slider)
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    /// The fill image's object (usually a child).
    ObjectRef fillRect;

    static void describe(TypeBuilder<Slider>& t);

    /// The value, inside [minValue, maxValue] even if a scene wrote one outside.
    float value() const;
    /// Sets the value clamped into [minValue, maxValue].
    void setValue(float v);
    /// Where the value stands in the range, 0..1 (0 for an empty range).
    float normalizedValue() const;

private:
    float clamped(float v) const;
    float value_ = 0.0f;
};

}  // namespace hb
