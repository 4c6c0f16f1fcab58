// bare_phases N [eclipses]: the bare computation of lunation-table's phases
// for the N lunations with Goldstine Lunation Numbers -N .. -1, with the
// eclipse class when a second argument is given. Run under callgrind beside
// lunation-table (bench/instructions.sh) to count the instructions a phase of
// each.
#include "bare_computation.hpp"

#include <cstdint>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 2) {
        return 2;
    }
    const long n = std::atol(argv[1]);
    bare_computation(static_cast<std::int32_t>(-n), n, argc > 2);
}
