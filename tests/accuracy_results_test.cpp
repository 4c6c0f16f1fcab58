// The committed results of the accuracy study parse, and agree with
// themselves: every difference is the program's instant minus the
// reference's, in minutes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> fields_of(const std::string& line)
{
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, ',')) {
        fields.push_back(field);
    }
    return fields;
}

double number(const std::string& text)
{
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    EXPECT_TRUE(end != text.c_str() && *end == '\0') << text;
    return value;
}

TEST(AccuracyResults, DifferencesCsvParsesAndAddsUp)
{
    std::ifstream csv(ACCURACY_RESULTS "/differences.csv");
    ASSERT_TRUE(csv.good());
    std::string line;
    std::getline(csv, line);
    EXPECT_EQ(line, "source,phase,goldstine,year,k,program_jd_ut,reference_jd_ut,difference_minutes");
    int almanac = 0;
    int theory = 0;
    while (std::getline(csv, line)) {
        const auto f = fields_of(line);
        ASSERT_EQ(f.size(), 8u) << line;
        EXPECT_TRUE(f[0] == "almanac" || f[0] == "theory") << line;
        EXPECT_TRUE(f[1] == "new" || f[1] == "full") << line;
        (f[0] == "almanac" ? almanac : theory) += 1;
        EXPECT_EQ(number(f[2]) - number(f[4]), 37105.0) << line;
        const double year = number(f[3]);
        EXPECT_GE(year, -1000.0) << line;
        EXPECT_LE(year, 3001.0) << line;
        const double difference = number(f[7]);
        EXPECT_NEAR(difference, (number(f[5]) - number(f[6])) * 1440.0, 0.03) << line;
        EXPECT_LT(std::fabs(difference), 60.0) << line;
    }
    // Every New and Full Moon of the almanac, one lunation in ten otherwise.
    EXPECT_EQ(almanac, 767);
    EXPECT_GT(theory, 9000);
}

} // namespace
