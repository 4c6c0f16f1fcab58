// One read or one write on a file descriptor that may be in non-blocking
// mode: a transfer that would block is waited for with poll(2) and tried
// again. Every routine here is async-signal-safe: no allocation, no stdio,
// only read(2), write(2), poll(2) and errno.
#pragma once

#include <cstddef>

namespace posix_io {

// Waits, with no time limit, until the descriptor is ready for the given
// poll(2) events (POLLIN to read, POLLOUT to write). Returns true once it is
// ready, or when a signal ended the wait (the caller tries its transfer
// again either way); false when poll failed, with errno saying why.
bool wait_until_ready(int descriptor, short events) noexcept;

// Reads at most size bytes into buffer, as read(2) does, except that while
// the descriptor has nothing to give in non-blocking mode (EAGAIN,
// EWOULDBLOCK) it waits for input. Returns the count read (0 at the end),
// or -1 with errno set.
long read_when_ready(int descriptor, char* buffer, std::size_t size) noexcept;

// Writes at most size bytes, as write(2) does, except that while the
// descriptor takes nothing in non-blocking mode (EAGAIN, EWOULDBLOCK) it
// waits for room. Returns the count written (possibly fewer than size), or
// -1 with errno set.
long write_when_ready(int descriptor, const char* bytes, std::size_t size) noexcept;

} // namespace posix_io
