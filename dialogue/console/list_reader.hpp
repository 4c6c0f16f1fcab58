// List-directed reading of one value from typed lines into an integer item or
// a one-character item. These return the condition instead of reporting it,
// so that a caller (the console layer, or a test) decides what follows.
#pragma once

#include "input_unit.hpp"

#include <cstdint>

namespace console {

// Longest quoted or unquoted character value, in characters.
constexpr std::size_t character_value_limit = 2049;

// Reads one value, starting with the next line, into item: a number, a
// logical value (true -1, false 0) or a quoted number. A null value (comma,
// r* before a blank or the end of the line) or a slash leaves item as it was.
// Returns 0, or the condition: 24 or 39 or 41 from taking lines, 59 for a
// value outside the syntax, 64 for a number that cannot be stored.
int read_integer_value(input_unit& unit, std::int32_t& item);

// Reads one value, starting with the next line, into item: the first
// character of a quoted or unquoted value (a blank for '', and for an
// unquoted value that is empty because it starts with byte 0). A null value
// or a slash leaves item as it was. Returns 0, or the condition: 24, 39, 41, or
// 59 (a value over 2049 characters, an asterisk without a count, an unquoted
// value directly after a repeat prefix).
int read_char_value(input_unit& unit, char& item);

} // namespace console
