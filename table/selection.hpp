// Which phases a table holds: a run of lunations, or the phases whose
// instants fall in a span of time; and the walk through them.
#pragma once

#include "phase_row.hpp"

#include "numbers/lunation_numbers.hpp"

#include <cstdint>

enum class phase_choice { new_moon, full_moon, both };

struct selection {
    std::int32_t first;   // Goldstine Lunation Number of the first lunation
    std::uint64_t count;  // lunations from first on, wrapping in 32 bits
    bool spanned;         // true: only the phases dated from first_day to last_day; count is then a bound
    double span_start;    // Julian Day, UT, of the first day's start in the frame
    double span_end;      // Julian Day, UT, of the end of the last day in the frame
    std::int64_t first_day;  // day_key of the first day
    std::int64_t last_day;   // day_key of the last day
    phase_choice phases;
    bool eclipses_only = false;  // only the phases that show an eclipse class, possible included
};

// Given an instant (Julian Day, UT, within the years -50000 to +50000, where
// every New Moon settles), returns the Goldstine Lunation Number of the
// lunation whose New Moon is at or before the instant and whose next New
// Moon is after it.
std::int32_t lunation_at(double julian_day);

// Given a span of days in a frame (the Julian Days, UT, of the start of the
// first and of the end of the last, start < end, both within the years
// -50000 to +50000, and their day keys) and the phases, returns the
// selection of every chosen phase dated within the span as its row shows
// it: a time that rounds up to midnight is dated by the next day.
selection span_selection(double start, double end, std::int64_t first_day, std::int64_t last_day,
                         phase_choice phases);

// Calls emit(row) for every phase of the selection, in the order of their
// instants (a lunation's New Moon, its Full Moon, then the next lunation),
// each row made in the frame. Holds nothing between rows.
// emit returns false to stop the walk (when the table can no longer be
// written).
template <typename Emit>
void for_each_row(const selection& chosen, const time_frame& frame, Emit&& emit)
{
    std::int32_t goldstine = chosen.first;
    for (std::uint64_t n = 0; n < chosen.count; ++n, goldstine = numbers::step_lunation(goldstine, 1)) {
        for (const ephemeris::phase_index phase : ephemeris::lunation_phases) {
            const bool wanted = chosen.phases == phase_choice::both ||
                                (phase == ephemeris::phase_index::new_moon) == (chosen.phases == phase_choice::new_moon);
            if (!wanted) {
                continue;
            }
            const phase_row row = make_phase_row(goldstine, phase, frame);
            if (chosen.spanned) {
                // Every phase in the accepted years settles; the instants
                // only grow from one phase to the next, and rounding moves a
                // clock time forward by half a minute at most.
                if (!row.found || row.julian_day >= chosen.span_end) {
                    return;
                }
                const std::int64_t day = day_key(row.time.year, row.time.month, row.time.day, frame.option);
                if (row.julian_day < chosen.span_start - largest_rounding || day < chosen.first_day ||
                    day > chosen.last_day) {
                    continue;
                }
            }
            if (chosen.eclipses_only && row.eclipse == ephemeris::eclipse_class::none) {
                continue;
            }
            if (!emit(row)) {
                return;
            }
        }
    }
}
