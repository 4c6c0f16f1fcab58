// The process's console port: its standard input, output and error streams,
// closing them, and the exit. Streams in non-blocking mode are waited for.
#include "console.hpp"

#include "conditions.hpp"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace console {

namespace {

// Runs one read or write (transfer, as read(2) or write(2)) on the stream,
// and again after waiting (poll, for events POLLIN or POLLOUT) whenever the
// stream is in non-blocking mode and not ready. Returns its result.
template <typename Transfer>
long when_ready(int descriptor, short events, Transfer transfer)
{
    for (;;) {
        const long count = transfer();
        if (count >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
            return count;
        }
        pollfd stream{descriptor, events, 0};
        ::poll(&stream, 1, -1);
    }
}

long read_standard_input(void*, char* buffer, std::size_t size)
{
    return when_ready(STDIN_FILENO, POLLIN, [&] { return static_cast<long>(::read(STDIN_FILENO, buffer, size)); });
}

long write_standard_output(void*, const char* bytes, std::size_t size)
{
    return when_ready(STDOUT_FILENO, POLLOUT, [&] { return static_cast<long>(::write(STDOUT_FILENO, bytes, size)); });
}

// Writes the whole text, as far as the stream takes it.
void write_standard_error(void*, const char* bytes, std::size_t size)
{
    while (size > 0) {
        const long written =
            when_ready(STDERR_FILENO, POLLOUT, [&] { return static_cast<long>(::write(STDERR_FILENO, bytes, size)); });
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
}

void close_standard_stream(void*, int unit)
{
    ::close(unit == input_unit_name.number ? STDIN_FILENO : STDOUT_FILENO);
}

// Nothing is buffered, so nothing is left to flush; _exit is also safe in
// the interrupt handler.
[[noreturn]] void exit_process(void*, int status)
{
    ::_exit(status);
}

} // namespace

console_port process_console_port()
{
    console_port process{};
    process.context = nullptr;
    process.read_input = read_standard_input;
    process.write_output = write_standard_output;
    process.write_error = write_standard_error;
    process.close_unit = close_standard_stream;
    process.end_process = exit_process;
    return process;
}

} // namespace console
