// Finds the New Moon and the Full Moon of every lunation from k = -1,000,000
// to +1,000,000 and prints how many evaluations of the theory each took:
// least, most, most frequent, and the count for each number.
#include "ephemeris/ephemeris.hpp"

#include <cstdint>
#include <cstdio>

int main()
{
    long long by_count[ephemeris::max_phase_evaluations + 1] = {};
    long long unfound = 0;
    for (std::int32_t k = -1000000; k <= 1000000; ++k) {
        for (const ephemeris::phase_index phase : ephemeris::lunation_phases) {
            const auto instant = ephemeris::find_phase(k, phase);
            ++by_count[instant.evaluations];
            unfound += instant.found ? 0 : 1;
        }
    }
    int least = -1;
    int most = 0;
    int mode = 0;
    for (int n = 0; n <= ephemeris::max_phase_evaluations; ++n) {
        if (by_count[n] == 0) {
            continue;
        }
        if (least < 0) {
            least = n;
        }
        most = n;
        if (by_count[n] > by_count[mode]) {
            mode = n;
        }
        std::printf("%3d evaluations: %lld phases\n", n, by_count[n]);
    }
    std::printf("least %d, most %d, most frequent %d, not found %lld\n", least, most, mode, unfound);
    return unfound == 0 ? 0 : 1;
}
