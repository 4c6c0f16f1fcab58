// The formats a table is written in.
#pragma once

namespace table {

// Aligned text for people; CSV with a header line, JSON Lines (one object a
// row) and an iCalendar file for programs; an SVG picture of the rows.
enum class table_format { text, csv, json, ics, svg };

} // namespace table
