// Dates, times and offsets from UT as the command line types them:
// civil_time's readers, under the names the command line uses.
#pragma once

#include "civil_time/iso_date.hpp"

namespace table {

using civil_time::instant_in_frame;
using civil_time::instant_of_local_day;
using civil_time::local_day_in_frame;
using civil_time::read_iso_date;
using civil_time::read_iso_offset;
using civil_time::typed_date;

} // namespace table
