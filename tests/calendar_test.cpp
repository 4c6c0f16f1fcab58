// Calendar dates of Julian Days under the three kinds of calendar option.
#include "ephemeris/ephemeris.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace {

using ephemeris::calendar_option;

// The option of a case, written by its four-letter name.
calendar_option option_named(std::string_view name)
{
    return ephemeris::calendar_option_named(name).value();
}

TEST(CalendarOptionNamed, KnowsTheThreeNamesAndNothingElse)
{
    EXPECT_EQ(ephemeris::calendar_option_named("AUTO"), calendar_option::automatic);
    EXPECT_EQ(ephemeris::calendar_option_named("JCAL"), calendar_option::julian);
    EXPECT_EQ(ephemeris::calendar_option_named("GREG"), calendar_option::gregorian);
    for (std::string_view other : {"auto", "Auto", "AUT", "AUTOMATIC", "JCAL ", "", "GREGORIAN"}) {
        EXPECT_EQ(ephemeris::calendar_option_named(other), std::nullopt) << other;
    }
}

struct date_case {
    double julian_day;
    std::string_view option;
    std::int32_t year;
    std::int32_t month;
    double day;
};

void PrintTo(const date_case& c, std::ostream* os)
{
    *os << c.julian_day << " " << c.option;
}

class JdToCalendar : public testing::TestWithParam<date_case> {};

