// Texts written at a cursor: civil_time's, under the names the table's
// formats use.
#pragma once

#include "civil_time/text_cursor.hpp"

namespace table {

namespace digits = civil_time::digits;
using civil_time::cursor_room;
using civil_time::digit_count;
using civil_time::make_short_text;
using civil_time::short_text;
using civil_time::short_text_size;
using civil_time::write_clock;
using civil_time::write_decimal;
using civil_time::write_digits;
using civil_time::write_fixed;
using civil_time::write_integer;
using civil_time::write_iso_date;
using civil_time::write_short;
using civil_time::write_two;
using civil_time::write_whole;

} // namespace table
