// The integer field and the decimal field of the report lines.
#include "numbers/fields.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

using namespace numbers;

namespace {

std::string integer_field(std::size_t width, std::int64_t value)
{
    std::string field(width, '?');
    put_integer_field(field.data(), width, value);
    return field;
}

std::string decimal_field(std::size_t width, int decimals, double value)
{
    std::string field(width, '?');
    put_decimal_field(field.data(), width, decimals, value);
    return field;
}

TEST(IntegerField, RightJustifiesWithSignAndAsterisks)
{
    EXPECT_EQ(integer_field(6, 0), "     0");
    EXPECT_EQ(integer_field(6, 37105), " 37105");
    EXPECT_EQ(integer_field(6, -20067), "-20067");
    EXPECT_EQ(integer_field(6, 999999), "999999");
    EXPECT_EQ(integer_field(6, 1000000), "******");
    EXPECT_EQ(integer_field(6, -99999), "-99999");
    EXPECT_EQ(integer_field(6, -100000), "******");
    EXPECT_EQ(integer_field(5, -1000), "-1000");
    EXPECT_EQ(integer_field(5, -500), " -500");
    EXPECT_EQ(integer_field(5, -10000), "*****");
    EXPECT_EQ(integer_field(5, 99999), "99999");
    EXPECT_EQ(integer_field(5, 100000), "*****");
    EXPECT_EQ(integer_field(2, 0), " 0");
    EXPECT_EQ(integer_field(6, std::numeric_limits<std::int32_t>::min()), "******");
    EXPECT_EQ(integer_field(20, std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

TEST(DecimalField, RoundsTheExactBinaryValue)
{
    EXPECT_EQ(decimal_field(4, 1, 11.7673), "11.8");
    EXPECT_EQ(decimal_field(4, 1, 59.9704), "60.0");  // never carried elsewhere
    EXPECT_EQ(decimal_field(4, 1, 0.446), " 0.4");
    EXPECT_EQ(decimal_field(4, 1, 0.0229), " 0.0");
    EXPECT_EQ(decimal_field(4, 1, 0.0), " 0.0");
    EXPECT_EQ(decimal_field(7, 3, 0.4629312297166166), "  0.463");
    EXPECT_EQ(decimal_field(7, 3, 85.0134), " 85.013");
    EXPECT_EQ(decimal_field(7, 3, 359.9996), "360.000");
    EXPECT_EQ(decimal_field(7, 3, 285.7419445849005), "285.742");
    EXPECT_EQ(decimal_field(7, 3, 1234.5), "*******");
    EXPECT_EQ(decimal_field(7, 3, std::nan("")), "*******");
    EXPECT_EQ(decimal_field(7, 3, std::numeric_limits<double>::infinity()), "*******");
    EXPECT_EQ(decimal_field(7, 3, -12.25), "-12.250");
}

// Values exactly halfway in binary round away from zero, unlike the
// round-half-to-even of printf; values just off halfway round to the nearer.
TEST(DecimalField, ExactHalfwayRoundsAwayFromZero)
{
    EXPECT_EQ(decimal_field(4, 1, 0.25), " 0.3");
    EXPECT_EQ(decimal_field(4, 1, 11.25), "11.3");
    EXPECT_EQ(decimal_field(4, 1, 12.75), "12.8");
    EXPECT_EQ(decimal_field(4, 1, 12.25), "12.3");
    EXPECT_EQ(decimal_field(7, 3, 0.0625), "  0.063");
    EXPECT_EQ(decimal_field(7, 3, 100.0625), "100.063");
    EXPECT_EQ(decimal_field(7, 3, -0.0625), " -0.063");
    EXPECT_EQ(decimal_field(4, 1, std::nextafter(0.25, 0.0)), " 0.2");
    // 0.15 in binary lies just below halfway, 0.45 just above.
    EXPECT_EQ(decimal_field(4, 1, 0.15), " 0.1");
    EXPECT_EQ(decimal_field(4, 1, 0.45), " 0.5");
    EXPECT_EQ(decimal_field(7, 3, 1e-300), "  0.000");
    EXPECT_EQ(decimal_field(7, 3, 0.0005), "  0.001");  // 0.0005 is just above halfway
}

// Up to six digits, as the table's Julian Days take, from the same rounding.
TEST(DecimalField, SixDigitsOfLargeValues)
{
    EXPECT_EQ(decimal_field(14, 6, 2451550.258171737), "2451550.258172");
    EXPECT_EQ(decimal_field(15, 6, -1000000.5), "-1000000.500000");
    EXPECT_EQ(decimal_field(18, 6, 63000000000.0000005), "63000000000.000000");  // the 5 is lost in binary
    EXPECT_EQ(decimal_field(8, 6, 0.0000015), "0.000002");  // just above halfway
    EXPECT_EQ(decimal_field(8, 6, 0.0000005), "0.000000");  // just below
    EXPECT_EQ(decimal_field(9, 6, 1e12), "*********");
}

TEST(RoundDecimalMagnitude, RefusesWhatDoesNotFitSixtyThreeBits)
{
    std::uint64_t scaled = 7;
    EXPECT_TRUE(round_decimal_magnitude(59.96, 1, scaled));
    EXPECT_EQ(scaled, 600u);
    EXPECT_TRUE(round_decimal_magnitude(-2.5, 0, scaled));
    EXPECT_EQ(scaled, 3u);  // the magnitude, away from zero
    EXPECT_TRUE(round_decimal_magnitude(999999999999.0, 6, scaled));
    EXPECT_EQ(scaled, 999999999999000000u);
    scaled = 7;
    EXPECT_FALSE(round_decimal_magnitude(1e12, 6, scaled));
    EXPECT_FALSE(round_decimal_magnitude(1.0, 7, scaled));
    EXPECT_FALSE(round_decimal_magnitude(1.0, -1, scaled));
    EXPECT_FALSE(round_decimal_magnitude(std::nan(""), 1, scaled));
    EXPECT_FALSE(round_decimal_magnitude(-std::numeric_limits<double>::infinity(), 1, scaled));
    EXPECT_EQ(scaled, 7u);
}

// Exact binary halves round away from zero, and the value next below a half
// rounds down, with few digits (held in 64 bits) and with six (in 128).
TEST(RoundDecimalMagnitude, HalvesOfTheBinaryValueInBothWidths)
{
    struct rounding_case {
        double value;
        int decimals;
        std::uint64_t scaled;
    };
    const rounding_case cases[] = {
        {0.5, 0, 1u},
        {std::nextafter(0.5, 0.0), 0, 0u},
        {0.0625, 3, 63u},                       // 62.5 exactly
        {std::nextafter(0.0625, 0.0), 3, 62u},
        {0.0078125, 6, 7813u},                  // 7812.5 exactly
        {std::nextafter(0.0078125, 0.0), 6, 7812u},
        {1e-300, 3, 0u},                        // far below a half
        {4.9e-324, 6, 0u},                      // the least subnormal
        {4503599627370496.0, 1, 45035996273704960u},  // 2^52, whole already
        {359.9995, 3, 360000u},                 // a shade above 359.9995 in binary
    };
    for (const rounding_case& c : cases) {
        std::uint64_t scaled = 0;
        EXPECT_TRUE(round_decimal_magnitude(c.value, c.decimals, scaled)) << c.value;
        EXPECT_EQ(scaled, c.scaled) << c.value << " to " << c.decimals;
    }
}

} // namespace
