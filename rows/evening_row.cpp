#include "rows/evening_row.hpp"

#include "ephemeris/rise_set.hpp"
#include "ephemeris/solver.hpp"

namespace rows {

evening_row make_evening_row(const ephemeris::place& where, ephemeris::day_number date,
                             const civil_time::time_frame& frame, const ephemeris::civil_clock& clock_given)
{
    evening_row row{};
    row.where = where;
    row.clock_chosen = clock_given.kind != ephemeris::clock_kind::local_mean_time;
    row.date = civil_time::civil_day_of(date, frame.option);
    const ephemeris::day_number local_date = ephemeris::mean_time_evening(where, clock_given, date);
    const double month = ephemeris::mean_phase(1, ephemeris::phase_index::new_moon) -
                         ephemeris::mean_phase(0, ephemeris::phase_index::new_moon);
    const double guess = ephemeris::sunset_guess(where, local_date);
    const ephemeris::new_moon nearest = ephemeris::new_moon_before(guess + month / 2.0);
    row.has_new_moon = nearest.found;
    const civil_time::time_frame clock = civil_time::to_the_minute(frame);
    if (nearest.found) {
        row.crescent = ephemeris::crescent_at(where, local_date, nearest.julian_day);
        row.new_moon = civil_time::local_time_of(nearest.julian_day, clock);
    } else {
        row.crescent.settings = ephemeris::evening_settings_at(where, local_date);
    }
    row.times = evening_times_of(row.crescent.settings, clock);
    row.offset_seconds = evening_offset_seconds(row.times, date, frame);
    if (row.crescent.possible) {
        row.best_time = civil_time::local_time_of(row.crescent.best_time, clock);
    }
    return row;
}

} // namespace rows
