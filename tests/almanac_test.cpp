// The instants of the ephemeris against a published almanac, and the accuracy
// figures that the README states for them.
//
// The almanac (the reference table usno-moon-phases-1800-2100.txt) gives every New and Full Moon of one year
// in ten, 1800 to 2100, in UT to the minute. The README's accuracy table gives,
// for that comparison, the number of phases and the mean, RMS and largest
// difference, program minus almanac, in minutes to a tenth. The accuracy
// study's CSV holds the instants that the program printed for the almanac and
// for a modern theory.
#include "ephemeris/ephemeris.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double mean_new_moon_k0 = 2451550.09766; // Julian Day of the mean New Moon of k = 0
constexpr double synodic_month = 29.530588861;     // days
constexpr double unix_epoch_julian_day = 2440587.5; // 1970-01-01 0h UT
constexpr double minutes_per_day = 1440.0;

// The README's figures are worked from printed instants (a tenth of a minute)
// and rounded to a tenth of a minute; the exact instants may differ from them
// by this much.
constexpr double table_rounding_minutes = 0.1;

// The almanac's table, in the folder of reference tables.
constexpr const char* almanac_table = REFERENCE_DATA_DIR "/usno-moon-phases-1800-2100.txt";

struct almanac_phase {
    std::string row;     // as in the file, for messages
    int phase;           // 0 New Moon, 1 Full Moon
    double julian_day;   // UT
};

// Given "YYYY-MM-DDTHH:MM:SS" (Gregorian, UT), returns its Julian Day.
double julian_day_of(const std::string& iso)
{
    using namespace std::chrono;
    const year_month_day date{year{std::stoi(iso.substr(0, 4))},
                              month{static_cast<unsigned>(std::stoi(iso.substr(5, 2)))},
                              day{static_cast<unsigned>(std::stoi(iso.substr(8, 2)))}};
    const double seconds = std::stoi(iso.substr(11, 2)) * 3600.0 + std::stoi(iso.substr(14, 2)) * 60.0 +
                           std::stoi(iso.substr(17, 2));
    return static_cast<double>(sys_days{date}.time_since_epoch().count()) + unix_epoch_julian_day +
           seconds / 86400.0;
}

// Given the almanac's table, open, returns its New Moons (code 0) and Full
// Moons (code 2).
std::vector<almanac_phase> almanac_phases(std::ifstream& file)
{
    std::vector<almanac_phase> phases;
    std::string row;
    while (std::getline(file, row)) {
        if (row.size() >= 21 && (row[0] == '0' || row[0] == '2') && row[1] == ' ') {
            phases.push_back({row, row[0] == '0' ? 0 : 1, julian_day_of(row.substr(2, 19))});
        }
    }
    return phases;
}

// Given an instant near the New Moon (phase 0) or Full Moon (phase 1) of a
// lunation, returns the lunation's Dynamical Lunation Number.
std::int32_t lunation_of(double julian_day, int phase)
{
    const double mean_offset = phase * synodic_month / 2.0;
    return static_cast<std::int32_t>(std::lround((julian_day - mean_new_moon_k0 - mean_offset) / synodic_month));
}

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> fields;
    std::stringstream stream(text);
    std::string field;
    while (std::getline(stream, field, separator)) {
        fields.push_back(field);
    }
    return fields;
}

struct stated_figures {
    int phases;
    double mean;    // minutes
    double rms;     // minutes
    double largest; // minutes, signed
};

// The README's accuracy row "| 1800 to 2100 | almanac | ..."; phases is -1
// when the row is missing.
stated_figures readme_almanac_figures()
{
    std::ifstream readme(PROJECT_DIR "/README.md");
    std::string line;
    while (std::getline(readme, line)) {
        if (line.rfind("| 1800 to 2100 | almanac |", 0) == 0) {
            const auto cells = split(line, '|');  // "", years, reference, phases, mean, RMS, largest
            if (cells.size() >= 7) {
                return {std::stoi(cells[3]), std::stod(cells[4]), std::stod(cells[5]), std::stod(cells[6])};
            }
        }
    }
    return {-1, 0.0, 0.0, 0.0};
}

TEST(Almanac, EveryPhaseIsWithinTheLargestDifferenceTheReadmeStates)
{
    const stated_figures stated = readme_almanac_figures();
    ASSERT_GT(stated.phases, 0) << "README has no almanac row in its accuracy table";
    std::ifstream file(almanac_table);
    if (!file) {
        GTEST_SKIP() << "reference table " << almanac_table << " not found";
    }
    const auto phases = almanac_phases(file);
    ASSERT_EQ(static_cast<int>(phases.size()), stated.phases);

    const double bound = std::fabs(stated.largest) + table_rounding_minutes;
    double sum = 0.0;
    double sum_of_squares = 0.0;
    double largest = 0.0;
    for (const auto& reference : phases) {
        const auto instant = ephemeris::find_phase(lunation_of(reference.julian_day, reference.phase),
                                                   ephemeris::phase_index{reference.phase});
        ASSERT_TRUE(instant.found) << reference.row;
        const double difference = (instant.julian_day - reference.julian_day) * minutes_per_day;
        EXPECT_LE(std::fabs(difference), bound) << reference.row;
        sum += difference;
        sum_of_squares += difference * difference;
        if (std::fabs(difference) > std::fabs(largest)) {
            largest = difference;
        }
    }
    const double n = static_cast<double>(phases.size());
    EXPECT_NEAR(sum / n, stated.mean, table_rounding_minutes);
    EXPECT_NEAR(std::sqrt(sum_of_squares / n), stated.rms, table_rounding_minutes);
    EXPECT_NEAR(largest, stated.largest, table_rounding_minutes);
}

// The committed study is the current program's: each instant in its CSV is
// what find_phase gives for that lunation and phase, to the printed tenth of a
// minute (and the CSV's five decimals of a day).
TEST(Almanac, StudyResultsAreThisEphemerisInstants)
{
    std::ifstream csv(ACCURACY_DIR "/results/differences.csv");
    std::string line;
    ASSERT_TRUE(std::getline(csv, line));
    ASSERT_EQ(line, "source,phase,goldstine,year,k,program_jd_ut,reference_jd_ut,difference_minutes");
    constexpr double printed_rounding_days = 0.05 / minutes_per_day + 0.5e-5;
    int rows = 0;
    while (std::getline(csv, line)) {
        const auto f = split(line, ',');
        ASSERT_EQ(f.size(), 8u) << line;
        const auto phase = f[1] == "new" ? ephemeris::phase_index::new_moon : ephemeris::phase_index::full_moon;
        const auto instant = ephemeris::find_phase(std::stoi(f[4]), phase);
        ASSERT_TRUE(instant.found) << line;
        EXPECT_NEAR(instant.julian_day, std::stod(f[5]), printed_rounding_days) << line;
        ++rows;
    }
    EXPECT_GT(rows, 0);
}

} // namespace
