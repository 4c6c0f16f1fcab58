// List-directed reads of typed lines into the integer and the character item.
#include "list_reader.hpp"
#include "typed_input.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace console;

namespace {

constexpr std::int32_t before = 777;  // the item's value before the read
constexpr int stored = 0;

struct integer_case {
    std::string_view typed;
    int condition;        // 0 or the condition number
    std::int32_t after;   // the item after the read (when no condition)
};

void PrintTo(const integer_case& c, std::ostream* os)
{
    *os << testing::PrintToString(std::string(c.typed));
}

std::int32_t read_integer(std::string_view typed, std::size_t piece, int& condition)
{
    typed_input input{typed, piece};
    input_unit unit = make_input_unit(read_typed_piece, &input);
    std::int32_t item = before;
    condition = read_integer_value(unit, item);
    release_input(unit);
    return item;
}

class ReadIntegerValue : public testing::TestWithParam<integer_case> {};

TEST_P(ReadIntegerValue, StoresKeepsOrRaises)
{
    const auto& c = GetParam();
    for (std::size_t piece : {std::size_t{4096}, std::size_t{1}}) {
        int condition = -1;
        const std::int32_t item = read_integer(c.typed, piece, condition);
        EXPECT_EQ(condition, c.condition) << "piece " << piece;
        if (c.condition == stored) {
            EXPECT_EQ(item, c.after) << "piece " << piece;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    TypedLines, ReadIntegerValue,
    testing::Values(
        integer_case{"  25000   \n", stored, 25000},
        integer_case{"25000 99\n", stored, 25000},
        integer_case{"25,000\n", stored, 25},
        integer_case{"+5\n", stored, 5},
        integer_case{"-\n", stored, 0},
        integer_case{"2147483647\n", stored, 2147483647},
        integer_case{"-2147483648\n", stored, INT32_MIN},
        integer_case{"000000000000000000000042\n", stored, 42},
        integer_case{"\t7\t\n", stored, 7},
        integer_case{"5\r\n", stored, 5},
        integer_case{"2147483648\n", 64, 0},
        integer_case{"-2147483649\n", 64, 0},
        integer_case{"99999999999999999999999\n", 64, 0},
        integer_case{"1-2\n", 64, 0},
        integer_case{"+-3\n", 64, 0},
        // Points and exponents: truncated toward zero.
        integer_case{"12.7\n", stored, 12},
        integer_case{"-12.7\n", stored, -12},
        integer_case{"-0.5\n", stored, 0},
        integer_case{"1E3\n", stored, 1000},
        integer_case{"1d3\n", stored, 1000},
        integer_case{"2q2\n", stored, 200},
        integer_case{"1.\n", stored, 1},
        integer_case{".5\n", stored, 0},
        integer_case{"1E-400\n", stored, 0},
        integer_case{"+2147483647.9\n", stored, 2147483647},
        integer_case{"-2147483648.9\n", stored, INT32_MIN},
        integer_case{"1E400\n", 64, 0},
        integer_case{"1E10\n", 64, 0},
        integer_case{"-3e9\n", 64, 0},
        integer_case{"2147483648.0\n", 64, 0},
        integer_case{".\n", 64, 0},
        integer_case{"1E\n", 64, 0},
        integer_case{"E5\n", 64, 0},
        integer_case{"+-3.0\n", 64, 0},
        integer_case{"1.5-3\n", 64, 0},
        integer_case{"1E3.5\n", 64, 0},
        // Characters outside a number's set come before its reading.
        integer_case{"abc\n", 59, 0},
        integer_case{"12a\n", 59, 0},
        integer_case{"1.2.3\n", 59, 0},
        integer_case{"1E2E3\n", 59, 0},
        integer_case{"E.x\n", 59, 0},
        integer_case{std::string_view("1\0002\n", 4), 59, 0},
        // Logical values.
        integer_case{"t\n", stored, -1},
        integer_case{"true\n", stored, -1},
        integer_case{".T.\n", stored, -1},
        integer_case{"f\n", stored, 0},
        integer_case{"fred\n", stored, 0},
        integer_case{".false.\n", stored, 0},
        // Quoted values: a number with blanks left out.
        integer_case{"'42'\n", stored, 42},
        integer_case{"\"-4 2\"\n", stored, -42},
        integer_case{"''\n", stored, 0},
        integer_case{"'+'\n", stored, 0},
        integer_case{"'4\n2'\n", stored, 42},
        integer_case{"'4.2'\n", 64, 0},
        integer_case{"'x'\n", 64, 0},
        integer_case{"'4''2'\n", 64, 0},
        integer_case{"'2147483648'\n", 64, 0},
        integer_case{"'12\n", 24, 0},
        // Null values and the slash keep the item.
        integer_case{",\n", stored, before},
        integer_case{" , 7\n", stored, before},
        integer_case{"/\n", stored, before},
        integer_case{"3*\n", stored, before},
        integer_case{"3* 5\n", stored, before},
        integer_case{"2*,\n", stored, before},
        integer_case{"2*/\n", stored, before},
        // Repeat prefixes followed by a value.
        integer_case{"3*5\n", stored, 5},
        integer_case{"2*3*5\n", stored, 5},
        integer_case{"2*'9'\n", stored, 9},
        integer_case{"2*T\n", stored, -1},
        integer_case{"2**\n", 59, 0},
        integer_case{"*5\n", 59, 0},
        integer_case{"-3*\n", stored, -3},
        // Parentheses.
        integer_case{"(5)\n", stored, 5},
        integer_case{"( 5\n", stored, 5},
        integer_case{"(\n\n 6\n", stored, 6},
        integer_case{"((T)\n", stored, -1},
        integer_case{")\n", 59, 0},
        integer_case{"()\n", 59, 0},
        // Empty and blank lines are skipped; lines with no line feed count.
        integer_case{"\n   \n\t\n5\n", stored, 5},
        integer_case{"37105", stored, 37105},
        integer_case{"37105\r", stored, 37105},
        // End of input.
        integer_case{"", 24, 0},
        integer_case{"\n\n", 24, 0},
        integer_case{"\x1a\n5\n", 24, 0},
        integer_case{"\x1a\r\n", 24, 0},
        integer_case{"\x1a", 24, 0},
        integer_case{"\x1a\x1a\n", 59, 0}));

struct char_case {
    std::string_view typed;
    int condition;
    char after;
};

void PrintTo(const char_case& c, std::ostream* os)
{
    *os << testing::PrintToString(std::string(c.typed));
}

class ReadCharValue : public testing::TestWithParam<char_case> {};

TEST_P(ReadCharValue, StoresKeepsOrRaises)
{
    const auto& c = GetParam();
    for (std::size_t piece : {std::size_t{4096}, std::size_t{1}}) {
        typed_input input{c.typed, piece};
        input_unit unit = make_input_unit(read_typed_piece, &input);
        char item = '#';
        EXPECT_EQ(read_char_value(unit, item), c.condition) << "piece " << piece;
        if (c.condition == stored) {
            EXPECT_EQ(item, c.after) << "piece " << piece;
        }
        release_input(unit);
    }
}

INSTANTIATE_TEST_SUITE_P(
    TypedLines, ReadCharValue,
    testing::Values(
        char_case{"next\n", stored, 'n'},
        char_case{"'n'\n", stored, 'n'},
        char_case{"\"n\"\n", stored, 'n'},
        char_case{"n,p\n", stored, 'n'},
        char_case{"  q  \n", stored, 'q'},
        char_case{"1\n", stored, '1'},
        char_case{"T\n", stored, 'T'},
        char_case{"(x\n", stored, '('},
        char_case{")\n", stored, ')'},
        char_case{"''\n", stored, ' '},
        char_case{"''''\n", stored, '\''},
        char_case{"'\n'\n", stored, ' '},
        char_case{"'n\n'\n", stored, 'n'},
        char_case{"'\nn'\n", stored, 'n'},
        char_case{"2*'n'\n", stored, 'n'},
        char_case{"p", stored, 'p'},
        char_case{"\n\n n\n", stored, 'n'},
        char_case{std::string_view("\0n\n", 3), stored, ' '},
        // Null values and the slash keep the item.
        char_case{",\n", stored, '#'},
        char_case{" , 7\n", stored, '#'},
        char_case{"/\n", stored, '#'},
        char_case{"3*\n", stored, '#'},
        char_case{"2*,\n", stored, '#'},
        // Raised conditions.
        char_case{"*\n", 59, 0},
        char_case{"2*n\n", 59, 0},
        char_case{"2*3*n\n", 59, 0},
        char_case{"2**\n", 59, 0},
        char_case{"'n\n", 24, 0},
        char_case{"", 24, 0},
        char_case{"\x1a\n", 24, 0}));

// The longest character value is 2049 characters, doubled marks counted once.
TEST(CharacterValueLimit, HoldsAt2049AndRaisesAt2050)
{
    auto read = [](const std::string& typed) {
        typed_input input{typed, 4096};
        input_unit unit = make_input_unit(read_typed_piece, &input);
        char item = '#';
        const int condition = read_char_value(unit, item);
        release_input(unit);
        return condition;
    };
    EXPECT_EQ(read(std::string(2049, 'n') + "\n"), stored);
    EXPECT_EQ(read(std::string(2050, 'n') + "\n"), 59);
    EXPECT_EQ(read("'" + std::string(2049, 'n') + "'\n"), stored);
    EXPECT_EQ(read("'" + std::string(2050, 'n') + "'\n"), 59);
    EXPECT_EQ(read("'" + std::string(2047, 'n') + "'''''\n"), stored);
    EXPECT_EQ(read("'" + std::string(2047, 'n') + "'''''''\n"), 59);
    EXPECT_EQ(read("'" + std::string(1000, 'n') + "\n" + std::string(1049, 'n') + "'\n"), stored);
    EXPECT_EQ(read("'" + std::string(1000, 'n') + "\n" + std::string(1050, 'n') + "'\n"), 59);

    int condition = -1;
    EXPECT_EQ(read_integer("'" + std::string(2048, ' ') + "7'\n", 4096, condition), 7);
    EXPECT_EQ(condition, stored);
    read_integer("'" + std::string(2049, ' ') + "7'\n", 4096, condition);
    EXPECT_EQ(condition, 59);
    // Numbers are not character values: no limit on their length.
    EXPECT_EQ(read_integer(std::string(100000, '0') + "12\n", 4096, condition), 12);
    EXPECT_EQ(condition, stored);
}

// A sequence of reads on one input: 'i' reads the integer item, 'c' the
// character item; each gives its condition and the item after it.
struct sequence_case {
    const char* name;
    std::string typed;
    std::string reads;
    std::vector<std::pair<int, std::int32_t>> outcomes;
};

void PrintTo(const sequence_case& c, std::ostream* os)
{
    *os << c.name;
}

std::string repeated(std::string_view line, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += line;
    }
    return text;
}

class ReadSequence : public testing::TestWithParam<sequence_case> {};

// The same reads, whatever the size of the pieces in which the input comes:
// whole, one byte at a time, three at a time, and a byte short of the first
// buffer (8192 bytes).
TEST_P(ReadSequence, GivesTheSameOutcomesInAnyPieces)
{
    const auto& c = GetParam();
    for (std::size_t piece : {std::size_t{1} << 16, std::size_t{1}, std::size_t{3}, std::size_t{8191}}) {
        typed_input input{c.typed, piece};
        input_unit unit = make_input_unit(read_typed_piece, &input);
        std::int32_t number = 0;
        char answer = 0;
        std::vector<std::pair<int, std::int32_t>> outcomes;
        for (char kind : c.reads) {
            const int condition = kind == 'i' ? read_integer_value(unit, number) : read_char_value(unit, answer);
            outcomes.emplace_back(condition, kind == 'i' ? number : answer);
        }
        release_input(unit);
        EXPECT_EQ(outcomes, c.outcomes) << "piece " << piece;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ReadSequence,
    testing::Values(
        // Each read starts with the next line; what is left of the last is dropped.
        sequence_case{"EveryReadStartsWithTheNextLine", "25000 99\n'a\nb' c\nn\n\n  -4\n", "iccii",
                      {{0, 25000}, {0, 'a'}, {0, 'n'}, {0, -4}, {24, -4}}},
        // Lines far longer than the first buffer are read whole.
        sequence_case{"LongLinesGrowTheBuffer",
                      std::string(1 << 20, ' ') + "31\n" + "x " + std::string(70000, 'y') + "\n4\n", "ici",
                      {{0, 31}, {0, 'x'}, {0, 4}}},
        // A line that runs past the end of the buffer after an earlier line
        // was used: the unused bytes move to the front. Byte 8191, the last
        // of the buffer, is the 4 of 12345.
        sequence_case{"LineAcrossTheBufferEnd",
                      std::string(100, ' ') + "1\n" + std::string(8085, ' ') + "12345\n3\n", "iiii",
                      {{0, 1}, {0, 12345}, {0, 3}, {24, 3}}},
        // Moved to the front and still too long: then the buffer doubles.
        sequence_case{"LongerLineAcrossTheBufferEnd",
                      std::string(100, ' ') + "1\n" + std::string(20000, ' ') + "2\n3\n", "iii",
                      {{0, 1}, {0, 2}, {0, 3}}},
        // Short lines; the c of cd is byte 8191, the last of the buffer.
        sequence_case{"ShortLinesAcrossTheBufferEnd", "xyz\n" + repeated("ab\n", 2729) + "cd\nef\n",
                      std::string(2732, 'c'),
                      [] {
                          std::vector<std::pair<int, std::int32_t>> outcomes(2731, {0, 'a'});
                          outcomes.front().second = 'x';
                          outcomes.back().second = 'c';
                          outcomes.emplace_back(0, 'e');
                          return outcomes;
                      }()}));

long fail_reading(void*, char*, std::size_t)
{
    errno = EISDIR;
    return -1;
}

long interrupted_once(void* context, char* buffer, std::size_t size)
{
    auto& calls = *static_cast<int*>(context);
    if (calls++ == 0) {
        errno = EINTR;
        return -1;
    }
    const std::string_view typed = calls == 2 ? "1" : calls == 3 ? "2\n" : "";
    std::memcpy(buffer, typed.data(), std::min(size, typed.size()));
    return static_cast<long>(typed.size());
}

TEST(ReadSource, FailedReadKeepsTheSystemErrorAndInterruptionsAreRetried)
{
    input_unit failing = make_input_unit(fail_reading, nullptr);
    std::int32_t number = 0;
    EXPECT_EQ(read_integer_value(failing, number), 39);
    EXPECT_EQ(failing.os_error, EISDIR);
    release_input(failing);

    int calls = 0;
    input_unit slow = make_input_unit(interrupted_once, &calls);
    EXPECT_EQ(read_integer_value(slow, number), 0);
    EXPECT_EQ(number, 12);
    release_input(slow);
}

} // namespace
