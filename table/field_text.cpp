#include "field_text.hpp"

#include "numbers/fields.hpp"

#include <algorithm>
#include <cstring>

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

bool has_room(const text_buffer& line)
{
    return line.size + longest_append <= text_capacity;
}

// Writes the digits of value with at least width of them (at most 6), zeros
// before, straight into the line. The copies are of fixed sizes, which
// compile to a few moves: they may write up to 26 bytes past the line's end,
// within the room that every append checks for, and only the digits count.
constexpr std::size_t most_padding = 6;
constexpr std::size_t most_digits = 20;

void put_padded(text_buffer& line, std::uint64_t value, std::size_t width)
{
    char digits[2 * most_digits] = {};
    char* const end = digits + most_digits;
    char* p = end;
    while (value >= 100) {
        const std::size_t pair = 2 * static_cast<std::size_t>(value % 100);
        value /= 100;
        *--p = digit_pairs[pair + 1];
        *--p = digit_pairs[pair];
    }
    if (value >= 10) {
        const std::size_t pair = 2 * static_cast<std::size_t>(value);
        *--p = digit_pairs[pair + 1];
        *--p = digit_pairs[pair];
    } else {
        *--p = static_cast<char>('0' + value);
    }
    const auto n = static_cast<std::size_t>(end - p);
    const std::size_t padding = width > n ? std::min(width - n, most_padding) : 0;
    char* out = line.data + line.size;
    std::memcpy(out, "000000", most_padding);
    out += padding;
    std::memcpy(out, p, most_digits);
    line.size += padding + n;
}

} // namespace

void append_integer(text_buffer& line, std::int64_t value)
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

constexpr std::uint64_t powers_of_ten[] = {1, 10, 100, 1000, 10000, 100000, 1000000};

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

void append_decimal(text_buffer& line, double value, int decimals)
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
        put_padded(line, fraction, static_cast<std::size_t>(decimals));
    }
}

void append_iso_date(text_buffer& line, std::int32_t year, std::int32_t month, std::int32_t day)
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
    put_padded(line, static_cast<std::uint64_t>(month), 2);
    append_char(line, '-');
    put_padded(line, static_cast<std::uint64_t>(day), 2);
}

void append_clock(text_buffer& line, std::int32_t hour, std::int32_t minute, std::int32_t tenths, bool whole)
{
    if (!has_room(line)) {
        return;
    }
    put_padded(line, static_cast<std::uint64_t>(hour), 2);
    append_char(line, ':');
    put_padded(line, static_cast<std::uint64_t>(minute), 2);
    if (!whole) {
        append_char(line, '.');
        put_padded(line, static_cast<std::uint64_t>(tenths), 1);
    }
}

void append_offset(text_buffer& line, std::int32_t offset_minutes)
{
    if (!has_room(line)) {
        return;
    }
    append_char(line, offset_minutes < 0 ? '-' : '+');
    const std::int64_t magnitude = offset_minutes < 0 ? -std::int64_t{offset_minutes} : offset_minutes;
    put_padded(line, static_cast<std::uint64_t>(magnitude / 60), 2);
    append_char(line, ':');
    put_padded(line, static_cast<std::uint64_t>(magnitude % 60), 2);
}

void append_offset_seconds(text_buffer& line, std::int32_t offset_seconds)
{
    if (!has_room(line)) {
        return;
    }
    append_char(line, offset_seconds < 0 ? '-' : '+');
    const std::int64_t magnitude = offset_seconds < 0 ? -std::int64_t{offset_seconds} : offset_seconds;
    put_padded(line, static_cast<std::uint64_t>(magnitude / 3600), 2);
    append_char(line, ':');
    put_padded(line, static_cast<std::uint64_t>(magnitude / 60 % 60), 2);
    if (magnitude % 60 != 0) {
        append_char(line, ':');
        put_padded(line, static_cast<std::uint64_t>(magnitude % 60), 2);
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
