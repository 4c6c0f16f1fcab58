// The phase instant solver against its worked values, and its bound.
#include "ephemeris/ephemeris.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

using ephemeris::find_phase;

struct phase_case {
    std::int32_t k;
    std::int32_t phase;
    double julian_day;  // to 5 decimals
    double longitude;   // to 3 decimals
    int evaluations;
};

void PrintTo(const phase_case& c, std::ostream* os)
{
    *os << "k " << c.k << " phase " << c.phase;
}

class FindPhase : public testing::TestWithParam<phase_case> {};

TEST_P(FindPhase, MatchesWorkedValues)
{
    const auto& c = GetParam();
    const auto p = find_phase(c.k, ephemeris::phase_index{c.phase});
    ASSERT_TRUE(p.found);
    EXPECT_NEAR(p.julian_day, c.julian_day, 5e-6);
    EXPECT_NEAR(p.longitude, c.longitude, 5e-4);
    EXPECT_EQ(p.evaluations, c.evaluations);
}

INSTANTIATE_TEST_SUITE_P(WorkedValues, FindPhase,
                         testing::Values(phase_case{0, 0, 2451550.25817, 285.742, 8},
                                         phase_case{0, 1, 2451564.69501, 120.448, 9},
                                         phase_case{1, 0, 2451580.04274, 316.041, 7},
                                         phase_case{-997, 0, 2422108.04818, 67.109, 9},
                                         phase_case{-37104, 0, 1355847.55656, 311.808, 4},
                                         phase_case{-37104, 1, 1355861.51183, 145.596, 5},
                                         // The quarters, phase 2 first and 3 last: 2000 January 14
                                         // and 28, and -1000 February 17 and March 2 (Julian).
                                         phase_case{0, 2, 2451558.06805, 23.700, 6},
                                         phase_case{0, 3, 2451571.83290, 217.708, 7},
                                         phase_case{-37104, 2, 1355854.57794, 48.760, 7},
                                         phase_case{-37104, 3, 1355869.43769, 243.374, 8}));

// The phases of January 2000 to the last bit: the day of the month (from the
// calendar) and the longitude that the report is built from.
TEST(FindPhase, LunationZeroToTheLastBit)
{
    const auto new_moon = find_phase(0, ephemeris::phase_index::new_moon);
    const auto full_moon = find_phase(0, ephemeris::phase_index::full_moon);
    EXPECT_EQ(ephemeris::jd_to_calendar(new_moon.julian_day, ephemeris::calendar_option::automatic).day, 6.758171737194061);
    EXPECT_EQ(new_moon.longitude, 285.7419445849005);
    EXPECT_EQ(ephemeris::jd_to_calendar(full_moon.julian_day, ephemeris::calendar_option::automatic).day, 21.19500683899969);
    EXPECT_EQ(full_moon.longitude, 120.4482706041689);
    EXPECT_EQ(find_phase(-37104, ephemeris::phase_index::new_moon).julian_day, 1355847.5565647236);
}

// The search that keeps its last evaluation finds the same instants, to the
// last bit, and the values it keeps are the theory's within 1e-7 day of them.
TEST(FindPhase, KeepingTheLastEvaluationChangesNothing)
{
    for (std::int32_t k : {-1000000, -37104, -1, 0, 1, 12345, 1000000, INT32_MAX}) {
        for (const ephemeris::phase_index phase : ephemeris::all_lunation_phases) {
            ephemeris::theory_values last{};
            const auto plain = find_phase(k, phase);
            const auto kept = find_phase(k, phase, last);
            EXPECT_EQ(kept.found, plain.found) << k;
            EXPECT_EQ(kept.evaluations, plain.evaluations) << k;
            if (!plain.found) {
                continue;
            }
            EXPECT_EQ(kept.julian_day, plain.julian_day) << k;
            EXPECT_EQ(kept.longitude, plain.longitude) << k;
            const auto at_instant = ephemeris::theory_values_at(plain.julian_day, ephemeris::fixed_theory_constants());
            EXPECT_NEAR(last.moon_argument_of_latitude, at_instant.moon_argument_of_latitude, 1e-7) << k;
        }
    }
}

// At a New Moon the Moon stands at the Sun's longitude, at a Full Moon
// opposite it, at the first and last quarter 90 and 270 degrees east of it,
// to the 1.2e-6 degree that the last move allows.
TEST(FindPhase, MoonStandsAtItsElongationFromTheSun)
{
    const auto& constants = ephemeris::fixed_theory_constants();
    constexpr double elongations[] = {0.0, 180.0, 90.0, 270.0};  // by phase_index
    for (std::int32_t k : {-37104, -5000, 0, 1, 777, 12000}) {
        for (const ephemeris::phase_index phase : ephemeris::all_lunation_phases) {
            const auto p = find_phase(k, phase);
            ASSERT_TRUE(p.found);
            const auto l = ephemeris::sun_moon_longitudes(p.julian_day, constants);
            const double elongation = elongations[static_cast<int>(phase)];
            double sun = std::fmod(l.sun * constants.degrees_per_radian + elongation, 360.0);
            double gap = std::fabs(p.longitude - (sun < 0 ? sun + 360.0 : sun));
            gap = std::fmin(gap, 360.0 - gap);
            EXPECT_LT(gap, 2e-5) << k << " " << static_cast<int>(phase);
        }
    }
}

