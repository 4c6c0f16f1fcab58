#include "calendar.hpp"

#include <cmath>
#include <limits>

namespace ephemeris {
namespace {

// Beyond this many days from the origin the year lies outside 32 bits
// (2^40 days are about 3.0e9 years), so the steps below are not taken.
constexpr double largest_day_number = 1099511627776.0; // 2^40

std::int32_t clamp_year(double year)
{
    if (year < static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (year > static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(year);
}

} // namespace

std::optional<calendar_option> calendar_option_named(std::string_view name)
{
    if (name == "AUTO") {
        return calendar_option::automatic;
    }
    if (name == "JCAL") {
        return calendar_option::julian;
    }
    if (name == "GREG") {
        return calendar_option::gregorian;
    }
    return std::nullopt;
}

calendar_date jd_to_calendar(double julian_day, calendar_option option)
{
    calendar_date date{0, 1, 1.0};
    const double t = julian_day + 0.5;
    if (std::isnan(t)) {
        date.day = t;
        return date;
    }
    if (!(std::fabs(t) < largest_day_number)) {
        date.year = t < 0.0 ? std::numeric_limits<std::int32_t>::min()
                            : std::numeric_limits<std::int32_t>::max();
        return date;
    }

    // Day number of the civil day holding the instant, and the day's fraction.
    const std::int64_t z = static_cast<std::int64_t>(std::floor(t));
    const double zd = static_cast<double>(z);
    const double f = t - zd;

    double a = zd;
    if (calendar_of_julian_day(julian_day, option) == calendar_kind::gregorian) {
        const double alpha = std::floor((zd - 1867216.25) / 36524.25);
        a = zd + 1.0 + alpha - std::floor(alpha / 4.0);
    }
    const double b = a + 1524.0;
    const double c = std::floor((b - 122.1) / 365.25);
    const double d = std::floor(365.25 * c);
    // b - d is a whole number from 123 to 488, so e is from 4 to 15.
    const int e = static_cast<int>((b - d) / 30.6001);
    date.day = (b - d) - static_cast<double>(static_cast<int>(30.6001 * e)) + f;
    if (e <= 13) {
        date.month = e - 1;
        date.year = clamp_year(c - 4716.0);
    } else {
        date.month = e - 13;
        date.year = clamp_year(c - 4715.0);
    }
    return date;
}

calendar_kind calendar_of_date(std::int32_t year, std::int32_t month, std::int32_t day_of_month,
                               calendar_option option)
{
    if (option != calendar_option::automatic) {
        return option == calendar_option::julian ? calendar_kind::julian : calendar_kind::gregorian;
    }
    const bool before_reform =
        year < reform_year ||
        (year == reform_year && (month < reform_month || (month == reform_month && day_of_month < reform_day)));
    return before_reform ? calendar_kind::julian : calendar_kind::gregorian;
}

bool dropped_at_reform(std::int32_t year, std::int32_t month, std::int32_t day_of_month, calendar_option option)
{
    return option == calendar_option::automatic && year == reform_year && month == reform_month &&
           day_of_month >= first_dropped_day && day_of_month < reform_day;
}

std::int32_t days_in_month(std::int32_t year, std::int32_t month, calendar_kind calendar)
{
    constexpr std::int32_t lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month != 2) {
        return lengths[month - 1];
    }
    // The remainders are taken of the 64-bit year, so no sign trick is needed.
    const std::int64_t y = year;
    bool leap = y % 4 == 0;
    if (calendar == calendar_kind::gregorian && y % 100 == 0 && y % 400 != 0) {
        leap = false;
    }
    return leap ? 29 : 28;
}

bool calendar_date_exists(std::int32_t year, std::int32_t month, std::int32_t day_of_month,
                          calendar_option option)
{
    if (month < 1 || month > 12 || day_of_month < 1 || dropped_at_reform(year, month, day_of_month, option)) {
        return false;
    }
    return day_of_month <= days_in_month(year, month, calendar_of_date(year, month, day_of_month, option));
}

std::optional<double> calendar_to_jd(std::int32_t year, std::int32_t month, double day, calendar_option option)
{
    const double day_of_month = std::trunc(day);
    if (!(day_of_month >= 1.0 && day_of_month < 32.0)) {
        return std::nullopt;
    }
    const auto whole_day = static_cast<std::int32_t>(day_of_month);
    if (!calendar_date_exists(year, month, whole_day, option)) {
        return std::nullopt;
    }
    // January and February count as months 13 and 14 of the year before.
    double y = year;
    double m = month;
    if (month <= 2) {
        y -= 1.0;
        m += 12.0;
    }
    const calendar_kind calendar = calendar_of_date(year, month, whole_day, option);
    double b = 0.0;
    if (calendar == calendar_kind::gregorian) {
        const double centuries = std::floor(y / 100.0);
        b = 2.0 - centuries + std::floor(centuries / 4.0);
    }
    // The whole days first, so that the day's fraction is added once, last.
    const double days = std::floor(365.25 * (y + 4716.0)) + std::floor(30.6001 * (m + 1.0)) + b - 1524.5;
    const double julian_day = days + day;
    // The afternoon of 5 October 1582 is dated 15 October.
    if (calendar == calendar_kind::julian && calendar_of_julian_day(julian_day, option) == calendar_kind::gregorian) {
        return std::nullopt;
    }
    return julian_day;
}

} // namespace ephemeris
