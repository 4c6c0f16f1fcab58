// The two lunation-number lines of a report: the Goldstine Lunation Number G
// with the Islamic, Brown and Dynamical numbers of the same lunation.
#pragma once

#include <array>
#include <cstdint>

constexpr std::int32_t islamic_offset = 20067;
constexpr std::int32_t brown_offset = 36152;
constexpr std::int32_t dynamical_offset = 37105;

constexpr std::size_t lunation_line_length = 72;
using lunation_line = std::array<char, lunation_line_length>;

// G minus offset in 32-bit two's-complement arithmetic (wraps, never traps).
std::int32_t lunation_offset(std::int32_t g, std::int32_t offset);

// G plus step (+1 or -1), wrapping at the ends of the 32-bit range.
std::int32_t step_lunation(std::int32_t g, std::int32_t step);

// The Goldstine/Islamic line and the Brown/Dynamical line of G, each 72
// characters, every number in an integer field of width 6.
lunation_line goldstine_islamic_line(std::int32_t g);
lunation_line brown_dynamical_line(std::int32_t g);

// Writes both lines of G as formatted records.
void write_lunation_numbers(std::int32_t g);
