// The row of --evening in the table's three layouts.
#pragma once

#include "table/output/output.hpp"
#include "table/output/table_format.hpp"

#include "rows/evening_row.hpp"

#include "civil_time/local_time.hpp"

namespace table {

// Puts the evening: for text, a line that names the place, the date and
// the New Moon, then a header and the row; for CSV the header and the row;
// for JSON one object. When no crescent is possible (the Moon sets first or
// is not yet new) the criteria's fields are empty and the zones F and D;
// when the Moon is older than a young crescent (ephemeris::zones_apply) the
// quantities are given and the zones left empty.
void put_evening(output_stream& out, table_format format, const civil_time::time_frame& frame, const rows::evening_row& row);

} // namespace table
