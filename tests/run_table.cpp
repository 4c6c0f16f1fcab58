#include "run_table.hpp"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace {

constexpr auto watchdog = std::chrono::minutes(2);

// Standard output as the case asks: the pipe, /dev/full, or a new file that
// is gone once the program ends, under a file-size limit.
void open_output(table_output output, int output_write)
{
    if (output == table_output::device_full) {
        ::dup2(::open("/dev/full", O_WRONLY), STDOUT_FILENO);
        return;
    }
    if (output != table_output::file_size_limited) {
        ::dup2(output_write, STDOUT_FILENO);
        return;
    }
    char name[] = "/tmp/lunation-table-test-XXXXXX";
    const int file = ::mkstemp(name);
    ::unlink(name);
    ::dup2(file, STDOUT_FILENO);
    const rlimit limit{file_size_limit, file_size_limit};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // The signal as a shell leaves it: a write past the limit ends the
    // program, unless it ignores the signal itself.
    ::signal(SIGXFSZ, SIG_DFL);
}

[[noreturn]] void start_child(const std::vector<std::string>& arguments, table_output output, int output_write,
                              int error_write)
{
    ::dup2(::open("/dev/null", O_RDONLY), STDIN_FILENO);
    open_output(output, output_write);
    ::dup2(error_write, STDERR_FILENO);
    for (int fd = 3; fd < 1024; ++fd) {
        ::close(fd);
    }
    // The test runner ignores SIGPIPE; the program decides for itself.
    ::signal(SIGPIPE, SIG_IGN);
    if (output == table_output::gone_reader_signal_blocked) {
        sigset_t pipe_signal;
        sigemptyset(&pipe_signal);
        sigaddset(&pipe_signal, SIGPIPE);
        ::sigprocmask(SIG_BLOCK, &pipe_signal, nullptr);
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>("lunation-table"));
    for (const std::string& a : arguments) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    ::execv(LUNATION_TABLE_EXECUTABLE, argv.data());
    ::_exit(127);
}

} // namespace

std::vector<std::string> split_arguments(std::string_view line)
{
    std::vector<std::string> words;
    while (!line.empty()) {
        const std::size_t start = line.find_first_not_of(' ');
        if (start == std::string_view::npos) {
            break;
        }
        line.remove_prefix(start);
        const std::size_t end = line.find(' ');
        words.emplace_back(line.substr(0, end));
        line.remove_prefix(end == std::string_view::npos ? line.size() : end);
    }
    return words;
}

table_result run_table(const std::vector<std::string>& arguments, table_output output)
{
    int out[2];
    int err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) {
        return {};
    }
    if (output == table_output::gone_reader || output == table_output::gone_reader_signal_blocked ||
        output == table_output::file_size_limited) {
        ::close(out[0]);
        out[0] = -1;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        start_child(arguments, output, out[1], err[1]);
    }
    ::close(out[1]);
    ::close(err[1]);

    table_result result;
    const auto deadline = std::chrono::steady_clock::now() + watchdog;
    pollfd streams[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.output, &result.diagnostics};
    int open_streams = out[0] >= 0 ? 2 : 1;
    if (out[0] < 0) {
        streams[0].fd = -1;
    }
    bool killed = false;
    while (open_streams > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            ::kill(child, SIGKILL);
            killed = true;
            break;
        }
        if (::poll(streams, 2, static_cast<int>(left.count())) <= 0) {
            continue;
        }
        for (int s = 0; s < 2; ++s) {
            if (streams[s].fd < 0 || streams[s].revents == 0) {
                continue;
            }
            char buffer[65536];
            const ssize_t n = ::read(streams[s].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[s]->append(buffer, static_cast<std::size_t>(n));
            } else {
                ::close(streams[s].fd);
                streams[s].fd = -1;
                --open_streams;
            }
        }
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    for (const pollfd& p : streams) {
        if (p.fd >= 0) {
            ::close(p.fd);
        }
    }
    if (WIFEXITED(status) && !killed) {
        result.status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.killed_by = WTERMSIG(status);
    }
    return result;
}
