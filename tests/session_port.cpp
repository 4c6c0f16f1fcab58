#include "session_port.hpp"

#include "console.hpp"
#include "dialogue.hpp"
#include "typed_input.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

struct session_end {
    int status;
};

struct session_state {
    typed_input input;
    std::string output;
    std::string diagnostics;
    bool interrupt_next;
};

session_state* current = nullptr;

long write_output(const char* bytes, std::size_t size)
{
    current->output.append(bytes, size);
    return static_cast<long>(size);
}

long write_stingily(const char* bytes, std::size_t size)
{
    if (current->interrupt_next) {
        current->interrupt_next = false;
        errno = EINTR;
        return -1;
    }
    current->interrupt_next = true;
    return write_output(bytes, std::min<std::size_t>(size, 5));
}

void write_error(const char* bytes, std::size_t size)
{
    current->diagnostics.append(bytes, size);
}

void close_unit(int) {}

void end_session(int status)
{
    throw session_end{status};
}

} // namespace

namespace {

session_result run_on_port(void (*calls)(), std::string_view input, std::size_t piece_size,
                           bool stingy_output = false)
{
    session_state state{{input, piece_size}, {}, {}, false};
    current = &state;
    console_port port{};
    port.read_input = read_typed_piece;
    port.write_output = stingy_output ? write_stingily : write_output;
    port.write_error = write_error;
    port.close_unit = close_unit;
    port.end_process = end_session;
    port.input_context = &state.input;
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
    current = nullptr;
    result.output = std::move(state.output);
    result.diagnostics = std::move(state.diagnostics);
    return result;
}

} // namespace

session_result run_session(std::string_view input, std::size_t piece_size)
{
    return run_on_port(run_dialogue, input, piece_size);
}

session_result run_session_with_stingy_output(std::string_view input)
{
    return run_on_port(run_dialogue, input, 4096, true);
}

session_result run_console(void (*calls)(), std::string_view input)
{
    return run_on_port(calls, input, 4096);
}

