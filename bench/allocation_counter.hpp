// Counts the calls of the global operator new, to show that a routine
// allocates nothing.
#pragma once

#include <cstddef>

std::size_t allocations_so_far();
