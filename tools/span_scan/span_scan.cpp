// span_scan: a one-off check of lunation-table's spans over every accepted
// year, run by hand (it takes about a minute), not by the tests.
//
// First it measures, over every lunation of the years -50000 to 50000, the
// phases that lie outside their own lunation (before its New Moon, or at or
// after the next one), which the table shows unsettled; the years in which
// none is; and the farthest that a settled phase lies from the lunation that
// holds its instant. Then, in a few frames, it reads "--year Y" for every
// accepted year as the program reads it and holds the rows of that span
// against the rows of one lunation run over all those years that are dated
// in Y: the same rows, none missing or doubled, in the order of their
// instants. With --measure it makes only the first part.
#include "table/command_line/options.hpp"
#include "rows/selection.hpp"

#include "ephemeris/calendar.hpp"
#include "ephemeris/solver.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using rows::earliest_year;
using rows::latest_year;

// The rows of a selection that the table shows.
struct shown_row {
    std::int32_t year;
    std::int32_t goldstine;
    ephemeris::phase_index phase;
    double julian_day;
    bool operator==(const shown_row&) const = default;
};

table::table_request request_of(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "lunation-table");
    std::vector<const char*> argv;
    for (const std::string& a : arguments) {
        argv.push_back(a.c_str());
    }
    table::table_request request;
    std::string error;
    if (table::parse_arguments(static_cast<int>(argv.size()), argv.data(), request, error) !=
        table::request_kind::table) {
        std::fprintf(stderr, "span_scan: %s\n", error.c_str());
        std::exit(1);
    }
    return request;
}

std::vector<shown_row> rows_of(const table::table_request& request)
{
    std::vector<shown_row> rows;
    rows::for_each_row(request.chosen, request.frame, [&](const rows::phase_row& row) {
        if (row.found) {
            rows.push_back({row.time.year, row.names.goldstine, row.phase, row.julian_day});
        }
        return true;
    });
    return rows;
}

// The lunations of the accepted years in the auto calendar, and more at
// each end: a year of the Julian calendar lies up to 13 lunations away from
// the Gregorian one at the ends.
rows::lunation_run accepted_lunations(std::int32_t more)
{
    constexpr auto automatic = ephemeris::calendar_option::automatic;
    const double start = *ephemeris::calendar_to_jd(rows::earliest_year, 1, 1.0, automatic);
    const double end = *ephemeris::calendar_to_jd(rows::latest_year + 1, 1, 1.0, automatic);
    const std::int32_t first = rows::lunation_at(start) - more;
    const std::int32_t last = rows::lunation_at(end) + more;
    return {first, static_cast<std::uint64_t>(std::int64_t{last} - first) + 1};
}

constexpr std::int32_t frame_margin = 40;  // lunations

// What the measure finds over the lunations of the accepted years.
struct displacement_figures {
    long unsettled[2] = {0, 0};  // New and Full Moons outside their lunation
    // Of the years before 0 and after it in which a phase is made unsettled.
    std::int32_t latest_before[2] = {rows::earliest_year - 1, rows::earliest_year - 1};
    std::int32_t earliest_after[2] = {rows::latest_year + 1, rows::latest_year + 1};
    std::int32_t farthest = 0;        // lunations from rows::lunation_at(instant) to the phase's own
    double widest_twice = 0.0;        // days between the two instants of a phase found twice
    double closest_apart = 1e9;       // days between the nearest two distinct phases of one kind
};

// A phase found twice lies far closer to itself than this to its neighbours.
constexpr double surely_distinct = 1.0;  // days

// Counts what the measure looks for in one lunation, given its two rows as
// settled and as shown, and the next lunation's New Moon.
void measure_lunation(const rows::phase_row (&settled)[2], const rows::phase_row (&shown)[2],
                      const rows::phase_row& next_settled, std::int32_t lunation, displacement_figures& f)
{
    for (int phase = 0; phase < 2; ++phase) {
        const rows::phase_row& row = settled[phase];
        if (!row.found) {
            continue;
        }
        f.farthest = std::max(f.farthest, std::abs(rows::lunation_at(row.julian_day) - lunation));
        if (!shown[phase].found) {
            ++f.unsettled[phase];
            // The year that the instant, not the lunation, is dated in.
            const std::int32_t year = row.time.year;
            f.latest_before[phase] = year < 0 ? std::max(f.latest_before[phase], year) : f.latest_before[phase];
            f.earliest_after[phase] = year > 0 ? std::min(f.earliest_after[phase], year) : f.earliest_after[phase];
        }
    }
    if (settled[0].found && next_settled.found) {
        const double gap = std::fabs(next_settled.julian_day - settled[0].julian_day);
        if (gap < surely_distinct) {
            f.widest_twice = std::max(f.widest_twice, gap);
        } else {
            f.closest_apart = std::min(f.closest_apart, gap);
        }
    }
}

