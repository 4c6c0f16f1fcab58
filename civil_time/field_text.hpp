// The texts of a row's fields, as every format writes them, appended to a
// line being built: in the output's buffer, or in a buffer of its own.
#pragma once

#include "ephemeris/calendar.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace civil_time {

// Room for one line of the table (the longest, a JSON object of far-out
// numbers, is below 400 characters).
constexpr std::size_t text_capacity = 640;
// The most that one append below adds.
constexpr std::size_t longest_append = 160;

// Where a line is being written: room for text_capacity characters from
// data, the output's own buffer or a text_buffer's. An append that would not
// leave room for a whole longest_append after it adds nothing, so the room is
// never overrun.
struct text_line {
    char* data;
    std::size_t size = 0;
};

// A line of its own, for texts kept or measured before they are written.
struct text_buffer {
    char data[text_capacity];
    std::size_t size = 0;
    std::string_view view() const { return {data, size}; }
};

// Appends text (at most longest_append characters). Inline, so that the copy
// of a short constant text is a few moves.
inline void append_text(text_line& line, std::string_view text)
{
    if (line.size + longest_append <= text_capacity && text.size() <= longest_append) {
        std::memcpy(line.data + line.size, text.data(), text.size());
        line.size += text.size();
    }
}

// Appends one character.
inline void append_char(text_line& line, char c)
{
    if (line.size + longest_append <= text_capacity) {
        line.data[line.size++] = c;
    }
}

// Appends any 64-bit whole number: its decimal digits, a minus sign before
// them when negative.
void append_integer(text_line& line, std::int64_t value);

// Given a value and d (0 to 6) digits, appends the value rounded to d digits
// after the point (half away from zero, by the report lines' rounding), a
// minus sign before a value that does not round to 0; nothing when the value
// does not fit (magnitude times 10^d not below 1e18).
void append_decimal(text_line& line, double value, int decimals);

// Appends the ISO 8601 date "YYYY-MM-DD" of an astronomical year, a month
// and a day: the year with at least four digits and a minus sign before
// year 0 (year -43 is "-0043").
void append_iso_date(text_line& line, std::int32_t year, std::int32_t month, std::int32_t day);

// Appends "HH:MM.M", or "HH:MM" when whole is true.
void append_clock(text_line& line, std::int32_t hour, std::int32_t minute, std::int32_t tenths, bool whole);

// Appends an offset from UT, given in minutes, as "+HH:MM" or "-HH:MM".
void append_offset(text_line& line, std::int32_t offset_minutes);

// Appends the name of the time at an offset from UT, given in minutes:
// "UT", or "UT+03:00" off it.
void append_ut_offset(text_line& line, std::int32_t offset_minutes);

// Appends an offset from UT given in seconds (-86399 to 86399): "+HH:MM",
// or "+HH:MM:SS" when it is not a whole number of minutes (a zone's local
// mean time).
void append_offset_seconds(text_line& line, std::int32_t offset_seconds);

// Appends n blanks.
void append_padding(text_line& line, std::size_t n);

// Runs append on a line over the buffer's room and keeps what it appended.
template <typename Append>
void append_to(text_buffer& buffer, Append&& append)
{
    text_line line{buffer.data, buffer.size};
    append(line);
    buffer.size = line.size;
}

// Runs append (on a text_line or on a text_buffer) on an empty buffer and
// returns the length of what it appended.
template <typename Append>
std::size_t length_of(Append&& append)
{
    text_buffer b;
    if constexpr (std::is_invocable_v<Append&, text_line&>) {
        append_to(b, append);
    } else {
        append(b);
    }
    return b.size;
}

// The texts of a row's N columns, side by side in one buffer.
template <std::size_t N>
struct cell_texts {
    text_buffer buffer;
    std::string_view cells[N];
};

// Runs append (on a text_line or on a text_buffer) at the buffer's end and
// records what it appended as column c.
template <std::size_t N, typename Append>
void add_cell(cell_texts<N>& t, std::size_t c, Append&& append)
{
    const std::size_t start = t.buffer.size;
    if constexpr (std::is_invocable_v<Append&, text_line&>) {
        append_to(t.buffer, append);
    } else {
        append(t.buffer);
    }
    t.cells[c] = std::string_view(t.buffer.data + start, t.buffer.size - start);
}

// The appends above, on a text_buffer.
inline void append_padding(text_buffer& b, std::size_t n)
{
    append_to(b, [&](text_line& line) { append_padding(line, n); });
}
inline void append_text(text_buffer& b, std::string_view text)
{
    append_to(b, [&](text_line& line) { append_text(line, text); });
}
inline void append_char(text_buffer& b, char c)
{
    append_to(b, [&](text_line& line) { append_char(line, c); });
}
inline void append_integer(text_buffer& b, std::int64_t value)
{
    append_to(b, [&](text_line& line) { append_integer(line, value); });
}
inline void append_decimal(text_buffer& b, double value, int decimals)
{
    append_to(b, [&](text_line& line) { append_decimal(line, value, decimals); });
}
inline void append_iso_date(text_buffer& b, std::int32_t year, std::int32_t month, std::int32_t day)
{
    append_to(b, [&](text_line& line) { append_iso_date(line, year, month, day); });
}
inline void append_clock(text_buffer& b, std::int32_t hour, std::int32_t minute, std::int32_t tenths, bool whole)
{
    append_to(b, [&](text_line& line) { append_clock(line, hour, minute, tenths, whole); });
}
inline void append_offset(text_buffer& b, std::int32_t offset_minutes)
{
    append_to(b, [&](text_line& line) { append_offset(line, offset_minutes); });
}
inline void append_ut_offset(text_buffer& b, std::int32_t offset_minutes)
{
    append_to(b, [&](text_line& line) { append_ut_offset(line, offset_minutes); });
}
inline void append_offset_seconds(text_buffer& b, std::int32_t offset_seconds)
{
    append_to(b, [&](text_line& line) { append_offset_seconds(line, offset_seconds); });
}

// "Mon" ... "Sun" for weekdays 0 to 6.
std::string_view weekday_name(std::int32_t weekday);

// The name of Hijri month 1 (Muharram) to 12 (Dhu al-Hijjah).
std::string_view hijri_month_name(std::int32_t month);

// The length of the longest Hijri month name: "Dhu al-Hijjah".
constexpr std::size_t longest_hijri_month = 13;

// "Julian" or "Gregorian" (capital), or "julian" or "gregorian".
std::string_view calendar_name(ephemeris::calendar_kind calendar, bool capital);

} // namespace civil_time
