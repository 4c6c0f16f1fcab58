#include "month_rows.hpp"

namespace table {

civil_day civil_day_of(std::int64_t day_number, ephemeris::calendar_option option)
{
    // 12h UT of Julian Day N lies within the civil day N in every calendar.
    const auto noon = static_cast<double>(day_number);
    const ephemeris::calendar_date date = ephemeris::jd_to_calendar(noon, option);
    return civil_day{ephemeris::calendar_of_julian_day(noon, option), date.year, date.month,
                     static_cast<std::int32_t>(date.day), weekday_of(day_number)};
}

evening_times evening_times_of(const ephemeris::evening_settings& settings, const time_frame& clock)
{
    evening_times times{};
    times.has_sunset = settings.sunset.found;
    times.has_moonset = settings.moonset.found;  // searched only where the Sun sets
    if (times.has_sunset) {
        times.sunset = local_time_of(settings.sunset.julian_day, clock);
    }
    if (times.has_moonset) {
        times.moonset = local_time_of(settings.moonset.julian_day, clock);
    }
    return times;
}

month_row make_month_row(const ephemeris::month_start& month, const time_frame& frame)
{
    month_row row{};
    row.names = numbers::names_of_lunation(numbers::lunation_offset(month.lunation, -numbers::dynamical_offset));
    row.month = month;
    if (month.status != ephemeris::month_status::found) {
        return row;
    }
    const time_frame clock = to_the_minute(frame);
    row.new_moon = local_time_of(month.new_moon, clock);
    row.evening = civil_day_of(month.evening, frame.option);
    row.times = evening_times_of(month.crescent.settings, clock);
    row.first_day = civil_day_of(month.first_day, frame.option);
    if (month.has_other) {
        row.other_first_day = civil_day_of(month.other_first_day, frame.option);
    }
    return row;
}

bool month_is_chosen(const month_selection& months, const month_row& row)
{
    if (!months.chosen.span) {
        return true;
    }
    if (row.month.status != ephemeris::month_status::found) {
        return false;
    }
    const std::int64_t day = day_key(row.first_day.year, row.first_day.month, row.first_day.day);
    return day >= months.chosen.span->first_day && day <= months.chosen.span->last_day;
}

ephemeris::month_start following_month(const ephemeris::month_rule_choice& rule,
                                       const ephemeris::month_start& previous, std::int32_t k)
{
    if (rule.rule != ephemeris::month_rule::umm_al_qura && previous.status == ephemeris::month_status::not_settled) {
        return ephemeris::first_month(rule, k);
    }
    return ephemeris::next_month(rule, previous);
}

} // namespace table
