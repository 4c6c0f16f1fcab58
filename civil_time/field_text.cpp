#include "civil_time/field_text.hpp"

#include "civil_time/text_cursor.hpp"

#include "numbers/lunation_numbers.hpp"

#include <algorithm>

namespace civil_time {

namespace {

constexpr std::string_view weekday_names[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
using numbers::hijri_month_names;

bool has_room(const text_line& line)
{
    return line.size + longest_append <= text_capacity;
}

// Runs write at the line's end where the line has the room for it, and
// keeps what it wrote.
template <typename Write>
void write_at_end(text_line& line, Write&& write)
{
    if (has_room(line)) {
        char* start = line.data + line.size;
        line.size += static_cast<std::size_t>(write(start) - start);
    }
}

static_assert(cursor_room <= longest_append, "a writer at the line's end stays within the room checked");

} // namespace

void append_integer(text_line& line, std::int64_t value)
{
    write_at_end(line, [&](char* p) { return write_integer(p, value); });
}

void append_decimal(text_line& line, double value, int decimals)
{
    write_at_end(line, [&](char* p) {
        switch (decimals) {
        case 0: return write_decimal<0>(p, value);
        case 1: return write_decimal<1>(p, value);
        case 2: return write_decimal<2>(p, value);
        case 3: return write_decimal<3>(p, value);
        case 4: return write_decimal<4>(p, value);
        case 5: return write_decimal<5>(p, value);
        case 6: return write_decimal<6>(p, value);
        default: return p;
        }
    });
}

void append_iso_date(text_line& line, std::int32_t year, std::int32_t month, std::int32_t day)
{
    write_at_end(line, [&](char* p) { return write_iso_date(p, year, month, day); });
}

void append_clock(text_line& line, std::int32_t hour, std::int32_t minute, std::int32_t tenths, bool whole)
{
    write_at_end(line, [&](char* p) { return write_clock(p, hour, minute, tenths, whole); });
}

void append_offset(text_line& line, std::int32_t offset_minutes)
{
    write_at_end(line, [&](char* p) {
        *p++ = offset_minutes < 0 ? '-' : '+';
        const std::int64_t magnitude = offset_minutes < 0 ? -std::int64_t{offset_minutes} : offset_minutes;
        p = write_two(p, static_cast<std::uint64_t>(magnitude / 60));
        *p++ = ':';
        return write_two(p, static_cast<std::uint64_t>(magnitude % 60));
    });
}

void append_ut_offset(text_line& line, std::int32_t offset_minutes)
{
    append_text(line, "UT");
    if (offset_minutes != 0) {
        append_offset(line, offset_minutes);
    }
}

void append_offset_seconds(text_line& line, std::int32_t offset_seconds)
{
    write_at_end(line, [&](char* p) {
        *p++ = offset_seconds < 0 ? '-' : '+';
        const std::int64_t magnitude = offset_seconds < 0 ? -std::int64_t{offset_seconds} : offset_seconds;
        p = write_two(p, static_cast<std::uint64_t>(magnitude / 3600));
        *p++ = ':';
        p = write_two(p, static_cast<std::uint64_t>(magnitude / 60 % 60));
        if (magnitude % 60 != 0) {
            *p++ = ':';
            p = write_two(p, static_cast<std::uint64_t>(magnitude % 60));
        }
        return p;
    });
}

std::string_view weekday_name(std::int32_t weekday)
{
    return weekday_names[weekday];
}

std::string_view hijri_month_name(std::int32_t month)
{
    return hijri_month_names[month - 1];
}

static_assert(std::max_element(std::begin(hijri_month_names), std::end(hijri_month_names),
                               [](std::string_view a, std::string_view b) { return a.size() < b.size(); })
                  ->size() == longest_hijri_month);

std::string_view calendar_name(ephemeris::calendar_kind calendar, bool capital)
{
    if (calendar == ephemeris::calendar_kind::julian) {
        return capital ? "Julian" : "julian";
    }
    return capital ? "Gregorian" : "gregorian";
}

void append_padding(text_line& line, std::size_t n)
{
    constexpr std::string_view blanks = "                                ";
    while (n > 0) {
        const std::size_t part = std::min(n, blanks.size());
        append_text(line, blanks.substr(0, part));
        n -= part;
    }
}

} // namespace civil_time
