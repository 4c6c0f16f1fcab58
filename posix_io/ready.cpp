#include "ready.hpp"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace posix_io {

namespace {

constexpr int no_time_limit = -1;  // poll(2)'s timeout for waiting as long as it takes

bool would_block(long count)
{
    return count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
}

// Runs transfer (one read(2) or write(2) on the descriptor) again after
// waiting for the events whenever it would block. Returns its count, or -1
// with errno set.
template <typename Transfer>
long when_ready(int descriptor, short events, Transfer transfer)
{
    for (;;) {
        const long count = transfer();
        if (!would_block(count)) {
            return count;
        }
        if (!wait_until_ready(descriptor, events)) {
            return -1;
        }
    }
}

} // namespace

bool wait_until_ready(int descriptor, short events) noexcept
{
    pollfd stream{descriptor, events, 0};
    return ::poll(&stream, 1, no_time_limit) >= 0 || errno == EINTR;
}

long read_when_ready(int descriptor, char* buffer, std::size_t size) noexcept
{
    return when_ready(descriptor, POLLIN, [&] { return static_cast<long>(::read(descriptor, buffer, size)); });
}

long write_when_ready(int descriptor, const char* bytes, std::size_t size) noexcept
{
    return when_ready(descriptor, POLLOUT, [&] { return static_cast<long>(::write(descriptor, bytes, size)); });
}

} // namespace posix_io
