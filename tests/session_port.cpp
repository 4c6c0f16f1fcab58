#include "session_port.hpp"

#include "console.hpp"
#include "dialogue/dialogue.hpp"
#include "typed_input.hpp"

#include <algorithm>
#include <cerrno>

using namespace console;
using namespace dialogue;

namespace {

// Thrown by end_process, to leave the console calls as the process would.
struct session_end {
    int status;
};

// The port's context: everything a session reads and writes.
struct session_state {
    typed_input input;
    session_faults faults;
    std::string output;
    std::string diagnostics;
    std::string closed_units;
    int output_calls;
};

session_state& state_of(void* context)
{
    return *static_cast<session_state*>(context);
}

long read_input(void* context, char* buffer, std::size_t size)
{
    session_state& state = state_of(context);
    if (state.faults.interrupt_while_reading) {
        state.faults.interrupt_while_reading = false;
        on_console_interrupt(console_event::control_c);
    }
    return read_typed_piece(&state.input, buffer, size);
}

long write_output(void* context, const char* bytes, std::size_t size)
{
    session_state& state = state_of(context);
    const int call = state.output_calls++;
    if (state.faults.stingy_output) {
        // At most 5 bytes a call, and every other call interrupted.
        if (call % 2 == 0) {
            errno = EINTR;
            return -1;
        }
        size = std::min<std::size_t>(size, 5);
    }
    if (state.faults.output_ends_at_call >= 0 && call >= state.faults.output_ends_at_call) {
        return 0;
    }
    state.output.append(bytes, size);
    return static_cast<long>(size);
}

void write_error(void* context, const char* bytes, std::size_t size)
{
    session_state& state = state_of(context);
    state.diagnostics.append(bytes, size);
    if (state.faults.interrupt_while_ending) {
        state.faults.interrupt_while_ending = false;
        on_console_interrupt(console_event::control_c);
    }
}

void close_unit(void* context, int unit)
{
    session_state& state = state_of(context);
    state.closed_units += std::to_string(unit);
    if (state.faults.interrupt_while_ending) {
        state.faults.interrupt_while_ending = false;
        on_console_interrupt(console_event::control_c);
    }
}

void end_session(void*, int status)
{
    throw session_end{status};
}

session_result run_on_port(void (*calls)(), std::string_view input, std::size_t piece_size,
                           const session_faults& faults)
{
    session_state state{{input, piece_size}, faults, {}, {}, {}, 0};
    console_port port{};
    port.context = &state;
    port.read_input = read_input;
    port.write_output = write_output;
    port.write_error = write_error;
    port.close_unit = close_unit;
    port.end_process = end_session;
    use_console_port(port);

    session_result result{};
    bool returned = false;
    try {
        calls();
        returned = true;
        console_shutdown();
    } catch (const session_end& end) {
        result.status = end.status;
    }
    result.ended_by_console = !returned;
    use_console_port(process_console_port());
    result.output = std::move(state.output);
    result.diagnostics = std::move(state.diagnostics);
    result.closed_units = std::move(state.closed_units);
    return result;
}

} // namespace

session_result run_session(std::string_view input, std::size_t piece_size)
{
    return run_on_port(run_dialogue, input, piece_size, {});
}

session_result run_session_with_stingy_output(std::string_view input)
{
    session_faults faults;
    faults.stingy_output = true;
    return run_on_port(run_dialogue, input, 4096, faults);
}

session_result run_console(void (*calls)(), std::string_view input, const session_faults& faults)
{
    return run_on_port(calls, input, 4096, faults);
}
