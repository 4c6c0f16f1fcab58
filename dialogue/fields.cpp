#include "fields.hpp"

#include <bit>
#include <cmath>
#include <cstring>

namespace {

constexpr std::uint64_t powers_of_ten[] = {1, 10, 100, 1000};

// Values at or above this never fit a field here; below it the scaled
// value fits in 64 bits.
constexpr double largest_decimal = 1e15;

// Writes the digits of magnitude right-justified in field, with a minus sign
// before them when negative; asterisks when they do not fit.
void put_digits(char* field, std::size_t width, std::uint64_t magnitude, int decimals, bool negative)
{
    char text[32];
    std::size_t length = 0;
    char* end = text + sizeof text;
    char* p = end;
    int position = 0;
    do {
        if (decimals > 0 && position == decimals) {
            *--p = '.';
        }
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
        ++position;
    } while (magnitude != 0 || position <= decimals);
    if (negative) {
        *--p = '-';
    }
    length = static_cast<std::size_t>(end - p);
    if (length > width) {
        put_asterisks(field, width);
        return;
    }
    std::memset(field, ' ', width - length);
    std::memcpy(field + (width - length), p, length);
}

// The magnitude of value times 10^decimals, rounded to the nearest whole
// number, an exact halfway case upwards. value is finite, in [0, 1e15).
std::uint64_t scaled_rounded(double value, int decimals)
{
    // value = mantissa * 2^exponent exactly, mantissa a whole number below 2^53.
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const int biased_exponent = static_cast<int>(bits >> 52);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int exponent = -1074;
    if (biased_exponent != 0) {
        mantissa |= std::uint64_t{1} << 52;
        exponent = biased_exponent - 1075;
    }
    const std::uint64_t product = mantissa * powers_of_ten[decimals];  // below 2^63
    if (exponent >= 0) {
        return product << exponent;  // value is a whole number below 1e15
    }
    const int shift = -exponent;
    if (shift >= 64) {
        return 0;  // below a half
    }
    const std::uint64_t whole = product >> shift;
    const std::uint64_t remainder = product & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    return remainder >= half ? whole + 1 : whole;
}

} // namespace

void put_asterisks(char* field, std::size_t width)
{
    std::memset(field, '*', width);
}

void put_integer_field(char* field, std::size_t width, std::int64_t value)
{
    const bool negative = value < 0;
    const std::uint64_t bits = static_cast<std::uint64_t>(value);
    put_digits(field, width, negative ? 0 - bits : bits, 0, negative);
}

void put_decimal_field(char* field, std::size_t width, int decimals, double value)
{
    const double magnitude = std::fabs(value);
    if (!(magnitude < largest_decimal) || decimals < 0 || decimals > 3) {
        put_asterisks(field, width);
        return;
    }
    const std::uint64_t scaled = scaled_rounded(magnitude, decimals);
    put_digits(field, width, scaled, decimals, value < 0 && scaled != 0);
}
