// The two lunation-number lines of a report: the Goldstine Lunation Number G
// with the Islamic, Brown and Dynamical numbers of the same lunation.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace dialogue {

constexpr std::size_t lunation_line_length = 72;
using lunation_line = std::array<char, lunation_line_length>;

// The Goldstine/Islamic line and the Brown/Dynamical line of G, each 72
// characters, every number in an integer field of width 6.
lunation_line goldstine_islamic_line(std::int32_t g);
lunation_line brown_dynamical_line(std::int32_t g);

// Writes both lines of G as formatted records.
void write_lunation_numbers(std::int32_t g);

} // namespace dialogue
