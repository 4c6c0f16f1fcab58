// The interactive run: banner, number prompt, lunation reports and stepping.
#pragma once

#include <string_view>

namespace dialogue {

constexpr std::string_view number_prompt = "Give Goldstine Lunation Number: ";
constexpr std::string_view navigation_prompt =
    "Give 'p', 'n' or 'a' for the previous, next or another lunation ('q' to quit): ";

// Writes the banner once, then asks for a Goldstine Lunation Number, reports
// its lunation and steps through lunations as the answers say. Returns when
// the answer is q or Q; every failure of input or output ends the process
// inside the console layer.
void run_dialogue();

} // namespace dialogue
