#include "platform/core/Format.h"

#include <cmath>
#include <cstdio>

namespace hb {

std::string formatF00(float value) {
    const double rounded = std::round(static_cast<double>(value));
    if (rounded == 0.0) return "0";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", rounded);
    return buffer;
}

}  // namespace hb
