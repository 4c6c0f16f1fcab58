// The built program under faults: over-long values, signals while it waits
// and while it writes, suspension and resumption.
#include "run_program.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace {

using namespace std::chrono_literals;

constexpr std::string_view navigation_prompt_line =
    " Give 'p', 'n' or 'a' for the previous, next or another lunation ('q' to quit): \r\n";
constexpr std::string_view control_c = "lunation: error (200): program aborting due to control-C event\n";
const std::string syntax_error = "lunation: severe (59): list-directed I/O syntax error, unit 5, file CONIN$\n";

std::string steps(std::size_t count)
{
    std::string answers;
    for (std::size_t i = 0; i < count; ++i) {
        answers += "n\n";
    }
    return answers;
}

program_result run_plain(std::string_view input)
{
    program_run run;
    run.input = input;
    return run_lunation(run);
}

struct long_value_case {
    const char* name;
    std::string answer;  // typed at the navigation prompt
    int status;
    std::string diagnostics;
};

void PrintTo(const long_value_case& c, std::ostream* os)
{
    *os << c.name;
}

class LongValue : public testing::TestWithParam<long_value_case> {};

// A character value holds up to 2049 characters, quoted or not.
TEST_P(LongValue, HoldsAtTheLimitAndIsASyntaxErrorBeyond)
{
    const auto& c = GetParam();
    const auto result = run_plain("37105\n" + c.answer + "\n");
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.diagnostics, c.diagnostics);
    EXPECT_TRUE(result.output.ends_with(navigation_prompt_line));
}

INSTANTIATE_TEST_SUITE_P(
    Limit, LongValue,
    testing::Values(long_value_case{"Quoted2049", "'" + std::string(2049, 'q') + "'", 0, ""},
                    long_value_case{"Quoted2050", "'" + std::string(2050, 'q') + "'", 59, syntax_error},
                    long_value_case{"QuotedOverTwoLines2049", "'" + std::string(1000, 'q') + "\n" + std::string(1049, 'q') + "'", 0, ""},
                    long_value_case{"Unquoted2049", std::string(2049, 'q'), 0, ""},
                    long_value_case{"Unquoted2050", std::string(2050, 'q'), 59, syntax_error}));

TEST(Fault, InterruptWhileWritingEndsCleanly)
{
    const std::string input = "37105\n" + steps(20000) + "q\n";
    const auto reference = run_plain(input);
    ASSERT_EQ(reference.status, 0);

    program_run run;
    run.input = input;
    // The output pipe is left full, so the program waits inside a write.
    run.signals = {signal_step{SIGINT, {}, 200000, 200ms}};
    const auto result = run_lunation(run);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.status, 130);
    EXPECT_EQ(result.diagnostics, control_c);
    EXPECT_LT(result.output.size(), reference.output.size());
    EXPECT_EQ(result.output, reference.output.substr(0, result.output.size()));
}

// A stream in non-blocking mode that is not ready is waited for, not taken
// for a failed read or write: the reader of the output pauses until the
// program has filled the pipe; the input comes only after the first prompt.
TEST(Fault, NonBlockingStreamsAreWaitedFor)
{
    const std::string input = "37105\n" + steps(20000) + "q\n";
    const auto reference = run_plain(input);
    ASSERT_EQ(reference.status, 0);

    program_run slow_reader;
    slow_reader.input = input;
    slow_reader.nonblocking_output = true;
    slow_reader.signals = {signal_step{0, {}, 100000, 0ms, 0ms, true}};
    const auto written = run_lunation(slow_reader);
    EXPECT_EQ(written.diagnostics, "");
    EXPECT_EQ(written.status, 0);
    EXPECT_EQ(written.output.size(), reference.output.size());
    EXPECT_TRUE(written.output == reference.output);

    program_run late_writer;
    late_writer.nonblocking_input = true;
    late_writer.signals = {signal_step{0, " Give Goldstine Lunation Number: \r\n", 0, 0ms, 0ms, true}};
    late_writer.input_after_signals = "37105\nn\nq\n";
    const auto read = run_lunation(late_writer);
    EXPECT_EQ(read.diagnostics, "");
    EXPECT_EQ(read.status, 0);
    EXPECT_EQ(read.output, run_plain("37105\nn\nq\n").output);
}

struct ending_case {
    const char* name;
    std::string_view input;
    std::string diagnostics;
    int status;
};

void PrintTo(const ending_case& c, std::ostream* os)
{
    *os << c.name;
}

class InterruptWhileEnding : public testing::TestWithParam<ending_case> {};

// The standard error is a full pipe, so the program waits inside its
// diagnostic when control-C comes: the first end stands, with its one line.
TEST_P(InterruptWhileEnding, ChangesNothing)
{
    const auto& c = GetParam();
    program_run run;
    run.input = c.input;
    run.error_stream_full = true;
    run.signals = {signal_step{SIGINT, " Give Goldstine Lunation Number: \r\n", 0, 0ms, 0ms, true}};
    const auto result = run_lunation(run);
    EXPECT_EQ(result.diagnostics, c.diagnostics);
    EXPECT_EQ(result.status, c.status);
}

INSTANTIATE_TEST_SUITE_P(
    Diagnostics, InterruptWhileEnding,
    testing::Values(ending_case{"SyntaxError", "abc\n", syntax_error, 59},
                    ending_case{"EndOfInput", "", "lunation: severe (24): end-of-file during read, unit 5, file CONIN$\n", 24}));

TEST(Fault, SuspendAndResumeWhileWaitingForInput)
{
    const auto reference = run_plain("37105\nn\nq\n");

    program_run run;
    run.input = "37105\n";
    run.signals = {signal_step{SIGTSTP, navigation_prompt_line, 0, 0ms, 100ms}, signal_step{SIGCONT, {}}};
    run.input_after_signals = "n\nq\n";
    const auto result = run_lunation(run);
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.diagnostics, "");
    EXPECT_EQ(result.output, reference.output);
}

TEST(Fault, SuspendAndResumeWhileWriting)
{
    const std::string input = "37105\n" + steps(5000) + "q\n";
    const auto reference = run_plain(input);

    program_run run;
    run.input = input;
    run.signals = {signal_step{SIGTSTP, {}, 100000, 200ms, 100ms}, signal_step{SIGCONT, {}}};
    const auto result = run_lunation(run);
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.diagnostics, "");
    EXPECT_EQ(result.output, reference.output);
}

TEST(Fault, InterruptWhileWaitingWithTypedLinesPending)
{
    program_run run;
    run.input = "37105\n";
    run.keep_input_open = true;
    run.signals = {signal_step{SIGINT, navigation_prompt_line}};
    const auto result = run_lunation(run);
    EXPECT_EQ(result.status, 130);
    EXPECT_EQ(result.diagnostics, control_c);
    EXPECT_TRUE(result.output.ends_with(navigation_prompt_line));
}

} // namespace
