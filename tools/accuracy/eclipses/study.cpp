// How the eclipse classes of the New and Full Moons of 1701 to 2200 compare
// with the reference table: the confusion table, the share of eclipses shown
// with one type, the margin that each limit needs (the farthest that the
// theory puts an eclipse on the wrong side of it) and the theory's error in
// the least distance against the table's gamma.
//
// Usage: eclipse_study path/to/nasa-eclipses-1701-2200.tsv
//   writes the results in Markdown to standard output; exit status 1 when an
//   eclipse is missed or shown with a wrong type.
// Or:    eclipse_study --syzygies FIRST_YEAR LAST_YEAR STEP
//   writes k, phase, Julian Day, latitude, parallax (degrees), and the
//   arguments (radians: the Moon's anomaly l', mean elongation D, the Sun's
//   mean anomaly M, the argument of latitude u, the mean argument of latitude
//   F, the mean anomaly l), gamma (Earth radii) and the class of every
//   STEP-th lunation of those years as CSV, for the comparison with a modern
//   theory.
#include "catalogue.hpp"

#include "ephemeris/ephemeris.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using ephemeris::eclipse_class;

constexpr std::array<eclipse_class, 10> classes = {
    eclipse_class::none,    eclipse_class::possible,      eclipse_class::penumbral,
    eclipse_class::penumbral_partial, eclipse_class::partial, eclipse_class::partial_total,
    eclipse_class::total,   eclipse_class::partial_annular, eclipse_class::annular,
    eclipse_class::annular_total};

double degrees(double radians)
{
    return radians * ephemeris::fixed_theory_constants().degrees_per_radian;
}

struct syzygy {
    ephemeris::phase_index phase;
    std::int32_t k;
    double julian_day;
    ephemeris::syzygy_geometry geometry;
    ephemeris::eclipse_limits limits;
    eclipse_class shown;
};

syzygy evaluate(std::int32_t k, ephemeris::phase_index phase)
{
    const auto instant = ephemeris::find_phase(k, phase);
    syzygy s{phase, k, instant.julian_day, {}, {}, ephemeris::classify_phase(phase, instant)};
    const auto at = ephemeris::theory_values_at(instant.julian_day, ephemeris::fixed_theory_constants());
    s.geometry = ephemeris::syzygy_geometry_at(at);
    s.limits = ephemeris::eclipse_limits_at(phase, s.geometry);
    return s;
}

std::int32_t year_of(double julian_day)
{
    return ephemeris::jd_to_calendar(julian_day, ephemeris::calendar_option::automatic).year;
}

// The row of the confusion table that a catalogued eclipse (or none) falls in.
std::string row_of(ephemeris::phase_index phase, const eclipses::catalogued_eclipse* e)
{
    const std::string kind = phase == ephemeris::phase_index::new_moon ? "solar " : "lunar ";
    if (e == nullptr) {
        return kind + "none";
    }
    static const std::map<char, std::string> names = {
        {'N', "penumbral"}, {'P', "partial"}, {'T', "total"}, {'A', "annular"}, {'H', "hybrid"}};
    return kind + names.at(e->type) + (e->non_central ? " (non-central)" : "");
}

// The farthest that the theory puts a syzygy on the wrong side of a limit,
// degrees: the margin that limit needs.
struct needed_margin {
    double degrees = -1e9;
    std::string where;
    void update(double wrong_side, const syzygy& s)
    {
        const double d = ::degrees(wrong_side);
        if (d > degrees) {
            degrees = d;
            where = "k " + std::to_string(s.k);
        }
    }
};

