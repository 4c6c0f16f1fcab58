// Text that a user typed, as a refusal quotes it: short, on one line, its
// control characters escaped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace civil_time {

// The most bytes of a typed text that a refusal quotes.
constexpr std::size_t longest_quote = 40;

// Given any bytes, returns them between single quotes, fit for one line of a
// terminal: at most longest_quote bytes of them (cut before a UTF-8
// sequence that would not fit whole) followed by "..." when there were
// more; a backslash written "\\", a tab "\t", a line feed "\n", a carriage
// return "\r" and every other control character (0x00 to 0x1f, 0x7f) as
// "\xHH".
std::string quoted(std::string_view typed);

} // namespace civil_time
