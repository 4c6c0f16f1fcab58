// The built program, run with given standard input: exact bytes of its
// standard output and standard error, and its exit status.
#include "golden.hpp"
#include "run_program.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace {

const std::string opening = read_golden("opening.txt");
const std::string diagnostic_24 = "lunation: severe (24): end-of-file during read, unit 5, file CONIN$\n";

program_result run_with_input(std::string_view input)
{
    program_run run;
    run.input = input;
    return run_program(run);
}

TEST(Program, FirstOutputIsBannerBlankRecordAndPrompt)
{
    const auto result = run_with_input("");
    EXPECT_EQ(result.output, opening);
    EXPECT_EQ(result.diagnostics, diagnostic_24);
    EXPECT_EQ(result.status, 24);
}

// 37105 with n and p, then 1 (the year -1000) and 20067 (Islamic 0). The
// transcript was made by the program and checked line by line against the
// theory's worked values: the 37105 report against the published example
// (6 Jan 2000 18h 11.8m, 285.742; 21 Jan 4h 40.8m, 120.448); the New Moon of
// 37106 against the solver's value for k = 1 (JD 2451580.04274, 316.041);
// lunation 1 against those for k = -37104 (JD 1355847.55656, 311.808, and
// 1355861.51183, 145.596: 10 Feb -1000 1h 21.5m, 24 Feb 0h 17.0m); 20067
// has Islamic number 0 and its New Moon is the published 14 Jun 622 line
// (85.013). The Full Moon of 37106 (19 Feb 2000 16h 22.7m) agrees with the
// almanac's 16:27 UT to the theory's usual few minutes.
TEST(Program, SessionMatchesItsTranscript)
{
    const auto result = run_with_input("37105\nn\np\na\n1\na\n20067\nq\n");
    EXPECT_EQ(result.output, read_golden("session.txt"));
    EXPECT_EQ(result.diagnostics, "");
    EXPECT_EQ(result.status, 0);
}

// a, n, p, an unaccepted x, a comma that repeats N, and -2147483648 with p
// (wrapping to 2147483647) and N (back).
TEST(Program, NavigationMatchesItsTranscript)
{
    const auto result = run_with_input(
        "37105\nn\nP\nx\nA\n0\nN\n,\np\na\n999999\nn\na\n-2147483648\np\nN\nq\n");
    EXPECT_EQ(result.output, read_golden("navigation.txt"));
    EXPECT_EQ(result.diagnostics, "");
    EXPECT_EQ(result.status, 0);
}

// How long these reports take is measured in bench/program_bench.
TEST(Program, ThirtyTwoBitEndsGiveCompleteReports)
{
    const auto result = run_with_input("2147483647\nn\nq\n");
    EXPECT_EQ(result.output, read_golden("ends.txt"));
    EXPECT_EQ(result.status, 0);
}

struct failure_case {
    const char* name;
    std::string_view input;
    std::string_view diagnostics;
    int status;
    std::string_view output_tail;  // what the standard output ends with (static text)
};

void PrintTo(const failure_case& c, std::ostream* os)
{
    *os << c.name;
}

class ProgramFailure : public testing::TestWithParam<failure_case> {};

TEST_P(ProgramFailure, EndsWithItsDiagnosticAndStatus)
{
    const auto& c = GetParam();
    const auto result = run_with_input(c.input);
    EXPECT_EQ(result.diagnostics, c.diagnostics);
    EXPECT_EQ(result.status, c.status);
    ASSERT_GE(result.output.size(), c.output_tail.size());
    EXPECT_EQ(result.output.substr(result.output.size() - c.output_tail.size()), c.output_tail);
}

constexpr std::string_view number_prompt_line = " Give Goldstine Lunation Number: \r\n";
constexpr std::string_view navigation_prompt_line =
    " Give 'p', 'n' or 'a' for the previous, next or another lunation ('q' to quit): \r\n";

const std::string syntax_error_59 = "lunation: severe (59): list-directed I/O syntax error, unit 5, file CONIN$\n";
const std::string over_long_answer = "37105\n" + std::string(2050, 'q') + "\n";

constexpr std::string_view report_end_37105 =
    " Full Moon: 21 Jan  2000    4h 40.8m (UT)   Ecliptic long.: 120.448 degr.\r\n  \r\n"
    " Give 'p', 'n' or 'a' for the previous, next or another lunation ('q' to quit): \r\n";

INSTANTIATE_TEST_SUITE_P(
    Input, ProgramFailure,
    testing::Values(
        failure_case{"EndOfInputAtNumber", "\n\n", diagnostic_24, 24, number_prompt_line},
        failure_case{"EndOfInputAtNavigation", "37105\n", diagnostic_24, 24, navigation_prompt_line},
        // One character more than a character value holds.
        failure_case{"OverLongAnswer", over_long_answer, syntax_error_59, 59, navigation_prompt_line},
        failure_case{"EndOfInputInsideQuote", "37105\n'n\n\n", diagnostic_24, 24, navigation_prompt_line},
        failure_case{"ByteTwentySix", "\x1a\n37105\n", diagnostic_24, 24, number_prompt_line},
        failure_case{"SyntaxError", "37105x\n",
                     "lunation: severe (59): list-directed I/O syntax error, unit 5, file CONIN$\n", 59,
                     number_prompt_line},
        failure_case{"ConversionError", "2147483648\n",
                     "lunation: severe (64): input conversion error, unit 5, file CONIN$\n", 64,
                     number_prompt_line},
        // A number with a point or an exponent beyond 32 bits is an error,
        // as an integer beyond 32 bits is: wrapped, it would name an
        // unrelated lunation.
        failure_case{"ExponentBeyondThirtyTwoBits", "1E10\n",
                     "lunation: severe (64): input conversion error, unit 5, file CONIN$\n", 64,
                     number_prompt_line},
        // A repeat count before an unquoted answer is more likely a slip
        // than a request, and is rejected; quoted (2*'n') it is the answer.
        failure_case{"RepeatBeforeUnquotedAnswer", "37105\n2*n\n",
                     "lunation: severe (59): list-directed I/O syntax error, unit 5, file CONIN$\n", 59,
                     navigation_prompt_line},
        // The last line counts even without its line feed, so that input
        // written without a final newline loses no answer; end of input
        // comes at the next read.
        failure_case{"UnterminatedLastLine", "37105",
                     diagnostic_24, 24,
                     report_end_37105}));

