/*
 * Turns numbers and raw text into the exact strings shown in output and messages, without changing
 * what they are given.
 */
#include "platform/core/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace hb {

std::string formatF00(float value) {
    // "%.0f" alone would normally round halves to even, giving "2" for 2.5; rounding first gives
    // "3".
    const double rounded = std::round(static_cast<double>(value));
    // -0.4 rounds to -0.0, which equals 0.0 and so loses its sign here.
    if (rounded == 0.0) return "0";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", rounded);
    return buffer;
}

std::string formatNumber(float value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0.0f ? "Infinity" : "-Infinity");
    char buffer[64];
    // Even the longest fixed float text fits in 64 characters. to_chars writes no terminator, so
    // the string is built from the end pointer.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr;
    return std::string(buffer, end);
}

std::string escapeControl(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for control
        // bytes without this cast.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (byte < 0x20 || byte == 0x7f) {
                // Four characters such as \x1b plus the terminator.
                char hex[5];
                std::snprintf(hex, sizeof hex, "\\x%02x", byte);
                out += hex;
            } else {
                out += c;
            }
        }
    }
    return out;
}

std::string singleQuoted(std::string_view text) {
    // Appended piece by piece: prepending a literal to a temporary ("'" + std::string(text)) makes GCC 12 at -O3
    // report an overlapping copy that cannot happen (-Wrestrict).
    std::string s;
    s.reserve(text.size() + 2);
    s += '\'';
    s += text;
    s += '\'';
    return s;
}

}  // namespace hb
