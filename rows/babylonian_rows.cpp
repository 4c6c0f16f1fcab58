#include "rows/babylonian_rows.hpp"

#include "numbers/lunation_numbers.hpp"

namespace rows {

babylonian_row make_babylonian_row(const calendars::babylonian_year& year, const calendars::babylonian_month& month)
{
    babylonian_row row{};
    row.month = month;
    row.year = year.year;
    row.seleucid_year = year.seleucid_year;
    row.source = year.source;
    row.intercalation_uncertain = year.intercalation_uncertain;
    row.goldstine = numbers::goldstine_of_dynamical(month.lunation);
    const civil_time::time_frame babylon = civil_time::to_the_minute(civil_time::babylon_frame());
    row.new_moon = civil_time::local_time_of(month.new_moon, babylon);
    row.first_day = civil_time::civil_day_of(month.first_day, ephemeris::calendar_option::julian);
    if (month.has_other) {
        row.other_first_day = civil_time::civil_day_of(month.other_first_day, ephemeris::calendar_option::julian);
    }
    return row;
}

babylonian_span babylonian_calendar_span()
{
    const calendars::babylonian_year first = calendars::babylonian_year_months(calendars::first_babylonian_year);
    const calendars::babylonian_year last = calendars::babylonian_year_months(calendars::last_babylonian_year);
    if (first.status != calendars::babylonian_status::found || last.status != calendars::babylonian_status::found) {
        return {false, {}, {}};
    }
    const calendars::babylonian_month& end = last.months[static_cast<std::size_t>(last.count - 1)];
    return {true, first.months[0].first_day, end.first_day + (end.days - 1)};
}

} // namespace rows
