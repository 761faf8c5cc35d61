#pragma once
#include <string>

namespace hb {

/// Fixed-point with no decimals: nearest whole number, halves away from zero ("59.4" -> "59", "9.5" -> "10").
/// A value that rounds to zero shows as "0", never "-0".
std::string formatF00(float value);

/// The default text of a number: the shortest digits that read back as the same float, no exponent
/// ("3.25", "12", "0.1", "-0.5").
std::string formatNumber(float value);

}  // namespace hb
