// Prints the date of the New Moon of Dynamical Lunation Number 0 (January 2000)
// with the installed ephemeris library.
#include <ephemeris/ephemeris.hpp>

#include <cstdio>

int main()
{
    const ephemeris::phase_instant instant = ephemeris::find_phase(0, 0);
    const ephemeris::calendar_date date = ephemeris::jd_to_calendar(instant.julian_day, "AUTO");
    std::printf("%d-%02d-%08.5f\n", date.year, date.month, date.day);
    return instant.found ? 0 : 1;
}