// A line that starts with byte 0 is a blank answer, not accepted: the
// navigation prompt comes again, and the last step is not repeated.
TEST(Program, AnswerStartingWithByteZeroIsABlank)
{
    const auto result = run_with_input(std::string_view("0\nn\n\0n\nq\n", 10));
    EXPECT_EQ(result.output, run_with_input("0\nn\nx\nq\n").output);
    EXPECT_EQ(result.status, 0);
}

TEST(Program, UnterminatedLastAnswerIsUsed)
{
    const auto result = run_with_input("37105\nq");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.diagnostics, "");
}

struct write_failure_case {
    const char* name;
    output_target output;
    std::string_view system_text;
    std::size_t output_size;  // bytes that reach the output
};

void PrintTo(const write_failure_case& c, std::ostream* os)
{
    *os << c.name;
}

class ProgramWriteFailure : public testing::TestWithParam<write_failure_case> {};

// The system's own text, then number 38; never a silent death by SIGPIPE
// or SIGXFSZ. What reached the output is the start of the session.
TEST_P(ProgramWriteFailure, EndsWithTheSystemTextAndNumber38)
{
    const auto& c = GetParam();
    const auto reference = run_with_input("37105\nq\n");
    program_run run;
    run.input = "37105\nq\n";
    run.output = c.output;
    run.file_size_limit = 1024;
    const auto result = run_program(run);
    EXPECT_EQ(result.killed_by, 0);
    EXPECT_EQ(result.diagnostics, "lunation: " + std::string(c.system_text) +
                                      "\nlunation: severe (38): error during write, unit 6, file CONOUT$\n");
    EXPECT_EQ(result.status, 38);
    EXPECT_EQ(result.output, reference.output.substr(0, c.output_size));
}

INSTANTIATE_TEST_SUITE_P(
    Output, ProgramWriteFailure,
    testing::Values(write_failure_case{"FullDevice", output_target::device_full, "No space left on device", 0},
                    write_failure_case{"Closed", output_target::closed, "Bad file descriptor", 0},
                    write_failure_case{"PipeWithoutReader", output_target::gone_reader, "Broken pipe", 0},
                    // The system takes the record that crosses the limit in part.
                    write_failure_case{"FileSizeLimit", output_target::limited_file, "File too large", 1024}));

TEST(Program, DirectoryAsInputIsAFailedRead)
{
    program_run run;
    run.source = input_source::directory;
    const auto result = run_program(run);
    EXPECT_EQ(result.output, opening);
    EXPECT_EQ(result.diagnostics, "lunation: Is a directory\n"
                                  "lunation: severe (39): error during read, unit 5, file CONIN$\n");
    EXPECT_EQ(result.status, 39);
}

struct interrupt_case {
    const char* name;
    int signal_number;
    std::string_view input;       // typed, and the input left open
    std::string_view prompt_line; // the prompt at which the program waits
    std::string_view diagnostics;
    int status;
};

void PrintTo(const interrupt_case& c, std::ostream* os)
{
    *os << c.name;
}

class ProgramInterrupt : public testing::TestWithParam<interrupt_case> {};

// Sent while the program waits for input at a prompt. Control-C ends with
// 130, not with the success status 0.
TEST_P(ProgramInterrupt, EndsWithEventDiagnostic)
{
    const auto& c = GetParam();
    program_run run;
    run.input = c.input;
    run.keep_input_open = true;
    run.signals = {signal_step{c.signal_number, c.prompt_line, 0, true}};
    const auto result = run_program(run);
    EXPECT_TRUE(result.output.ends_with(c.prompt_line));
    if (c.input.empty()) {
        EXPECT_EQ(result.output, opening);
    }
    EXPECT_EQ(result.diagnostics, c.diagnostics);
    EXPECT_EQ(result.status, c.status);
}

constexpr std::string_view control_c = "lunation: error (200): program aborting due to control-C event\n";

INSTANTIATE_TEST_SUITE_P(
    Events, ProgramInterrupt,
    testing::Values(interrupt_case{"ControlC", SIGINT, "", number_prompt_line, control_c, 130},
                    interrupt_case{"ControlBreak", SIGQUIT, "", number_prompt_line,
                                   "lunation: error (200): program aborting due to control-BREAK event\n", 1},
                    interrupt_case{"MenuClose", SIGHUP, "", number_prompt_line,
                                   "lunation: error (200): program aborting due to menu-CLOSE event\n", 2},
                    interrupt_case{"ControlCAtNavigation", SIGINT, "37105\n", navigation_prompt_line, control_c, 130}));

} // namespace
