// bare_phases N [e|-] [FIRST]: the bare computation of lunation-table's
// phases for the N lunations with Goldstine Lunation Numbers FIRST to
// FIRST + N - 1 (-N to -1 without FIRST), with the eclipse class when the
// second argument is e. Run under callgrind beside lunation-table
// (bench/instructions.sh) to count the instructions a phase of each, and as a
// program of its own beside it by table_bench, so that both are timed alike.
#include "bare_computation.hpp"

#include <cstdint>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc < 2 || (argc > 2 && std::strcmp(argv[2], "e") != 0 && std::strcmp(argv[2], "-") != 0)) {
        return 2;
    }
    const long n = std::atol(argv[1]);
    const bool eclipses = argc > 2 && std::strcmp(argv[2], "e") == 0;
    const long first = argc > 3 ? std::atol(argv[3]) : -n;
    bare_computation(static_cast<std::int32_t>(first), n, eclipses);
}
