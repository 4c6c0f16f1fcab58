// Prints the date of the New Moon of Dynamical Lunation Number 0 (January 2000)
// with the installed ephemeris library, and fails unless the date turns back
// into the same instant.
#include <ephemeris/ephemeris.hpp>

#include <cmath>
#include <cstdio>
#include <optional>

int main()
{
    const ephemeris::phase_instant instant = ephemeris::find_phase(0, ephemeris::phase_index::new_moon);
    constexpr auto calendar = ephemeris::calendar_option::automatic;
    const ephemeris::calendar_date date = ephemeris::jd_to_calendar(instant.julian_day, calendar);
    std::printf("%d-%02d-%08.5f\n", date.year, date.month, date.day);
    const std::optional<double> back = ephemeris::calendar_to_jd(date.year, date.month, date.day, calendar);
    return instant.found && back && std::fabs(*back - instant.julian_day) < 1e-9 ? 0 : 1;
}
