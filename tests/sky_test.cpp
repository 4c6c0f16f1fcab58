// The sky at a place: sidereal time, obliquity and the coordinate turns
// against the worked examples of J. Meeus, Astronomical Algorithms (2nd ed.,
// 1998), and the topocentric view against its geometry.
#include "ephemeris/sky.hpp"
#include "ephemeris/theory.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

double radians(double degrees)
{
    return degrees / ephemeris::fixed_theory_constants().degrees_per_radian;
}

double degrees(double radians)
{
    return radians * ephemeris::fixed_theory_constants().degrees_per_radian;
}

// Meeus, examples 12.a and 12.b: 1987 April 10 at 0h and at 19h21m UT.
TEST(MeanSiderealTime, MeeusWorkedExamples)
{
    const struct {
        double julian_day;
        double degrees;
    } cases[] = {
        {2446895.5, 197.693195},      // 13h10m46.3668s
        {2446896.30625, 128.7378734}, // 8h34m57.0896s
        {2451545.0, 280.46061837},    // the constant of the formula
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(degrees(ephemeris::mean_sidereal_time(c.julian_day)), c.degrees, 2e-7) << c.julian_day;
    }
    // A day before the epoch the time is still in [0, 360).
    const double earlier = degrees(ephemeris::mean_sidereal_time(2451544.0));
    EXPECT_NEAR(earlier, 280.46061837 - 0.98564736629, 1e-6);
}

// Meeus, example 22.a (1987 April 10, 23 deg 26' 27.407"), and the value at
// 2000.0, 23 deg 26' 21.448".
TEST(MeanObliquity, MeeusWorkedExample)
{
    EXPECT_NEAR(degrees(ephemeris::mean_obliquity(2446895.5)) * 3600.0, 84387.407, 0.001);
    EXPECT_NEAR(degrees(ephemeris::mean_obliquity(2451545.0)) * 3600.0, 84381.448, 1e-6);
}

// Meeus, example 13.a: Pollux at lambda 113.215630, beta 6.684170 with
// epsilon 23.4392911 has alpha 116.328942 and delta 28.026183 degrees; and
// a point on the ecliptic at 270 degrees lies at the obliquity south.
TEST(EclipticToEquatorial, MeeusWorkedExampleAndTheSolstice)
{
    const auto pollux = ephemeris::ecliptic_to_equatorial(radians(113.215630), radians(6.684170), radians(23.4392911));
    EXPECT_NEAR(degrees(pollux.right_ascension), 116.328942, 2e-6);
    EXPECT_NEAR(degrees(pollux.declination), 28.026183, 2e-6);
    const auto solstice = ephemeris::ecliptic_to_equatorial(radians(270.0), 0.0, radians(23.44));
    EXPECT_NEAR(degrees(solstice.right_ascension), 270.0, 1e-9);
    EXPECT_NEAR(degrees(solstice.declination), -23.44, 1e-9);
}

// Meeus, example 13.b: Venus from Washington (38 deg 55' 17" N) at hour
// angle 64.352133 and declination -6 deg 43' 11.61": azimuth 68.0337 from
// the south (248.0337 from the north), altitude 15.1249 degrees.
TEST(EquatorialToHorizontal, MeeusWorkedExampleAndTheMeridian)
{
    const auto venus = ephemeris::equatorial_to_horizontal(radians(64.352133), radians(-6.719892),
                                                           radians(38.921389));
    EXPECT_NEAR(degrees(venus.azimuth), 248.0337, 1e-4);
    EXPECT_NEAR(degrees(venus.altitude), 15.1249, 1e-4);
    // On the meridian south of the zenith: altitude 90 - latitude + declination.
    const auto south = ephemeris::equatorial_to_horizontal(0.0, radians(10.0), radians(40.0));
    EXPECT_NEAR(degrees(south.azimuth), 180.0, 1e-9);
    EXPECT_NEAR(degrees(south.altitude), 60.0, 1e-9);
}

// Meeus, example 11.a: Palomar (33 deg 21' 22" N, 1706 m) has rho sin phi'
// 0.546861 and rho cos phi' 0.836339; the equator at sea level is 1 and 0.
TEST(GeocentricPlace, MeeusWorkedExampleAndTheEquator)
{
    const auto palomar = ephemeris::geocentric_place_of({33.356111, -116.8625, 1706.0});
    EXPECT_NEAR(palomar.rho_sin_latitude, 0.546861, 1e-6);
    EXPECT_NEAR(palomar.rho_cos_latitude, 0.836339, 1e-6);
    const auto equator = ephemeris::geocentric_place_of({0.0, 0.0, 0.0});
    EXPECT_NEAR(equator.rho_sin_latitude, 0.0, 1e-15);
    EXPECT_NEAR(equator.rho_cos_latitude, 1.0, 1e-15);
}

// From the equator the Moon on the geocentric eastern horizon (60 Earth
// radii away) stands lower by atan(1/60), the observer one radius to the
// side of the line of sight from the centre; at the zenith it is
// only nearer, by one radius, and larger by as much.
TEST(Topocentric, ParallaxAtTheHorizonAndAtTheZenith)
{
    const auto here = ephemeris::geocentric_place_of({0.0, 0.0, 0.0});
    const ephemeris::seen_body rising{{radians(90.0), 0.0}, 60.0};
    const auto seen = ephemeris::topocentric(rising, 0.0, here);
    const auto h = ephemeris::equatorial_to_horizontal(0.0 - seen.direction.right_ascension,
                                                       seen.direction.declination, 0.0);
    EXPECT_NEAR(degrees(h.altitude), -degrees(std::atan(1.0 / 60.0)), 1e-9);
    EXPECT_NEAR(seen.distance, std::sqrt(3601.0), 1e-9);

    const ephemeris::seen_body overhead{{0.0, 0.0}, 60.0};
    const auto above = ephemeris::topocentric(overhead, 0.0, here);
    EXPECT_NEAR(above.distance, 59.0, 1e-12);
    EXPECT_NEAR(degrees(above.direction.declination), 0.0, 1e-12);
    EXPECT_NEAR(ephemeris::semi_diameter(above.distance, 0.2725) / ephemeris::semi_diameter(60.0, 0.2725),
                60.0 / 59.0, 1e-4);
}

// The arc between two directions: along one vertical, along the horizon,
// and across the sky.
TEST(ArcBetween, AlongAVerticalTheHorizonAndAcross)
{
    const double pi = std::acos(-1.0);
    EXPECT_NEAR(ephemeris::arc_between({0.1, 1.0}, {0.4, 1.0}), 0.3, 1e-12);
    EXPECT_NEAR(ephemeris::arc_between({0.0, 0.25}, {0.0, 0.75}), 0.5, 1e-12);
    EXPECT_NEAR(ephemeris::arc_between({pi / 2.0, 0.0}, {0.0, 3.0}), pi / 2.0, 1e-12);
    EXPECT_NEAR(ephemeris::arc_between({0.0, 0.0}, {0.0, pi}), pi, 1e-7);
}

} // namespace
