// Typed input for the reader in tests: bytes handed out in pieces of at most
// piece_size, as a slow pipe or a terminal would.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

struct typed_input {
    std::string_view bytes;
    std::size_t piece_size;
};

// A read_bytes_function over a typed_input (the context).
inline long read_typed_piece(void* context, char* buffer, std::size_t size)
{
    auto& input = *static_cast<typed_input*>(context);
    const std::size_t count = std::min({size, input.piece_size, input.bytes.size()});
    std::memcpy(buffer, input.bytes.data(), count);
    input.bytes.remove_prefix(count);
    return static_cast<long>(count);
}
