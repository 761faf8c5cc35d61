#include "platform/core/Format.h"

#include <charconv>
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

std::string formatNumber(float value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0.0f ? "Infinity" : "-Infinity");
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr;
    return std::string(buffer, end);
}

}  // namespace hb
