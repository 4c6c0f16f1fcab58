// The process's console port: its standard input, output and error streams,
// closing them, and the exit. Streams in non-blocking mode are waited for.
#include "console.hpp"

#include "conditions.hpp"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace {

// True after a read or write that would have blocked on a stream in
// non-blocking mode; then waits until the stream is ready for events
// (POLLIN or POLLOUT), or fails, or a signal arrives.
bool waited_for_stream(long result, int descriptor, short events)
{
    if (result >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
        return false;
    }
    pollfd stream{descriptor, events, 0};
    ::poll(&stream, 1, -1);
    return true;
}

long read_standard_input(void*, char* buffer, std::size_t size)
{
    long count = 0;
    do {
        count = static_cast<long>(::read(STDIN_FILENO, buffer, size));
    } while (waited_for_stream(count, STDIN_FILENO, POLLIN));
    return count;
}

long write_standard_output(void*, const char* bytes, std::size_t size)
{
    long count = 0;
    do {
        count = static_cast<long>(::write(STDOUT_FILENO, bytes, size));
    } while (waited_for_stream(count, STDOUT_FILENO, POLLOUT));
    return count;
}

// Writes the whole text, as far as the stream takes it.
void write_standard_error(void*, const char* bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(STDERR_FILENO, bytes, size);
        if ((written < 0 && errno == EINTR) || waited_for_stream(written, STDERR_FILENO, POLLOUT)) {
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
