// Calendar date of a Julian Day, in the Julian or the Gregorian calendar.
#pragma once

#include <cstdint>
#include <string_view>

namespace ephemeris {

// Julian Day of the first instant of the Gregorian calendar under "AUTO":
// 12h UT on 15 October 1582.
constexpr double gregorian_reform_julian_day = 2299161.0;

struct calendar_date {
    std::int32_t year;  // astronomical: 0 is 1 BC, -1 is 2 BC
    std::int32_t month; // 1 to 12
    double day;         // [1, 32): day of the month plus the fraction since 0h UT
};

// Given a Julian Day (days; whole numbers at 12h UT) and a calendar option of
// which exactly the first four characters count ("AUTO": Julian calendar
// before gregorian_reform_julian_day, Gregorian from it on; "JCAL": Julian
// throughout; anything else, a shorter text included: Gregorian throughout,
// extended backwards), returns the calendar date.
// The day number is held in 64 bits, so every Julian Day that a 32-bit
// lunation number can reach gives its true date. Where the year does not fit
// in 32 bits (|Julian Day| beyond about 7.8e11), it is clamped to INT32_MIN or
// INT32_MAX; beyond 2^40 days, and for infinities, month 1 and day 1.0 come
// with the clamped year. A Julian Day that is not a number gives year 0,
// month 1 and a day that is not a number.
calendar_date jd_to_calendar(double julian_day, std::string_view option);

} // namespace ephemeris
