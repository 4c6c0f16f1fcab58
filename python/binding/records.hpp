// The records of the module's arrays: one phase, one solar term, one month,
// one day in a calendar, their fields named as the CSV columns of lunation-table, each filled from
// a row. Text fields hold UCS-4, as NumPy's fixed-width unicode does; a
// field the CSV leaves empty holds NaN (floats), NaT (instants) or "".
#pragma once

#include "rows/babylonian_rows.hpp"
#include "rows/day_rows.hpp"
#include "rows/hebrew_rows.hpp"
#include "rows/lunisolar_rows.hpp"
#include "rows/month_rows.hpp"
#include "rows/phase_row.hpp"
#include "rows/term_rows.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace python_module {

// A text of up to n characters, padded with NUL as NumPy's 'Un' is.
template <std::size_t n>
struct ucs4_text {
    char32_t chars[n];
};

// NumPy's datetime64 of microseconds since 1970-01-01T00:00 UT, and its
// Not-a-Time.
struct datetime64_us {
    std::int64_t value;
};
constexpr datetime64_us not_a_time{INT64_MIN};

// Given an instant (Julian Day, UT), returns its microseconds since
// 1970-01-01T00:00 UT, rounded to the nearest.
std::int64_t microseconds_of(double julian_day);

struct phase_record {
    std::int32_t goldstine;
    std::int32_t islamic;
    std::int64_t hijri_year;
    std::int32_t hijri_month;
    std::int32_t brown;
    std::int32_t dynamical;
    ucs4_text<5> phase;         // "new", "first", "full", "last"
    double julian_day;          // UT; NaN when unsettled
    ucs4_text<9> calendar;      // "julian", "gregorian"
    ucs4_text<12> date;         // YYYY-MM-DD in the frame, "-50000-01-01" the longest
    ucs4_text<3> weekday;       // "Mon" ... "Sun"
    ucs4_text<7> time;          // HH:MM.M in the frame
    ucs4_text<9> utc_offset;    // +HH:MM, or +HH:MM:SS in a zone's local mean time
    double longitude;           // the Moon's, degrees in [0, 360); NaN when unsettled
    ucs4_text<17> eclipse;      // "" or the class, "penumbral/partial" the longest
    datetime64_us instant;      // UT; NaT when unsettled
};

// Given a phase's row, returns its record.
phase_record make_phase_record(const rows::phase_row& row);

// A phase of a table of eclipses: the phase's fields, and the Saros series
// of its eclipse (0 to 222, as the table's saros column gives it).
struct eclipse_record {
    phase_record phase;
    std::int32_t saros;
};

// Given the row of a phase at which an eclipse is possible or found, returns
// its record.
eclipse_record make_eclipse_record(const rows::phase_row& row);

struct term_record {
    std::int32_t longitude;     // the Sun's apparent longitude, degrees, a multiple of 15
    ucs4_text<32> name;         // "Lichun (Start of Spring)"
    bool major;                 // a major term (zhongqi)
    double julian_day;
    ucs4_text<9> calendar;
    ucs4_text<12> date;
    ucs4_text<3> weekday;
    ucs4_text<7> time;
    ucs4_text<9> utc_offset;
    ucs4_text<2> chinese;       // "立春"
    datetime64_us instant;
};

// Given a term's row (settled: the table lists no other), returns its record.
term_record make_term_record(const rows::term_row& row);

struct month_record {
    std::int32_t goldstine;
    std::int64_t hijri_year;
    std::int32_t hijri_month;
    double new_moon;            // the New Moon's Julian Day, UT
    ucs4_text<12> evening;      // the deciding evening's date at the place
    ucs4_text<12> month_start;  // day 1
    ucs4_text<12> other_start;  // the other possible day 1, when uncertain
    bool uncertain;
    ucs4_text<9> calendar;
    ucs4_text<3> weekday;       // of day 1
};

// Given a month's row (settled), returns its record.
month_record make_month_record(const rows::month_row& row);

// A month of the Chinese, Korean or Vietnamese calendar, its days Gregorian.
struct lunisolar_record {
    std::int32_t goldstine;     // of its New Moon
    double new_moon;            // Julian Day, UT
    std::int32_t year;          // the Gregorian year of its lunar year's month 1
    std::int32_t month;         // 1 to 12; a leap month has the number of the month before
    bool leap;
    ucs4_text<12> month_start;  // day 1
    ucs4_text<3> weekday;
    std::int32_t days;          // 29 or 30
    bool uncertain;
    ucs4_text<12> other_start;  // the other possible day 1, when there is one
};

lunisolar_record make_lunisolar_record(const rows::lunisolar_row& row);

// A month of the Hebrew calendar, its days in the frame's calendar.
struct hebrew_record {
    std::int32_t goldstine;     // of the true New Moon nearest the molad; 0 when none settled
    std::int32_t year;          // AM
    ucs4_text<10> month_name;   // "Tishrei" ... "Adar II"
    ucs4_text<12> month_start;  // day 1
    ucs4_text<9> calendar;
    ucs4_text<3> weekday;
    std::int32_t days;          // 29 or 30
    double molad_julian_day;    // the molad, UT
    double new_moon;            // the true New Moon, UT; NaN when none settled
};

hebrew_record make_hebrew_record(const rows::hebrew_row& row);

// A month of the Babylonian calendar, its days Julian at Babylon.
struct babylonian_record {
    std::int32_t goldstine;     // of its New Moon
    double new_moon;            // Julian Day, UT
    ucs4_text<12> month_start;  // day 1
    bool uncertain;
    ucs4_text<12> other_start;  // the other possible day 1, when there is one
    ucs4_text<9> month_name;    // "Nisannu" ... "Addaru II"
    bool intercalary;
    ucs4_text<24> king;         // the reign's name as listed, "SE" for the era
    std::int32_t regnal_year;   // 0 for an accession year
    ucs4_text<24> accession;    // the successor whose accession year it is in, or ""
    std::int32_t seleucid_year; // 1 or more; 0 before the era, where the CSV leaves it empty
    std::int32_t julian_year;   // the astronomical year of its year's Nisannu
    std::int32_t days;          // 29 or 30
    ucs4_text<8> intercalation; // "attested", "cycle" or "computed"
    bool intercalation_uncertain;
};

babylonian_record make_babylonian_record(const rows::babylonian_row& row);

// A day in one calendar (rows::day_row). A calendar whose rule does not
// hold on the day has its system and note only: 0, false and "" elsewhere,
// where the CSV leaves its fields empty.
struct day_record {
    ucs4_text<12> system;       // "julian", ..., "umm-al-qura", "hebrew"
    std::int64_t year;          // the calendar's own
    std::int32_t month;
    ucs4_text<16> month_name;   // "Dhu al-Hijjah" the longest
    bool leap;
    std::int32_t day;
    bool uncertain;
    ucs4_text<12> other_start;  // in the calendar of the frame
    ucs4_text<8> cycle;         // the lunisolar year's name in pinyin, "Dingwei"
    ucs4_text<8> animal;        // its animal, "Goat"
    ucs4_text<8> characters;    // its year and month, "丁未年二月"
    ucs4_text<24> king;         // babylonian: the king (or "SE") its year is counted by
    ucs4_text<128> note;        // why the rule does not hold, or ""
};

// Given a day's row and the calendar option the other day 1 is named in,
// returns its record.
day_record make_day_record(const rows::day_row& row, ephemeris::calendar_option option);

} // namespace python_module
