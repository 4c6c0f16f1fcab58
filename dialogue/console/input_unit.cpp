#include "input_unit.hpp"

#include <cerrno>
#include <cstring>
#include <utility>

namespace console {

namespace {

constexpr std::size_t initial_line_buffer = 8192;

// Makes room for more bytes after filled: first by moving the unused bytes
// to the front, else by doubling the buffer. Returns false when out of memory.
bool make_room(input_unit& unit)
{
    if (!unit.buffer) {
        unit.buffer = allocate_bytes(initial_line_buffer);
        unit.capacity = unit.buffer ? initial_line_buffer : 0;
        return static_cast<bool>(unit.buffer);
    }
    if (unit.start > 0) {
        std::memmove(unit.buffer.get(), unit.buffer.get() + unit.start, unit.filled - unit.start);
        unit.filled -= unit.start;
        unit.scanned -= unit.start;
        unit.start = 0;
        return true;
    }
    if (unit.capacity > static_cast<std::size_t>(-1) / 2) {
        return false;
    }
    owned_bytes larger = allocate_bytes(unit.capacity * 2);
    if (!larger) {
        return false;
    }
    std::memcpy(larger.get(), unit.buffer.get(), unit.filled);
    unit.buffer = std::move(larger);
    unit.capacity *= 2;
    return true;
}

// Hands out [start, stop) as the line and moves past it and its terminator.
int take_line(input_unit& unit, std::size_t stop, std::size_t next, const char*& begin,
              const char*& end)
{
    begin = unit.buffer.get() + unit.start;
    end = unit.buffer.get() + stop;
    if (end != begin && end[-1] == '\r') {
        --end;
    }
    unit.start = next;
    unit.scanned = next;
    if (end - begin == 1 && *begin == end_of_input_mark) {
        return condition_end_of_input;
    }
    return 0;
}

} // namespace

input_unit make_input_unit(read_bytes_function read, void* context)
{
    input_unit unit{};
    unit.read = read;
    unit.context = context;
    return unit;
}

int next_line(input_unit& unit, const char*& begin, const char*& end)
{
    if (unit.start == unit.filled) {
        unit.start = unit.scanned = unit.filled = 0;
    }
    for (;;) {
        if (unit.scanned < unit.filled) {
            const void* found = std::memchr(unit.buffer.get() + unit.scanned, '\n', unit.filled - unit.scanned);
            if (found != nullptr) {
                const std::size_t stop = static_cast<std::size_t>(static_cast<const char*>(found) - unit.buffer.get());
                return take_line(unit, stop, stop + 1, begin, end);
            }
            unit.scanned = unit.filled;
        }
        if (unit.at_end) {
            if (unit.start == unit.filled) {
                return condition_end_of_input;
            }
            return take_line(unit, unit.filled, unit.filled, begin, end);
        }
        if (unit.filled == unit.capacity && !make_room(unit)) {
            return condition_no_memory;
        }
        const long count = unit.read(unit.context, unit.buffer.get() + unit.filled, unit.capacity - unit.filled);
        if (count > 0) {
            unit.filled += static_cast<std::size_t>(count);
        } else if (count == 0) {
            unit.at_end = true;
        } else if (errno != EINTR) {
            unit.os_error = errno;
            return condition_read_failed;
        }
    }
}

void release_input(input_unit& unit)
{
    unit = make_input_unit(unit.read, unit.context);
}

} // namespace console
