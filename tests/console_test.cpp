// Output records and reads of the console layer, on the in-process port.
#include "console.hpp"
#include "session_port.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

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

} // namespace
