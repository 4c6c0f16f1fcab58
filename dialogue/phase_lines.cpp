#include "phase_lines.hpp"

#include "console.hpp"
#include "fields.hpp"

#include "ephemeris/ephemeris.hpp"

#include <cstring>
#include <string_view>

namespace {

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
phase_line line_frame(std::int32_t phase)
{
    phase_line line{};
    line.fill(' ');
    put_text(line, 0, phase == 0 ? new_moon_label : full_moon_label);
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

phase_line build_phase_line(std::int32_t phase, std::int32_t year, std::int32_t month, double day,
                            double longitude)
{
    if (!(day >= 1.0 && day < 32.0)) {
        return build_unfound_phase_line(phase);
    }
    phase_line line = line_frame(phase);
    const std::int32_t day_of_month = static_cast<std::int32_t>(day);
    const double hour_value = (day - day_of_month) * 24.0;
    const std::int32_t hours = static_cast<std::int32_t>(hour_value);
    const double minutes = (hour_value - hours) * 60.0;

    put_integer_field(line.data() + day_column, day_width, day_of_month);
    if (month >= 1 && month <= 12) {
        put_text(line, month_column, month_abbreviations.substr(3 * static_cast<std::size_t>(month - 1), 3));
    } else {
        put_asterisks(line.data() + month_column, month_width);
    }
    put_integer_field(line.data() + year_column, year_width, year);
    put_integer_field(line.data() + hours_column, hours_width, hours);
    put_decimal_field(line.data() + minutes_column, minutes_width, 1, minutes);
    put_decimal_field(line.data() + longitude_column, longitude_width, 3, longitude);
    return line;
}

phase_line build_unfound_phase_line(std::int32_t phase)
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

void write_phase_line(std::int32_t phase, std::int32_t year, std::int32_t month, double day,
                      double longitude)
{
    write_formatted_record(text_of(build_phase_line(phase, year, month, day, longitude)));
}

void write_phase_lines(std::int32_t k)
{
    for (std::int32_t phase = 0; phase <= 1; ++phase) {
        const ephemeris::phase_instant instant = ephemeris::find_phase(k, phase);
        if (!instant.found) {
            write_formatted_record(text_of(build_unfound_phase_line(phase)));
            continue;
        }
        const ephemeris::calendar_date date = ephemeris::jd_to_calendar(instant.julian_day, "AUTO");
        write_phase_line(phase, date.year, date.month, date.day, instant.longitude);
    }
}
