#include "fields.hpp"

#include <bit>
#include <cmath>
#include <cstring>

namespace numbers {

namespace {

constexpr std::uint64_t powers_of_ten[max_decimals + 1] = {1, 10, 100, 1000, 10000, 100000, 1000000};

// Scaled magnitudes at or above this are refused; below it they fit in 63 bits.
constexpr double largest_scaled = 1e18;

// A mantissa (below 2^53) times 10^6 needs up to 73 bits.
__extension__ typedef unsigned __int128 uint128;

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
// number, an exact halfway case upwards. value is finite and not negative,
// value times 10^decimals below 1e18.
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
    const uint128 product = uint128{mantissa} * powers_of_ten[decimals];  // below 2^73
    if (exponent >= 0) {
        return static_cast<std::uint64_t>(product << exponent);  // a whole number below 1e18
    }
    const int shift = -exponent;
    if (shift >= 100) {
        return 0;  // below a half
    }
    const uint128 whole = product >> shift;
    const uint128 remainder = product & ((uint128{1} << shift) - 1);
    const uint128 half = uint128{1} << (shift - 1);
    return static_cast<std::uint64_t>(remainder >= half ? whole + 1 : whole);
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

bool round_decimal_magnitude(double value, int decimals, std::uint64_t& scaled)
{
    if (decimals < 0 || decimals > max_decimals) {
        return false;
    }
    const double magnitude = std::fabs(value);
    if (!(magnitude * static_cast<double>(powers_of_ten[decimals]) < largest_scaled)) {
        return false;
    }
    scaled = scaled_rounded(magnitude, decimals);
    return true;
}

void put_decimal_field(char* field, std::size_t width, int decimals, double value)
{
    std::uint64_t scaled = 0;
    if (!round_decimal_magnitude(value, decimals, scaled)) {
        put_asterisks(field, width);
        return;
    }
    put_digits(field, width, scaled, decimals, value < 0 && scaled != 0);
}

} // namespace numbers
