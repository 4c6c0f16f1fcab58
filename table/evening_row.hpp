// The crescent at one evening at a place: the row of --evening, its
// quantities by the criteria of Yallop, Odeh and Schoch, in the table's
// three layouts.
#pragma once

#include "formats.hpp"
#include "local_time.hpp"
#include "month_rows.hpp"
#include "output.hpp"

#include "ephemeris/crescent.hpp"

#include <cstdint>

namespace table {

struct evening_row {
    ephemeris::place where;
    civil_day date;                      // the evening's date at the place
    ephemeris::crescent_evening crescent;
    bool has_new_moon;                   // the New Moon nearest the evening found
    local_time new_moon;                 // in the frame
    evening_times times;                 // sunset and moonset, to the whole minute
    local_time best_time;                // when a crescent is possible
};

// Given a place, a civil date there (Julian Day Number of the place's local
// mean time) and a frame, returns the crescent of that evening, measured
// from the New Moon nearest its sunset (within half a mean lunation either
// way, so that an evening before the New Moon shows the Moon not yet new,
// with a negative age).
evening_row make_evening_row(const ephemeris::place& where, std::int64_t local_date, const time_frame& frame);

// Puts the evening: for text, a line that names the place, the date and
// the New Moon, then a header and the row; for CSV the header and the row;
// for JSON one object. When no crescent is possible (the Moon sets first or
// is not yet new) the criteria's fields are empty and the zones F and D;
// when the Moon is older than a young crescent (ephemeris::zones_apply) the
// quantities are given and the zones left empty.
void put_evening(output_stream& out, table_format format, const time_frame& frame, const evening_row& row);

} // namespace table