int dump_syzygies(std::int32_t first, std::int32_t last, std::int32_t step)
{
    std::printf("k,phase,julian_day,latitude,moon_parallax,moon_anomaly,mean_elongation,sun_anomaly,"
                "argument_of_latitude,mean_argument_of_latitude,mean_anomaly,gamma,class\n");
    const auto k_of = [](std::int32_t year) {
        return static_cast<std::int32_t>(std::floor((year - 2000) * 12.3685));
    };
    for (std::int32_t k = k_of(first); k <= k_of(last + 1); k += step) {
        for (const ephemeris::phase_index phase : ephemeris::lunation_phases) {
            const auto instant = ephemeris::find_phase(k, phase);
            const auto at = ephemeris::theory_values_at(instant.julian_day, ephemeris::fixed_theory_constants());
            const auto& m = at.elements;
            const double latitude = ephemeris::moon_latitude(at.moon_argument_of_latitude,
                m.moon_longitude - m.sun_longitude, m.moon_longitude - m.moon_node, m.moon_longitude - m.moon_perigee,
                m.sun_longitude - m.sun_perigee);
            const auto g = ephemeris::syzygy_geometry_at(at);
            std::printf("%d,%d,%.6f,%.6f,%.6f,%.6f,%.6f,%.6f,%.6f,%.6f,%.6f,%.6f,%s\n", k, static_cast<int>(phase), instant.julian_day,
                        degrees(latitude), degrees(ephemeris::moon_parallax(at.moon_anomaly)), at.moon_anomaly,
                        m.moon_longitude - m.sun_longitude, m.sun_longitude - m.sun_perigee,
                        at.moon_argument_of_latitude, m.moon_longitude - m.moon_node,
                        m.moon_longitude - m.moon_perigee, ephemeris::least_distance_earth_radii(phase, g),
                        std::string(ephemeris::eclipse_text(ephemeris::classify_phase(phase, instant))).c_str());
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::string(argv[1]) == "--syzygies") {
        return dump_syzygies(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: eclipse_study nasa-eclipses-1701-2200.tsv\n");
        return 2;
    }
    const auto catalogue = eclipses::read_catalogue(argv[1]);
    if (catalogue.empty()) {
        std::fprintf(stderr, "eclipse_study: cannot read %s\n", argv[1]);
        return 2;
    }
    std::map<std::pair<ephemeris::phase_index, std::int32_t>, const eclipses::catalogued_eclipse*> by_lunation;
    std::int32_t first_k = catalogue.front().k;
    std::int32_t last_k = catalogue.front().k;
    for (const auto& e : catalogue) {
        by_lunation[{e.phase, e.k}] = &e;
        first_k = std::min(first_k, e.k);
        last_k = std::max(last_k, e.k);
    }

    std::map<std::string, std::map<eclipse_class, int>> confusion;
    int eclipses = 0, single = 0, missed = 0, wrong = 0, false_eclipses = 0, syzygies = 0;
    int possible_without = 0;
    needed_margin lunar_outer, lunar_umbral, lunar_inner, solar_outer, solar_umbral, solar_size;
    double gamma_sum[2] = {0, 0}, gamma_squares[2] = {0, 0}, gamma_worst[2] = {0, 0};
    int gamma_count[2] = {0, 0};

    for (std::int32_t k = first_k - 2; k <= last_k + 2; ++k) {
        for (const ephemeris::phase_index phase : ephemeris::lunation_phases) {
            const syzygy s = evaluate(k, phase);
            const std::int32_t year = year_of(s.julian_day);
            if (year < eclipses::first_year || year > eclipses::last_year) {
                continue;
            }
            ++syzygies;
            const auto found = by_lunation.find({phase, k});
            const eclipses::catalogued_eclipse* e = found == by_lunation.end() ? nullptr : found->second;
            confusion[row_of(phase, e)][s.shown] += 1;
            const double d = std::fabs(s.geometry.least_distance);
            const auto& l = s.limits;
            if (e == nullptr) {
                if (!eclipses::admits_none(s.shown)) {
                    ++false_eclipses;
                    std::fprintf(stderr, "k %d phase %d: no eclipse, shown %s\n", k, static_cast<int>(phase),
                                 std::string(ephemeris::eclipse_text(s.shown)).c_str());
                }
                possible_without += s.shown == eclipse_class::possible;
                (phase == ephemeris::phase_index::new_moon ? solar_outer : lunar_outer).update(l.outer - d, s);
                if (phase == ephemeris::phase_index::full_moon) {
                    lunar_umbral.update(l.umbral - d, s);
                    lunar_inner.update(l.inner - d, s);
                }
                continue;
            }
            ++eclipses;
            if (s.shown == eclipse_class::none) {
                ++missed;
            } else if (!eclipses::admits(s.shown, *e)) {
                ++wrong;
            }
            if (s.shown == eclipse_class::none || !eclipses::admits(s.shown, *e)) {
                std::fprintf(stderr, "k %d phase %d %s type %c%s gamma %.4f: shown %s\n", k, static_cast<int>(phase), e->date.c_str(),
                             e->type, e->non_central ? "n" : "", e->gamma,
                             std::string(ephemeris::eclipse_text(s.shown)).c_str());
            }
            const std::string_view text = ephemeris::eclipse_text(s.shown);
            single += text.find('/') == std::string_view::npos && s.shown != eclipse_class::possible;

            const auto& g = s.geometry;
            const double gamma = ephemeris::least_distance_earth_radii(phase, g);
            const double error = gamma - e->gamma;
            const auto n = static_cast<std::size_t>(phase);
            gamma_sum[n] += error;
            gamma_squares[n] += error * error;
            gamma_worst[n] = std::fabs(error) > std::fabs(gamma_worst[n]) ? error : gamma_worst[n];
            gamma_count[n] += 1;

            if (phase == ephemeris::phase_index::full_moon) {
                lunar_outer.update(d - l.outer, s);
                if (e->type == 'N') {
                    lunar_umbral.update(l.umbral - d, s);
                } else {
                    lunar_umbral.update(d - l.umbral, s);
                }
                if (e->type == 'T') {
                    lunar_inner.update(d - l.inner, s);
                } else {
                    lunar_inner.update(l.inner - d, s);
                }
                continue;
            }
            solar_outer.update(d - l.outer, s);
            // Shown with a type within the umbral limit, partial beyond it;
            // partial is right for a partial or non-central eclipse.
            if (e->type == 'P') {
                solar_umbral.update(l.umbral - d, s);
            } else if (!e->non_central) {
                solar_umbral.update(d - l.umbral, s);
            }
            if (e->type == 'A') {
                solar_size.update(l.size_excess, s);
            } else if (e->type == 'T' || e->type == 'H') {
                solar_size.update(-l.size_excess, s);
            }
        }
    }

    std::printf("<!-- eclipse table: made by eclipse_study -->\n");
    std::printf("| NASA's type | phases |");
    for (auto c : classes) {
        const std::string_view t = ephemeris::eclipse_text(c);
        std::printf(" %s |", t.empty() ? "(empty)" : std::string(t).c_str());
    }
    std::printf("\n|---|---|");
    for (std::size_t i = 0; i < classes.size(); ++i) {
        std::printf("---|");
    }
    std::printf("\n");
    const char* order[] = {"lunar none", "lunar penumbral", "lunar partial", "lunar total",
                           "solar none", "solar partial", "solar annular (non-central)", "solar annular",
                           "solar hybrid", "solar total (non-central)", "solar total"};
    for (const char* row : order) {
        const auto& counts = confusion[row];
        int total = 0;
        for (const auto& [c, n] : counts) {
            total += n;
        }
        if (total == 0) {
            continue;
        }
        std::printf("| %s | %d |", row, total);
        for (auto c : classes) {
            const auto it = counts.find(c);
            if (it == counts.end()) {
                std::printf(" |");
            } else {
                std::printf(" %d |", it->second);
            }
        }
        std::printf("\n");
    }
    std::printf("<!-- end of eclipse table -->\n\n");
    std::printf("New and Full Moons %d, eclipses %d: missed %d, wrong type %d; shown with one type %d (%.1f%%);\n",
                syzygies, eclipses, missed, wrong, single, 100.0 * single / eclipses);
    std::printf("New and Full Moons without an eclipse shown as an eclipse: %d; shown possible: %d.\n\n",
                false_eclipses, possible_without);
    std::printf("| limit | margin it needs (degrees) | at |\n|---|---|---|\n");
    const std::pair<const char*, const needed_margin*> margins[] = {
        {"Full Moon, penumbral", &lunar_outer}, {"Full Moon, umbral", &lunar_umbral},
        {"Full Moon, total", &lunar_inner},     {"New Moon, partial", &solar_outer},
        {"New Moon, umbral", &solar_umbral},
        {"New Moon, total or annular (semi-diameters)", &solar_size}};
    for (const auto& [name, m] : margins) {
        std::printf("| %s | %.4f | %s |\n", name, m->degrees, m->where.c_str());
    }
    std::printf("\n| eclipses | gamma: mean error | RMS | largest (Earth radii) |\n|---|---|---|---|\n");
    for (int phase = 1; phase >= 0; --phase) {
        const double n = gamma_count[phase];
        std::printf("| %s | %.4f | %.4f | %.4f |\n", phase == 1 ? "lunar" : "solar", gamma_sum[phase] / n,
                    std::sqrt(gamma_squares[phase] / n), gamma_worst[phase]);
    }
    return missed + wrong + false_eclipses == 0 ? 0 : 1;
}
