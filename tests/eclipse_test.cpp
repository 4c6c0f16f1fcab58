// Eclipses at New and Full Moon: the routines against published values, a
// table of named eclipses, and every eclipse of 1701 to 2200 against the
// reference table.
#include "catalogue.hpp"

#include "ephemeris/ephemeris.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

using ephemeris::eclipse_class;

double radians(double degrees)
{
    return degrees / ephemeris::fixed_theory_constants().degrees_per_radian;
}

double degrees(double radians)
{
    return radians * ephemeris::fixed_theory_constants().degrees_per_radian;
}

TEST(EclipseText, EveryClassAsTheTableShowsIt)
{
    const std::pair<eclipse_class, const char*> texts[] = {
        {eclipse_class::none, ""},
        {eclipse_class::possible, "possible"},
        {eclipse_class::penumbral, "penumbral"},
        {eclipse_class::penumbral_partial, "penumbral/partial"},
        {eclipse_class::partial, "partial"},
        {eclipse_class::partial_total, "partial/total"},
        {eclipse_class::total, "total"},
        {eclipse_class::partial_annular, "partial/annular"},
        {eclipse_class::annular, "annular"},
        {eclipse_class::annular_total, "annular/total"},
    };
    for (const auto& [c, text] : texts) {
        EXPECT_EQ(ephemeris::eclipse_text(c), text);
    }
}

// The values of one evaluation are those on the way to the longitudes.
TEST(TheoryValues, SameLongitudesToTheLastBitAndWorkedValues)
{
    const auto& constants = ephemeris::fixed_theory_constants();
    for (double jd : {2378496.0, 2451550.09766, 2415020.0, 1355847.5565647236, 2451564.69501, -1.0e7}) {
        const auto longitudes = ephemeris::sun_moon_longitudes(jd, constants);
        const auto values = ephemeris::theory_values_at(jd, constants);
        EXPECT_EQ(values.true_longitudes.sun, longitudes.sun) << jd;
        EXPECT_EQ(values.true_longitudes.moon, longitudes.moon) << jd;
        EXPECT_EQ(values.moon_argument_of_latitude, values.moon_orbit_longitude - values.elements.moon_node) << jd;
        EXPECT_EQ(values.moon_anomaly, values.moon_corrected_longitude - values.elements.moon_perigee) << jd;
    }
    const auto v = ephemeris::theory_values_at(2451550.09766, constants);
    EXPECT_NEAR(degrees(v.moon_orbit_longitude), 283.752548, 5e-7);
    EXPECT_NEAR(degrees(v.elements.moon_node), 124.774898, 5e-7);
    EXPECT_NEAR(v.sun_eccentricity, 0.016707078, 5e-10);
}

// Published extremes: the Moon's horizontal parallax at New and Full Moon
// runs from about 0.899 degree at apogee to 1.024 at perigee; its
// semi-diameter at the mean parallax 0.9507 is 15' 32.6".
TEST(MoonParallax, PerigeeApogeeAndSemiDiameter)
{
    EXPECT_NEAR(degrees(ephemeris::moon_parallax(0.0)), 1.0238, 0.002);
    EXPECT_NEAR(degrees(ephemeris::moon_parallax(std::acos(-1.0))), 0.8994, 0.002);
    EXPECT_NEAR(degrees(ephemeris::moon_semi_diameter(radians(0.9507))) * 3600.0, 932.6, 0.5);
    // The three terms worked by hand: 0.95709 - 0.00449, and 0.95709 +
    // 0.06219 / 2 - 0.00449 / 2.
    const double pi = std::acos(-1.0);
    EXPECT_NEAR(degrees(ephemeris::moon_parallax(pi / 2.0)), 0.95260, 1e-12);
    EXPECT_NEAR(degrees(ephemeris::moon_parallax(pi / 3.0)), 0.98594, 1e-12);
}

