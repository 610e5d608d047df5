#pragma once

#include <optional>
#include <string>
#include <string_view>

// Number texts and integer truncation as the JSON reader's conversions use them. Independent of
// the process locale: the decimal mark is always a point.
namespace orb::json {

// The number that `text` holds in invariant notation: optional blanks around it, an optional
// sign, digits with an optional point and an optional exponent ("7", " -7.9 ", "+.5", "1e3").
// None for anything else, including "inf", "nan", hexadecimal and values beyond the double range.
std::optional<double> parseNumber(std::string_view text);

// The fewest digits that read back as `value`: plain notation for magnitudes from 1e-6 up to
// 1e21 (so 7.0 gives "7"), exponent notation outside ("1e+21", "1e-07"). [Limit: finite]
std::string numberText(double value);

// `value` truncated toward zero; values beyond the int range clamp to INT_MIN or INT_MAX, and NaN
// gives 0.
int truncateToInt(double value);

}  // namespace orb::json
