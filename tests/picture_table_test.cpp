// The built lunation-table's pictures: which spans and tables --format svg
// draws, and its refusals of the others. What a reader sees of a picture is
// checked in a browser (svg_picture_check.py).
#include "run_program.hpp"
#include "table_cases.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using table_cases::expect_refused;
using table_cases::refusal_case;
using table_cases::run_table;

// Spans at the edge of two years, drawn as one SVG document.
class PictureSpans : public testing::TestWithParam<std::string_view> {};

TEST_P(PictureSpans, AreDrawnAsOneDocument)
{
    const program_result result = run_table(GetParam());
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.diagnostics, "");
    EXPECT_TRUE(result.output.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "));
    EXPECT_TRUE(result.output.ends_with("</svg>\n"));
}

INSTANTIATE_TEST_SUITE_P(
    UpToTwoYears, PictureSpans,
    testing::Values("--year 2027 --format svg", "--from 2027-01-01 --to 2028-12-31 --format svg",
                    // From a leap day, two years end with 28 February.
                    "--from 2028-02-29 --to 2030-02-28 --format svg",
                    "--month-start umm-al-qura --from 2027-01-01 --to 2028-12-31 --format svg",
                    "--year -567 --eclipses --format svg --babylon"));

class PictureRefusals : public testing::TestWithParam<refusal_case> {};

TEST_P(PictureRefusals, NameTheProblemWithStatusTwoAndNoOutput)
{
    expect_refused(GetParam());
}

constexpr std::string_view not_drawn =
    "--format svg draws the phases or the month starts of --year or --from/--to: it does not go with --";
constexpr std::string_view rules_drawn = " (it draws the phases, or the months of umm-al-qura, visibility or babylon)";

INSTANTIATE_TEST_SUITE_P(
    UsageErrors, PictureRefusals,
    testing::Values(
        refusal_case{"--from 2027-01-01 --to 2029-01-01 --format svg",
                     "--format svg draws at most 2 years: 2027-01-01 to 2029-01-01 is longer"},
        refusal_case{"--from 2028-02-29 --to 2030-03-01 --format svg",
                     "--format svg draws at most 2 years: 2028-02-29 to 2030-03-01 is longer"},
        refusal_case{"--from 2027-01-01 --format svg",
                     "--format svg draws at most 2 years: 2027-01-01 to 50000-12-31 is longer"},
        refusal_case{"--month-start umm-al-qura --from 2027-01-01 --to 2029-06-30 --format svg",
                     "--format svg draws at most 2 years: 2027-01-01 to 2029-06-30 is longer"},
        refusal_case{"--lunation 37439 --format svg", std::string(not_drawn) + "lunation"},
        refusal_case{"--date 2027-01-07 --count 3 --format svg", std::string(not_drawn) + "date"},
        refusal_case{"--hijri 1448 --format svg", std::string(not_drawn) + "hijri"},
        refusal_case{"--solar-terms --year 2027 --format svg", std::string(not_drawn) + "solar-terms"},
        refusal_case{"--evening 2027-01-08 --at 21.4,39.8 --format svg", std::string(not_drawn) + "evening"},
        refusal_case{"--day 2027-01-08 --format svg", std::string(not_drawn) + "day"},
        refusal_case{"--babylonian-year Cyrus --format svg", std::string(not_drawn) + "babylonian-year"},
        refusal_case{"--month-start hebrew --year 2027 --format svg",
                     "--format svg does not go with --month-start hebrew" + std::string(rules_drawn)},
        refusal_case{"--month-start chinese --year 2027 --format svg",
                     "--format svg does not go with --month-start chinese" + std::string(rules_drawn)}));

} // namespace
