// State of the two console units that the interrupt handler shares with the
// reads and writes: whether each is open, whether it is in the middle of a
// read or write, and whether the process has begun to end. Only these flags
// cross from the dialogue to the handler.
#pragma once

#include <csignal>

constexpr int input_index = 0;
constexpr int output_index = 1;

struct console_unit_flags {
    volatile std::sig_atomic_t open[2];
    volatile std::sig_atomic_t busy[2];
    volatile std::sig_atomic_t ending;  // a diagnostic or the shut-down has begun
};

extern console_unit_flags console_units;
