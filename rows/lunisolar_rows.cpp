#include "rows/lunisolar_rows.hpp"

#include "civil_time/local_time.hpp"

namespace rows {

civil_time::civil_date gregorian_date_of(ephemeris::day_number day)
{
    return civil_time::date_of(civil_time::civil_day_of(day, ephemeris::calendar_option::gregorian));
}

civil_time::civil_date first_lunisolar_month_day(calendars::lunisolar_calendar calendar)
{
    return gregorian_date_of(calendars::lunar_year_months(calendar, first_lunisolar_year).months[0].first_day);
}

} // namespace rows
