// Calendar dates of Julian Days under the three kinds of calendar option.
#include "ephemeris/ephemeris.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

namespace {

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
    const auto d = ephemeris::jd_to_calendar(c.julian_day, c.option);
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
        date_case{2299160.5, "auto", 1582, 10, 15.0},
        date_case{2299160.5, "Auto", 1582, 10, 15.0},
        date_case{2299160.5, "AUT", 1582, 10, 15.0},
        date_case{2299160.5, "AUTOMATIC", 1582, 10, 5.0},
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
    const auto d = ephemeris::jd_to_calendar(jd, "AUTO");
    EXPECT_EQ(d.year, 2000);
    EXPECT_EQ(d.month, 1);
    EXPECT_EQ(d.day, 6.0 + ((jd + 0.5) - 2451550.0));
}

// Where the year cannot be held in 32 bits it is clamped; nothing is undefined.
TEST(JdToCalendar, ClampsYearsBeyondThirtyTwoBits)
{
    constexpr auto largest = std::numeric_limits<std::int32_t>::max();
    constexpr auto smallest = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(ephemeris::jd_to_calendar(1e12, "AUTO").year, largest);
    EXPECT_EQ(ephemeris::jd_to_calendar(-1e12, "AUTO").year, smallest);
    for (double jd : {1e13, 1e300, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::max()}) {
        const auto high = ephemeris::jd_to_calendar(jd, "AUTO");
        EXPECT_EQ(high.year, largest);
        EXPECT_EQ(high.month, 1);
        EXPECT_EQ(high.day, 1.0);
        const auto low = ephemeris::jd_to_calendar(-jd, "GREG");
        EXPECT_EQ(low.year, smallest);
        EXPECT_EQ(low.month, 1);
    }
    const auto nan = ephemeris::jd_to_calendar(std::nan(""), "AUTO");
    EXPECT_EQ(nan.year, 0);
    EXPECT_TRUE(std::isnan(nan.day));
}

// Month and day stay in range however far out the day number lies.
TEST(JdToCalendar, MonthAndDayInRangeAcrossTheWholeDomain)
{
    for (double jd = -1.0e12; jd < 1.0e12; jd += 9.87654321e8) {
        for (std::string_view option : {"AUTO", "JCAL", "GREG"}) {
            const auto d = ephemeris::jd_to_calendar(jd, option);
            EXPECT_GE(d.month, 1) << jd;
            EXPECT_LE(d.month, 12) << jd;
            EXPECT_GE(d.day, 1.0) << jd;
            EXPECT_LT(d.day, 32.0) << jd;
        }
    }
}

} // namespace
