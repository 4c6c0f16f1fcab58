// The texts of a row's fields, as every format writes them: civil_time's,
// under the names the table's formats use.
#pragma once

#include "civil_time/field_text.hpp"

namespace table {

using civil_time::add_cell;
using civil_time::append_char;
using civil_time::append_clock;
using civil_time::append_decimal;
using civil_time::append_integer;
using civil_time::append_iso_date;
using civil_time::append_offset;
using civil_time::append_offset_seconds;
using civil_time::append_padding;
using civil_time::append_text;
using civil_time::append_to;
using civil_time::append_ut_offset;
using civil_time::calendar_name;
using civil_time::cell_texts;
using civil_time::hijri_month_name;
using civil_time::length_of;
using civil_time::longest_append;
using civil_time::longest_hijri_month;
using civil_time::text_buffer;
using civil_time::text_capacity;
using civil_time::text_line;
using civil_time::weekday_name;

} // namespace table
