#include "formats.hpp"

#include "field_text.hpp"
#include "icalendar.hpp"
#include "time_zone.hpp"

#include "ephemeris/calendar.hpp"

#include <algorithm>
#include <limits>
#include <string_view>

namespace table {

namespace {

constexpr std::string_view text_headers[column_count] = {
    "Goldstine", "Islamic",  "Hijri", "Brown", "Dynamical", "Phase", "Julian Day",
    "Calendar",  "Date",     "Weekday", "",    "Longitude", "Eclipse"};
// Columns written flush left in text; the others stand flush right.
constexpr bool left_aligned[column_count] = {false, false, true,  false, false, true, false,
                                             true,  false, true, false, false, true};
constexpr std::string_view column_gap = "  ";
constexpr std::size_t longest_hijri_month = 13;  // "Dhu al-Hijjah"

std::string_view phase_name(const phase_row& row, bool capital)
{
    if (row.phase == ephemeris::phase_index::new_moon) {
        return capital ? "New" : "new";
    }
    return capital ? "Full" : "full";
}

std::string_view calendar_name(const phase_row& row, bool capital)
{
    if (row.time.calendar == ephemeris::calendar_kind::julian) {
        return capital ? "Julian" : "julian";
    }
    return capital ? "Gregorian" : "gregorian";
}

// What text shows after a time in a zone's local mean time.
constexpr std::string_view local_mean_time_mark = " LMT";

// "Time (UT)", "Time (UT+03:00)" at an offset, or "Time (Europe/Paris)" in
// a zone.
void append_time_header(text_line& line, const time_frame& frame)
{
    if (frame.zone != nullptr) {
        append_text(line, "Time (");
        append_text(line, frame.zone->name);
        append_text(line, ")");
        return;
    }
    append_text(line, "Time (UT");
    if (frame.offset_minutes != 0) {
        append_offset(line, frame.offset_minutes);
    }
    append_text(line, ")");
}

// The texts of a row's columns, as text shows them (empty when unsettled),
// side by side in one buffer.
struct row_texts {
    text_buffer buffer;
    std::string_view cells[column_count];
};

// Appends what add appends to the buffer and records it as column c.
template <typename Add>
void add_cell(row_texts& t, column c, Add&& add)
{
    const std::size_t start = t.buffer.size;
    append_to(t.buffer, add);
    t.cells[index(c)] = std::string_view(t.buffer.data + start, t.buffer.size - start);
}

void texts_of(const phase_row& row, const time_frame& frame, row_texts& t)
{
    const numbers::lunation_names& n = row.names;
    add_cell(t, column::goldstine, [&](text_line& b) { append_integer(b, n.goldstine); });
    add_cell(t, column::islamic, [&](text_line& b) { append_integer(b, n.islamic); });
    add_cell(t, column::hijri, [&](text_line& b) {
        append_text(b, hijri_month_name(n.hijri_month));
        append_text(b, " ");
        append_integer(b, n.hijri_year);
    });
    add_cell(t, column::brown, [&](text_line& b) { append_integer(b, n.brown); });
    add_cell(t, column::dynamical, [&](text_line& b) { append_integer(b, n.dynamical); });
    t.cells[index(column::phase)] = phase_name(row, true);
    if (!row.found) {
        return;
    }
    const local_time& time = row.time;
    add_cell(t, column::julian_day, [&](text_line& b) { append_decimal(b, row.julian_day, 6); });
    t.cells[index(column::calendar)] = calendar_name(row, true);
    add_cell(t, column::date, [&](text_line& b) { append_iso_date(b, time.year, time.month, time.day); });
    t.cells[index(column::weekday)] = weekday_name(time.weekday);
    add_cell(t, column::time,
             [&](text_line& b) {
                 append_clock(b, time.hour, time.minute, time.tenths, frame.whole_minutes);
                 if (time.local_mean_time) {
                     append_text(b, local_mean_time_mark);
                 }
             });
    add_cell(t, column::longitude, [&](text_line& b) { append_decimal(b, row.longitude, 3); });
    t.cells[index(column::eclipse)] = ephemeris::eclipse_text(row.eclipse);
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

// Puts the line that write writes (at most text_capacity characters):
// straight into the output's buffer where it has the room, else through a
// line of its own.
template <typename Write>
void put_line(output_stream& out, Write&& write)
{
    if (char* room = free_room(out, text_capacity)) {
        text_line line{room};
        write(line);
        take_room(out, line.size);
        return;
    }
    text_buffer spare;
    append_to(spare, write);
    put(out, spare.view());
}

// Puts the cells aligned in their columns, two blanks apart, with no blanks
// at the end of the line.
void put_text_line(output_stream& out, const table_layout& layout, const std::string_view (&cells)[column_count])
{
    std::size_t last = column_count;
    while (last > 0 && cells[last - 1].empty()) {
        --last;
    }
    put_line(out, [&](text_line& line) {
        for (std::size_t c = 0; c < last; ++c) {
            if (c > 0) {
                append_text(line, column_gap);
            }
            const std::size_t room = layout.widths[c] > cells[c].size() ? layout.widths[c] - cells[c].size() : 0;
            if (!left_aligned[c]) {
                append_padding(line, room);
            }
            append_text(line, cells[c]);
            if (left_aligned[c] && c + 1 < last) {
                append_padding(line, room);
            }
        }
        append_char(line, '\n');
    });
}

// The fields of a CSV row and the keys of a JSON object, in their order.
enum record_field : std::size_t {
    goldstine_field,
    islamic_field,
    hijri_year_field,
    hijri_month_field,
    brown_field,
    dynamical_field,
    phase_field,
    julian_day_field,
    calendar_field,
    date_field,
    weekday_field,
    time_field,
    utc_offset_field,
    longitude_field,
    eclipse_field,
    record_field_count
};
constexpr std::string_view record_keys[record_field_count] = {
    "goldstine", "islamic",  "hijri_year", "hijri_month", "brown", "dynamical",  "phase",
    "julian_day", "calendar", "date",       "weekday",     "time",  "utc_offset", "longitude", "eclipse"};
// Fields that JSON writes as strings; the others are numbers.
constexpr bool json_string[record_field_count] = {false, false, false, false, false, false, true, false,
                                                  true,  true,  true,  true,  true,  false, true};

// Appends what comes before field f: a comma (none before the first in CSV,
// an opening brace in JSON), and in JSON the key and a string's quote.
[[gnu::always_inline]] inline void open_field(text_line& line, table_format format, std::size_t f)
{
    if (format == table_format::csv) {
        if (f != goldstine_field) {
            append_char(line, ',');
        }
        return;
    }
    append_text(line, f == goldstine_field ? "{\"" : ",\"");
    append_text(line, record_keys[f]);
    append_text(line, json_string[f] ? "\":\"" : "\":");
}

[[gnu::always_inline]] inline void close_field(text_line& line, table_format format, std::size_t f)
{
    if (format == table_format::json && json_string[f]) {
        append_char(line, '"');
    }
}

// Appends field f with no value: nothing in CSV, null in JSON.
void add_empty_field(text_line& line, table_format format, std::size_t f)
{
    if (format == table_format::csv) {
        append_char(line, ',');
        return;
    }
    append_text(line, ",\"");
    append_text(line, record_keys[f]);
    append_text(line, "\":null");
}

// Appends field f with the value that add appends.
template <typename Add>
void add_field(text_line& line, table_format format, std::size_t f, Add&& add)
{
    open_field(line, format, f);
    add(line);
    close_field(line, format, f);
}

// Appends the fields of the lunation numbers, which both phases of a
// lunation begin with; kept in the layout from one row to the next.
const text_buffer& numbers_of(table_layout& layout, const numbers::lunation_names& n)
{
    if (layout.numbers.size != 0 && layout.numbers_of == n.goldstine) {
        return layout.numbers;
    }
    text_buffer& numbers = layout.numbers;
    numbers.size = 0;
    const std::int64_t values[] = {n.goldstine, n.islamic, n.hijri_year, n.hijri_month, n.brown, n.dynamical};
    append_to(numbers, [&](text_line& line) {
        for (std::size_t f = goldstine_field; f <= dynamical_field; ++f) {
            add_field(line, layout.format, f, [&](text_line& b) { append_integer(b, values[f]); });
        }
    });
    layout.numbers_of = n.goldstine;
    return numbers;
}

// Appends the fields of a row after its lunation numbers: the phase, and
// the instant's fields or empty ones.
void append_record_fields(text_line& line, const table_layout& layout, const phase_row& row)
{
    const table_format format = layout.format;
    add_field(line, format, phase_field, [&](text_line& b) { append_text(b, phase_name(row, false)); });
    if (!row.found) {
        for (std::size_t f = julian_day_field; f < record_field_count; ++f) {
            add_empty_field(line, format, f);
        }
        return;
    }
    const local_time& time = row.time;
    const bool whole = layout.frame.whole_minutes;
    add_field(line, format, julian_day_field, [&](text_line& b) { append_decimal(b, row.julian_day, 6); });
    add_field(line, format, calendar_field, [&](text_line& b) { append_text(b, calendar_name(row, false)); });
    add_field(line, format, date_field, [&](text_line& b) { append_iso_date(b, time.year, time.month, time.day); });
    add_field(line, format, weekday_field, [&](text_line& b) { append_text(b, weekday_name(time.weekday)); });
    add_field(line, format, time_field,
              [&](text_line& b) { append_clock(b, time.hour, time.minute, time.tenths, whole); });
    add_field(line, format, utc_offset_field, [&](text_line& b) {
        if (layout.frame.zone != nullptr) {
            append_offset_seconds(b, time.offset_seconds);
        } else {
            append_text(b, layout.offset.view());
        }
    });
    add_field(line, format, longitude_field, [&](text_line& b) { append_decimal(b, row.longitude, 3); });
    const std::string_view eclipse = ephemeris::eclipse_text(row.eclipse);
    if (eclipse.empty()) {
        add_empty_field(line, format, eclipse_field);
    } else {
        add_field(line, format, eclipse_field, [&](text_line& b) { append_text(b, eclipse); });
    }
}

// Puts a CSV row or a JSON object.
void put_record(output_stream& out, table_layout& layout, const phase_row& row)
{
    const std::string_view numbers = numbers_of(layout, row.names).view();
    put_line(out, [&](text_line& line) {
        append_text(line, numbers);
        append_record_fields(line, layout, row);
        if (layout.format == table_format::json) {
            append_char(line, '}');
        }
        append_char(line, '\n');
    });
}

// The length of what add appends.
template <typename Add>
std::size_t length_of(Add&& add)
{
    text_buffer b;
    append_to(b, add);
    return b.size;
}

// Widens the layout's columns to hold every value of lunation G's rows.
void widen_for(table_layout& layout, std::int32_t goldstine)
{
    const numbers::lunation_names names = numbers::names_of_lunation(goldstine);
    auto widen = [&](column c, std::size_t size) { layout.widths[index(c)] = std::max(layout.widths[index(c)], size); };
    auto integer_length = [](std::int64_t v) { return length_of([&](text_line& b) { append_integer(b, v); }); };
    widen(column::goldstine, integer_length(names.goldstine));
    widen(column::islamic, integer_length(names.islamic));
    widen(column::hijri, longest_hijri_month + 1 + integer_length(names.hijri_year));
    widen(column::brown, integer_length(names.brown));
    widen(column::dynamical, integer_length(names.dynamical));
    // Phases lie within a day of their mean ones while the theory holds,
    // and within some hundreds of days where it no longer does but the
    // search still settles; a margin of a thousand days covers them and any
    // offset.
    constexpr double margin = 1000.0;  // days
    const double mean = ephemeris::mean_phase(names.dynamical, ephemeris::phase_index::new_moon);
    for (double jd : {mean - margin, mean + margin}) {
        widen(column::julian_day, length_of([&](text_line& b) { append_decimal(b, jd, 6); }));
        const ephemeris::calendar_date date = ephemeris::jd_to_calendar(jd, layout.frame.option);
        widen(column::date, length_of([&](text_line& b) { append_iso_date(b, date.year, 12, 31); }));
    }
}

// The instants (Julian Day, UT) that a calendar file's years begin and end:
// 0001-01-01 and 10000-01-01 0h UT, Gregorian.
const double calendar_file_start =
    ephemeris::calendar_to_jd(first_calendar_file_year, 1, 1.0, ephemeris::calendar_option::gregorian).value_or(0.0);
const double calendar_file_end =
    ephemeris::calendar_to_jd(last_calendar_file_year + 1, 1, 1.0, ephemeris::calendar_option::gregorian).value_or(0.0);

// Puts a calendar file's event for a settled row within its years.
void put_event(output_stream& out, const table_layout& layout, const phase_row& row)
{
    // An instant is written to the nearest second: none may round to 10000.
    constexpr double half_second = 0.5 / 86400.0;  // days
    if (!row.found || row.julian_day < calendar_file_start || row.julian_day >= calendar_file_end - half_second) {
        return;
    }
    std::string event;
    append_calendar_event(event, row, layout.stamp_seconds);
    put(out, event);
}

} // namespace

table_layout make_table_layout(table_format format, const time_frame& frame, const selection& chosen)
{
    table_layout layout{format, frame, {}, {}, 0, {}, {}, 0};
    append_offset(layout.offset, frame.offset_minutes);
    for (std::size_t c = 0; c < column_count; ++c) {
        layout.widths[c] = text_headers[c].size();
    }
    layout.widths[index(column::phase)] = std::max(layout.widths[index(column::phase)], std::string_view("Full").size());
    layout.widths[index(column::calendar)] = std::max(layout.widths[index(column::calendar)], std::string_view("Gregorian").size());
    layout.widths[index(column::time)] = length_of([&](text_line& b) { append_time_header(b, frame); });
    if (frame.zone != nullptr) {
        const std::size_t marked = std::string_view("00:00.0").size() + local_mean_time_mark.size();
        layout.widths[index(column::time)] = std::max(layout.widths[index(column::time)], marked);
    }
    layout.widths[index(column::longitude)] = std::max(layout.widths[index(column::longitude)], std::string_view("360.000").size());
    layout.widths[index(column::eclipse)] = std::max(layout.widths[index(column::eclipse)], std::string_view("penumbral/partial").size());
    const lunation_run& run = chosen.lunations;
    const std::int64_t last = std::int64_t{run.first} + static_cast<std::int64_t>(run.count) - 1;
    // A run that wraps past the end of 32 bits holds both ends of the range,
    // and so does any numbering that wraps within the run.
    const bool wraps = run.count > 0 && last > std::numeric_limits<std::int32_t>::max();
    const std::int32_t ends[2] = {run.first, static_cast<std::int32_t>(wraps ? run.first : last)};
    for (std::int32_t g : ends) {
        widen_for(layout, g);
    }
    const std::int32_t offsets[3] = {numbers::islamic_offset, numbers::brown_offset, numbers::dynamical_offset};
    for (std::int32_t offset : offsets) {
        const std::int64_t low = std::int64_t{run.first} - offset;
        const std::int64_t high = last - offset;
        if (wraps || low < std::numeric_limits<std::int32_t>::min() || high < std::numeric_limits<std::int32_t>::min()) {
            widen_for(layout, std::numeric_limits<std::int32_t>::min());
            widen_for(layout, std::numeric_limits<std::int32_t>::max());
        }
    }
    return layout;
}

void put_header(output_stream& out, const table_layout& layout)
{
    if (layout.format == table_format::ics) {
        put(out, calendar_head(layout.version));
        return;
    }
    if (layout.format == table_format::csv) {
        put_line(out, [&](text_line& line) {
            for (std::size_t f = 0; f < record_field_count; ++f) {
                open_field(line, layout.format, f);
                append_text(line, record_keys[f]);
            }
            append_char(line, '\n');
        });
        return;
    }
    if (layout.format == table_format::json) {
        return;
    }
    std::string_view cells[column_count];
    for (std::size_t c = 0; c < column_count; ++c) {
        cells[c] = text_headers[c];
    }
    text_buffer time;
    append_to(time, [&](text_line& line) { append_time_header(line, layout.frame); });
    cells[index(column::time)] = time.view();
    put_text_line(out, layout, cells);
}

void put_footer(output_stream& out, const table_layout& layout)
{
    if (layout.format == table_format::ics) {
        put(out, calendar_tail());
    }
}

void put_row(output_stream& out, table_layout& layout, const phase_row& row)
{
    if (layout.format == table_format::ics) {
        put_event(out, layout, row);
        return;
    }
    if (layout.format != table_format::text) {
        put_record(out, layout, row);
        return;
    }
    row_texts texts;
    texts_of(row, layout.frame, texts);
    put_text_line(out, layout, texts.cells);
}

} // namespace table
