#pragma once
#include <string>
#include <string_view>

namespace hb {

/// Fixed-point with no decimals: nearest whole number, halves away from zero ("59.4" -> "59", "9.5" -> "10").
/// A value that rounds to zero shows as "0", never "-0".
std::string formatF00(float value);

/// The default text of a number: the shortest digits that read back as the same float, no exponent
/// ("3.25", "12", "0.1", "-0.5").
std::string formatNumber(float value);

/// `text` with every control byte and the backslash written as an escape ("\n", "\t", "\x1b", "\\"), so a line
/// of output stays one line and shows exactly what was stored.
std::string escapeControl(std::string_view text);

/// The text in single quotes, as messages name things ("'HUD/DoorButton'").
std::string singleQuoted(std::string_view text);

}  // namespace hb
