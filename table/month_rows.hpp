// One row of a table of months: the lunation's numbers and the first day of
// the month that follows its New Moon by a calendar's rule; and the walk
// through the months of a selection.
#pragma once

#include "local_time.hpp"
#include "selection.hpp"

#include "ephemeris/month_start.hpp"
#include "numbers/lunation_numbers.hpp"

#include <cstdint>

namespace table {

// A civil date named in a calendar, with its weekday.
struct civil_day {
    ephemeris::calendar_kind calendar;
    std::int32_t year;     // astronomical
    std::int32_t month;    // 1 to 12
    std::int32_t day;      // 1 to 31
    std::int32_t weekday;  // 0 Monday ... 6 Sunday
};

// Given a Julian Day Number (the civil day that begins at the midnight
// before 12h UT of Julian Day N, as the place counts it) and a calendar
// option, returns its date and weekday.
civil_day civil_day_of(std::int64_t day_number, ephemeris::calendar_option option);

// An evening's sunset and moonset as a clock shows them.
struct evening_times {
    bool has_sunset;     // the sunset found
    bool has_moonset;    // the moonset near it found (never without the sunset)
    local_time sunset;   // in the frame
    local_time moonset;
};

// Given an evening's settings and a frame (to the whole minute, as the rows
// show them), returns their times in the frame.
evening_times evening_times_of(const ephemeris::evening_settings& settings, const time_frame& clock);

struct month_row {
    numbers::lunation_names names;  // of the lunation whose New Moon begins the month
    ephemeris::month_start month;   // status found, unless the month did not settle
    local_time new_moon;            // the New Moon in the frame
    civil_day evening;              // the deciding evening's date at the place
    evening_times times;            // its sunset and moonset, to the whole minute
    civil_day first_day;            // day 1
    civil_day other_first_day;      // the other possible day 1, when uncertain
};

// Given a month found by a rule and a frame, returns its row: the numbers of
// its lunation (Goldstine = Dynamical + 37105), its instants in the frame
// and its dates in the frame's calendar.
month_row make_month_row(const ephemeris::month_start& month, const time_frame& frame);

// What a table of months holds: the months of a run of lunations, those of
// them whose day 1 is dated within a span if there is one.
struct month_selection {
    ephemeris::month_rule_choice rule;
    selection chosen;  // its lunations and span; the phases are not used
};

// Given a selection and a row, tells whether the row is in the table: with
// a span, only a settled month whose day 1 is dated within it.
bool month_is_chosen(const month_selection& months, const month_row& row);

// Given the month before (settled or not) and the Dynamical Lunation Number
// of the next one, returns the next month: the rule's chain carried on
// (next_month), or, for a visibility rule after a month that did not settle,
// the chain started afresh (first_month), which comes to the same days.
ephemeris::month_start following_month(const ephemeris::month_rule_choice& rule,
                                       const ephemeris::month_start& previous, std::int32_t k);

// Calls emit(row) for every month of the selection, in lunation order (which
// is the order of their first days), each row made in the frame. The chain
// is begun once, at the run's first lunation, and carried from month to
// month. emit returns false to stop the walk.
template <typename Emit>
void for_each_month(const month_selection& months, const time_frame& frame, Emit&& emit)
{
    const lunation_run& run = months.chosen.lunations;
    std::int32_t k = numbers::lunation_offset(run.first, numbers::dynamical_offset);
    ephemeris::month_start month = ephemeris::first_month(months.rule, k);
    for (std::uint64_t n = 0; n < run.count; ++n) {
        if (n > 0) {
            k = numbers::step_lunation(k, 1);
            month = following_month(months.rule, month, k);
        }
        const month_row row = make_month_row(month, frame);
        if (month_is_chosen(months, row) && !emit(row)) {
            return;
        }
    }
}

} // namespace table
