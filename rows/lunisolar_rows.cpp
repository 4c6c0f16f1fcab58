#include "rows/lunisolar_rows.hpp"

#include "civil_time/local_time.hpp"

namespace rows {

civil_time::civil_date gregorian_date_of(ephemeris::day_number day)
{
    return civil_time::date_of(civil_time::civil_day_of(day, ephemeris::calendar_option::gregorian));
}

} // namespace rows
