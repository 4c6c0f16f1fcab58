// A calendar file's events are written at the output's cursor: writing a
// thousand lunations' events, through several fillings of the output's
// buffer, allocates nothing. Counted by the global operator new of
// bench/allocation_counter, which this program alone links.
#include "allocation_counter.hpp"

#include "table/output/formats.hpp"
#include "table/output/month_formats.hpp"
#include "table/output/output.hpp"
#include "rows/selection.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// What writing the rows did: the allocations made while they were put, and
// the bytes written.
struct writing {
    std::size_t allocations;
    std::string text;
};

// Puts every row with put(out, row) into an output on a temporary file,
// counting the allocations made meanwhile, and reads the file back.
template <typename Row, typename Put>
writing write_counting_allocations(const std::vector<Row>& rows, Put&& put)
{
    std::FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    if (file == nullptr) {
        return {0, {}};
    }
    auto out = std::make_unique<table::output_stream>();
    out->descriptor = fileno(file);
    const std::size_t before = allocations_so_far();
    for (const Row& row : rows) {
        put(*out, row);
    }
    writing w{allocations_so_far() - before, {}};
    EXPECT_EQ(table::flush(*out), 0);
    std::rewind(file);
    char part[4096];
    for (std::size_t n; (n = std::fread(part, 1, sizeof part, file)) > 0;) {
        w.text.append(part, n);
    }
    std::fclose(file);
    return w;
}

// The number of times a line begins the text.
std::size_t lines_beginning(const std::string& text, std::string_view line)
{
    std::size_t n = 0;
    for (std::size_t at = 0; (at = text.find(line, at)) != std::string::npos; ++at) {
        ++n;
    }
    return n;
}

TEST(CalendarFileEvents, WrittenWithoutAllocating)
{
    const civil_time::time_frame frame{};
    const rows::selection chosen = rows::run_selection({37000, 1000}, rows::phase_choice::both);
    const table::calendar_file_stamp stamp{"0.0", std::chrono::sys_seconds{std::chrono::seconds{1778328000}}};
    table::table_layout layout = table::make_table_layout(table::table_format::ics, frame, chosen, stamp);
    std::vector<rows::phase_row> rows;
    rows::for_each_row(chosen, frame, [&](const rows::phase_row& row) {
        rows.push_back(row);
        return true;
    });
    ASSERT_EQ(rows.size(), 2000u);
    const writing w = write_counting_allocations(
        rows, [&](table::output_stream& out, const rows::phase_row& row) { table::put_row(out, layout, row); });
    EXPECT_EQ(w.allocations, 0u);
    // Every event was written, whole.
    EXPECT_EQ(lines_beginning(w.text, "BEGIN:VEVENT\r\n"), rows.size());
    EXPECT_EQ(lines_beginning(w.text, "END:VEVENT\r\n"), rows.size());
    EXPECT_TRUE(w.text.ends_with("END:VEVENT\r\n"));
}

// So are the all-day events of month starts: 300 months of Umm al-Qura
// (1423 to 1447 AH), through several fillings of the buffer.
TEST(CalendarFileEvents, MonthsWrittenWithoutAllocating)
{
    const civil_time::time_frame frame{};
    const rows::month_selection months{calendars::umm_al_qura_rule(),
                                        rows::run_selection({37165, 300}, rows::phase_choice::both)};
    const table::calendar_file_stamp stamp{"0.0", std::chrono::sys_seconds{std::chrono::seconds{1778328000}}};
    const table::month_layout layout = table::make_month_layout(table::table_format::ics, frame, months, false, stamp);
    std::vector<rows::month_row> rows;
    rows::for_each_month(months, frame, [&](const rows::month_row& row) {
        rows.push_back(row);
        return true;
    });
    ASSERT_EQ(rows.size(), 300u);
    const writing w = write_counting_allocations(
        rows, [&](table::output_stream& out, const rows::month_row& row) { table::put_month_row(out, layout, row); });
    EXPECT_EQ(w.allocations, 0u);
    EXPECT_EQ(lines_beginning(w.text, "DTSTART;VALUE=DATE:"), rows.size());
}

} // namespace
