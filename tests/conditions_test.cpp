// The condition catalogue: each condition's code and diagnostic line.
#include "conditions.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

using namespace console;

namespace {

struct condition_case {
    int number;
    std::uint32_t code;
    std::string_view line;
};

void PrintTo(const condition_case& c, std::ostream* os)
{
    *os << "number " << c.number;
}

class ConditionCatalogue : public testing::TestWithParam<condition_case> {};

TEST_P(ConditionCatalogue, GivesCodeAndLine)
{
    const auto& c = GetParam();
    const console_condition& condition = condition_of(c.number);
    EXPECT_EQ(condition.number, c.number);
    EXPECT_EQ(condition_code(condition), c.code);
    EXPECT_EQ(condition_line(condition, "control-BREAK").view(), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, ConditionCatalogue,
    testing::Values(
        condition_case{24, 0xC0000018u, "lunation: severe (24): end-of-file during read, unit 5, file CONIN$\n"},
        condition_case{38, 0xC0000026u, "lunation: severe (38): error during write, unit 6, file CONOUT$\n"},
        condition_case{39, 0xC0000027u, "lunation: severe (39): error during read, unit 5, file CONIN$\n"},
        condition_case{41, 0xC0000029u, "lunation: severe (41): insufficient virtual memory\n"},
        condition_case{59, 0xC000003Bu, "lunation: severe (59): list-directed I/O syntax error, unit 5, file CONIN$\n"},
        condition_case{64, 0xC0000040u, "lunation: severe (64): input conversion error, unit 5, file CONIN$\n"},
        condition_case{200, 0x800000C8u, "lunation: error (200): program aborting due to control-BREAK event\n"}));

// The line before a failed read's or write's diagnostic, and a text too long
// for a line, which is cut rather than written past its end.
TEST(ConditionCatalogue, SystemErrorLine)
{
    EXPECT_EQ(system_error_line("Broken pipe").view(), "lunation: Broken pipe\n");
    const std::string long_text(400, 'x');
    EXPECT_EQ(system_error_line(long_text).view().size(), 256u);
}

} // namespace
