// The console layer's own state, in one place: the port it works on, the
// input unit's line buffer, and the flags that the interrupt handler shares
// with the reads and writes (whether each unit is open, whether it is in the
// middle of a read or write, whether the process has begun to end). Only
// these flags cross from the dialogue to the handler.
#pragma once

#include "console.hpp"
#include "input_unit.hpp"

#include <csignal>

namespace console {

constexpr int input_index = 0;
constexpr int output_index = 1;

struct console_state {
    console_port port;
    input_unit input;
    volatile std::sig_atomic_t open[2];
    volatile std::sig_atomic_t busy[2];
    volatile std::sig_atomic_t ending;  // a diagnostic or the shut-down has begun
};

// The one instance, on the process's port at start.
extern console_state state;

// The unit number (5 or 6) of a unit index.
int unit_number(int index);

// Closes each open unit that is not busy (all of them when skip_busy is
// false) through the port.
void close_units(bool skip_busy);

// Ends the process through the port; never returns.
[[noreturn]] void end_process(int status);

// Writes the diagnostic of the error number (after the operating system's
// text for os_error when that is not 0), closes the units and ends the
// process with the low 8 bits of the condition code as its status; from its
// start on, a console interrupt changes nothing.
[[noreturn]] void report_io_error(int error_number, int os_error);

} // namespace console
