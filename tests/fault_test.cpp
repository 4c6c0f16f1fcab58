// The built program under faults: signals while it writes and while it
// ends, streams in non-blocking mode, suspension and resumption.
#include "golden.hpp"
#include "run_program.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace {

constexpr std::string_view number_prompt_line = " Give Goldstine Lunation Number: \r\n";
constexpr std::string_view navigation_prompt_line =
    " Give 'p', 'n' or 'a' for the previous, next or another lunation ('q' to quit): \r\n";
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
    return run_program(run);
}

// 20,000 reports: far more than an output pipe holds.
const std::string long_session = "37105\n" + steps(20000) + "q\n";

const program_result& long_session_reference()
{
    static const program_result reference = run_plain(long_session);
    return reference;
}

TEST(Fault, InterruptWhileWritingEndsCleanly)
{
    const auto& reference = long_session_reference();
    ASSERT_EQ(reference.status, 0);

    program_run run;
    run.input = long_session;
    // The output pipe is left full, so the program waits inside a write.
    run.signals = {signal_step{SIGINT, {}, 200000, true}};
    const auto result = run_program(run);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.status, 130);
    EXPECT_EQ(result.diagnostics, "lunation: error (200): program aborting due to control-C event\n");
    EXPECT_LT(result.output.size(), reference.output.size());
    EXPECT_TRUE(reference.output.starts_with(result.output));
}

// A stream in non-blocking mode that is not ready is waited for, not taken
// for a failed read or write: the reader of the output pauses until the
// program has filled the pipe; the input comes only after the first prompt.
TEST(Fault, NonBlockingStreamsAreWaitedFor)
{
    const auto& reference = long_session_reference();
    ASSERT_EQ(reference.status, 0);

    program_run slow_reader;
    slow_reader.input = long_session;
    slow_reader.nonblocking_output = true;
    slow_reader.signals = {signal_step{0, {}, 100000, true}};
    const auto written = run_program(slow_reader);
    EXPECT_EQ(written.diagnostics, "");
    EXPECT_EQ(written.status, 0);
    EXPECT_EQ(written.output.size(), reference.output.size());
    EXPECT_TRUE(written.output == reference.output);

    program_run late_writer;
    late_writer.nonblocking_input = true;
    late_writer.signals = {signal_step{0, number_prompt_line, 0, true}};
    late_writer.input_after_signals = "37105\nn\nq\n";
    const auto read = run_program(late_writer);
    EXPECT_EQ(read.diagnostics, "");
    EXPECT_EQ(read.status, 0);
    EXPECT_EQ(read.output, run_plain("37105\nn\nq\n").output);
}

// The standard error is a full pipe in non-blocking mode, read a few bytes
// at a time once the program waits to write to it: each diagnostic still
// comes whole, once. The second also fails a write of the output first.
TEST(Fault, DiagnosticsWaitForASlowErrorStream)
{
    program_run syntax;
    syntax.input = "abc\n";
    program_run full_device;
    full_device.input = "37105\nq\n";
    full_device.output = output_target::device_full;
    for (program_run* run : {&syntax, &full_device}) {
        use_slow_error_stream(*run);
    }
    const auto refused = run_program(syntax);
    EXPECT_EQ(refused.diagnostics, syntax_error);
    EXPECT_EQ(refused.status, 59);
    const auto failed = run_program(full_device);
    EXPECT_EQ(failed.diagnostics, "lunation: No space left on device\n"
                                  "lunation: severe (38): error during write, unit 6, file CONOUT$\n");
    EXPECT_EQ(failed.status, 38);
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
// diagnostic when control-C comes: the first end stands, with its one line,
// though the signal interrupted the write that was to carry it.
TEST_P(InterruptWhileEnding, ChangesNothing)
{
    const auto& c = GetParam();
    program_run run;
    run.input = c.input;
    run.error_stream_full = true;
    run.signals = {signal_step{SIGINT, number_prompt_line, 0, true}};
    const auto result = run_program(run);
    EXPECT_EQ(result.output, read_golden("opening.txt"));
    EXPECT_EQ(result.diagnostics, c.diagnostics);
    EXPECT_EQ(result.status, c.status);
}

INSTANTIATE_TEST_SUITE_P(
    Diagnostics, InterruptWhileEnding,
    testing::Values(ending_case{"SyntaxError", "abc\n", syntax_error, 59},
                    ending_case{"EndOfInput", "", "lunation: severe (24): end-of-file during read, unit 5, file CONIN$\n", 24}));

struct suspension_case {
    const char* name;
    std::string input;        // typed before the stop
    std::string later_input;  // typed after the program has been resumed
    signal_step stop;
};

void PrintTo(const suspension_case& c, std::ostream* os)
{
    *os << c.name;
}

class Suspension : public testing::TestWithParam<suspension_case> {};

// Stopped (SIGTSTP) while it sleeps, then resumed (SIGCONT): the session
// goes on as if nothing had happened.
TEST_P(Suspension, ThenResumptionLosesNothing)
{
    const auto& c = GetParam();
    const auto reference = run_plain(c.input + c.later_input);

    program_run run;
    run.input = c.input;
    run.signals = {c.stop, signal_step{SIGCONT, {}}};
    run.input_after_signals = c.later_input;
    const auto result = run_program(run);
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.diagnostics, "");
    EXPECT_EQ(result.output.size(), reference.output.size());
    EXPECT_TRUE(result.output == reference.output);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, Suspension,
    testing::Values(
        suspension_case{"WhileWaitingForInput", "37105\n", "n\nq\n", signal_step{SIGTSTP, navigation_prompt_line, 0, true}},
        suspension_case{"WhileWriting", "37105\n" + steps(5000), "q\n", signal_step{SIGTSTP, {}, 100000, true}}));

} // namespace
