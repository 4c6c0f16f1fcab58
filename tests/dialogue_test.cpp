// Whole dialogues driven in-process through the console port.
#include "golden.hpp"
#include "session_port.hpp"

#include <gtest/gtest.h>

#include <string>


namespace {

const std::string crlf = "\r\n";

std::string list_line(const std::string& text)
{
    return " " + text + crlf;
}

const std::string blank = list_line(" ");
const std::string number_prompt = list_line("Give Goldstine Lunation Number: ");
const std::string navigation_prompt =
    list_line("Give 'p', 'n' or 'a' for the previous, next or another lunation ('q' to quit): ");

// The banner, a blank record and the number prompt.
const std::string opening = read_golden("opening.txt");

// Lines of one report: blank, the two number lines, blank, the two phase
// lines, blank.
std::string report(const std::string& numbers, const std::string& phases)
{
    return blank + numbers + blank + phases + blank;
}

const std::string report_37105 = report(
    " Goldstine Lunation Number =  37105   Islamic Lunation Number   =  17038\r\n"
    " Brown Lunation Number     =    953   Dynamical Lunation Number =      0\r\n",
    " New Moon:   6 Jan  2000   18h 11.8m (UT)   Ecliptic long.: 285.742 degr.\r\n"
    " Full Moon: 21 Jan  2000    4h 40.8m (UT)   Ecliptic long.: 120.448 degr.\r\n");

const std::string end_of_input = "lunation: severe (24): end-of-file during read, unit 5, file CONIN$\n";

TEST(Dialogue, ReportsAndQuits)
{
    const auto run = run_session("37105\nq\n");
    EXPECT_EQ(run.output, opening + report_37105 + navigation_prompt);
    EXPECT_EQ(run.diagnostics, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.ended_by_console);
}

TEST(Dialogue, UnacceptedAnswersRepeatTheNavigationPromptAlone)
{
    const auto run = run_session("37105\nx\n1\n?\n  \nQ\n");
    EXPECT_EQ(run.output, opening + report_37105 + navigation_prompt +
                              navigation_prompt + navigation_prompt + navigation_prompt);
    EXPECT_EQ(run.status, 0);
}

// A read that ends without a value keeps what the item held: lunation 0 at
// the first number read, the code-0 answer (not accepted) at the first
// navigation read, later the last answer read.
TEST(Dialogue, ReadsWithoutValueKeepTheLastOne)
{
    const auto first = run_session(",\n/\nq\n");
    const std::string report_0 = first.output.substr(opening.size(), report_37105.size());
    EXPECT_NE(report_0.find("Goldstine Lunation Number =      0"), std::string::npos);
    EXPECT_EQ(first.output, opening + report_0 + navigation_prompt + navigation_prompt);

    // After n, a line holding only a comma steps once more.
    const auto again = run_session("37104\nn\n,\nq\n");
    const auto at_37105 = again.output.find(report_37105);
    ASSERT_NE(at_37105, std::string::npos);
    EXPECT_NE(again.output.find("Goldstine Lunation Number =  37106", at_37105), std::string::npos);

    const auto another = run_session("37105\na\n3*\n'x\n'\nq\n");
    EXPECT_EQ(another.output, opening + report_37105 + navigation_prompt + blank +
                                  number_prompt + report_37105 + navigation_prompt + navigation_prompt);
}

// Steps through a, n, p, an unaccepted x, a comma that repeats N, and the
// ends of the 32-bit range; checked against a transcript (the same one the
// built program is held to).
TEST(Dialogue, StepsThroughLunationsAsTheTranscriptShows)
{
    const auto run = run_session(navigation_session);
    EXPECT_EQ(run.output, read_golden("navigation.txt"));
    EXPECT_EQ(run.status, 0);
}

// The reader puts a line together from pieces of any size.
TEST(Dialogue, InputInOneBytePiecesGivesTheSameSession)
{
    const std::string typed = "37105\nx\nn\np\nq\n";
    EXPECT_EQ(run_session(typed, 1).output, run_session(typed).output);
}

// Short writes are completed and interrupted writes retried: nothing is
// lost, doubled or reported.
TEST(Dialogue, ShortAndInterruptedWritesGiveTheSameSession)
{
    const auto stingy = run_session_with_stingy_output(navigation_session);
    EXPECT_EQ(stingy.output, read_golden("navigation.txt"));
    EXPECT_EQ(stingy.diagnostics, "");
    EXPECT_EQ(stingy.status, 0);
}

TEST(Dialogue, EndOfInputAtTheNavigationPrompt)
{
    const auto run = run_session("37105\n");
    EXPECT_EQ(run.output, opening + report_37105 + navigation_prompt);
    EXPECT_EQ(run.diagnostics, end_of_input);
    EXPECT_EQ(run.status, 24);
    EXPECT_TRUE(run.ended_by_console);
}

} // namespace
