// Which phases a table holds: a run of lunations, or the phases whose
// instants fall in a span of time; and the walk through them.
#pragma once

#include "lunation_numbers.hpp"
#include "phase_row.hpp"

#include <cstdint>

enum class phase_choice { new_moon, full_moon, both };

struct selection {
    std::int32_t first;   // Goldstine Lunation Number of the first lunation
    std::uint64_t count;  // lunations from first on, wrapping in 32 bits
    bool spanned;         // true: only the instants in [span_start, span_end); count is then a bound
    double span_start;    // Julian Day, UT
    double span_end;      // Julian Day, UT
    phase_choice phases;
    bool eclipses_only = false;  // only the phases that show an eclipse class, possible included
};

// Given an instant (Julian Day, UT, within the years -50000 to +50000, where
// every New Moon settles), returns the Goldstine Lunation Number of the
// lunation whose New Moon is at or before the instant and whose next New
// Moon is after it.
std::int32_t lunation_at(double julian_day);

// Given a span of instants [start, end) (Julian Days, UT, start < end, both
// within the years -50000 to +50000) and the phases, returns the selection
// of every chosen phase whose instant falls in the span.
selection span_selection(double start, double end, phase_choice phases);

// Calls emit(row) for every phase of the selection, in the order of their
// instants (a lunation's New Moon, its Full Moon, then the next lunation),
// each row made in the frame. Holds nothing between rows.
template <typename Emit>
void for_each_row(const selection& chosen, const time_frame& frame, Emit&& emit)
{
    std::int32_t goldstine = chosen.first;
    for (std::uint64_t n = 0; n < chosen.count; ++n, goldstine = step_lunation(goldstine, 1)) {
        for (std::int32_t phase = 0; phase <= 1; ++phase) {
            const bool wanted = chosen.phases == phase_choice::both ||
                                (phase == 0) == (chosen.phases == phase_choice::new_moon);
            if (!wanted) {
                continue;
            }
            const phase_row row = make_phase_row(goldstine, phase, frame);
            if (chosen.spanned) {
                // Every phase in the accepted years settles; the instants
                // only grow from one phase to the next.
                if (!row.found || row.julian_day >= chosen.span_end) {
                    return;
                }
                if (row.julian_day < chosen.span_start) {
                    continue;
                }
            }
            if (chosen.eclipses_only && row.eclipse == ephemeris::eclipse_class::none) {
                continue;
            }
            emit(row);
        }
    }
}
