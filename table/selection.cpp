#include "selection.hpp"

#include "ephemeris/solver.hpp"

#include <cmath>

namespace {

// A true New Moon lies within a day of its mean one; this many steps from
// the mean estimate always reach it.
constexpr int most_steps = 8;

double new_moon(std::int32_t k)
{
    const ephemeris::phase_instant instant = ephemeris::find_phase(k, ephemeris::phase_index::new_moon);
    return instant.found ? instant.julian_day : ephemeris::mean_phase(k, ephemeris::phase_index::new_moon);
}

} // namespace

std::int32_t lunation_at(double julian_day)
{
    // |julian_day| is below 2e7 here, so the estimate fits in 32 bits.
    const double month = ephemeris::mean_phase(1, ephemeris::phase_index::new_moon) - ephemeris::mean_phase(0, ephemeris::phase_index::new_moon);
    auto k = static_cast<std::int32_t>(std::floor((julian_day - ephemeris::mean_phase(0, ephemeris::phase_index::new_moon)) / month));
    for (int step = 0; step < most_steps && new_moon(k) > julian_day; ++step) {
        --k;
    }
    for (int step = 0; step < most_steps && new_moon(k + 1) <= julian_day; ++step) {
        ++k;
    }
    return numbers::lunation_offset(k, -numbers::dynamical_offset);  // G = k + 37105
}

selection span_selection(double start, double end, std::int64_t first_day, std::int64_t last_day,
                         phase_choice phases)
{
    const std::int32_t first = lunation_at(start - largest_rounding);
    const std::int32_t last = lunation_at(end);
    const auto count = static_cast<std::uint64_t>(std::int64_t{last} - first) + 1;
    return selection{first, count, true, start, end, first_day, last_day, phases};
}
