// The New Moon and Full Moon lines, built from a phase, a date (year, month,
// day with its fraction) and a longitude: lines of real phases, made-up values
// at the edges of the fields (rounding up to 60.0 minutes and 360.000 degrees,
// halfway cases, a year too wide), and the line of an instant not found.
#include "dialogue/phase_lines.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace dialogue;

namespace {

std::string text(const phase_line& line)
{
    return {line.data(), line.size()};
}

struct line_case {
    std::int32_t phase;
    std::int32_t year;
    std::int32_t month;
    double day;
    double longitude;
    const char* line;
};

void PrintTo(const line_case& c, std::ostream* os)
{
    *os << c.line;
}

class PhaseLine : public testing::TestWithParam<line_case> {};

TEST_P(PhaseLine, BuildsTheSeventyThreeCharacters)
{
    const auto& c = GetParam();
    EXPECT_EQ(text(build_phase_line(ephemeris::phase_index{c.phase}, c.year, c.month, c.day, c.longitude)), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedValues, PhaseLine,
    testing::Values(
        line_case{0, 2000, 1, 6.758171737194061, 285.7419445849005,
                  " New Moon:   6 Jan  2000   18h 11.8m (UT)   Ecliptic long.: 285.742 degr."},
        line_case{1, 2000, 1, 21.19500683899969, 120.4482706041689,
                  " Full Moon: 21 Jan  2000    4h 40.8m (UT)   Ecliptic long.: 120.448 degr."},
        // Minutes of 59.97 show 60.0 beside the unchanged hour 11.
        line_case{1, 383, 5, 3.499979481101036, 222.58733656240986,
                  " Full Moon:  3 May   383   11h 60.0m (UT)   Ecliptic long.: 222.587 degr."},
        line_case{1, 527, 7, 29.000309749739245, 306.33680549650705,
                  " Full Moon: 29 Jul   527    0h  0.4m (UT)   Ecliptic long.: 306.337 degr."},
        line_case{0, 414, 7, 18.75001596729271, 0.4629312297166166,
                  " New Moon:  18 Jul   414   18h  0.0m (UT)   Ecliptic long.:   0.463 degr."},
        line_case{0, -1000, 12, 1.0, 85.0134,
                  " New Moon:   1 Dec -1000    0h  0.0m (UT)   Ecliptic long.:  85.013 degr."},
        line_case{0, -10056, 10, 12.393284144811332, 133.51800692996108,
                  " New Moon:  12 Oct *****    9h 26.3m (UT)   Ecliptic long.: 133.518 degr."},
        line_case{1, 622, 6, 14.78, 10.0,
                  " Full Moon: 14 Jun   622   18h 43.2m (UT)   Ecliptic long.:  10.000 degr."},
        line_case{1, 0, 2, 31.9999, 359.9999,
                  " Full Moon: 31 Feb     0   23h 59.9m (UT)   Ecliptic long.: 360.000 degr."},
        // Exactly halfway in binary: minutes of exactly 11.25 (day 1.0078125)
        // and a longitude of exactly 0.0625 degree round up, where printf's
        // round-half-to-even would give 11.2 and 0.062.
        line_case{0, 2000, 3, 1.0078125, 0.0625,
                  " New Moon:   1 Mar  2000    0h 11.3m (UT)   Ecliptic long.:   0.063 degr."},
        line_case{0, 2000, 3, 1.1328125, 12.0625,
                  " New Moon:   1 Mar  2000    3h 11.3m (UT)   Ecliptic long.:  12.063 degr."}));

TEST(PhaseLine, EveryMonthHasItsAbbreviation)
{
    const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (std::int32_t month = 1; month <= 12; ++month) {
        EXPECT_EQ(text(build_phase_line(ephemeris::phase_index::new_moon, 2000, month, 1.5, 1.0)).substr(15, 3), months[month - 1]);
    }
}

TEST(PhaseLine, UnfoundInstantFillsEveryNumberWithAsterisks)
{
    EXPECT_EQ(text(build_unfound_phase_line(ephemeris::phase_index::new_moon)),
              " New Moon:  ** *** *****   **h ****m (UT)   Ecliptic long.: ******* degr.");
    EXPECT_EQ(text(build_unfound_phase_line(ephemeris::phase_index::full_moon)),
              " Full Moon: ** *** *****   **h ****m (UT)   Ecliptic long.: ******* degr.");
}

} // namespace
