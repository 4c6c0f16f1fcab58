// Runs the built lunation executable with given standard input and collects
// its standard output, standard error and exit status.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

enum class output_target {
    pipe,         // collected
    closed,       // standard output not open at all
    device_full,  // /dev/full: every write fails
    gone_reader,  // a pipe whose reading end is closed before the program starts
};

enum class input_source {
    bytes,      // the given bytes through a pipe, then end of input
    directory,  // a directory opened as standard input
};

struct program_run {
    std::string_view input;
    output_target output = output_target::pipe;
    input_source source = input_source::bytes;
    // When not 0: sent once the standard output has shown wait_for (and,
    // with keep_input_open, while the program waits for more input).
    int signal_number = 0;
    std::string_view wait_for;
    bool keep_input_open = false;  // the input pipe stays open after the bytes
    std::chrono::milliseconds time_limit{20000};
};

struct program_result {
    std::string output;
    std::string diagnostics;
    int status = -1;          // exit status, or -1 when killed by a signal
    int killed_by = 0;        // the signal that ended it, if any
    bool timed_out = false;
    std::chrono::duration<double> elapsed{};
};

program_result run_lunation(const program_run& run);
