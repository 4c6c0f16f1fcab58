// The New Moon and Full Moon lines of a lunation report: date, Universal
// Time and the Moon's ecliptic longitude of each phase.
#pragma once

#include "ephemeris/solver.hpp"

#include <array>
#include <cstddef>
#include <cstdint>

namespace dialogue {

constexpr std::size_t phase_line_length = 73;
using phase_line = std::array<char, phase_line_length>;

// Given the phase, the calendar date (astronomical
// year, month 1 to 12, day of the month with the fraction of the day since 0h
// UT, in [1, 32)) and the longitude (degrees, [0, 360)), builds the 73
// characters of the phase's line: day, month, year, hours and minutes (to a
// tenth, never carried into the hour) and the longitude to a thousandth.
phase_line build_phase_line(ephemeris::phase_index phase, std::int32_t year, std::int32_t month, double day,
                            double longitude);

// The phase's line when no instant was found: the label and the fixed texts,
// every number field filled with asterisks.
phase_line build_unfound_phase_line(ephemeris::phase_index phase);

// Builds the line and writes it as a formatted record.
void write_phase_line(ephemeris::phase_index phase, std::int32_t year, std::int32_t month, double day,
                      double longitude);

// Finds the New Moon and then the Full Moon of the lunation with Dynamical
// Lunation Number k, dates each in the Julian calendar before the reform and
// the Gregorian from it on (calendar_option::automatic), and writes
// their lines.
void write_phase_lines(std::int32_t k);

} // namespace dialogue
