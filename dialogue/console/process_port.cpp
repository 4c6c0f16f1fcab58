// The process's console port: its standard input, output and error streams,
// closing them, and the exit. Streams in non-blocking mode are waited for.
#include "console.hpp"

#include "conditions.hpp"

#include "ready.hpp"
#include "write_all.hpp"

#include <unistd.h>

namespace console {

namespace {

long read_standard_input(void*, char* buffer, std::size_t size)
{
    return posix_io::read_when_ready(STDIN_FILENO, buffer, size);
}

long write_standard_output(void*, const char* bytes, std::size_t size)
{
    return posix_io::write_when_ready(STDOUT_FILENO, bytes, size);
}

// Writes the whole text, as far as the stream takes it: a failure here has
// nowhere left to be reported.
void write_standard_error(void*, const char* bytes, std::size_t size)
{
    posix_io::write_all(STDERR_FILENO, bytes, size);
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
