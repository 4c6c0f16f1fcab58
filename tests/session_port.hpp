// Drives the dialogue in-process: typed input from a string, the console's
// output and diagnostics collected, the end of the process caught.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct session_result {
    std::string output;       // standard output bytes
    std::string diagnostics;  // standard error bytes
    int status;               // exit status the process would have
    bool ended_by_console;    // false when run_dialogue returned on its own
    std::string closed_units; // the numbers of the units closed, in order ("56")
};

// Faults that the port puts in the console's way.
struct session_faults {
    bool stingy_output = false;       // at most 5 bytes a write, every other write interrupted (EINTR)
    int output_ends_at_call = -1;     // from this write call on (counted from 0), writes return 0
    bool interrupt_while_ending = false;  // control-C at the first diagnostic written or unit closed
    bool interrupt_while_reading = false; // control-C at the first read of the input
};

// Typed input of the transcript tests/golden/navigation.txt.
constexpr std::string_view navigation_session =
    "37105\nn\nP\nx\nA\n0\nN\n,\np\na\n999999\nn\na\n-2147483648\np\nN\nq\n";

// Runs run_dialogue on the given input, handed to the reader in pieces of at
// most piece_size bytes, then the console's shut-down.
session_result run_session(std::string_view input, std::size_t piece_size = 4096);

// Runs run_dialogue as run_session does, with stingy output.
session_result run_session_with_stingy_output(std::string_view input);

// Runs the given console calls on the given input, then the console's
// shut-down; collects what they write.
session_result run_console(void (*calls)(), std::string_view input = {}, const session_faults& faults = {});