void print_figures(const rows::lunation_run& run, const displacement_figures& f)
{
    std::printf("lunations %d to %d: %ld New Moons and %ld Full Moons outside their lunation\n", run.first,
                numbers::step_lunation(run.first, static_cast<std::int32_t>(run.count - 1)), f.unsettled[0], f.unsettled[1]);
    for (int phase = 0; phase < 2; ++phase) {
        std::printf("%s Moons outside their lunation up to the year %d and from %d\n", phase == 0 ? "New" : "Full",
                    f.latest_before[phase], f.earliest_after[phase]);
    }
    std::printf("every phase shown in the years %d to %d\n", std::max(f.latest_before[0], f.latest_before[1]) + 1,
                std::min(f.earliest_after[0], f.earliest_after[1]) - 1);
    std::printf("farthest settled phase from the lunation holding its instant: %d lunations (the walk goes %d "
                "beyond a span)\n",
                f.farthest, rows::farthest_displacement);
    std::printf("a New Moon found twice: %.3g days apart at most; distinct ones %.6f days at least (the same "
                "instant: closer than %.3g)\n",
                f.widest_twice, f.closest_apart, rows::same_instant);
}

// Measures, in UT and the auto calendar; returns false when a phase lies
// farther than the walk goes, or a phase found twice is not taken as one.
bool measure_displacement()
{
    const rows::lunation_run run = accepted_lunations(0);
    const civil_time::time_frame frame{};
    displacement_figures figures;
    std::int32_t g = run.first;
    rows::phase_row next_new_moon = rows::make_phase_row(g, ephemeris::phase_index::new_moon, frame);
    for (std::uint64_t n = 0; n < run.count; ++n) {
        const rows::phase_row settled[2] = {next_new_moon, rows::make_phase_row(g, ephemeris::phase_index::full_moon, frame)};
        const std::int32_t lunation = g;
        g = numbers::step_lunation(g, 1);
        next_new_moon = rows::make_phase_row(g, ephemeris::phase_index::new_moon, frame);
        rows::phase_row shown[2] = {settled[0], settled[1]};
        rows::unsettle_displaced(shown[0], shown[1], next_new_moon);
        measure_lunation(settled, shown, next_new_moon, lunation, figures);
    }
    print_figures(run, figures);
    return figures.farthest <= rows::farthest_displacement && figures.widest_twice < rows::same_instant &&
           figures.closest_apart > rows::same_instant;
}

// Holds every year's span against the lunation run in one frame; returns
// true when no year differs and the run's rows are in the order of their
// instants.
bool scan_spans(const std::vector<std::string>& frame_options)
{
    const rows::lunation_run run = accepted_lunations(frame_margin);
    std::vector<std::string> run_arguments = frame_options;
    run_arguments.push_back("--lunation");
    run_arguments.push_back(std::to_string(run.first) + ".." +
                            std::to_string(numbers::step_lunation(run.first, static_cast<std::int32_t>(run.count - 1))));
    const std::vector<shown_row> all = rows_of(request_of(run_arguments));
    // Out of order, or the same instant twice.
    long disorder = 0;
    for (std::size_t i = 1; i < all.size(); ++i) {
        disorder += all[i].julian_day - all[i - 1].julian_day < rows::same_instant;
    }
    long differing = 0;
    long rows = 0;
    std::size_t next = 0;
    while (next < all.size() && all[next].year < rows::earliest_year) {
        ++next;
    }
    for (std::int32_t year = rows::earliest_year; year <= rows::latest_year; ++year) {
        std::vector<std::string> arguments = frame_options;
        arguments.push_back("--year");
        arguments.push_back(std::to_string(year));
        const std::vector<shown_row> span = rows_of(request_of(arguments));
        std::vector<shown_row> expected;
        for (; next < all.size() && all[next].year == year; ++next) {
            expected.push_back(all[next]);
        }
        rows += static_cast<long>(span.size());
        if (span != expected) {
            if (differing < 10) {
                std::printf("  year %d: span has %zu rows, the lunation run %zu\n", year, span.size(),
                            expected.size());
            }
            ++differing;
        }
    }
    std::string shown;
    for (const std::string& option : frame_options) {
        shown += option + " ";
    }
    std::printf("frame [%s]: %ld rows in %d years; %ld years differ from the lunation run; %ld rows of the run "
                "out of the order of instants or twice\n",
                shown.c_str(), rows, rows::latest_year - rows::earliest_year + 1, differing, disorder);
    return differing == 0 && disorder == 0;
}

} // namespace

// With --measure, only the first part.
int main(int argc, char** argv)
{
    bool ok = measure_displacement();
    if (argc > 1 && std::string_view(argv[1]) == "--measure") {
        return ok ? 0 : 1;
    }
    const std::vector<std::vector<std::string>> frames = {
        {}, {"--babylon"}, {"--offset", "+23:59", "--calendar", "gregorian"}, {"--offset", "-23:59"}};
    for (const auto& frame : frames) {
        ok = scan_spans(frame) && ok;
    }
    return ok ? 0 : 1;
}
