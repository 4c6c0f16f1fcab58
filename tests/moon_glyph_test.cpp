// The Moon's lit shape from its elongation, against the illuminated
// fraction k = (1 - cos E) / 2 and the side of the bright limb as an
// almanac's phases show them (north up: a waxing Moon lit on the right).
#include "table/output/moon_glyph.hpp"

#include "ephemeris/solver.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

struct shape_case {
    double elongation;      // degrees
    double lit_fraction;
    bool lit_limb_east;     // lit on the left
    double terminator_ratio;
    bool crescent;
};

class LitShape : public testing::TestWithParam<shape_case> {};

TEST_P(LitShape, FollowsTheElongation)
{
    const shape_case& c = GetParam();
    const table::lit_shape s = table::lit_shape_of(c.elongation);
    EXPECT_NEAR(s.lit_fraction, c.lit_fraction, 1e-12) << c.elongation;
    EXPECT_EQ(s.lit_limb_east, c.lit_limb_east) << c.elongation;
    EXPECT_NEAR(s.terminator_ratio, c.terminator_ratio, 1e-12) << c.elongation;
    if (c.terminator_ratio > 1e-9) {
        EXPECT_EQ(s.terminator_bulges_lit, c.crescent) << c.elongation;
    }
}

INSTANTIATE_TEST_SUITE_P(
    AroundTheLunation, LitShape,
    testing::Values(shape_case{0.0, 0.0, false, 1.0, true}, shape_case{45.0, 0.14644660940672624, false, 0.7071067811865476, true},
                    shape_case{90.0, 0.5, false, 0.0, false}, shape_case{135.0, 0.8535533905932737, false, 0.7071067811865476, false},
                    shape_case{180.0, 1.0, false, 1.0, false}, shape_case{225.0, 0.8535533905932737, true, 0.7071067811865476, false},
                    shape_case{270.0, 0.5, true, 0.0, false}, shape_case{315.0, 0.14644660940672624, true, 0.7071067811865476, true},
                    // Another turn is the same Moon.
                    shape_case{-45.0, 0.14644660940672624, true, 0.7071067811865476, true}));

// The picture draws each phase at the elongation the solver settles on.
TEST(LitShape, OfEachPhaseIsItsSolversElongation)
{
    EXPECT_EQ(ephemeris::target_elongation(ephemeris::phase_index::new_moon), 0.0);
    EXPECT_EQ(ephemeris::target_elongation(ephemeris::phase_index::full_moon), 180.0);
    EXPECT_EQ(ephemeris::target_elongation(ephemeris::phase_index::first_quarter), 90.0);
    EXPECT_EQ(ephemeris::target_elongation(ephemeris::phase_index::last_quarter), 270.0);
}

// The path: nothing at New Moon; a waxing crescent's limb sweeps through the
// right and its terminator comes back through the right too; a waning
// gibbous Moon's limb through the left and its terminator through the right.
TEST(LitPath, SweepsThroughTheLitSide)
{
    EXPECT_EQ(table::lit_path(10.0, 20.0, 2.0, table::lit_shape_of(0.0)), "");
    EXPECT_EQ(table::lit_path(10.0, 20.0, 2.0, table::lit_shape_of(60.0)),
              "M10.00 18.00A2.00 2.00 0 0 1 10.00 22.00A1.00 2.00 0 0 0 10.00 18.00Z");
    EXPECT_EQ(table::lit_path(10.0, 20.0, 2.0, table::lit_shape_of(240.0)),
              "M10.00 18.00A2.00 2.00 0 0 0 10.00 22.00A1.00 2.00 0 0 0 10.00 18.00Z");
    EXPECT_EQ(table::lit_path(10.0, 20.0, 2.0, table::lit_shape_of(180.0)),
              "M10.00 18.00A2.00 2.00 0 0 1 10.00 22.00A2.00 2.00 0 0 1 10.00 18.00Z");
}

} // namespace
