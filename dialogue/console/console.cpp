// Output records, list-directed reads, the diagnostic of a failed read or
// write, and the shut-down, all through the console port.
#include "console.hpp"

#include "conditions.hpp"
#include "console_state.hpp"
#include "list_reader.hpp"
#include "owned_bytes.hpp"
#include "write_all.hpp"

#include <cstdlib>
#include <cstring>

namespace console {

namespace {

// On the process's port, both units closed, nothing typed.
console_state starting_state()
{
    const console_port port = process_console_port();
    return {port, make_input_unit(port.read_input, port.context), {0, 0}, {0, 0}, 0};
}

} // namespace

console_state state = starting_state();

namespace {

constexpr std::string_view record_end = "\r\n";
constexpr std::size_t list_line_width = 80;  // the leading blank included
constexpr std::size_t list_piece = list_line_width - 1;
constexpr std::size_t formatted_buffer = 133;

// Writes all the bytes of one record, completing short writes.
void write_record_bytes(const char* bytes, std::size_t size)
{
    state.open[output_index] = 1;
    state.busy[output_index] = 1;
    const int os_error = posix_io::write_through(state.port.write_output, state.port.context, bytes, size);
    state.busy[output_index] = 0;
    if (os_error != 0) {
        report_io_error(condition_write_failed, os_error);
    }
}

// Runs one read of a value; ends the process when it raises a condition.
template <typename Item>
void read_value(int (*read)(input_unit&, Item&), Item& item)
{
    state.open[input_index] = 1;
    state.busy[input_index] = 1;
    const int condition = read(state.input, item);
    state.busy[input_index] = 0;
    if (condition != no_condition) {
        report_io_error(condition, condition == condition_read_failed ? state.input.os_error : 0);
    }
}

void write_error_line(const diagnostic_line& line)
{
    state.port.write_error(state.port.context, line.text.data(), line.length);
}

} // namespace

int unit_number(int index)
{
    return index == input_index ? input_unit_name.number : output_unit_name.number;
}

void close_units(bool skip_busy)
{
    for (int index = 0; index < 2; ++index) {
        if (state.open[index] != 0 && !(skip_busy && state.busy[index] != 0)) {
            state.open[index] = 0;
            state.port.close_unit(state.port.context, unit_number(index));
        }
    }
}

void end_process(int status)
{
    state.port.end_process(state.port.context, status);
    std::abort();  // a port's end_process must not return
}

void use_console_port(const console_port& port)
{
    state.port = port;
    state.input = make_input_unit(port.read_input, port.context);
    for (int index = 0; index < 2; ++index) {
        state.open[index] = 0;
        state.busy[index] = 0;
    }
    state.ending = 0;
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
    owned_bytes extended;
    char* record = fixed;
    const std::size_t size = line.size() + record_end.size();
    if (line.size() > formatted_buffer) {
        extended = allocate_bytes(size);
        if (!extended) {
            report_io_error(condition_no_memory, 0);
        }
        record = extended.get();
    }
    std::memcpy(record, line.data(), line.size());
    std::memcpy(record + line.size(), record_end.data(), record_end.size());
    write_record_bytes(record, size);
}

void read_list_integer(std::int32_t& item)
{
    read_value(read_integer_value, item);
}

void read_list_char(char& item)
{
    read_value(read_char_value, item);
}

void report_io_error(int error_number, int os_error)
{
    state.ending = 1;
    if (os_error != 0) {
        write_error_line(system_error_line(std::strerror(os_error)));
    }
    const console_condition& condition = condition_of(error_number);
    write_error_line(condition_line(condition));
    close_units(false);
    release_input(state.input);
    end_process(static_cast<int>(condition_code(condition) & 0xFFu));
}

void console_shutdown()
{
    state.ending = 1;
    close_units(false);
    release_input(state.input);
    end_process(0);
}

} // namespace console
