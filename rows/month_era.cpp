#include "rows/month_era.hpp"

#include "calendars/umm_al_qura.hpp"

#include "civil_time/field_text.hpp"

#include "numbers/lunation_numbers.hpp"

#include <cstdint>

namespace rows {
namespace {

// The month that the Umm al-Qura rule is first known for.
calendars::month_start first_umm_al_qura_month()
{
    return calendars::first_month(calendars::umm_al_qura_rule(), calendars::umm_al_qura_first_lunation);
}

} // namespace

std::string umm_al_qura_era_error()
{
    const std::int32_t g = numbers::goldstine_of_dynamical(calendars::umm_al_qura_first_lunation);
    return "the Umm al-Qura rule is not known before 1 Muharram 1392 AH (1972-02-16, lunation " + std::to_string(g) +
           ")";
}

bool check_month_span(const calendars::month_rule_choice& rule, const day_span& span, const civil_time::time_frame& frame,
                      std::string& error)
{
    if (rule.rule != calendars::month_rule::umm_al_qura) {
        return true;
    }
    const calendars::month_start first = first_umm_al_qura_month();
    const civil_time::civil_day first_day =
        civil_time::civil_day_of(first.first_day, frame.option);
    if (span.last_day < civil_time::date_of(first_day)) {
        error = umm_al_qura_era_error();
        return false;
    }
    return true;
}

bool trim_to_era(const calendars::month_rule_choice& rule, lunation_run& run)
{
    const std::int32_t first = numbers::goldstine_of_dynamical(calendars::umm_al_qura_first_lunation);
    if (rule.rule != calendars::month_rule::umm_al_qura || run.first >= first) {
        return false;
    }
    const auto before = static_cast<std::uint64_t>(std::int64_t{first} - run.first);
    run.count = run.count > before ? run.count - before : 0;
    run.first = first;
    return true;
}

bool begins_before_era(const calendars::month_rule_choice& rule, const day_span& span, const civil_time::time_frame& frame)
{
    if (rule.rule != calendars::month_rule::umm_al_qura) {
        return false;
    }
    const civil_time::civil_day first_day = civil_time::civil_day_of(first_umm_al_qura_month().first_day, frame.option);
    return span.first_day < civil_time::date_of(first_day);
}

std::string era_notice()
{
    const calendars::month_start first = first_umm_al_qura_month();
    const civil_time::civil_day day = civil_time::civil_day_of(first.first_day, ephemeris::calendar_option::gregorian);
    civil_time::text_buffer date;
    civil_time::append_iso_date(date, day.year, day.month, day.day);
    const std::int32_t g = numbers::goldstine_of_dynamical(calendars::umm_al_qura_first_lunation);
    return "the Umm al-Qura rule is known from 1 Muharram 1392 AH (" + std::string(date.view()) + ", lunation " +
           std::to_string(g) + "): the table begins there";
}

} // namespace rows
