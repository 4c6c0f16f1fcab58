#include "run_program.hpp"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void set_nonblocking(int fd)
{
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

[[noreturn]] void start_child(const program_run& run, int input_read, int output_write, int error_write)
{
    if (run.source == input_source::directory) {
        const int dir = ::open("/", O_RDONLY | O_DIRECTORY);
        ::dup2(dir, STDIN_FILENO);
    } else {
        ::dup2(input_read, STDIN_FILENO);
    }
    switch (run.output) {
    case output_target::closed:
        ::close(STDOUT_FILENO);
        break;
    case output_target::device_full:
        ::dup2(::open("/dev/full", O_WRONLY), STDOUT_FILENO);
        break;
    case output_target::pipe:
    case output_target::gone_reader:
        ::dup2(output_write, STDOUT_FILENO);
        break;
    }
    ::dup2(error_write, STDERR_FILENO);
    // The child starts with default signal dispositions, as from a shell.
    ::signal(SIGPIPE, SIG_DFL);
    ::signal(SIGINT, SIG_DFL);
    for (int fd = 3; fd < 256; ++fd) {
        ::close(fd);
    }
    ::execl(LUNATION_EXECUTABLE, "lunation", static_cast<char*>(nullptr));
    ::_exit(127);
}

} // namespace

program_result run_lunation(const program_run& run)
{
    int input_pipe[2];
    int output_pipe[2];
    int error_pipe[2];
    if (::pipe(input_pipe) != 0 || ::pipe(output_pipe) != 0 || ::pipe(error_pipe) != 0) {
        return {};
    }
    if (run.output == output_target::gone_reader) {
        ::close(output_pipe[0]);
        output_pipe[0] = -1;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        start_child(run, input_pipe[0], output_pipe[1], error_pipe[1]);
    }
    ::close(input_pipe[0]);
    ::close(output_pipe[1]);
    ::close(error_pipe[1]);
    int to_child = input_pipe[1];
    set_nonblocking(to_child);

    program_result result;
    std::string_view pending = run.input;
    bool signalled = run.signal_number == 0;
    int fds_open = (output_pipe[0] >= 0 ? 1 : 0) + 1;
    if (pending.empty() && !run.keep_input_open) {
        ::close(to_child);
        to_child = -1;
    }
    while (fds_open > 0) {
        const auto now = std::chrono::steady_clock::now();
        if (now - start > run.time_limit) {
            result.timed_out = true;
            ::kill(child, SIGKILL);
            break;
        }
        if (!signalled && result.output.find(run.wait_for) != std::string::npos) {
            ::usleep(50000);  // let it reach its read
            ::kill(child, run.signal_number);
            signalled = true;
        }
        pollfd fds[3];
        nfds_t count = 0;
        if (output_pipe[0] >= 0) fds[count++] = {output_pipe[0], POLLIN, 0};
        if (error_pipe[0] >= 0) fds[count++] = {error_pipe[0], POLLIN, 0};
        if (to_child >= 0 && !pending.empty()) fds[count++] = {to_child, POLLOUT, 0};
        ::poll(fds, count, 20);
        for (nfds_t i = 0; i < count; ++i) {
            if (fds[i].revents == 0) continue;
            if (fds[i].fd == to_child) {
                const ssize_t n = ::write(to_child, pending.data(), pending.size());
                if (n > 0) pending.remove_prefix(static_cast<std::size_t>(n));
                if (n < 0 && errno != EAGAIN) pending = {};
                if (pending.empty() && !run.keep_input_open) {
                    ::close(to_child);
                    to_child = -1;
                }
                continue;
            }
            char buffer[65536];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                (fds[i].fd == error_pipe[0] ? result.diagnostics : result.output).append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(fds[i].fd);
                if (fds[i].fd == output_pipe[0]) output_pipe[0] = -1; else error_pipe[0] = -1;
                --fds_open;
            }
        }
    }
    if (to_child >= 0) ::close(to_child);
    if (output_pipe[0] >= 0) ::close(output_pipe[0]);
    if (error_pipe[0] >= 0) ::close(error_pipe[0]);
    int wait_status = 0;
    ::waitpid(child, &wait_status, 0);
    result.elapsed = std::chrono::steady_clock::now() - start;
    if (WIFEXITED(wait_status)) {
        result.status = WEXITSTATUS(wait_status);
    } else if (WIFSIGNALED(wait_status)) {
        result.killed_by = WTERMSIG(wait_status);
    }
    return result;
}
