// The console input unit's line buffer: typed lines taken one at a time from
// a byte source, whatever the size of the pieces the source delivers.
#pragma once

#include "conditions.hpp"
#include "owned_bytes.hpp"

#include <cstddef>

namespace console {

// Reads up to size bytes into buffer; returns the count, 0 at end of input,
// or -1 with errno set when the operating system reports a failure.
using read_bytes_function = long (*)(void* context, char* buffer, std::size_t size);

struct input_unit {
    read_bytes_function read;  // where the bytes come from
    void* context;             // handed to read
    owned_bytes buffer;        // allocated at the first line
    std::size_t capacity;      // bytes allocated; starts at 8192, doubles
    std::size_t start;         // first byte not yet used
    std::size_t scanned;       // bytes from start on known to hold no line feed
    std::size_t filled;        // bytes received
    bool at_end;               // the source has reported end of input
    int os_error;              // errno of the failed read behind condition 39
};

// Byte 26 alone on a line marks the end of input, as the end of file does.
constexpr char end_of_input_mark = 26;

// An input unit reading from the given source, with nothing buffered yet.
input_unit make_input_unit(read_bytes_function read, void* context);

// Takes the next line: on success sets [begin, end) to its characters (the
// line feed and a carriage return just before it, or at the very end of an
// unterminated last line, left out) and returns 0. A last line without a line
// feed is a line like any other. Returns 24 at end of input (no bytes left,
// or a line holding only byte 26), 39 when the source fails (errno kept in
// os_error; an interrupted read is retried), 41 when no buffer can be had.
// The characters stay valid until the next call.
int next_line(input_unit& unit, const char*& begin, const char*& end);

// Frees the buffer; the unit is then as make_input_unit left it.
void release_input(input_unit& unit);

} // namespace console
