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

} // namespace

bool wait_until_ready(int descriptor, short events) noexcept
{
    pollfd stream{descriptor, events, 0};
    return ::poll(&stream, 1, no_time_limit) >= 0 || errno == EINTR;
}

long read_when_ready(int descriptor, char* buffer, std::size_t size) noexcept
{
    for (;;) {
        const long count = ::read(descriptor, buffer, size);
        if (!would_block(count)) {
            return count;
        }
        if (!wait_until_ready(descriptor, POLLIN)) {
            return -1;
        }
    }
}

long write_when_ready(int descriptor, const char* bytes, std::size_t size) noexcept
{
    for (;;) {
        const long count = ::write(descriptor, bytes, size);
        if (!would_block(count)) {
            return count;
        }
        if (!wait_until_ready(descriptor, POLLOUT)) {
            return -1;
        }
    }
}

} // namespace posix_io
