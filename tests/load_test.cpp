// The built program under load: a huge typed line, and a million answers
// typed ahead with memory that does not grow with them.
#include "run_program.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string answers(std::size_t count)
{
    std::string typed;
    typed.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        typed += "n\n";
    }
    return typed;
}

TEST(Load, SixtyFourMebibyteLineIsReadWhole)
{
    program_run plain;
    plain.input = "37105\nq\n";
    const auto reference = run_program(plain);

    const std::string input = std::string(64u << 20, ' ') + "37105\nq\n";
    program_run run;
    run.input = input;
    const auto result = run_program(run);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.diagnostics, "");
    EXPECT_EQ(result.output, reference.output);
}

// A line that outgrows the memory the program may have is number 41.
TEST(Load, LineBeyondAvailableMemoryIsInsufficientVirtualMemory)
{
#ifdef LUNATION_SANITIZED
    GTEST_SKIP() << "the sanitizers' runtime needs more address space than the limit leaves";
#endif
    const std::string input = std::string(160u << 20, ' ');
    program_run run;
    run.input = input;
    run.address_space_limit = 128u << 20;
    const auto result = run_program(run);
    EXPECT_EQ(result.killed_by, 0);
    EXPECT_EQ(result.diagnostics, "lunation: severe (41): insufficient virtual memory\n");
    EXPECT_EQ(result.status, 41);
    EXPECT_TRUE(result.output.ends_with(" Give Goldstine Lunation Number: \r\n"));
}

// The peak is the program's high-water mark, read once it has used all
// its answers and waits for more; then its input ends.
TEST(Load, MemoryDoesNotGrowWithTheNumberOfAnswers)
{
#ifdef LUNATION_SANITIZED
    GTEST_SKIP() << "resident memory under the sanitizers says nothing of the program";
#endif
    auto peak = [](std::size_t count) {
        const std::string input = "37105\n" + answers(count);
        program_run run;
        run.input = input;
        run.output = output_target::null_device;
        run.measure_memory = true;
        const auto result = run_program(run);
        EXPECT_EQ(result.status, 24);
        EXPECT_EQ(result.diagnostics, "lunation: severe (24): end-of-file during read, unit 5, file CONIN$\n");
        EXPECT_GT(result.peak_kilobytes, 0);
        return result.peak_kilobytes;
    };
    const long at_100k = peak(100000);
    const long at_1m = peak(1000000);
    RecordProperty("peak_kib_100000", static_cast<int>(at_100k));
    RecordProperty("peak_kib_1000000", static_cast<int>(at_1m));
    std::printf("peak resident memory: %ld KiB at 100,000 answers, %ld KiB at 1,000,000\n", at_100k, at_1m);
    // 900,000 answers more may not cost a mebibyte more: not even one byte
    // an answer, while the kernel's count of resident pages varies by some
    // 100 KiB from run to run.
    EXPECT_LT(at_1m - at_100k, 1024);
}

} // namespace
