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

field_text time_header(const time_frame& frame)
{
    field_text text;
    const std::string_view open = frame.offset_minutes == 0 ? "Time (UT)" : "Time (UT";
    std::copy(open.begin(), open.end(), text.data);
    text.size = open.size();
    if (frame.offset_minutes != 0) {
        const field_text offset = offset_text(frame.offset_minutes);
        std::copy(offset.data, offset.data + offset.size, text.data + text.size);
        text.size += offset.size;
        text.data[text.size++] = ')';
    }
    return text;
}

// The texts of a row's columns, as text shows them (empty when unsettled).
struct row_texts {
    field_text cells[column_count];
};

row_texts texts_of(const phase_row& row, const time_frame& frame)
{
    row_texts t;
    t.cells[goldstine_column] = integer_text(row.names.goldstine);
    t.cells[islamic_column] = integer_text(row.names.islamic);
    const std::string_view month = hijri_month_name(row.names.hijri_month);
    const field_text year = integer_text(row.names.hijri_year);
    field_text& hijri = t.cells[hijri_column];
    std::copy(month.begin(), month.end(), hijri.data);
    hijri.data[month.size()] = ' ';
    std::copy(year.data, year.data + year.size, hijri.data + month.size() + 1);
    hijri.size = month.size() + 1 + year.size;
    t.cells[brown_column] = integer_text(row.names.brown);
    t.cells[dynamical_column] = integer_text(row.names.dynamical);
    const std::string_view phase = phase_name(row, true);
    std::copy(phase.begin(), phase.end(), t.cells[phase_column].data);
    t.cells[phase_column].size = phase.size();
    if (!row.found) {
        return t;
    }
    t.cells[julian_day_column] = decimal_text(row.julian_day, 6);
    const std::string_view calendar = calendar_name(row, true);
    std::copy(calendar.begin(), calendar.end(), t.cells[calendar_column].data);
    t.cells[calendar_column].size = calendar.size();
    t.cells[date_column] = iso_date_text(row.time.year, row.time.month, row.time.day);
    const std::string_view weekday = weekday_name(row.time.weekday);
    std::copy(weekday.begin(), weekday.end(), t.cells[weekday_column].data);
    t.cells[weekday_column].size = weekday.size();
    t.cells[time_column] = clock_text(row.time.hour, row.time.minute, row.time.tenths, frame.whole_minutes);
    t.cells[longitude_column] = decimal_text(row.longitude, 3);
    return t;
}

void put_padding(output_stream& out, std::size_t n)
{
    constexpr std::string_view blanks = "                                        ";
    while (n > 0) {
        const std::size_t part = std::min(n, blanks.size());
        put(out, blanks.substr(0, part));
        n -= part;
    }
}

// Puts the cells aligned in their columns, two blanks apart, with no blanks
// at the end of the line.
void put_text_line(output_stream& out, const table_layout& layout, const std::string_view (&cells)[column_count])
{
    std::size_t last = column_count;
    while (last > 0 && cells[last - 1].empty()) {
        --last;
    }
    for (std::size_t c = 0; c < last; ++c) {
        if (c > 0) {
            put(out, column_gap);
        }
        const std::size_t room = layout.widths[c] > cells[c].size() ? layout.widths[c] - cells[c].size() : 0;
        if (!left_aligned[c]) {
            put_padding(out, room);
        }
        put(out, cells[c]);
        if (left_aligned[c] && c + 1 < last) {
            put_padding(out, room);
        }
    }
    put(out, "\n");
}

void put_csv_row(output_stream& out, const phase_row& row, const time_frame& frame)
{
    put(out, integer_text(row.names.goldstine).view());
    put(out, ",");
    put(out, integer_text(row.names.islamic).view());
    put(out, ",");
    put(out, integer_text(row.names.hijri_year).view());
    put(out, ",");
    put(out, integer_text(row.names.hijri_month).view());
    put(out, ",");
    put(out, integer_text(row.names.brown).view());
    put(out, ",");
    put(out, integer_text(row.names.dynamical).view());
    put(out, ",");
    put(out, phase_name(row, false));
    if (!row.found) {
        put(out, ",,,,,,,\n");
        return;
    }
    put(out, ",");
    put(out, decimal_text(row.julian_day, 6).view());
    put(out, ",");
    put(out, calendar_name(row, false));
    put(out, ",");
    put(out, iso_date_text(row.time.year, row.time.month, row.time.day).view());
    put(out, ",");
    put(out, weekday_name(row.time.weekday));
    put(out, ",");
    put(out, clock_text(row.time.hour, row.time.minute, row.time.tenths, frame.whole_minutes).view());
    put(out, ",");
    put(out, offset_text(frame.offset_minutes).view());
    put(out, ",");
    put(out, decimal_text(row.longitude, 3).view());
    put(out, "\n");
}