// The Sun at perihelion, at aphelion and a quarter of the way round; its
// semi-diameter there, 16' 16" and 15' 44", and its parallax, 8.794" at 1 au.
TEST(SunDistance, PerihelionAphelionAndSizes)
{
    const double e = 0.016709;
    const double pi = std::acos(-1.0);
    EXPECT_NEAR(ephemeris::sun_distance(e, 0.0), 0.983291, 1e-6);
    EXPECT_NEAR(ephemeris::sun_distance(e, pi), 1.016709, 1e-6);
    EXPECT_NEAR(ephemeris::sun_distance(e, pi / 2.0), 1.0 - e * e, 1e-12);
    EXPECT_NEAR(degrees(ephemeris::sun_semi_diameter(0.983291)) * 3600.0, 976.0, 1.0);
    EXPECT_NEAR(degrees(ephemeris::sun_semi_diameter(1.016709)) * 3600.0, 944.0, 1.0);
    EXPECT_NEAR(degrees(ephemeris::sun_parallax(1.0)) * 3600.0, 8.794, 1e-9);
}

// At a node the latitude vanishes; a quarter of the way round, at a New or
// Full Moon, it is the least inclination of the Moon's orbit, about 4.99
// degrees (the mean is 5.145).
TEST(MoonLatitude, AtTheNodeAndAtItsGreatest)
{
    const double pi = std::acos(-1.0);
    EXPECT_NEAR(degrees(ephemeris::moon_latitude(0.0, 0.0, 0.0, 0.0, 0.0)), 0.0, 1e-12);
    EXPECT_NEAR(degrees(ephemeris::moon_latitude(pi, pi, pi, 0.0, 0.0)), 0.0, 1e-12);
    EXPECT_NEAR(degrees(ephemeris::moon_latitude(pi / 2.0, 0.0, pi / 2.0, 0.0, 0.0)), 4.99, 0.01);
    EXPECT_NEAR(degrees(ephemeris::moon_latitude(-pi / 2.0, pi, -pi / 2.0, 0.0, 0.0)), -4.99, 0.01);
}

// With every argument away from 0 and 180 degrees, each term counts: the
// sum worked term by term with the sine of each whole argument.
TEST(MoonLatitude, EveryTermAtGeneralArguments)
{
    EXPECT_NEAR(degrees(ephemeris::moon_latitude(0.2, 0.1, 0.2, 1.3, 2.1)), 1.065286277558, 1e-10);
    EXPECT_NEAR(degrees(ephemeris::moon_latitude(3.3, 3.0, 3.4, -2.2, 5.9)), -0.701652259329, 1e-10);
    EXPECT_NEAR(degrees(ephemeris::moon_latitude(-0.15, 6.2, -0.1, 4.4, -1.0)), -0.807250117905, 1e-10);
}

struct named_eclipse {
    const char* what;
    std::int32_t k;
    ephemeris::phase_index phase;
    double gamma;  // the reference table's, Earth radii; 0 where none
    eclipse_class shown;
};

void PrintTo(const named_eclipse& e, std::ostream* os)
{
    *os << e.what;
}

class NamedEclipse : public testing::TestWithParam<named_eclipse> {};

