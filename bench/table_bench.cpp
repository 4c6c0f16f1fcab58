// The table program's speed and memory: lunation-table --lunation
// -1000000..1000000 --format csv into /dev/null, beside the bare computation
// of the same phases (find_phase and jd_to_calendar, no output; and that
// with the eclipse class of each phase, which the table also shows), each
// run as a program of its own (bare_phases) on one processor, so that the
// three start, load and end alike; seven rounds in one run, the three taken
// in turn in an order that turns from round to round. Each is timed in
// processor time (user and system), which another load on the machine
// disturbs less than the time on the clock. Prints phases per second for
// each (medians), the ratios of those and the medians of the ratios within
// each round, and the peak resident memory of the whole run beside that of
// a run of a thousand lunations (equal when rows are streamed and nothing
// is held).
#include "bare_computation.hpp"  // median

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <sched.h>
#include <string>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int rounds = 7;
constexpr std::int32_t first_lunation = -1000000;
constexpr std::int32_t last_lunation = 1000000;

struct program_figures {
    double seconds;
    long peak_kilobytes;
};

double seconds_of(const timeval& t)
{
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

// The processor that the bench runs its programs on: the one it started on.
cpu_set_t bench_processor;

// Runs the program with the arguments, its output into /dev/null; its
// processor time and peak memory.
program_figures run_program(const char* path, std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path));
    for (std::string& a : arguments) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        // Every program runs on the processor that the bench started on, so
        // that none of the three gains or loses by a move between them.
        ::sched_setaffinity(0, sizeof(bench_processor), &bench_processor);
        const int null_device = ::open("/dev/null", O_WRONLY);
        if (null_device < 0 || ::dup2(null_device, STDOUT_FILENO) < 0) {
            ::_exit(126);
        }
        ::execv(path, argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    const double elapsed = seconds_of(usage.ru_utime) + seconds_of(usage.ru_stime);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed (status %d)\n", path, status);
        std::exit(1);
    }
    return {elapsed, usage.ru_maxrss};
}

// Runs lunation-table with the lunation range.
program_figures run_table(const std::string& range)
{
    return run_program(LUNATION_TABLE_EXECUTABLE, {"--lunation", range, "--format", "csv"});
}

// Runs the bare computation of the range, with or without the eclipse
// class; its processor time.
double time_bare(bool eclipses)
{
    const std::int64_t count = std::int64_t{last_lunation} - first_lunation + 1;
    return run_program(BARE_PHASES_EXECUTABLE, {std::to_string(count), eclipses ? "e" : "-", std::to_string(first_lunation)})
        .seconds;
}

} // namespace

int main()
{
    CPU_ZERO(&bench_processor);
    CPU_SET(::sched_getcpu(), &bench_processor);
    const std::string range = std::to_string(first_lunation) + ".." + std::to_string(last_lunation);
    std::vector<double> program_times;
    std::vector<double> bare_times;
    std::vector<double> eclipse_times;
    long peak = 0;
    for (int round = 0; round < rounds; ++round) {
        // The three in an order that turns from round to round, so that none
        // always follows the same one.
        for (int turn = 0; turn < 3; ++turn) {
            switch ((round + turn) % 3) {
            case 0: {
                const program_figures figures = run_table(range);
                program_times.push_back(figures.seconds);
                peak = std::max(peak, figures.peak_kilobytes);
                break;
            }
            case 1:
                bare_times.push_back(time_bare(false));
                break;
            default:
                eclipse_times.push_back(time_bare(true));
                break;
            }
        }
    }
    const long small_peak = run_table("0..999").peak_kilobytes;

    const double phases = 2.0 * (static_cast<double>(last_lunation) - first_lunation + 1);
    const double program_rate = phases / median(program_times);
    const double bare_rate = phases / median(bare_times);
    const double eclipse_rate = phases / median(eclipse_times);
    std::printf("phases:            %.0f\n", phases);
    std::printf("lunation-table:    %.0f phases/s (median of %d)\n", program_rate, rounds);
    std::printf("bare computation:  %.0f phases/s (median of %d)\n", bare_rate, rounds);
    std::printf("with eclipses:     %.0f phases/s (median of %d)\n", eclipse_rate, rounds);
    std::printf("ratio:             %.3f (to the bare computation), %.3f (to it with eclipses)\n",
                program_rate / bare_rate, program_rate / eclipse_rate);
    std::printf("eclipse class:     %.1f%% over the bare computation\n", (bare_rate / eclipse_rate - 1.0) * 100.0);
    // The same ratios within each round, whose three runs share the
    // machine's state of the moment: the median of the rounds' ratios.
    std::vector<double> table_to_eclipses;
    std::vector<double> eclipses_to_bare;
    for (int round = 0; round < rounds; ++round) {
        table_to_eclipses.push_back(eclipse_times[round] / program_times[round]);
        eclipses_to_bare.push_back(eclipse_times[round] / bare_times[round]);
    }
    std::printf("by rounds:         table / with eclipses %.3f, eclipse class %.1f%% over the bare computation\n",
                median(table_to_eclipses), (median(eclipses_to_bare) - 1.0) * 100.0);
    std::printf("peak memory:       %ld KiB (a run of 1,000 lunations: %ld KiB)\n", peak, small_peak);
    return 0;
}