TEST_P(JdToCalendar, GivesTheDate)
{
    const auto& c = GetParam();
    const auto d = ephemeris::jd_to_calendar(c.julian_day, option_named(c.option));
    EXPECT_EQ(d.year, c.year);
    EXPECT_EQ(d.month, c.month);
    EXPECT_NEAR(d.day, c.day, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedValues, JdToCalendar,
    testing::Values(
        date_case{2451545.0, "AUTO", 2000, 1, 1.5},
        date_case{2451544.5, "AUTO", 2000, 1, 1.0},
        date_case{2451544.5, "JCAL", 1999, 12, 19.0},
        // The reform: 4 October 1582 (Julian) is followed by 15 October.
        date_case{2299159.5, "AUTO", 1582, 10, 4.0},
        date_case{2299160.5, "AUTO", 1582, 10, 5.0},
        date_case{2299161.0, "AUTO", 1582, 10, 15.5},
        date_case{2299161.0, "JCAL", 1582, 10, 5.5},
        date_case{2299160.5, "GREG", 1582, 10, 15.0},
        // Gregorian century years that are not leap years.
        date_case{2415079.4, "AUTO", 1900, 2, 28.9},
        date_case{2415079.5, "AUTO", 1900, 3, 1.0},
        date_case{2415079.75, "AUTO", 1900, 3, 1.25},
        date_case{2378555.5, "AUTO", 1800, 3, 1.0},
        // Julian Day 0 and below.
        date_case{0.0, "AUTO", -4712, 1, 1.5},
        date_case{-0.5, "AUTO", -4712, 1, 1.0},
        date_case{-0.75, "AUTO", -4713, 12, 31.75},
        // Year 0 and the years around it.
        date_case{1721423.5, "AUTO", 1, 1, 1.0},
        date_case{1721057.5, "AUTO", 0, 1, 1.0},
        date_case{1721057.49, "AUTO", -1, 12, 31.99},
        date_case{1721425.5, "GREG", 1, 1, 1.0},
        date_case{1721424.5, "GREG", 0, 12, 31.0},
        date_case{-1000000.5, "AUTO", -7450, 2, 24.0},
        date_case{-1000000.5, "GREG", -7451, 12, 28.0},
        // Beyond a 32-bit day number, as the lunations near k = +-2^31 give:
        // the Gregorian calendar repeats every 146097 days (400 years), the
        // Julian every 1461 days (4 years).
        date_case{2451545.0 + 146097.0 * 200000.0, "AUTO", 80002000, 1, 1.5},
        date_case{2451545.0 + 1461.0 * 20000000.0, "JCAL", 80001999, 12, 19.5},
        date_case{2451545.0 - 1461.0 * 20000000.0, "AUTO", -79998001, 12, 19.5},
        date_case{2451545.0 - 146097.0 * 200000.0, "GREG", -79998000, 1, 1.5}));

// The day's fraction is t - Z exactly, added to the whole day of the month.
TEST(JdToCalendar, DayFractionIsTheFractionOfTheDay)
{
    const double jd = 2451550.258171737;
    const auto d = ephemeris::jd_to_calendar(jd, ephemeris::calendar_option::automatic);
    EXPECT_EQ(d.year, 2000);
    EXPECT_EQ(d.month, 1);
    EXPECT_EQ(d.day, 6.0 + ((jd + 0.5) - 2451550.0));
}

// Where the year cannot be held in 32 bits it is clamped; nothing is undefined.
TEST(JdToCalendar, ClampsYearsBeyondThirtyTwoBits)
{
    constexpr auto largest = std::numeric_limits<std::int32_t>::max();
    constexpr auto smallest = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(ephemeris::jd_to_calendar(1e12, ephemeris::calendar_option::automatic).year, largest);
    EXPECT_EQ(ephemeris::jd_to_calendar(-1e12, ephemeris::calendar_option::automatic).year, smallest);
    for (double jd : {1e13, 1e300, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::max()}) {
        const auto high = ephemeris::jd_to_calendar(jd, ephemeris::calendar_option::automatic);
        EXPECT_EQ(high.year, largest);
        EXPECT_EQ(high.month, 1);
        EXPECT_EQ(high.day, 1.0);
        const auto low = ephemeris::jd_to_calendar(-jd, ephemeris::calendar_option::gregorian);
        EXPECT_EQ(low.year, smallest);
        EXPECT_EQ(low.month, 1);
    }
    const auto nan = ephemeris::jd_to_calendar(std::nan(""), ephemeris::calendar_option::automatic);
    EXPECT_EQ(nan.year, 0);
    EXPECT_TRUE(std::isnan(nan.day));
}

// Month and day stay in range however far out the day number lies.
TEST(JdToCalendar, MonthAndDayInRangeAcrossTheWholeDomain)
{
    for (double jd = -1.0e12; jd < 1.0e12; jd += 9.87654321e8) {
        for (calendar_option option : {calendar_option::automatic, calendar_option::julian, calendar_option::gregorian}) {
            const auto d = ephemeris::jd_to_calendar(jd, option);
            EXPECT_GE(d.month, 1) << jd;
            EXPECT_LE(d.month, 12) << jd;
            EXPECT_GE(d.day, 1.0) << jd;
            EXPECT_LT(d.day, 32.0) << jd;
        }
    }
}

// The inverse: dates with their time of day back to Julian Days.
struct instant_case {
    std::int32_t year;
    std::int32_t month;
    double day;
    std::string_view option;
    double julian_day;
};

void PrintTo(const instant_case& c, std::ostream* os)
{
    *os << c.year << "-" << c.month << "-" << c.day << " " << c.option;
}

class CalendarToJd : public testing::TestWithParam<instant_case> {};

TEST_P(CalendarToJd, GivesTheJulianDay)
{
    const auto& c = GetParam();
    EXPECT_EQ(ephemeris::calendar_to_jd(c.year, c.month, c.day, option_named(c.option)), c.julian_day);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedValues, CalendarToJd,
    testing::Values(
        instant_case{2000, 1, 1.5, "AUTO", 2451545.0},
        instant_case{1999, 12, 19.0, "JCAL", 2451544.5},
        instant_case{1582, 10, 4.0, "AUTO", 2299159.5},
        // Under automatic the reform's civil day has two names: 5 October
        // (Julian), as the morning is dated, and 15 October (Gregorian).
        instant_case{1582, 10, 5.0, "AUTO", 2299160.5},
        instant_case{1582, 10, 15.0, "AUTO", 2299160.5},
        instant_case{1582, 10, 15.5, "AUTO", 2299161.0},
        instant_case{1582, 10, 15.0, "GREG", 2299160.5},
        instant_case{1582, 10, 5.5, "JCAL", 2299161.0},
        instant_case{1900, 3, 1.25, "AUTO", 2415079.75},
        instant_case{-4712, 1, 1.5, "AUTO", 0.0},
        instant_case{-4713, 12, 31.75, "AUTO", -0.75},
        instant_case{0, 1, 1.0, "AUTO", 1721057.5},
        instant_case{1, 1, 1.0, "GREG", 1721425.5},
        instant_case{0, 12, 31.0, "GREG", 1721424.5},
        instant_case{-7450, 2, 24.0, "AUTO", -1000000.5},
        instant_case{-7451, 12, 28.0, "GREG", -1000000.5},
        instant_case{80002000, 1, 1.5, "AUTO", 2451545.0 + 146097.0 * 200000.0},
        instant_case{-79998001, 12, 19.5, "JCAL", 2451545.0 - 1461.0 * 20000000.0}));

// Dates that do not exist have no instant: never the day that the count
// would give them.
TEST(CalendarToJd, GivesNoInstantForADateThatDoesNotExist)
{
    struct absent {
        std::int32_t year;
        std::int32_t month;
        double day;
        std::string_view option;
    };
    for (const absent& c : {absent{2000, 2, 30.0, "AUTO"}, absent{1900, 2, 29.5, "AUTO"}, absent{2001, 4, 31.0, "GREG"},
                            absent{2000, 13, 1.0, "AUTO"}, absent{2000, 0, 1.0, "AUTO"}, absent{2000, 1, 0.5, "AUTO"},
                            absent{2000, 1, 32.0, "AUTO"}, absent{1582, 10, 10.0, "AUTO"},
                            // The reform's day is 5 October until 12h.
                            absent{1582, 10, 5.5, "AUTO"}, absent{1582, 10, 5.75, "AUTO"}}) {
        EXPECT_EQ(ephemeris::calendar_to_jd(c.year, c.month, c.day, option_named(c.option)), std::nullopt)
            << c.year << "-" << c.month << "-" << c.day << " " << c.option;
    }
    EXPECT_EQ(ephemeris::calendar_to_jd(1582, 10, 5.499, calendar_option::automatic), 2299160.5 + 0.499);
    EXPECT_EQ(ephemeris::calendar_to_jd(1582, 10, 10.0, calendar_option::julian), 2299165.5);
    EXPECT_EQ(ephemeris::calendar_to_jd(1900, 2, 29.0, calendar_option::julian), 2415091.5);
}

struct existence_case {
    std::int32_t year;
    std::int32_t month;
    std::int32_t day;
    std::string_view option;
    bool exists;
};

void PrintTo(const existence_case& c, std::ostream* os)
{
    *os << c.year << "-" << c.month << "-" << c.day << " " << c.option;
}

class CalendarDateExists : public testing::TestWithParam<existence_case> {};

TEST_P(CalendarDateExists, KnowsTheCalendar)
{
    const auto& c = GetParam();
    EXPECT_EQ(ephemeris::calendar_date_exists(c.year, c.month, c.day, option_named(c.option)), c.exists);
}

INSTANTIATE_TEST_SUITE_P(
    LeapYearsMonthsAndTheReform, CalendarDateExists,
    testing::Values(
        existence_case{2000, 2, 29, "AUTO", true},
        existence_case{1900, 2, 29, "AUTO", false},
        existence_case{1900, 2, 29, "JCAL", true},
        existence_case{1500, 2, 29, "AUTO", true},
        existence_case{1500, 2, 29, "GREG", false},
        existence_case{-4, 2, 29, "JCAL", true},
        existence_case{-100, 2, 29, "GREG", false},
        existence_case{-400, 2, 29, "GREG", true},
        existence_case{-1, 2, 29, "JCAL", false},
        existence_case{2000, 2, 30, "AUTO", false},
        existence_case{2000, 4, 31, "AUTO", false},
        existence_case{2000, 12, 31, "AUTO", true},
        existence_case{2000, 13, 1, "AUTO", false},
        existence_case{2000, 0, 1, "AUTO", false},
        existence_case{2000, 1, 0, "AUTO", false},
        existence_case{1582, 10, 4, "AUTO", true},
        existence_case{1582, 10, 5, "AUTO", true},
        existence_case{1582, 10, 6, "AUTO", false},
        existence_case{1582, 10, 10, "AUTO", false},
        existence_case{1582, 10, 14, "AUTO", false},
        existence_case{1582, 10, 15, "AUTO", true},
        existence_case{1582, 10, 10, "JCAL", true},
        existence_case{1582, 10, 10, "GREG", true}));

constexpr calendar_option all_options[] = {calendar_option::automatic, calendar_option::julian,
                                           calendar_option::gregorian};

// Every civil day from 4001 BC to AD 4000, at 0h and at 18h, in each
// calendar: the date that jd_to_calendar gives exists, and calendar_to_jd
// gives the instant back exactly.
TEST(CalendarToJd, InvertsJdToCalendarOnEveryDay)
{
    for (calendar_option option : all_options) {
        int failures = 0;
        const double first = ephemeris::calendar_to_jd(-4000, 1, 1.0, option).value();
        const double last = ephemeris::calendar_to_jd(4000, 12, 31.0, option).value();
        for (double jd = first; jd <= last && failures < 10; jd += 1.0) {
            for (double instant : {jd, jd + 0.75}) {
                const auto d = ephemeris::jd_to_calendar(instant, option);
                const auto day_of_month = static_cast<std::int32_t>(d.day);
                const bool exists = ephemeris::calendar_date_exists(d.year, d.month, day_of_month, option);
                const std::optional<double> back = ephemeris::calendar_to_jd(d.year, d.month, d.day, option);
                if (!exists || back != instant) {
                    ADD_FAILURE() << static_cast<int>(option) << " " << instant << ": " << d.year << "-" << d.month
                                  << "-" << d.day << " gives " << back.value_or(-1.0);
                    ++failures;
                }
            }
        }
    }
}

// Every date from 4001 BC to AD 4000 that exists in each calendar is one day
// after the date before it, and its 6h UT is dated back to it; under automatic
// the only exception is the reform, where 5 and 15 October name the same day
// and its morning is dated 5 October.
TEST(CalendarToJd, DatesFollowOneAnotherDayByDay)
{
    for (calendar_option option : all_options) {
        int failures = 0;
        double previous = ephemeris::calendar_to_jd(-4001, 12, 31.0, option).value();
        for (std::int32_t year = -4000; year <= 4000 && failures < 10; ++year) {
            for (std::int32_t month = 1; month <= 12; ++month) {
                for (std::int32_t day = 1; day <= 31; ++day) {
                    if (!ephemeris::calendar_date_exists(year, month, day, option)) {
                        continue;
                    }
                    const double jd = ephemeris::calendar_to_jd(year, month, day, option).value();
                    const bool second_name =
                        option == calendar_option::automatic && year == 1582 && month == 10 && day == 15;
                    const auto morning = ephemeris::jd_to_calendar(jd + 0.25, option);
                    const bool dated_back =
                        morning.year == year && morning.month == month && morning.day == day + 0.25;
                    if (jd != previous + (second_name ? 0.0 : 1.0) || dated_back == second_name) {
                        ADD_FAILURE() << static_cast<int>(option) << " " << year << "-" << month << "-" << day << ": " << jd
                                      << " after " << previous;
                        ++failures;
                    }
                    previous = jd;
                }
            }
        }
    }
}

} // namespace
