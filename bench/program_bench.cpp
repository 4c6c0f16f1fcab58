// Whole-program speed: the built lunation on a session of 37105 and 200,000
// answers n (standard input a file, standard output /dev/null), beside the
// bare computation of the same lunations (two find_phase and two
// jd_to_calendar each, no output), in the same run; and the time from start
// to the first prompt. Prints reports per second for both and their ratio.
#include "bare_computation.hpp"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using clock_type = std::chrono::steady_clock;
constexpr int steps = 200000;
constexpr std::int32_t first_lunation = 37105;

double seconds_since(clock_type::time_point start)
{
    return std::chrono::duration<double>(clock_type::now() - start).count();
}

// Runs the program with the file as standard input; returns seconds.
double run_program(const char* input_path)
{
    const auto start = clock_type::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(::open(input_path, O_RDONLY), STDIN_FILENO);
        ::dup2(::open("/dev/null", O_WRONLY), STDOUT_FILENO);
        ::execl(LUNATION_EXECUTABLE, "lunation", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    const double elapsed = seconds_since(start);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "lunation failed (status %d)\n", status);
        std::exit(1);
    }
    return elapsed;
}

// Seconds from the start of a program to the first line feed on its
// standard output (a pipe); for lunation, the end of its first prompt.
double time_to_first_line(const char* path, const std::string& expected)
{
    int output[2];
    int input[2];
    if (::pipe(output) != 0 || ::pipe(input) != 0) {
        std::exit(1);
    }
    const auto start = clock_type::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(input[0], STDIN_FILENO);
        ::dup2(output[1], STDOUT_FILENO);
        ::close(input[1]);
        ::close(output[0]);
        ::execl(path, path, "first", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(output[1]);
    ::close(input[0]);
    std::string seen;
    char buffer[4096];
    while (seen.find(expected) == std::string::npos) {
        const ssize_t n = ::read(output[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        seen.append(buffer, static_cast<std::size_t>(n));
    }
    const double elapsed = seconds_since(start);
    const ssize_t answered = ::write(input[1], "1\nq\n", 4);
    static_cast<void>(answered);
    ::close(input[1]);
    while (::read(output[0], buffer, sizeof buffer) > 0) {
    }
    ::close(output[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return elapsed;
}

} // namespace

int main()
{
    std::signal(SIGPIPE, SIG_IGN);  // /bin/echo does not read what it is sent
    char input_path[] = "/tmp/lunation-bench-XXXXXX";
    const int fd = ::mkstemp(input_path);
    std::string session = std::to_string(first_lunation) + "\n";
    for (int i = 0; i < steps; ++i) {
        session += "n\n";
    }
    session += "q\n";
    if (fd < 0 || ::write(fd, session.data(), session.size()) != static_cast<ssize_t>(session.size())) {
        return 1;
    }
    ::close(fd);

    std::vector<double> program_times;
    std::vector<double> bare_times;
    for (int round = 0; round < 3; ++round) {
        program_times.push_back(run_program(input_path));
        bare_times.push_back(bare_computation(first_lunation, steps + 1));
    }
    std::vector<double> startups;
    std::vector<double> echo_startups;
    for (int round = 0; round < 21; ++round) {
        startups.push_back(time_to_first_line(LUNATION_EXECUTABLE, "Give Goldstine Lunation Number: \r\n"));
        echo_startups.push_back(time_to_first_line("/bin/echo", "first\n"));
    }
    ::unlink(input_path);

    const double reports = steps + 1;
    const double program_rate = reports / median(program_times);
    const double bare_rate = reports / median(bare_times);
    std::printf("lunation reports: %.0f\n", reports);
    std::printf("whole program:    %.0f reports/s\n", program_rate);
    std::printf("bare computation: %.0f reports/s\n", bare_rate);
    std::printf("ratio:            %.3f\n", program_rate / bare_rate);
    std::printf("start to first prompt: %.3f ms (median of 21; /bin/echo to its line: %.3f ms)\n",
                median(startups) * 1e3, median(echo_startups) * 1e3);
    return 0;
}