void put_json_string(output_stream& out, std::string_view key, std::string_view value)
{
    put(out, ",\"");
    put(out, key);
    put(out, "\":\"");
    put(out, value);
    put(out, "\"");
}

void put_json_raw(output_stream& out, std::string_view key, std::string_view value)
{
    put(out, ",\"");
    put(out, key);
    put(out, "\":");
    put(out, value);
}

void put_json_row(output_stream& out, const phase_row& row, const time_frame& frame)
{
    put(out, "{\"goldstine\":");
    put(out, integer_text(row.names.goldstine).view());
    put_json_raw(out, "islamic", integer_text(row.names.islamic).view());
    put_json_raw(out, "hijri_year", integer_text(row.names.hijri_year).view());
    put_json_raw(out, "hijri_month", integer_text(row.names.hijri_month).view());
    put_json_raw(out, "brown", integer_text(row.names.brown).view());
    put_json_raw(out, "dynamical", integer_text(row.names.dynamical).view());
    put_json_string(out, "phase", phase_name(row, false));
    if (!row.found) {
        put(out, ",\"julian_day\":null,\"calendar\":null,\"date\":null,\"weekday\":null,\"time\":null,"
                 "\"utc_offset\":null,\"longitude\":null}\n");
        return;
    }
    put_json_raw(out, "julian_day", decimal_text(row.julian_day, 6).view());
    put_json_string(out, "calendar", calendar_name(row, false));
    put_json_string(out, "date", iso_date_text(row.time.year, row.time.month, row.time.day).view());
    put_json_string(out, "weekday", weekday_name(row.time.weekday));
    put_json_string(out, "time",
                    clock_text(row.time.hour, row.time.minute, row.time.tenths, frame.whole_minutes).view());
    put_json_string(out, "utc_offset", offset_text(frame.offset_minutes).view());
    put_json_raw(out, "longitude", decimal_text(row.longitude, 3).view());
    put(out, "}\n");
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
    widen(goldstine_column, integer_text(names.goldstine).size);
    widen(islamic_column, integer_text(names.islamic).size);
    widen(hijri_column, longest_hijri_month + 1 + integer_text(names.hijri_year).size);
    widen(brown_column, integer_text(names.brown).size);
    widen(dynamical_column, integer_text(names.dynamical).size);
    // Phases lie within a day of the mean New Moon and the next Full Moon;
    // a margin of a month and a half covers them and any offset.
    constexpr double margin = 45.0;  // days
    for (double jd : {mean_new_moon(goldstine) - margin, mean_new_moon(goldstine) + margin}) {
        widen(julian_day_column, decimal_text(jd, 6).size);
        const ephemeris::calendar_date date = ephemeris::jd_to_calendar(jd, layout.frame.option);
        widen(date_column, iso_date_text(date.year, 12, 31).size);
    }
}

} // namespace

table_layout make_table_layout(table_format format, const time_frame& frame, const selection& chosen)
{
    table_layout layout{format, frame, {}};
    for (std::size_t c = 0; c < column_count; ++c) {
        layout.widths[c] = text_headers[c].size();
    }
    layout.widths[phase_column] = std::max(layout.widths[phase_column], std::string_view("Full").size());
    layout.widths[calendar_column] = std::max(layout.widths[calendar_column], std::string_view("Gregorian").size());
    layout.widths[time_column] = time_header(frame).size;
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
    const field_text time = time_header(layout.frame);
    cells[time_column] = time.view();
    put_text_line(out, layout, cells);
}

void put_row(output_stream& out, const table_layout& layout, const phase_row& row)
{
    if (layout.format == table_format::csv) {
        put_csv_row(out, row, layout.frame);
        return;
    }
    if (layout.format == table_format::json) {
        put_json_row(out, row, layout.frame);
        return;
    }
    const row_texts texts = texts_of(row, layout.frame);
    std::string_view cells[column_count];
    for (std::size_t c = 0; c < column_count; ++c) {
        cells[c] = texts.cells[c].view();
    }
    put_text_line(out, layout, cells);
}
