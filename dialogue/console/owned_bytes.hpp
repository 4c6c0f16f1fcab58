// Buffers of the console layer: owned, and empty when the memory cannot be
// had, which every caller reports as number 41 (insufficient virtual memory).
#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace console {

using owned_bytes = std::unique_ptr<char[]>;

// size bytes, not initialised; empty when they cannot be had.
inline owned_bytes allocate_bytes(std::size_t size)
{
    return owned_bytes(new (std::nothrow) char[size]);
}

} // namespace console
