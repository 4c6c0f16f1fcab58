// Fuzz target for the list-directed reader: arbitrary bytes as typed-ahead
// input, read as a sequence of integer and character items. Checks that
// every read stores a value, keeps the old one or raises one of the reader's
// conditions; that a plain decimal integer reads back as itself; and that
// the same bytes give the same results whatever the size of the pieces in
// which they arrive.
//
// The first byte chooses the kind of each read (bit i for read i mod 8), the
// second the size of the pieces of the second reading; the rest is input.
#include "conditions.hpp"
#include "list_reader.hpp"
#include "../typed_input.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

using namespace console;

namespace {

constexpr int most_reads = 64;
constexpr std::int32_t integer_before = 777;
constexpr char char_before = '#';

struct read_outcome {
    int condition;
    std::int64_t value;  // the item after the read
    bool operator==(const read_outcome&) const = default;
};

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
}

bool is_char_condition(int c)
{
    return c == no_condition || c == condition_end_of_input || c == condition_no_memory ||
           c == condition_syntax_error;
}
bool is_integer_condition(int c) { return is_char_condition(c) || c == condition_conversion_error; }

// Reads until a condition ends the run, as the program would.
std::vector<read_outcome> read_all(std::string_view bytes, std::size_t piece_size, std::uint8_t kinds)
{
    typed_input input{bytes, piece_size};
    input_unit unit = make_input_unit(read_typed_piece, &input);
    std::vector<read_outcome> outcomes;
    std::int32_t number = integer_before;
    char answer = char_before;
    for (int i = 0; i < most_reads; ++i) {
        const bool integer = ((kinds >> (i % 8)) & 1) != 0;
        read_outcome outcome{};
        if (integer) {
            const std::int32_t before = number;
            outcome.condition = read_integer_value(unit, number);
            if (!is_integer_condition(outcome.condition)) fail("integer read raised an unknown condition");
            if (outcome.condition != 0 && number != before) fail("integer item changed by a failed read");
            outcome.value = number;
        } else {
            const char before = answer;
            outcome.condition = read_char_value(unit, answer);
            if (!is_char_condition(outcome.condition)) fail("character read raised an unknown condition");
            if (outcome.condition != 0 && answer != before) fail("character item changed by a failed read");
            outcome.value = answer;
        }
        outcomes.push_back(outcome);
        if (outcome.condition != 0) {
            break;
        }
    }
    release_input(unit);
    return outcomes;
}

// A decimal integer with blanks around it, then the rest of the input, must
// read back as itself.
void check_plain_integer(const std::uint8_t* data, std::size_t size)
{
    if (size < 4) {
        return;
    }
    std::uint32_t bits = 0;
    std::memcpy(&bits, data, 4);
    const auto value = static_cast<std::int32_t>(bits);
    std::string typed(data[0] % 4, ' ');
    typed += std::to_string(value);
    typed += std::string(data[1] % 3, '\t');
    typed += '\n';
    typed.append(reinterpret_cast<const char*>(data + 4), size - 4);
    typed_input input{typed, static_cast<std::size_t>(1 + data[2] % 16)};
    input_unit unit = make_input_unit(read_typed_piece, &input);
    std::int32_t item = 0;
    if (read_integer_value(unit, item) != 0 || item != value) fail("plain integer did not read back");
    release_input(unit);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) {
        return 0;
    }
    const std::uint8_t kinds = data[0];
    const std::size_t pieces = 1 + data[1] % 64;
    const std::string_view typed(reinterpret_cast<const char*>(data + 2), size - 2);
    const auto whole = read_all(typed, 1 << 16, kinds);
    if (read_all(typed, 1 << 16, kinds) != whole) fail("the same input read twice gave other results");
    if (read_all(typed, pieces, kinds) != whole) fail("the size of the pieces changed the results");
    check_plain_integer(data, size);
    return 0;
}
