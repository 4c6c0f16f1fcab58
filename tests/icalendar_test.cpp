// Calendar files: their instants, folded lines, and one whole event.
#include "table/output/formats.hpp"
#include "table/output/icalendar.hpp"
#include "table/output/output.hpp"
#include "rows/phase_row.hpp"
#include "rows/selection.hpp"


#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr std::chrono::sys_seconds stamp{std::chrono::seconds{1778328000}};  // 2026-05-09 12:00:00 UT

std::string file_time(double julian_day)
{
    char text[32];
    return std::string(text, table::write_calendar_file_time(text, table::nearest_second(julian_day)));
}

std::string event_of(const rows::phase_row& row)
{
    char text[table::calendar_event_room];
    return std::string(text, table::write_calendar_event(text, table::make_calendar_event_texts(stamp), row));
}

struct time_case {
    double julian_day;
    const char* text;
};

TEST(CalendarFileTime, GregorianUtcToTheNearestSecond)
{
    const double second = 1.0 / 86400.0;
    const time_case cases[] = {
        {2440587.5, "19700101T000000Z"},
        {2451545.0, "20000101T120000Z"},
        {2440587.5 + 0.49 * second, "19700101T000000Z"},
        {2440587.5 + 0.51 * second, "19700101T000001Z"},
        {2440587.5 - 0.51 * second, "19691231T235959Z"},
        {2299160.5, "15821015T000000Z"},  // the first Gregorian day
        {2299159.5, "15821014T000000Z"},  // the day before, Gregorian (4 October Julian)
        {1721425.5, "00010101T000000Z"},
        {5373484.5 - second, "99991231T235959Z"},
        {2451545.5 - 0.4 * second, "20000102T000000Z"},  // rounds into the next day
    };
    for (const time_case& c : cases) {
        EXPECT_EQ(file_time(c.julian_day), c.text) << c.julian_day;
    }
}

std::string repeated(std::string_view text, std::size_t times)
{
    std::string all;
    for (std::size_t n = 0; n < times; ++n) {
        all += text;
    }
    return all;
}

struct fold_case {
    std::string line;
    std::string folded;
};

TEST(CalendarFileLines, FoldedAtSeventyFiveOctets)
{
    const std::string a75(75, 'a');
    const std::string b74(74, 'b');
    const std::string e_acute = "\xC3\xA9";
    const fold_case cases[] = {
        {"", "\r\n"},
        {a75, a75 + "\r\n"},
        {a75 + "x", a75 + "\r\n x\r\n"},
        {a75 + b74 + "c", a75 + "\r\n " + b74 + "\r\n c\r\n"},
        // A character of two octets is not cut: it goes whole to the next line.
        {std::string(74, 'a') + e_acute + "z", std::string(74, 'a') + "\r\n " + e_acute + "z\r\n"},
        {std::string(73, 'a') + e_acute + "z", std::string(73, 'a') + e_acute + "\r\n z\r\n"},
        // A summary in characters of three octets: 8 + 22 * 3 = 74 octets,
        // the 23rd character would end at the 77th, and goes on the next.
        {"SUMMARY:" + repeated("正", 30), "SUMMARY:" + repeated("正", 22) + "\r\n " + repeated("正", 8) + "\r\n"},
        // After the blank a line holds 74 octets: the 25th character, which
        // would end at the 75th, goes on the next.
        {repeated("月", 50), repeated("月", 25) + "\r\n " + repeated("月", 24) + "\r\n 月\r\n"},
    };
    for (const fold_case& c : cases) {
        std::string text;
        table::append_folded_line(text, c.line);
        EXPECT_EQ(text, c.folded) << c.line.size();
    }
}

// The total solar eclipse of 2 August 2027, as its event.
TEST(CalendarFileEvents, OneEventWhole)
{
    const std::int32_t goldstine = 37446;
    const rows::phase_row row =
        rows::make_phase_row(goldstine, ephemeris::phase_index::new_moon, civil_time::time_frame{});
    ASSERT_EQ(row.eclipse, ephemeris::eclipse_class::total);
    EXPECT_EQ(event_of(row),
              "BEGIN:VEVENT\r\n"
              "UID:goldstine-" + std::to_string(goldstine) + "-new@lunation-table\r\n"
              "DTSTAMP:20260509T120000Z\r\n"
              "DTSTART:" + file_time(row.julian_day) + "\r\n"
              "SUMMARY:New Moon\\, total solar eclipse\r\n"
              "DESCRIPTION:Goldstine lunation 37446\\, Islamic 17379\\, Brown 1294\\, Dynamic\r\n"
              " al 341\\; Hijri month Rabi I 1449\r\n"
              "TRANSP:TRANSPARENT\r\n"
              "END:VEVENT\r\n");
    EXPECT_EQ(file_time(row.julian_day).substr(0, 13), "20270802T1007");
}

// A row that a calendar file leaves out (its instant did not settle) is not
// written, and says so, so that --limit counts only events; the other
// formats write every row.
TEST(CalendarFileEvents, TellWhichRowsAreWritten)
{
    const civil_time::time_frame frame{};
    const rows::phase_row settled = rows::make_phase_row(37446, ephemeris::phase_index::new_moon, frame);
    const rows::phase_row unsettled = rows::make_phase_row(-2147483647, ephemeris::phase_index::full_moon, frame);
    ASSERT_TRUE(settled.found);
    ASSERT_FALSE(unsettled.found);
    const rows::selection chosen = rows::run_selection({37446, 1}, rows::phase_choice::both);
    for (const table::table_format format :
         {table::table_format::ics, table::table_format::text, table::table_format::csv, table::table_format::json}) {
        table::table_layout layout = table::make_table_layout(format, frame, chosen, {"1.0", stamp});
        auto out = std::make_unique<table::output_stream>();
        out->descriptor = -1;
        EXPECT_TRUE(table::put_row(*out, layout, settled));
        EXPECT_EQ(table::put_row(*out, layout, unsettled), format != table::table_format::ics);
    }
}

TEST(CalendarFileEvents, HeadAndTail)
{
    EXPECT_EQ(table::calendar_head("1.0"),
              "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//lunation//lunation-table 1.0//EN\r\n"
              "CALSCALE:GREGORIAN\r\n");
    EXPECT_EQ(table::calendar_tail(), "END:VCALENDAR\r\n");
}

} // namespace
