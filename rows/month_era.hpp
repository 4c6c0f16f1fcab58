// The era of a month rule: the Umm al-Qura rule is known from 1 Muharram
// 1392 AH (16 February 1972) on. What a table of months over a run of
// lunations or a span of days keeps of it, and the words of its refusal
// and of its notice.
#pragma once

#include "rows/selection.hpp"

#include "calendars/month_start.hpp"

#include "civil_time/local_time.hpp"

#include <string>

namespace rows {

// "the Umm al-Qura rule is not known before 1 Muharram 1392 AH (1972-02-16,
// lunation 36760)": the refusal of a selection wholly before the era.
std::string umm_al_qura_era_error();

// Given a rule, a span of days and a frame, checks that the rule is known
// on some day of it: for Umm al-Qura its last day is 1 Muharram 1392 AH (16
// February 1972) or later; false with an error otherwise. A span that
// reaches into the rule's era holds the era's months.
bool check_month_span(const calendars::month_rule_choice& rule, const day_span& span, const civil_time::time_frame& frame,
                      std::string& error);

// Given a rule and a run of lunations (Goldstine numbers), drops from it
// the lunations before the rule's era (for Umm al-Qura those before 1
// Muharram 1392 AH), whose months have no known first day, and tells
// whether it dropped any; a run wholly before the era is left empty (count
// 0).
bool trim_to_era(const calendars::month_rule_choice& rule, lunation_run& run);

// Given a rule, a span of days and a frame, tells whether the span begins
// before the rule's era: for Umm al-Qura, before the day 1 of 1 Muharram
// 1392 AH (16 February 1972) in the frame's calendar.
bool begins_before_era(const calendars::month_rule_choice& rule, const day_span& span, const civil_time::time_frame& frame);

// What a table says when a selection begins before the Umm al-Qura rule is
// known: "the Umm al-Qura rule is known from 1 Muharram 1392 AH
// (1972-02-16, lunation 36760): the table begins there".
std::string era_notice();

} // namespace rows
