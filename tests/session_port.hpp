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
};

// Typed input of the transcript tests/golden/navigation.txt.
constexpr std::string_view navigation_session =
    "37105\nn\nP\nx\nA\n0\nN\n,\np\na\n999999\nn\na\n-2147483648\np\nN\nq\n";

// Runs run_dialogue on the given input, handed to the reader in pieces of at
// most piece_size bytes, then the console's shut-down.
session_result run_session(std::string_view input, std::size_t piece_size = 4096);

// Runs run_dialogue as run_session does, but the output takes at most 5
// bytes a call and every other call is interrupted (EINTR) before writing.
session_result run_session_with_stingy_output(std::string_view input);

// Runs the given console calls on the given input, then the console's
// shut-down; collects what they write.
session_result run_console(void (*calls)(), std::string_view input = {});
