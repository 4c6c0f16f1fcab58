#include "field_text.hpp"

#include "numbers/fields.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace table {

namespace {

constexpr std::string_view weekday_names[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr std::string_view hijri_month_names[12] = {
    "Muharram", "Safar",   "Rabi I",  "Rabi II", "Jumada I",     "Jumada II",
    "Rajab",    "Shaban",  "Ramadan", "Shawwal", "Dhu al-Qadah", "Dhu al-Hijjah"};

// "00" to "99", for writing two digits at a time.
constexpr char digit_pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

bool has_room(const text_line& line)
{
    return line.size + longest_append <= text_capacity;
}

// 10^0 to 10^19, every power of ten in 64 bits.
constexpr std::uint64_t powers_of_ten[] = {1,
                                           10,
                                           100,
                                           1000,
                                           10000,
                                           100000,
                                           1000000,
                                           10000000,
                                           100000000,
                                           1000000000,
                                           10000000000,
                                           100000000000,
                                           1000000000000,
                                           10000000000000,
                                           100000000000000,
                                           1000000000000000,
                                           10000000000000000,
                                           100000000000000000,
                                           1000000000000000000,
                                           10000000000000000000u};

// Given any value, returns the count of its decimal digits, 1 to 20: from
// its count of bits, as log10(2) is about 1233 / 4096, and one comparison.
std::size_t digit_count(std::uint64_t value)
{
    const auto guess = static_cast<std::size_t>((std::bit_width(value | 1) * 1233) >> 12);  // 0 to 19
    return guess + (value >= powers_of_ten[guess] ? 1 : 0);
}

// Writes the digits of value with at least width of them (at most 6), zeros
// before, straight into the line: the count of digits first, then the
// digits from the last, two at a time.
constexpr std::size_t most_padding = 6;

void put_padded(text_line& line, std::uint64_t value, std::size_t width)
{
    const std::size_t n = digit_count(value);
    const std::size_t padding = width > n ? std::min(width - n, most_padding) : 0;
    char* out = line.data + line.size;
    for (std::size_t i = 0; i < padding; ++i) {
        out[i] = '0';
    }
    char* p = out + padding + n;
    while (value > std::numeric_limits<std::uint32_t>::max()) {
        const std::size_t pair = 2 * static_cast<std::size_t>(value % 100);
        value /= 100;
        p -= 2;
        std::memcpy(p, digit_pairs + pair, 2);
    }
    // The rest in 32 bits, whose divisions by 100 are shorter.
    auto rest = static_cast<std::uint32_t>(value);
    while (rest >= 100) {
        const std::size_t pair = 2 * static_cast<std::size_t>(rest % 100);
        rest /= 100;
        p -= 2;
        std::memcpy(p, digit_pairs + pair, 2);
    }
    if (rest >= 10) {
        p -= 2;
        std::memcpy(p, digit_pairs + 2 * static_cast<std::size_t>(rest), 2);
    } else {
        *--p = static_cast<char>('0' + rest);
    }
    line.size += padding + n;
}

// Writes exactly width digits of value (below 10^width, width at most 9),
// zeros before, straight into the line, two at a time from the last.
void put_fixed(text_line& line, std::uint32_t value, std::size_t width)
{
    char* p = line.data + line.size + width;
    std::size_t left = width;
    while (left >= 2) {
        const std::size_t pair = 2 * static_cast<std::size_t>(value % 100);
        value /= 100;
        p -= 2;
        std::memcpy(p, digit_pairs + pair, 2);
        left -= 2;
    }
    if (left == 1) {
        *--p = static_cast<char>('0' + value);
    }
    line.size += width;
}

// As put_padded with width 2: a value below 100 is one pair of digits.
void put_two(text_line& line, std::uint64_t value)
{
    if (value < 100) {
        put_fixed(line, static_cast<std::uint32_t>(value), 2);
    } else {
        put_padded(line, value, 2);
    }
}

} // namespace

void append_integer(text_line& line, std::int64_t value)
{
    if (!has_room(line)) {
        return;
    }
    if (value < 0) {
        append_char(line, '-');
    }
    // The magnitude in unsigned arithmetic, the most negative value included.
    const auto bits = static_cast<std::uint64_t>(value);
    put_padded(line, value < 0 ? 0 - bits : bits, 1);
}

namespace {

// Splits scaled into the whole part and the decimals' digits of a value
// scaled by 10^decimals (decimals 0 to 6). Each case divides by a constant,
// which compiles to a multiplication.
void split_scaled(std::uint64_t scaled, int decimals, std::uint64_t& whole, std::uint64_t& fraction)
{
    switch (decimals) {
    case 1: whole = scaled / 10; break;
    case 2: whole = scaled / 100; break;
    case 3: whole = scaled / 1000; break;
    case 4: whole = scaled / 10000; break;
    case 5: whole = scaled / 100000; break;
    case 6: whole = scaled / 1000000; break;
    default: whole = scaled; break;
    }
    fraction = scaled - whole * powers_of_ten[decimals];
}

} // namespace

void append_decimal(text_line& line, double value, int decimals)
{
    std::uint64_t scaled = 0;
    if (!has_room(line) || !numbers::round_decimal_magnitude(value, decimals, scaled)) {
        return;
    }
    if (value < 0 && scaled != 0) {
        append_char(line, '-');
    }
    std::uint64_t whole = 0;
    std::uint64_t fraction = 0;
    split_scaled(scaled, decimals, whole, fraction);
    put_padded(line, whole, 1);
    if (decimals > 0) {
        append_char(line, '.');
        put_fixed(line, static_cast<std::uint32_t>(fraction), static_cast<std::size_t>(decimals));
    }
}

void append_iso_date(text_line& line, std::int32_t year, std::int32_t month, std::int32_t day)
{
    if (!has_room(line)) {
        return;
    }
    const std::int64_t y = year;
    if (y < 0) {
        append_char(line, '-');
    }
    put_padded(line, static_cast<std::uint64_t>(y < 0 ? -y : y), 4);
    append_char(line, '-');
    put_two(line, static_cast<std::uint64_t>(month));
    append_char(line, '-');
    put_two(line, static_cast<std::uint64_t>(day));
}

void append_clock(text_line& line, std::int32_t hour, std::int32_t minute, std::int32_t tenths, bool whole)
{
    if (!has_room(line)) {
        return;
    }
    put_two(line, static_cast<std::uint64_t>(hour));
    append_char(line, ':');
    put_two(line, static_cast<std::uint64_t>(minute));
    if (!whole) {
        append_char(line, '.');
        const auto digit = static_cast<std::uint64_t>(tenths);
        if (digit < 10) {
            put_fixed(line, static_cast<std::uint32_t>(digit), 1);
        } else {
            put_padded(line, digit, 1);
        }
    }
}

void append_offset(text_line& line, std::int32_t offset_minutes)
{
    if (!has_room(line)) {
        return;
    }
    append_char(line, offset_minutes < 0 ? '-' : '+');
    const std::int64_t magnitude = offset_minutes < 0 ? -std::int64_t{offset_minutes} : offset_minutes;
    put_two(line, static_cast<std::uint64_t>(magnitude / 60));
    append_char(line, ':');
    put_two(line, static_cast<std::uint64_t>(magnitude % 60));
}

void append_offset_seconds(text_line& line, std::int32_t offset_seconds)
{
    if (!has_room(line)) {
        return;
    }
    append_char(line, offset_seconds < 0 ? '-' : '+');
    const std::int64_t magnitude = offset_seconds < 0 ? -std::int64_t{offset_seconds} : offset_seconds;
    put_two(line, static_cast<std::uint64_t>(magnitude / 3600));
    append_char(line, ':');
    put_two(line, static_cast<std::uint64_t>(magnitude / 60 % 60));
    if (magnitude % 60 != 0) {
        append_char(line, ':');
        put_two(line, static_cast<std::uint64_t>(magnitude % 60));
    }
}

std::string_view weekday_name(std::int32_t weekday)
{
    return weekday_names[weekday];
}

std::string_view hijri_month_name(std::int32_t month)
{
    return hijri_month_names[month - 1];
}

} // namespace table
