// Runs the built lunation-table with given arguments and collects its
// standard output, standard error and how it ended.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

enum class table_output {
    pipe,         // collected
    device_full,  // /dev/full: every write fails
    gone_reader,  // a pipe whose reading end is closed before the program starts
    gone_reader_signal_blocked,  // the same, with SIGPIPE blocked as the program starts
    file_size_limited,  // a new file, under a file-size limit of file_size_limit bytes
};

// The file-size limit of table_output::file_size_limited, in bytes.
constexpr unsigned long file_size_limit = 4096;

struct table_result {
    std::string output;
    std::string diagnostics;
    int status = -1;     // exit status, or -1 when ended by a signal
    int killed_by = 0;   // the signal that ended it, if any
};

// Standard input is /dev/null. A watchdog of two minutes kills a program
// that hangs (status -1, killed_by SIGKILL).
table_result run_table(const std::vector<std::string>& arguments, table_output output = table_output::pipe);

// The arguments of a command line, split at blanks.
std::vector<std::string> split_arguments(std::string_view line);