// The class, and the least distance against the reference table's gamma.
TEST_P(NamedEclipse, ShowsItsClass)
{
    const auto& e = GetParam();
    const auto instant = ephemeris::find_phase(e.k, e.phase);
    EXPECT_EQ(ephemeris::eclipse_text(ephemeris::classify_phase(e.phase, instant)),
              ephemeris::eclipse_text(e.shown));
    if (e.gamma != 0.0) {
        const auto at = ephemeris::theory_values_at(instant.julian_day, ephemeris::fixed_theory_constants());
        const auto g = ephemeris::syzygy_geometry_at(at);
        EXPECT_NEAR(ephemeris::least_distance_earth_radii(e.phase, g), e.gamma, 0.01);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EclipsesOf1994To2024, NamedEclipse,
    testing::Values(
        named_eclipse{"total lunar 2000-01-21", 0, ephemeris::phase_index::full_moon, -0.296, eclipse_class::total},
        named_eclipse{"total solar 1999-08-11", -5, ephemeris::phase_index::new_moon, 0.5062, eclipse_class::total},
        named_eclipse{"total solar 2024-04-08", 300, ephemeris::phase_index::new_moon, 0.3431, eclipse_class::total},
        named_eclipse{"annular 1994-05-10", -70, ephemeris::phase_index::new_moon, 0.4077, eclipse_class::annular},
        named_eclipse{"annular 2023-10-14", 294, ephemeris::phase_index::new_moon, 0.3753, eclipse_class::annular},
        named_eclipse{"hybrid 2013-11-03", 171, ephemeris::phase_index::new_moon, 0.3272, eclipse_class::total},
        named_eclipse{"annular, Moon nearly the Sun's size 2002-06-10", 30, ephemeris::phase_index::new_moon, 0.1993, eclipse_class::annular_total},
        named_eclipse{"non-central annular 2003-05-31", 42, ephemeris::phase_index::new_moon, 0.9960, eclipse_class::annular},
        named_eclipse{"annular, axis grazing the Earth 2014-04-29", 177, ephemeris::phase_index::new_moon, -1.0000, eclipse_class::partial_annular},
        named_eclipse{"partial lunar 2008-08-16", 106, ephemeris::phase_index::full_moon, 0.565, eclipse_class::partial},
        named_eclipse{"partial solar 2000-02-05", 1, ephemeris::phase_index::new_moon, -1.2233, eclipse_class::partial},
        named_eclipse{"partial solar near the antumbra 2004-10-14", 59, ephemeris::phase_index::new_moon, 1.0348, eclipse_class::partial},
        named_eclipse{"partial solar, antumbra just missing 1997-09-02", -29, ephemeris::phase_index::new_moon, -1.0352, eclipse_class::partial_annular},
        named_eclipse{"total lunar, brief totality 2015-04-04", 188, ephemeris::phase_index::full_moon, 0.446, eclipse_class::partial_total},
        named_eclipse{"penumbral grazing the umbra 1999-01-31", -12, ephemeris::phase_index::full_moon, -1.019, eclipse_class::penumbral_partial},
        named_eclipse{"penumbral grazing the penumbra 2013-05-25", 165, ephemeris::phase_index::full_moon, 1.535, eclipse_class::penumbral},
        named_eclipse{"partial lunar, nearly total 2021-11-19", 270, ephemeris::phase_index::full_moon, -0.455, eclipse_class::partial_total},
        named_eclipse{"no eclipse: New Moon near the limit 1993-06-20", -81, ephemeris::phase_index::new_moon, 0.0, eclipse_class::possible},
        named_eclipse{"penumbral 2002-05-26", 29, ephemeris::phase_index::full_moon, 1.176, eclipse_class::penumbral},
        named_eclipse{"penumbral 2020-06-05", 252, ephemeris::phase_index::full_moon, 1.240, eclipse_class::penumbral},
        named_eclipse{"penumbral near the umbra 2006-03-14", 76, ephemeris::phase_index::full_moon, 1.021, eclipse_class::penumbral},
        named_eclipse{"no eclipse: New Moon 2000-01-06", 0, ephemeris::phase_index::new_moon, 0.0, eclipse_class::none},
        named_eclipse{"no eclipse: Full Moon 2000-02-19", 1, ephemeris::phase_index::full_moon, 0.0, eclipse_class::none}));

// A made-up Full Moon u degrees from the ascending node with the Moon at
// perigee and the Sun at perihelion: mean elongation 180 degrees, mean
// argument of latitude 90 and mean anomaly -10, which turn the latitude's
// small terms nearly all against asin(sin i sin u) (1.609 degrees at u = 20
// where that alone is 1.757), and the Earth's shadow at its largest.
ephemeris::theory_values made_up_full_moon(double u_degrees)
{
    ephemeris::theory_values at{};
    ephemeris::mean_elements& m = at.elements;
    m.moon_node = 0.0;
    m.moon_longitude = radians(90.0);                   // F = Lm - Om
    m.sun_longitude = radians(270.0);                   // D = Lm - Ls = -180, as 180
    m.moon_perigee = radians(100.0);                    // l = Lm - Pm
    m.sun_perigee = m.sun_longitude;                    // M = 0
    at.sun_eccentricity = 0.0167;
    at.true_longitudes.sun = m.sun_perigee;             // true anomaly 0
    at.moon_anomaly = 0.0;                              // l' = 0: perigee
    at.moon_argument_of_latitude = radians(u_degrees);
    return at;
}

// Within 24 degrees of a node the class comes from the whole geometry;
// beyond, where no eclipse can be, it is none at once. At 20 degrees this
// Moon is within the penumbral limit's margin (possible), which the whole
// geometry shows as well; at 25 degrees it is beyond the limit and the
// margin.
TEST(ClassifySyzygy, NearPerigeeTwentyDegreesFromANode)
{
    const auto full = ephemeris::phase_index::full_moon;
    const double margin = radians(0.012);
    const ephemeris::theory_values near = made_up_full_moon(20.0);
    const auto g = ephemeris::syzygy_geometry_at(near);
    const auto limits = ephemeris::eclipse_limits_at(full, g);
    EXPECT_NEAR(degrees(g.least_distance), 1.603, 0.001);
    EXPECT_LT(std::fabs(g.least_distance), limits.outer + margin);
    EXPECT_GT(std::fabs(g.least_distance), limits.outer - margin);
    EXPECT_EQ(ephemeris::classify_syzygy(full, near), eclipse_class::possible);

    const ephemeris::theory_values far = made_up_full_moon(25.0);
    const auto g_far = ephemeris::syzygy_geometry_at(far);
    EXPECT_GT(std::fabs(g_far.least_distance), ephemeris::eclipse_limits_at(full, g_far).outer + margin);
    EXPECT_EQ(ephemeris::classify_syzygy(full, far), eclipse_class::none);
}

TEST(ClassifyPhase, AnUnsettledInstantShowsNone)
{
    auto instant = ephemeris::find_phase(0, ephemeris::phase_index::full_moon);
    ASSERT_EQ(ephemeris::classify_phase(ephemeris::phase_index::full_moon, instant), eclipse_class::total);
    instant.found = false;
    EXPECT_EQ(ephemeris::classify_phase(ephemeris::phase_index::full_moon, instant), eclipse_class::none);
}

// Lunations where the theory has left its range still give a class, with no
// fault (the sanitizer build checks), and the class of a settled phase is the
// same on every call.
TEST(ClassifyPhase, FarOutLunationsGiveAClass)
{
    for (std::int32_t k : {-2147483647 - 1, -3000000, -1000000, 1000000, 3000000, 2147483647}) {
        for (const ephemeris::phase_index phase : ephemeris::lunation_phases) {
            const auto instant = ephemeris::find_phase(k, phase);
            const eclipse_class c = ephemeris::classify_phase(phase, instant);
            EXPECT_EQ(ephemeris::classify_phase(phase, instant), c) << k;
            if (!instant.found) {
                EXPECT_EQ(c, eclipse_class::none) << k;
            }
        }
    }
}

// What the promise counts as right: a hybrid is total, a non-central
// annular or total eclipse may be partial, possible is penumbral (Full Moon)
// or partial (New Moon) or none.
TEST(EclipsePromise, WhatAClassAdmits)
{
    const auto solar = [](char type, bool non_central) {
        return eclipses::catalogued_eclipse{ephemeris::phase_index::new_moon, 0, "", type, non_central, 0.0};
    };
    const auto lunar = [](char type) { return eclipses::catalogued_eclipse{ephemeris::phase_index::full_moon, 0, "", type, false, 0.0}; };
    struct admission {
        eclipse_class shown;
        eclipses::catalogued_eclipse eclipse;
        bool admitted;
    };
    const admission table[] = {
        {eclipse_class::total, solar('H', false), true},
        {eclipse_class::annular_total, solar('H', false), true},
        {eclipse_class::annular, solar('H', false), false},
        {eclipse_class::partial, solar('A', true), true},
        {eclipse_class::partial, solar('A', false), false},
        {eclipse_class::partial_annular, solar('A', false), true},
        {eclipse_class::partial_annular, solar('T', false), false},
        {eclipse_class::annular_total, solar('P', false), false},
        {eclipse_class::possible, solar('P', false), true},
        {eclipse_class::possible, solar('T', false), false},
        {eclipse_class::none, solar('P', false), false},
        {eclipse_class::possible, lunar('N'), true},
        {eclipse_class::possible, lunar('P'), false},
        {eclipse_class::penumbral_partial, lunar('P'), true},
        {eclipse_class::penumbral_partial, lunar('T'), false},
        {eclipse_class::partial_total, lunar('T'), true},
        {eclipse_class::partial, lunar('T'), false},
    };
    for (const auto& a : table) {
        EXPECT_EQ(eclipses::admits(a.shown, a.eclipse), a.admitted)
            << ephemeris::eclipse_text(a.shown) << " for " << a.eclipse.type << (a.eclipse.non_central ? "n" : "");
    }
    EXPECT_TRUE(eclipses::admits_none(eclipse_class::none));
    EXPECT_TRUE(eclipses::admits_none(eclipse_class::possible));
    EXPECT_FALSE(eclipses::admits_none(eclipse_class::penumbral));
}

// The promise, over every New and Full Moon of 1701 to 2200: each eclipse of
// the reference table shows a class that contains its type, and a New or
// Full Moon without one shows nothing or possible. The table program
// classifies from the solver's last evaluation instead of evaluating again
// at the instant; both give the same class here.
TEST(EclipsePromise, EveryEclipseOf1701To2200)
{
    constexpr const char* eclipse_table = REFERENCE_DATA_DIR "/nasa-eclipses-1701-2200.tsv";
    if (!std::ifstream(eclipse_table)) {
        GTEST_SKIP() << "reference table " << eclipse_table << " not found";
    }
    const auto catalogue = eclipses::read_catalogue(eclipse_table);
    ASSERT_EQ(catalogue.size(), 2390u);
    std::map<std::pair<ephemeris::phase_index, std::int32_t>, const eclipses::catalogued_eclipse*> by_lunation;
    for (const auto& e : catalogue) {
        by_lunation[{e.phase, e.k}] = &e;
    }
    int phases = 0, eclipses_seen = 0, missed = 0, wrong = 0, false_eclipses = 0, single = 0, unshared = 0;
    std::ostringstream faults;
    const std::int32_t first_k = catalogue.front().k - 2;
    const std::int32_t last_k = catalogue.back().k + 2;
    for (std::int32_t k = first_k; k <= last_k; ++k) {
        for (const ephemeris::phase_index phase : ephemeris::lunation_phases) {
            ephemeris::theory_values last{};
            const auto instant = ephemeris::find_phase(k, phase, last);
            const std::int32_t year = ephemeris::jd_to_calendar(instant.julian_day, ephemeris::calendar_option::automatic).year;
            if (year < eclipses::first_year || year > eclipses::last_year) {
                continue;
            }
            ++phases;
            const eclipse_class shown = ephemeris::classify_phase(phase, instant);
            if (ephemeris::classify_syzygy(phase, last) != shown) {
                ++unshared;
                faults << "\n  k " << k << " phase " << static_cast<int>(phase) << ": the last evaluation gives another class";
            }
            const std::string text(ephemeris::eclipse_text(shown));
            const auto found = by_lunation.find({phase, k});
            if (found == by_lunation.end()) {
                if (!eclipses::admits_none(shown)) {
                    ++false_eclipses;
                    faults << "\n  k " << k << " phase " << static_cast<int>(phase) << ": no eclipse, shown " << text;
                }
                continue;
            }
            const auto& e = *found->second;
            ++eclipses_seen;
            single += text.find('/') == std::string::npos && shown != eclipse_class::possible;
            if (shown == eclipse_class::none || !eclipses::admits(shown, e)) {
                ++(shown == eclipse_class::none ? missed : wrong);
                faults << "\n  " << e.date << " type " << e.type << (e.non_central ? "n" : "") << ": shown '"
                       << text << "'";
            }
        }
    }
    EXPECT_EQ(eclipses_seen, 2390);
    EXPECT_EQ(missed + wrong + false_eclipses + unshared, 0)
        << phases << " New and Full Moons, " << eclipses_seen << " eclipses: " << missed << " missed, " << wrong
        << " with a wrong type, " << false_eclipses << " shown where there is none, " << unshared
        << " classed otherwise from the last evaluation; " << single
        << " shown with one type" << faults.str();
}

} // namespace
