// Division of whole numbers rounded down, as calendars and numberings count.
#pragma once

#include <cstdint>

namespace numbers {

// Given a and b > 0, returns a / b rounded towards minus infinity.
inline std::int64_t floor_divide(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return a % b < 0 ? q - 1 : q;
}

} // namespace numbers
