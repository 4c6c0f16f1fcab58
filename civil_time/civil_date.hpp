// A civil date by its name in a frame's calendar, ordered as the days are:
// the type by which a span of days is bounded and a row's date is tested
// against it.
#pragma once

#include <compare>
#include <cstdint>
#include <string_view>

namespace civil_time {

// A date as a calendar names it: year, month, day, compared in that order,
// which orders the days of one calendar (as year * 10000 + month * 100 + day
// would). The calendar is the frame's: Julian or Gregorian, or under the
// auto calendar Julian up to the reform and Gregorian from it, whose names
// still rise with the days across it (4 October 1582, then 15 October).
//
// Under the auto calendar the reform's day itself has two names (5 October
// until 12h UT, then 15 October), two dates that are not equal, both between
// 4 and 16 October; no phase falls within a day of it (the nearest are the
// Full Moon of 1 October and the New Moon of 26 October 1582), so no row at
// any offset is dated by either.
//
// The other dates of the library are kept apart from it on purpose.
// civil_day (local_time.hpp) is what a row shows of a day: this name with
// its calendar and weekday; ordering it by all its fields would put the
// calendar first, so date_of gives its civil_date to compare. gregorian_date
// (gregorian_days.hpp) is always in the proleptic Gregorian calendar, with
// 64-bit years, for the count of days since 1970: the same three numbers
// there and in a Julian frame are different days, and a distinct type keeps
// the two from being compared.
struct civil_date {
    std::int32_t year;   // astronomical
    std::int32_t month;  // 1 to 12
    std::int32_t day;    // 1 to 31

    friend constexpr auto operator<=>(const civil_date&, const civil_date&) = default;
};

// The months' names, January (month 1) to December, in the Julian and the
// Gregorian calendar alike.
inline constexpr std::string_view month_names[12] = {"January", "February", "March",     "April",   "May",      "June",
                                                     "July",    "August",   "September", "October", "November", "December"};

} // namespace civil_time
