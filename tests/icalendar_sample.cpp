// Writes a calendar file of every phase of a Gregorian year (UT) to standard
// output, and the UID and DTSTART each event must have to the file named by
// the first argument, one "UID DTSTART" a line, for a parser to check.
#include "table/output/icalendar.hpp"
#include "rows/phase_row.hpp"
#include "rows/selection.hpp"

#include "ephemeris/calendar.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: icalendar_sample EXPECTED YEAR\n");
        return 2;
    }
    const int year = std::atoi(argv[2]);
    const double start = *ephemeris::calendar_to_jd(year, 1, 1.0, ephemeris::calendar_option::gregorian);
    const double end = *ephemeris::calendar_to_jd(year + 1, 1, 1.0, ephemeris::calendar_option::gregorian);
    constexpr std::chrono::sys_seconds stamp{std::chrono::seconds{1778328000}};  // 2026-05-09 12:00:00 UT
    const table::calendar_event_texts texts = table::make_calendar_event_texts(stamp);
    std::string text = table::calendar_head("0.0");
    std::string expected;
    for (std::int32_t goldstine = rows::lunation_at(start) - 1; goldstine <= rows::lunation_at(end); ++goldstine) {
        for (ephemeris::phase_index phase : {ephemeris::phase_index::new_moon, ephemeris::phase_index::full_moon}) {
            const rows::phase_row row = rows::make_phase_row(goldstine, phase, civil_time::time_frame{});
            if (row.found && row.julian_day >= start && row.julian_day < end) {
                char event[table::calendar_event_room];
                text.append(event, table::write_calendar_event(event, texts, row));
                char start_text[32];
                char* start_end =
                    table::write_calendar_file_time(start_text, table::nearest_second(row.julian_day));
                expected += "goldstine-" + std::to_string(goldstine) +
                            (phase == ephemeris::phase_index::new_moon ? "-new" : "-full") + "@lunation-table " +
                            std::string(start_text, start_end) + "\n";
            }
        }
    }
    text += table::calendar_tail();
    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr || std::fputs(expected.c_str(), out) < 0 || std::fclose(out) != 0 ||
        std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) {
        return 1;
    }
    return 0;
}
