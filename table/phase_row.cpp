#include "phase_row.hpp"

#include "lunation_numbers.hpp"

#include "ephemeris/eclipse.hpp"
#include "ephemeris/solver.hpp"

namespace table {

namespace {

constexpr std::int64_t months_per_year = 12;

// The quotient rounded towards minus infinity; divisor > 0.
std::int64_t floor_divide(std::int64_t value, std::int64_t divisor)
{
    const std::int64_t q = value / divisor;
    return value % divisor < 0 ? q - 1 : q;
}

} // namespace

lunation_names names_of_lunation(std::int32_t goldstine)
{
    lunation_names names{goldstine,
                         lunation_offset(goldstine, islamic_offset),
                         lunation_offset(goldstine, brown_offset),
                         lunation_offset(goldstine, dynamical_offset),
                         0,
                         0};
    const std::int64_t since_first = std::int64_t{names.islamic} - 1;
    const std::int64_t years = floor_divide(since_first, months_per_year);
    names.hijri_year = years + 1;
    names.hijri_month = static_cast<std::int32_t>(since_first - years * months_per_year + 1);
    return names;
}

phase_row make_phase_row(std::int32_t goldstine, std::int32_t phase, const time_frame& frame)
{
    phase_row row{};
    row.names = names_of_lunation(goldstine);
    row.phase = phase;
    ephemeris::theory_values last{};
    const ephemeris::phase_instant instant = ephemeris::find_phase(row.names.dynamical, phase, last);
    row.found = instant.found;
    row.eclipse = ephemeris::eclipse_class::none;
    if (row.found) {
        row.julian_day = instant.julian_day;
        row.longitude = instant.longitude;
        row.time = local_time_of(instant.julian_day, frame);
        row.eclipse = ephemeris::classify_syzygy(phase, last);
    }
    return row;
}

} // namespace table
