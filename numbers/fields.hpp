// The two number layouts of the report lines, written into a caller's
// character span of exactly the field's width.
#pragma once

#include <cstddef>
#include <cstdint>

namespace numbers {

// Integer field of width w: the decimal digits right-justified, a minus sign
// directly before them for a negative number, blanks to the left; w asterisks
// when digits and sign need more than w characters. Any 64-bit value.
void put_integer_field(char* field, std::size_t width, std::int64_t value);

// Most digits after the point that the decimal routines take.
constexpr int max_decimals = 6;

// Given a value and d (0 to max_decimals) digits after the point, writes into
// scaled the magnitude of the exact binary value times 10^d, rounded to the
// nearest whole number, an exact halfway case away from zero, and returns
// true. Returns false, scaled unchanged, when d is out of range or the
// magnitude times 10^d is not below 1e18 (infinities and not-a-number
// included). The one rounding of decimals in the programs.
bool round_decimal_magnitude(double value, int decimals, std::uint64_t& scaled);

// Decimal field of width w with d (0 to max_decimals) digits after the point: the exact
// binary value rounded to d digits, to the nearest, an exact halfway case
// away from zero; the integer part without leading zeros (a single 0 when it
// is 0), the point and the d digits, right-justified; w asterisks when the
// text needs more than w characters or the value is not a finite number.
void put_decimal_field(char* field, std::size_t width, int decimals, double value);

// Fills the field with asterisks.
void put_asterisks(char* field, std::size_t width);

} // namespace numbers
