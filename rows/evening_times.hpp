// An evening's sunset and moonset as a clock shows them, and the clock that
// dates a place's evenings, for the rows of months and of --evening.
#pragma once

#include "civil_time/local_time.hpp"

#include "ephemeris/civil_clock.hpp"
#include "ephemeris/rise_set.hpp"

#include <cstdint>

namespace rows {

// An evening's sunset and moonset as a clock shows them.
struct evening_times {
    bool has_sunset;     // the sunset found
    bool has_moonset;    // the moonset near it found (never without the sunset)
    civil_time::local_time sunset;   // in the frame
    civil_time::local_time moonset;
};

// Given an evening's settings and a frame (to the whole minute, as the rows
// show them), returns their times in the frame.
evening_times evening_times_of(const ephemeris::evening_settings& settings, const civil_time::time_frame& clock);

// Given a frame chosen on the command line (a fixed offset, or a zone),
// returns the clock by which it dates a place's evenings: the zone's offset
// in force at each instant, else the frame's fixed offset. The zone, when
// given, must outlive the clock.
ephemeris::civil_clock civil_clock_of(const civil_time::time_frame& frame);

// Given an evening's times, its date (by the clock that dates it) and the
// frame, returns the offset from UT at which the row is shown, seconds
// east: the one in force at the sunset, or where the Sun does not set at
// 12h UT of the date.
std::int32_t evening_offset_seconds(const evening_times& times, ephemeris::day_number date,
                                    const civil_time::time_frame& frame);

} // namespace rows