// Every phase of every lunation within a million of k = 0 settles in 2 to
// 12 evaluations: every k near 0 and a stride through the whole range (the
// full sweep is bench/phase_sweep).
TEST(FindPhase, SettlesWithinTwelveEvaluationsNearTheEpoch)
{
    auto check = [](std::int32_t k) {
        for (const ephemeris::phase_index phase : ephemeris::all_lunation_phases) {
            const auto p = find_phase(k, phase);
            ASSERT_TRUE(p.found) << k;
            ASSERT_GE(p.evaluations, 2) << k;
            ASSERT_LE(p.evaluations, 12) << k;
            ASSERT_GE(p.longitude, 0.0) << k;
            ASSERT_LT(p.longitude, 360.0) << k;
        }
    };
    for (std::int32_t k = -1000; k <= 1000; ++k) {
        check(k);
    }
    for (std::int32_t k = -1000000; k <= 1000000; k += 997) {
        check(k);
    }
    check(1000000);
    check(-1000000);
}

// Far beyond the theory's range the solver stops at its bound (how long
// that takes is measured in bench/ephemeris_bench).
TEST(FindPhase, StopsAtTheBoundFarOut)
{
    for (std::int32_t k : {INT32_MAX, INT32_MIN, INT32_MIN + 1, 3000000, -5000000, 10000000, 100000000}) {
        for (const ephemeris::phase_index phase : ephemeris::all_lunation_phases) {
            const auto p = find_phase(k, phase);
            EXPECT_LE(p.evaluations, ephemeris::max_phase_evaluations) << k;
            if (p.found) {
                EXPECT_TRUE(std::isfinite(p.julian_day));
                EXPECT_GE(p.longitude, 0.0);
                EXPECT_LT(p.longitude, 360.0);
            }
        }
    }
    EXPECT_FALSE(find_phase(INT32_MAX, ephemeris::phase_index::new_moon).found);
    EXPECT_EQ(find_phase(INT32_MAX, ephemeris::phase_index::new_moon).evaluations, ephemeris::max_phase_evaluations);
}

// Going out from k = 0, the first phases that do not settle within the
// bound are the Full Moon of Goldstine 3111755 and the New Moon of Goldstine
// -3422458, and before each the phase that takes the most evaluations
// (found by a scan of every lunation between) takes 99 and 98 of them; of
// the quarters, the first quarter of 3111012 and the last of -3365852, the
// slowest before them taking 97 and 69. Goldstine numbers are k + 37105.
struct far_phase_case {
    std::int32_t goldstine;
    ephemeris::phase_index phase;
    bool found;
    int evaluations;
};

constexpr far_phase_case far_phases[] = {
    {3110269, ephemeris::phase_index::new_moon, true, 99},
    {3111754, ephemeris::phase_index::new_moon, true, 16},
    {3111754, ephemeris::phase_index::full_moon, true, 22},
    {3111755, ephemeris::phase_index::new_moon, true, 11},
    {3111755, ephemeris::phase_index::full_moon, false, ephemeris::max_phase_evaluations},
    {-3421217, ephemeris::phase_index::full_moon, true, 98},
    {-3422457, ephemeris::phase_index::new_moon, true, 13},
    {-3422457, ephemeris::phase_index::full_moon, true, 29},
    {-3422458, ephemeris::phase_index::new_moon, false, ephemeris::max_phase_evaluations},
    {-3422458, ephemeris::phase_index::full_moon, true, 7},
    {3108918, ephemeris::phase_index::last_quarter, true, 97},
    {3111011, ephemeris::phase_index::first_quarter, true, 19},
    {3111012, ephemeris::phase_index::first_quarter, false, ephemeris::max_phase_evaluations},
    {-3364850, ephemeris::phase_index::first_quarter, true, 69},
    {-3365851, ephemeris::phase_index::last_quarter, true, 15},
    {-3365852, ephemeris::phase_index::last_quarter, false, ephemeris::max_phase_evaluations},
};

TEST(FindPhase, FirstUnsettledPhasesAndTheSlowestBeforeThem)
{
    for (const far_phase_case& c : far_phases) {
        const auto p = find_phase(c.goldstine - 37105, c.phase);
        EXPECT_EQ(p.found, c.found) << "G " << c.goldstine << " phase " << static_cast<int>(c.phase);
        EXPECT_EQ(p.evaluations, c.evaluations) << "G " << c.goldstine << " phase " << static_cast<int>(c.phase);
    }
}

} // namespace
