#include "formats.hpp"

#include "field_text.hpp"

#include <algorithm>
#include <limits>
#include <string_view>

namespace {

constexpr std::string_view text_headers[column_count] = {
    "Goldstine", "Islamic",  "Hijri", "Brown", "Dynamical", "Phase", "Julian Day",
    "Calendar",  "Date",     "Day",   "",      "Longitude"};
// Columns written flush left in text; the others stand flush right.
constexpr bool left_aligned[column_count] = {false, false, true, false, false, true, false,
                                             true,  false, true, false, false};
constexpr std::string_view column_gap = "  ";
constexpr std::size_t longest_hijri_month = 13;  // "Dhu al-Hijjah"

constexpr std::string_view csv_header =
    "goldstine,islamic,hijri_year,hijri_month,brown,dynamical,phase,julian_day,calendar,date,weekday,time,"
    "utc_offset,longitude\n";

std::string_view phase_name(const phase_row& row, bool capital)
{
    if (row.phase == 0) {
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

// "Time (UT)", or "Time (UT+03:00)" at an offset.
void append_time_header(text_buffer& line, const time_frame& frame)
{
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
    add(t.buffer);
    t.cells[c] = std::string_view(t.buffer.data + start, t.buffer.size - start);
}

void texts_of(const phase_row& row, const time_frame& frame, row_texts& t)
{
    const lunation_names& n = row.names;
    add_cell(t, goldstine_column, [&](text_buffer& b) { append_integer(b, n.goldstine); });
    add_cell(t, islamic_column, [&](text_buffer& b) { append_integer(b, n.islamic); });
    add_cell(t, hijri_column, [&](text_buffer& b) {
        append_text(b, hijri_month_name(n.hijri_month));
        append_text(b, " ");
        append_integer(b, n.hijri_year);
    });
    add_cell(t, brown_column, [&](text_buffer& b) { append_integer(b, n.brown); });
    add_cell(t, dynamical_column, [&](text_buffer& b) { append_integer(b, n.dynamical); });
    t.cells[phase_column] = phase_name(row, true);
    if (!row.found) {
        return;
    }
    const local_time& time = row.time;
    add_cell(t, julian_day_column, [&](text_buffer& b) { append_decimal(b, row.julian_day, 6); });
    t.cells[calendar_column] = calendar_name(row, true);
    add_cell(t, date_column, [&](text_buffer& b) { append_iso_date(b, time.year, time.month, time.day); });
    t.cells[weekday_column] = weekday_name(time.weekday);
    add_cell(t, time_column,
             [&](text_buffer& b) { append_clock(b, time.hour, time.minute, time.tenths, frame.whole_minutes); });
    add_cell(t, longitude_column, [&](text_buffer& b) { append_decimal(b, row.longitude, 3); });
}

void append_padding(text_buffer& line, std::size_t n)
{
    constexpr std::string_view blanks = "                                ";
    while (n > 0) {
        const std::size_t part = std::min(n, blanks.size());
        append_text(line, blanks.substr(0, part));
        n -= part;
    }
}

// Puts the cells aligned in their columns, two blanks apart, with no blanks
// at the end of the line.
void put_text_line(output_stream& out, const table_layout& layout, const std::string_view (&cells)[column_count])
{
    text_buffer line;
    std::size_t last = column_count;
    while (last > 0 && cells[last - 1].empty()) {
        --last;
    }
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
    put(out, line.view());
}

// The lunation numbers and the phase, as CSV and JSON both begin.
void put_csv_row(output_stream& out, table_layout& layout, const phase_row& row)
{
    const lunation_names& n = row.names;
    if (!layout.numbers_held || layout.numbers_of != n.goldstine) {
        text_buffer& numbers = layout.numbers;
        numbers.size = 0;
        for (std::int64_t number : {std::int64_t{n.goldstine}, std::int64_t{n.islamic}, n.hijri_year,
                                    std::int64_t{n.hijri_month}, std::int64_t{n.brown}, std::int64_t{n.dynamical}}) {
            append_integer(numbers, number);
            append_char(numbers, ',');
        }
        layout.numbers_held = true;
        layout.numbers_of = n.goldstine;
    }
    const time_frame& frame = layout.frame;
    text_buffer line;
    append_text(line, layout.numbers.view());
    append_text(line, phase_name(row, false));
    if (!row.found) {
        append_text(line, ",,,,,,,\n");
        put(out, line.view());
        return;
    }
    const local_time& time = row.time;
    append_char(line, ',');
    append_decimal(line, row.julian_day, 6);
    append_char(line, ',');
    append_text(line, calendar_name(row, false));
    append_char(line, ',');
    append_iso_date(line, time.year, time.month, time.day);
    append_char(line, ',');
    append_text(line, weekday_name(time.weekday));
    append_char(line, ',');
    append_clock(line, time.hour, time.minute, time.tenths, frame.whole_minutes);
    append_char(line, ',');
    append_text(line, layout.offset.view());
    append_char(line, ',');
    append_decimal(line, row.longitude, 3);
    append_char(line, '\n');
    put(out, line.view());
}

void put_json_row(output_stream& out, const table_layout& layout, const phase_row& row)
{
    const time_frame& frame = layout.frame;
    text_buffer line;
    const lunation_names& n = row.names;
    append_text(line, "{\"goldstine\":");
    append_integer(line, n.goldstine);
    append_text(line, ",\"islamic\":");
    append_integer(line, n.islamic);
    append_text(line, ",\"hijri_year\":");
    append_integer(line, n.hijri_year);
    append_text(line, ",\"hijri_month\":");
    append_integer(line, n.hijri_month);
    append_text(line, ",\"brown\":");
    append_integer(line, n.brown);
    append_text(line, ",\"dynamical\":");
    append_integer(line, n.dynamical);
    append_text(line, ",\"phase\":\"");
    append_text(line, phase_name(row, false));
    if (!row.found) {
        append_text(line, "\",\"julian_day\":null,\"calendar\":null,\"date\":null,\"weekday\":null,");
        append_text(line, "\"time\":null,\"utc_offset\":null,\"longitude\":null}\n");
        put(out, line.view());
        return;
    }
    const local_time& time = row.time;
    append_text(line, "\",\"julian_day\":");
    append_decimal(line, row.julian_day, 6);
    append_text(line, ",\"calendar\":\"");
    append_text(line, calendar_name(row, false));
    append_text(line, "\",\"date\":\"");
    append_iso_date(line, time.year, time.month, time.day);
    append_text(line, "\",\"weekday\":\"");
    append_text(line, weekday_name(time.weekday));
    append_text(line, "\",\"time\":\"");
    append_clock(line, time.hour, time.minute, time.tenths, frame.whole_minutes);
    append_text(line, "\",\"utc_offset\":\"");
    append_text(line, layout.offset.view());
    append_text(line, "\",\"longitude\":");
    append_decimal(line, row.longitude, 3);
    append_text(line, "}\n");
    put(out, line.view());
}

// The length of what add appends.
template <typename Add>
std::size_t length_of(Add&& add)
{
    text_buffer b;
    add(b);
    return b.size;
}

// The mean instant of lunation G's New Moon, which its phases lie within a
// day of.
double mean_new_moon(std::int32_t goldstine)
{
    constexpr double mean_new_moon_k0 = 2451550.09766;  // Julian Day
    constexpr double synodic_month = 29.530588861;      // days
    return lunation_offset(goldstine, dynamical_offset) * synodic_month + mean_new_moon_k0;
}

// Widens the layout's columns to hold every value of lunation G's rows.
void widen_for(table_layout& layout, std::int32_t goldstine)
{
    const lunation_names names = names_of_lunation(goldstine);
    auto widen = [&](column c, std::size_t size) { layout.widths[c] = std::max(layout.widths[c], size); };
    auto integer_length = [](std::int64_t v) { return length_of([&](text_buffer& b) { append_integer(b, v); }); };
    widen(goldstine_column, integer_length(names.goldstine));
    widen(islamic_column, integer_length(names.islamic));
    widen(hijri_column, longest_hijri_month + 1 + integer_length(names.hijri_year));
    widen(brown_column, integer_length(names.brown));
    widen(dynamical_column, integer_length(names.dynamical));
    // Phases lie within a day of the mean New Moon and the next Full Moon;
    // a margin of a month and a half covers them and any offset.
    constexpr double margin = 45.0;  // days
    for (double jd : {mean_new_moon(goldstine) - margin, mean_new_moon(goldstine) + margin}) {
        widen(julian_day_column, length_of([&](text_buffer& b) { append_decimal(b, jd, 6); }));
        const ephemeris::calendar_date date = ephemeris::jd_to_calendar(jd, layout.frame.option);
        widen(date_column, length_of([&](text_buffer& b) { append_iso_date(b, date.year, 12, 31); }));
    }
}

} // namespace

table_layout make_table_layout(table_format format, const time_frame& frame, const selection& chosen)
{
    table_layout layout{format, frame, {}, {}, false, 0, {}};
    append_offset(layout.offset, frame.offset_minutes);
    for (std::size_t c = 0; c < column_count; ++c) {
        layout.widths[c] = text_headers[c].size();
    }
    layout.widths[phase_column] = std::max(layout.widths[phase_column], std::string_view("Full").size());
    layout.widths[calendar_column] = std::max(layout.widths[calendar_column], std::string_view("Gregorian").size());
    layout.widths[time_column] = length_of([&](text_buffer& b) { append_time_header(b, frame); });
    layout.widths[longitude_column] = std::max(layout.widths[longitude_column], std::string_view("360.000").size());
    const std::int64_t last = std::int64_t{chosen.first} + static_cast<std::int64_t>(chosen.count) - 1;
    // A run that wraps past the end of 32 bits holds both ends of the range,
    // and so does any numbering that wraps within the run.
    const bool wraps = chosen.count > 0 && last > std::numeric_limits<std::int32_t>::max();
    const std::int32_t ends[2] = {chosen.first, static_cast<std::int32_t>(wraps ? chosen.first : last)};
    for (std::int32_t g : ends) {
        widen_for(layout, g);
    }
    const std::int32_t offsets[3] = {islamic_offset, brown_offset, dynamical_offset};
    for (std::int32_t offset : offsets) {
        const std::int64_t low = std::int64_t{chosen.first} - offset;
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
    if (layout.format == table_format::csv) {
        put(out, csv_header);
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
    append_time_header(time, layout.frame);
    cells[time_column] = time.view();
    put_text_line(out, layout, cells);
}

void put_row(output_stream& out, table_layout& layout, const phase_row& row)
{
    if (layout.format == table_format::csv) {
        put_csv_row(out, layout, row);
        return;
    }
    if (layout.format == table_format::json) {
        put_json_row(out, layout, row);
        return;
    }
    row_texts texts;
    texts_of(row, layout.frame, texts);
    put_text_line(out, layout, texts.cells);
}
