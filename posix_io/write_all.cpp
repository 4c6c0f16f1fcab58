#include "write_all.hpp"

#include "ready.hpp"

#include <cerrno>

namespace posix_io {

namespace {

// write_when_ready as a write_function, its context the descriptor.
long write_descriptor(void* context, const char* bytes, std::size_t size)
{
    return write_when_ready(*static_cast<const int*>(context), bytes, size);
}

} // namespace

int write_through(write_function write, void* context, const char* bytes, std::size_t size) noexcept
{
    while (size > 0) {
        const long count = write(context, bytes, size);
        if (count > 0) {
            bytes += count;
            size -= static_cast<std::size_t>(count);
        } else if (count == 0) {
            return EIO;
        } else if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

int write_all(int descriptor, const char* bytes, std::size_t size) noexcept
{
    return write_through(write_descriptor, &descriptor, bytes, size);
}

} // namespace posix_io
