// The table of Hebrew months in three layouts: aligned text, CSV with a
// header line, and JSON Lines.
#pragma once

#include "table/output/output.hpp"
#include "table/output/table_format.hpp"

#include "rows/hebrew_rows.hpp"

#include <chrono>
#include <string>

namespace table {

// Puts the header line (text and CSV; JSON Lines has none). CSV's keys:
// goldstine, year, month_name, month_start, rosh_chodesh_days, calendar,
// weekday, days, molad, molad_day, molad_julian_day, new_moon,
// molad_minus_new_moon_hours.
void put_hebrew_header(output_stream& out, table_format format);

// Puts one month. The molad is written "Wed 15h 21m 13p": the weekday of
// its traditional day, the hours from 18h of the evening before (hour 6 is
// midnight, 18 noon), the minutes and the parts (of 18 to a minute), in
// Jerusalem mean time; molad_day is the civil date of that traditional day.
// Julian Days are UT with 6 decimals; the difference in hours has 2. Text
// shows, in place of the Julian Days, the molad and the New Moon in UT to
// the minute, and as Rosh Chodesh day 1, or the 30th of the month before and
// day 1 ("2024-11-01 and 2024-11-02") when that month has 30 days. A New Moon
// that did not settle leaves its fields empty (null in JSON).
void put_hebrew_row(output_stream& out, table_format format, const rows::hebrew_row& row);

// Returns the all-day event of a month's day 1 (all_day_event), in the
// Gregorian years 1 to 9999: UID "hebrew-5787-shevat@lunation-table" (the
// year AM and the month's name in small letters, "adar-ii"), the same for a
// month in every file; SUMMARY "1 Shevat 5787 (Hebrew calendar)", "Rosh
// Hashana 5787" for 1 Tishrei; DESCRIPTION the molad as announced and, for
// a Rosh Chodesh of two days, its first day, the 30th of the month before.
std::string hebrew_event(const rows::hebrew_row& row, std::chrono::sys_seconds stamp);

} // namespace table
