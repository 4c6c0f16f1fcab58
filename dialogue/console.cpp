#include "console.hpp"

#include "console_units.hpp"
#include "input_unit.hpp"
#include "list_reader.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace {

constexpr std::string_view record_end = "\r\n";
constexpr std::size_t list_line_width = 80;  // the leading blank included
constexpr std::size_t list_piece = list_line_width - 1;
constexpr std::size_t formatted_buffer = 133;
constexpr std::string_view diagnostic_tag = "lunation";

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

long write_standard_output(const char* bytes, std::size_t size)
{
    long count = 0;
    do {
        count = static_cast<long>(::write(STDOUT_FILENO, bytes, size));
    } while (waited_for_stream(count, STDOUT_FILENO, POLLOUT));
    return count;
}

void write_standard_error(const char* bytes, std::size_t size)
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

void close_process_unit(int unit)
{
    ::close(unit == console_input_unit ? STDIN_FILENO : STDOUT_FILENO);
}

[[noreturn]] void exit_process(int status)
{
    std::exit(status);
}

console_port port = process_console_port();
input_unit input = make_input_unit(port.read_input, port.input_context);

[[noreturn]] void end_process(int status)
{
    port.end_process(status);
    std::abort();  // a port's end_process must not return
}

void mark_open(int index)
{
    console_units.open[index] = 1;
}

// Writes all the bytes of one record, completing short writes.
void write_record_bytes(const char* bytes, std::size_t size)
{
    mark_open(output_index);
    console_units.busy[output_index] = 1;
    while (size > 0) {
        const long written = port.write_output(bytes, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            const int os_error = written < 0 ? errno : EIO;
            console_units.busy[output_index] = 0;
            report_io_error(condition_write_failed, console_output_unit, os_error);
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    console_units.busy[output_index] = 0;
}

void close_units()
{
    for (int index = 0; index < 2; ++index) {
        if (console_units.open[index] != 0) {
            console_units.open[index] = 0;
            port.close_unit(index == input_index ? console_input_unit : console_output_unit);
        }
    }
    release_input(input);
}

// Appends text to a diagnostic line being built; keeps within its size.
void append(char* line, std::size_t& length, std::size_t size, std::string_view text)
{
    const std::size_t room = size - length;
    const std::size_t count = text.size() < room ? text.size() : room;
    std::memcpy(line + length, text.data(), count);
    length += count;
}

std::string_view message_of(int error_number)
{
    switch (error_number) {
    case condition_end_of_input: return "end-of-file during read";
    case condition_write_failed: return "error during write";
    case condition_read_failed: return "error during read";
    case condition_no_memory: return "insufficient virtual memory";
    case condition_syntax_error: return "list-directed I/O syntax error";
    case condition_conversion_error: return "input conversion error";
    default: return "unknown error";
    }
}

// Takes the condition of a read; ends the process when there is one.
void check_read(int condition)
{
    console_units.busy[input_index] = 0;
    if (condition != 0) {
        report_io_error(condition, console_input_unit,
                        condition == condition_read_failed ? input.os_error : 0);
    }
}

} // namespace

console_port process_console_port()
{
    console_port process{};
    process.read_input = read_standard_input;
    process.write_output = write_standard_output;
    process.write_error = write_standard_error;
    process.close_unit = close_process_unit;
    process.end_process = exit_process;
    process.input_context = nullptr;
    return process;
}

void use_console_port(const console_port& replacement)
{
    release_input(input);
    port = replacement;
    input = make_input_unit(port.read_input, port.input_context);
    for (int index = 0; index < 2; ++index) {
        console_units.open[index] = 0;
        console_units.busy[index] = 0;
    }
    console_units.ending = 0;
}

void write_list_record(std::string_view text)
{
    char record[1 + list_piece + record_end.size()];
    do {
        const std::size_t piece = text.size() < list_piece ? text.size() : list_piece;
        record[0] = ' ';
        std::memcpy(record + 1, text.data(), piece);
        std::memcpy(record + 1 + piece, record_end.data(), record_end.size());
        write_record_bytes(record, 1 + piece + record_end.size());
        text.remove_prefix(piece);
    } while (!text.empty());
}

void write_formatted_record(std::string_view line)
{
    char fixed[formatted_buffer + record_end.size()];
    char* record = fixed;
    const std::size_t size = line.size() + record_end.size();
    if (line.size() > formatted_buffer) {
        record = static_cast<char*>(std::malloc(size));
        if (record == nullptr) {
            report_io_error(condition_no_memory, console_output_unit, 0);
        }
    }
    std::memcpy(record, line.data(), line.size());
    std::memcpy(record + line.size(), record_end.data(), record_end.size());
    write_record_bytes(record, size);
    if (record != fixed) {
        std::free(record);
    }
}

void read_list_integer(std::int32_t& item)
{
    mark_open(input_index);
    console_units.busy[input_index] = 1;
    check_read(read_integer_value(input, item));
}

void read_list_char(char& item)
{
    mark_open(input_index);
    console_units.busy[input_index] = 1;
    check_read(read_char_value(input, item));
}

void report_io_error(int error_number, int unit, int os_error)
{
    console_units.ending = 1;
    char line[256];
    std::size_t length = 0;
    if (os_error != 0) {
        append(line, length, sizeof line, diagnostic_tag);
        append(line, length, sizeof line, ": ");
        append(line, length, sizeof line, std::strerror(os_error));
        append(line, length, sizeof line, "\n");
        port.write_error(line, length);
        length = 0;
    }
    const char digits[3] = {static_cast<char>('0' + error_number / 10), static_cast<char>('0' + error_number % 10), 0};
    append(line, length, sizeof line, diagnostic_tag);
    append(line, length, sizeof line, ": severe (");
    append(line, length, sizeof line, std::string_view(digits, 2));
    append(line, length, sizeof line, "): ");
    append(line, length, sizeof line, message_of(error_number));
    if (error_number != condition_no_memory) {
        const bool reading = unit == console_input_unit;
        append(line, length, sizeof line, reading ? ", unit 5, file CONIN$" : ", unit 6, file CONOUT$");
    }
    append(line, length, sizeof line, "\n");
    port.write_error(line, length);
    close_units();
    const std::uint32_t code = severe_class | static_cast<std::uint32_t>(error_number);
    end_process(static_cast<int>(code & 0xFFu));
}

void console_shutdown()
{
    console_units.ending = 1;
    close_units();
    end_process(0);
}
