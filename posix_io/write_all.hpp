// Writing every byte of a text: short writes completed, interrupted writes
// (EINTR) tried again, and, on a file descriptor, a full non-blocking stream
// waited for. Async-signal-safe: no allocation, no stdio.
#pragma once

#include <cstddef>

namespace posix_io {

// A transfer that works as write(2): given its context and the bytes, it
// writes some of them and returns the count, or -1 with errno set.
using write_function = long (*)(void* context, const char* bytes, std::size_t size);

// Writes all size bytes through write, again and again: after a short
// write with what is left, after an interrupted one (EINTR) with the same
// bytes. Returns 0 once every byte is written; else the errno of the write
// that failed, or EIO for one that wrote nothing. What came before a failure
// stays written.
int write_through(write_function write, void* context, const char* bytes, std::size_t size) noexcept;

// Writes all size bytes to the descriptor as write_through does, waiting
// (write_when_ready) whenever a non-blocking descriptor is full. Returns 0
// or the errno of the failure.
int write_all(int descriptor, const char* bytes, std::size_t size) noexcept;

} // namespace posix_io
