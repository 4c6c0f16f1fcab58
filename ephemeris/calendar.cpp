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

bool uses_julian_calendar(double julian_day, std::string_view option)
{
    const std::string_view chosen = option.substr(0, 4);
    if (chosen == "JCAL") {
        return true;
    }
    if (julian_day >= gregorian_reform_julian_day) {
        return false;
    }
    return chosen == "AUTO";
}

} // namespace

calendar_date jd_to_calendar(double julian_day, std::string_view option)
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
    if (!uses_julian_calendar(julian_day, option)) {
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

} // namespace ephemeris
