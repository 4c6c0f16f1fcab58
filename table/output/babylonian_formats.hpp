// The table of Babylonian months in three layouts: aligned text under a
// line that says what the calendar is, CSV with a header line, and JSON
// Lines.
#pragma once

#include "table/output/output.hpp"
#include "table/output/table_format.hpp"

#include "rows/babylonian_rows.hpp"

namespace table {

// Puts what comes before the rows: for text the line of the calendar and
// the header; for CSV the header line, whose keys are goldstine, new_moon,
// month_start, uncertain, other_start, month_name, intercalary, king,
// regnal_year, accession, seleucid_year, julian_year, days, intercalation
// and intercalation_uncertain; nothing for JSON Lines.
void put_babylonian_header(output_stream& out, table_format format);

// Puts one month. new_moon is the Julian Day (UT) with 6 decimals; the
// dates are Julian, at Babylon; king is the reign's name as listed ("SE" for
// the era), accession the successor whose accession year the month is in
// (empty otherwise), seleucid_year empty before the era, julian_year the
// astronomical year of the year's Nisannu, intercalation attested, cycle
// or computed. Text shows "Nebuchadnezzar II 37, Duzu", the New Moon at
// Babylon (UT+03:00) to the minute and day 1 with "or" and its other day.
void put_babylonian_row(output_stream& out, table_format format, const rows::babylonian_row& row);

} // namespace table
