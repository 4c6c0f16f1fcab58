#include "phase_lines.hpp"

#include "console.hpp"

#include "ephemeris/ephemeris.hpp"
#include "numbers/fields.hpp"

#include <cstring>
#include <string_view>

namespace dialogue {
namespace {

using ephemeris::phase_index;
using numbers::put_asterisks;
using numbers::put_decimal_field;
using numbers::put_integer_field;

constexpr std::string_view month_abbreviations = "JanFebMarAprMayJunJulAugSepOctNovDec";
constexpr std::string_view new_moon_label = " New Moon:  ";
constexpr std::string_view full_moon_label = " Full Moon: ";
constexpr std::string_view time_text = "m (UT)   Ecliptic long.: ";
constexpr std::string_view degrees_text = " degr.";

// Columns (from 0) and widths of the fields of a phase line.
constexpr std::size_t day_column = 12;
constexpr std::size_t day_width = 2;
constexpr std::size_t month_column = 15;
constexpr std::size_t month_width = 3;
constexpr std::size_t year_column = 19;
constexpr std::size_t year_width = 5;
constexpr std::size_t hours_column = 27;
constexpr std::size_t hours_width = 2;
constexpr std::size_t minutes_column = 31;
constexpr std::size_t minutes_width = 4;
constexpr std::size_t time_text_column = 35;
constexpr std::size_t longitude_column = 60;
constexpr std::size_t longitude_width = 7;
constexpr std::size_t degrees_column = 67;

void put_text(phase_line& line, std::size_t column, std::string_view text)
{
    std::memcpy(line.data() + column, text.data(), text.size());
}

// The line with its label and fixed texts, the number fields blank.
phase_line line_frame(phase_index phase)
{
    phase_line line{};
    line.fill(' ');
    put_text(line, 0, phase == phase_index::new_moon ? new_moon_label : full_moon_label);
    put_text(line, hours_column + hours_width, "h ");
    put_text(line, time_text_column, time_text);
    put_text(line, degrees_column, degrees_text);
    return line;
}

std::string_view text_of(const phase_line& line)
{
    return {line.data(), line.size()};
}

} // namespace

phase_line build_phase_line(phase_index phase, std::int32_t year, std::int32_t month, double day,
                            double longitude)
{
    if (!(day >= 1.0 && day < 32.0)) {
        return build_unfound_phase_line(phase);
    }
    phase_line line = line_frame(phase);
    const ephemeris::day_clock clock = ephemeris::split_day(day);

    put_integer_field(line.data() + day_column, day_width, clock.day_of_month);
    if (month >= 1 && month <= 12) {
        put_text(line, month_column, month_abbreviations.substr(3 * static_cast<std::size_t>(month - 1), 3));
    } else {
        put_asterisks(line.data() + month_column, month_width);
    }
    put_integer_field(line.data() + year_column, year_width, year);
    put_integer_field(line.data() + hours_column, hours_width, clock.hour);
    put_decimal_field(line.data() + minutes_column, minutes_width, 1, clock.minutes);
    put_decimal_field(line.data() + longitude_column, longitude_width, 3, longitude);
    return line;
}

phase_line build_unfound_phase_line(phase_index phase)
{
    phase_line line = line_frame(phase);
    put_asterisks(line.data() + day_column, day_width);
    put_asterisks(line.data() + month_column, month_width);
    put_asterisks(line.data() + year_column, year_width);
    put_asterisks(line.data() + hours_column, hours_width);
    put_asterisks(line.data() + minutes_column, minutes_width);
    put_asterisks(line.data() + longitude_column, longitude_width);
    return line;
}

void write_phase_line(phase_index phase, std::int32_t year, std::int32_t month, double day,
                      double longitude)
{
    console::write_formatted_record(text_of(build_phase_line(phase, year, month, day, longitude)));
}

void write_phase_lines(std::int32_t k)
{
    for (const phase_index phase : ephemeris::lunation_phases) {
        const ephemeris::phase_instant instant = ephemeris::find_phase(k, phase);
        if (!instant.found) {
            console::write_formatted_record(text_of(build_unfound_phase_line(phase)));
            continue;
        }
        const ephemeris::calendar_date date = ephemeris::jd_to_calendar(instant.julian_day, ephemeris::calendar_option::automatic);
        write_phase_line(phase, date.year, date.month, date.day, instant.longitude);
    }
}

} // namespace dialogue
