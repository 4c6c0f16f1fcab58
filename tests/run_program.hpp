// Runs the built lunation executable with given standard input and collects
// its standard output, standard error, exit status and peak memory.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

enum class output_target {
    pipe,         // collected
    closed,       // standard output not open at all
    device_full,  // /dev/full: every write fails
    gone_reader,  // a pipe whose reading end is closed before the program starts
    null_device,  // /dev/null: written and dropped
};

enum class input_source {
    bytes,      // the given bytes through a pipe, then end of input
    directory,  // a directory opened as standard input
};

// A signal sent once the standard output holds at least min_output bytes
// and shows wait_for. A stop signal (SIGTSTP) is waited for until the
// program has stopped; hold is then spent before the next step.
struct signal_step {
    int signal_number;
    std::string_view wait_for;
    std::size_t min_output = 0;
    std::chrono::milliseconds stop_reading_before{0};  // let the output pipe fill first
    std::chrono::milliseconds hold{0};
};

struct program_run {
    std::string_view input;
    output_target output = output_target::pipe;
    input_source source = input_source::bytes;
    std::vector<signal_step> signals;
    std::string_view input_after_signals;  // written once every signal is sent
    bool keep_input_open = false;  // the input pipe stays open after the bytes
    std::chrono::milliseconds time_limit{60000};
    std::size_t address_space_limit = 0;  // bytes of virtual memory, when not 0
    bool measure_memory = false;          // sample the program's peak resident memory
};

struct program_result {
    std::string output;
    std::string diagnostics;
    int status = -1;          // exit status, or -1 when ended by a signal
    int killed_by = 0;        // the signal that ended it, if any
    bool timed_out = false;
    bool stopped = false;     // a stop signal did stop it
    long peak_kilobytes = 0;  // with measure_memory: peak resident memory, as last seen while it ran
    std::chrono::duration<double> elapsed{};
};

program_result run_lunation(const program_run& run);
