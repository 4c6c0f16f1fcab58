#include "fields.hpp"

#include <bit>
#include <cmath>
#include <cstring>

namespace numbers {

namespace {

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
    std::uint64_t scaled = 0;
    if (!round_decimal_magnitude(value, decimals, scaled)) {
        put_asterisks(field, width);
        return;
    }
    put_digits(field, width, scaled, decimals, value < 0 && scaled != 0);
}

} // namespace numbers
