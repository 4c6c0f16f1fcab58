// Output records and reads of the console layer, on the in-process port.
#include "console.hpp"
#include "session_port.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

using namespace console;

namespace {

TEST(ListRecord, OpensWithABlankAndEndsWithCrLf)
{
    const auto run = run_console([] {
        write_list_record(" ");
        write_list_record("Give Goldstine Lunation Number: ");
        write_list_record("");
    });
    EXPECT_EQ(run.output, "  \r\n Give Goldstine Lunation Number: \r\n \r\n");
    EXPECT_EQ(run.status, 0);
}

TEST(ListRecord, LongItemsGoOutInPiecesOf79)
{
    const auto run = run_console([] {
        write_list_record(std::string(79, 'x'));
        write_list_record(std::string(79, 'a') + "b");
        write_list_record(std::string(200, 'c'));
    });
    EXPECT_EQ(run.output, " " + std::string(79, 'x') + "\r\n" +              // 80 characters
                              " " + std::string(79, 'a') + "\r\n b\r\n" +     // 80 characters: two lines
                              " " + std::string(79, 'c') + "\r\n " + std::string(79, 'c') + "\r\n " +
                              std::string(42, 'c') + "\r\n");
}

// No character is taken as carriage control: a leading 1, 0, + or $ shows.
TEST(FormattedRecord, FirstCharacterIsPrintedAsItIs)
{
    const auto run = run_console([] {
        write_formatted_record("1page");
        write_formatted_record("0double");
        write_formatted_record("+over");
        write_formatted_record("$prompt");
        write_formatted_record(" blank");
        write_formatted_record(std::string(300, 'w'));
    });
    EXPECT_EQ(run.output, "1page\r\n0double\r\n+over\r\n$prompt\r\n blank\r\n" + std::string(300, 'w') + "\r\n");
}

// The record is built in a buffer of 133 characters, and in a larger one
// when the line outgrows it.
TEST(FormattedRecord, LinesAroundTheBufferSizeGoOutWhole)
{
    const auto run = run_console([] {
        write_formatted_record(std::string(133, 'a'));
        write_formatted_record(std::string(134, 'b'));
        write_formatted_record(std::string(135, 'c'));
    });
    EXPECT_EQ(run.output, std::string(133, 'a') + "\r\n" + std::string(134, 'b') + "\r\n" +
                              std::string(135, 'c') + "\r\n");
}

// A write that takes no byte is a failed write, not a loop.
TEST(ConsoleWrites, WriteTakingNothingIsNumber38)
{
    const auto run = run_console([] {
        write_list_record("one");
        write_list_record("two");
    }, {}, {.output_ends_at_call = 1});
    EXPECT_EQ(run.output, " one\r\n");
    EXPECT_EQ(run.diagnostics, "lunation: Input/output error\n"
                               "lunation: severe (38): error during write, unit 6, file CONOUT$\n");
    EXPECT_EQ(run.status, 38);
    EXPECT_EQ(run.closed_units, "6");
}

TEST(ConsoleReads, ConditionsEndTheProcessWithTheirDiagnostic)
{
    const auto syntax = run_console([] {
        std::int32_t item = 0;
        read_list_integer(item);
    }, "abc\n");
    EXPECT_EQ(syntax.diagnostics, "lunation: severe (59): list-directed I/O syntax error, unit 5, file CONIN$\n");
    EXPECT_EQ(syntax.status, 59);
    EXPECT_TRUE(syntax.ended_by_console);

    const auto read = run_console([] {
        std::int32_t item = 0;
        read_list_integer(item);
        char answer = 0;
        read_list_char(answer);
        write_list_record(std::string(1, answer) + std::to_string(item));
    }, "12\nn\n");
    EXPECT_EQ(read.output, " n12\r\n");
    EXPECT_EQ(read.status, 0);
    EXPECT_FALSE(read.ended_by_console);
}

struct interrupt_case {
    const char* name;
    session_faults faults;
    std::string_view typed;
    std::string_view diagnostics;
    int status;
    std::string_view closed_units;
};

void PrintTo(const interrupt_case& c, std::ostream* os)
{
    *os << c.name;
}

class ConsoleInterrupt : public testing::TestWithParam<interrupt_case> {};

// Control-C while a read waits: the diagnostic of 200, the input unit (busy)
// left open, status 130. Once the process has begun to end, an interrupt
// changes nothing: after a diagnostic has begun, and during the shut-down.
TEST_P(ConsoleInterrupt, EndsTheProcessUnlessItIsEnding)
{
    const auto& c = GetParam();
    const auto run = run_console([] {
        write_list_record("prompt");
        char answer = 0;
        read_list_char(answer);
    }, c.typed, c.faults);
    EXPECT_EQ(run.diagnostics, c.diagnostics);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.closed_units, c.closed_units);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, ConsoleInterrupt,
    testing::Values(
        interrupt_case{"WhileReading", {.interrupt_while_reading = true}, "5\n",
                       "lunation: error (200): program aborting due to control-C event\n", 130, "6"},
        interrupt_case{"AfterADiagnosticHasBegun", {.interrupt_while_ending = true}, "*\n",
                       "lunation: severe (59): list-directed I/O syntax error, unit 5, file CONIN$\n", 59, "56"},
        interrupt_case{"DuringTheShutDown", {.interrupt_while_ending = true}, "q\n", "", 0, "56"}));

} // namespace
