#include "output.hpp"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace table {

namespace {

// Writes every byte, completing short writes, retrying interrupted ones and
// waiting while a non-blocking descriptor is full. Returns 0 or an errno.
int write_all(int descriptor, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(descriptor, data, size);
        if (n > 0) {
            data += n;
            size -= static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd ready{descriptor, POLLOUT, 0};
            ::poll(&ready, 1, -1);
            continue;
        }
        return n < 0 ? errno : EIO;
    }
    return 0;
}

void write_buffer(output_stream& out)
{
    if (out.error == 0 && out.used > 0) {
        out.error = write_all(out.descriptor, out.bytes, out.used);
    }
    out.used = 0;
}

} // namespace

void put_in_parts(output_stream& out, std::string_view text)
{
    while (!text.empty()) {
        if (out.used == output_buffer_size) {
            write_buffer(out);
        }
        const std::size_t room = output_buffer_size - out.used;
        const std::size_t n = text.size() < room ? text.size() : room;
        std::memcpy(out.bytes + out.used, text.data(), n);
        out.used += n;
        text.remove_prefix(n);
    }
}

int flush(output_stream& out)
{
    write_buffer(out);
    return out.error;
}

} // namespace table
