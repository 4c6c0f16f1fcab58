// One row of the table: the numbers of a lunation and one of its phases.
#pragma once

#include "local_time.hpp"

#include "ephemeris/eclipse.hpp"

#include <cstdint>

namespace table {

struct lunation_names {
    std::int32_t goldstine;
    std::int32_t islamic;     // goldstine - 20067, wrapping in 32 bits
    std::int32_t brown;       // goldstine - 36152, wrapping
    std::int32_t dynamical;   // goldstine - 37105, wrapping
    std::int64_t hijri_year;  // AH; 0, -1, ... before the Hijra
    std::int32_t hijri_month; // 1 Muharram ... 12 Dhu al-Hijjah
};

// Given a Goldstine Lunation Number, returns its numbers in the other
// systems, and the Hijri month and year of Islamic lunation I (Islamic
// lunation 1 is Muharram of AH 1): month (I - 1) mod 12 + 1 and year
// floor((I - 1) / 12) + 1, both with a true floor.
lunation_names names_of_lunation(std::int32_t goldstine);

struct phase_row {
    lunation_names names;
    std::int32_t phase;   // 0 New Moon, 1 Full Moon
    bool found;           // false: the instant did not settle, and no field below holds
    double julian_day;    // the instant, UT
    double longitude;     // the Moon's ecliptic longitude, degrees in [0, 360)
    local_time time;      // the instant in the frame
    ephemeris::eclipse_class eclipse;  // the eclipse at the phase; none when unsettled
};

// Given a Goldstine Lunation Number, a phase (0 or 1) and a frame, finds the
// phase's instant and returns the row, with the eclipse classed from the
// solver's last evaluation of the theory.
phase_row make_phase_row(std::int32_t goldstine, std::int32_t phase, const time_frame& frame);

} // namespace table
