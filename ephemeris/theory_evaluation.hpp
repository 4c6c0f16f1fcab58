// One evaluation of the theory in line, for the routines that run it many
// times in a row: the theory's routines and the phase search.
#pragma once

#include "theory.hpp"

#include <cmath>

namespace ephemeris {
namespace evaluation {

constexpr double epoch_julian_day = 2378496.0;  // 1800 January 0.5: Y = 0
constexpr double days_per_julian_year = 365.25;
constexpr double years_from_epoch_to_t0 = 100.0; // T = Y - 100

// Moon's equation of centre for the fixed eccentricity 0.05490807, radians.
constexpr double moon_centre_1 = 0.10977475446777284;
constexpr double moon_centre_2 = 0.003764454122788511;
constexpr double moon_centre_3 = 0.00017933730631775467;
constexpr double moon_centre_4 = 9.752382048051843e-06;

} // namespace evaluation

// Given a Julian Day and the derived constants, returns every value of one
// evaluation of the theory, as theory_values_at does (which is this). Inline,
// so that a caller that needs only the longitudes pays for no more, and a
// search that needs all of them keeps them in registers between its steps.
inline theory_values evaluate_theory(double julian_day, const theory_constants& constants)
{
    const double r = constants.degrees_per_radian;

    // Time in Julian years from the epoch, and from 1900 for the eccentricity.
    const double y = (julian_day - evaluation::epoch_julian_day) / evaluation::days_per_julian_year;
    const double t = y - evaluation::years_from_epoch_to_t0;

    const double e = sun_eccentricity(t);
    const double e2 = e * e;
    const double e3 = e2 * e;
    const double e4 = e2 * e2;

    const mean_elements elements = mean_elements_at(y, r);
    const double ls = elements.sun_longitude;
    const double lm = elements.moon_longitude;
    const double pm = elements.moon_perigee;

    // Corrected mean longitude of the Moon.
    const moon_terms terms = moon_periodic_terms(elements);
    const double sum = (((terms.variation + terms.evection) + terms.annual_equation) + terms.t4) + terms.t5;
    const double lm_corrected = sum / constants.arcseconds_per_radian + lm;

    // Moon's equation of centre: longitude in its orbit.
    const double l = lm_corrected - pm;
    const double centre = evaluation::moon_centre_1 * std::sin(l) + evaluation::moon_centre_2 * std::sin(l * 2.0) +
                          evaluation::moon_centre_3 * std::sin(l * 3.0) + evaluation::moon_centre_4 * std::sin(l * 4.0);
    const double orbit_longitude = centre + lm_corrected;

    // Sun's equation of centre; sin M is the one of the annual equation.
    const double m = ls - elements.sun_perigee;
    const double sin_m = terms.sin_sun_anomaly;
    const double q1 = e * 2.0 - e3 * 0.25;
    const double q2 = (e2 * 5.0) * 0.25 - (e4 * 11.0) / 24.0;
    const double q3 = (e3 * 13.0) / 12.0;
    const double q4 = (e4 * 103.0) / 96.0;
    theory_values result{};
    result.elements = elements;
    result.sun_eccentricity = e;
    result.moon_corrected_longitude = lm_corrected;
    result.moon_anomaly = l;
    result.moon_orbit_longitude = orbit_longitude;
    result.true_longitudes.sun = (((q1 * sin_m + q2 * std::sin(m * 2.0)) + q3 * std::sin(m * 3.0)) +
                                  q4 * std::sin(m * 4.0)) + ls;

    // Reduction from the Moon's orbit to the ecliptic.
    const double u = orbit_longitude - elements.moon_node;
    result.moon_argument_of_latitude = u;
    result.true_longitudes.moon = orbit_longitude - ((constants.tau6 * std::sin(u * 6.0)) / 3.0 +
                                                     (constants.tau2 * std::sin(u * 2.0) -
                                                      (constants.tau4 * std::sin(u * 4.0)) * 0.5));
    return result;
}

} // namespace ephemeris
