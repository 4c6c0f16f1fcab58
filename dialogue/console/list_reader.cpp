#include "list_reader.hpp"

#include "conditions.hpp"
#include "owned_bytes.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace console {

namespace {

// The part of the current line not yet looked at.
struct cursor {
    const char* at;
    const char* end;
};

struct character_value {
    char text[character_value_limit];
    std::size_t length;
};

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_sign(char c) { return c == '+' || c == '-'; }
bool is_quote(char c) { return c == '\'' || c == '"'; }
bool is_logical_letter(char c) { return c == 'T' || c == 't' || c == 'F' || c == 'f'; }
bool is_exponent_letter(char c)
{
    return c == 'D' || c == 'd' || c == 'E' || c == 'e' || c == 'Q' || c == 'q';
}

// Characters that end a numeric value.
bool ends_numeric(char c)
{
    return is_blank(c) || c == ',' || c == '/' || c == ')' || c == '*';
}

// Characters that end an unquoted character value.
bool ends_unquoted(char c)
{
    return is_blank(c) || c == ',' || c == '/' || c == '\0';
}

// Skips blanks and tabs, taking further lines while the line is used up.
int skip_to_value(input_unit& unit, cursor& line)
{
    for (;;) {
        while (line.at != line.end && is_blank(*line.at)) {
            ++line.at;
        }
        if (line.at != line.end) {
            return 0;
        }
        if (const int condition = next_line(unit, line.at, line.end)) {
            return condition;
        }
    }
}

// At digits followed directly by an asterisk, moves past the asterisk and
// returns true; otherwise leaves the cursor and returns false.
bool take_repeat_prefix(cursor& line)
{
    const char* p = line.at;
    while (p != line.end && is_digit(*p)) {
        ++p;
    }
    if (p == line.at || p == line.end || *p != '*') {
        return false;
    }
    line.at = p + 1;
    return true;
}

// What the first character of a value makes of it, for either item.
enum class value_kind {
    null_value,         // a comma, or r* before a blank or the end of the line
    slash,              // the read ends
    quoted,             // an apostrophe or a quotation mark
    bare_asterisk,      // an asterisk with no count before it
    logical,            // T, t, F or f, or a point followed by one of them
    open_parenthesis,
    close_parenthesis,
    other,              // a numeric value, or an unquoted character value
};

struct value_start {
    value_kind kind;
    bool after_repeat;  // a repeat prefix stands directly before the value
};

// The kind of the value whose first character is at the cursor (neither a
// blank nor a tab, and no repeat prefix).
value_kind classify(const cursor& line)
{
    const char c = *line.at;
    if (is_quote(c)) {
        return value_kind::quoted;
    }
    switch (c) {
    case ',': return value_kind::null_value;
    case '/': return value_kind::slash;
    case '*': return value_kind::bare_asterisk;
    case '(': return value_kind::open_parenthesis;
    case ')': return value_kind::close_parenthesis;
    default: break;
    }
    const bool point_before_letter = c == '.' && line.end - line.at > 1 && is_logical_letter(line.at[1]);
    return is_logical_letter(c) || point_before_letter ? value_kind::logical : value_kind::other;
}

// Moves to the first character of a value, past blanks, tabs, used-up lines
// and repeat prefixes, and tells its kind.
int find_value(input_unit& unit, cursor& line, value_start& start)
{
    start.after_repeat = false;
    for (;;) {
        if (const int condition = skip_to_value(unit, line)) {
            return condition;
        }
        if (!take_repeat_prefix(line)) {
            start.kind = classify(line);
            return no_condition;
        }
        if (line.at == line.end || is_blank(*line.at)) {
            start.kind = value_kind::null_value;
            return no_condition;
        }
        start.after_repeat = true;
    }
}

// Starts a read: takes the next line and finds the value on it (or after
// it), as find_value does.
int start_read(input_unit& unit, cursor& line, value_start& start)
{
    if (const int condition = next_line(unit, line.at, line.end)) {
        return condition;
    }
    return find_value(unit, line, start);
}

// Collects a quoted value from its opening mark on, over as many lines as it
// runs; two marks in a row stand for one.
int read_quoted(input_unit& unit, cursor& line, character_value& value)
{
    const char mark = *line.at++;
    value.length = 0;
    for (;;) {
        if (line.at == line.end) {
            if (const int condition = next_line(unit, line.at, line.end)) {
                return condition;
            }
            continue;
        }
        const char c = *line.at++;
        if (c == mark) {
            if (line.at == line.end || *line.at != mark) {
                return 0;
            }
            ++line.at;
        }
        if (value.length == character_value_limit) {
            return condition_syntax_error;
        }
        value.text[value.length++] = c;
    }
}

// Stores an optional sign followed by decimal digits (blanks left out when
// skip_blanks); nothing, or a sign alone, stores 0.
int store_plain_integer(const char* begin, const char* end, bool skip_blanks, std::int32_t& item)
{
    bool negative = false;
    bool sign_allowed = true;
    std::uint64_t magnitude = 0;
    for (const char* p = begin; p != end; ++p) {
        const char c = *p;
        if (skip_blanks && c == ' ') {
            continue;
        }
        if (sign_allowed && is_sign(c)) {
            negative = c == '-';
            sign_allowed = false;
            continue;
        }
        if (!is_digit(c)) {
            return condition_conversion_error;
        }
        sign_allowed = false;
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
        if (magnitude > 2147483648u) {
            return condition_conversion_error;
        }
    }
    if (!negative && magnitude > 2147483647u) {
        return condition_conversion_error;
    }
    const std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
    item = static_cast<std::int32_t>(negative ? 0u - bits : bits);
    return 0;
}

// True when [begin, end) is a decimal number: an optional sign, digits with
// at most one point (one digit at least), then optionally an exponent letter,
// an optional sign and one digit at least.
bool is_decimal_number(const char* begin, const char* end)
{
    const char* p = begin;
    if (p != end && is_sign(*p)) {
        ++p;
    }
    int digits = 0;
    bool point = false;
    for (; p != end && (is_digit(*p) || (*p == '.' && !point)); ++p) {
        if (*p == '.') {
            point = true;
        } else {
            ++digits;
        }
    }
    if (digits == 0) {
        return false;
    }
    if (p == end) {
        return true;
    }
    if (!is_exponent_letter(*p)) {
        return false;
    }
    ++p;
    if (p != end && is_sign(*p)) {
        ++p;
    }
    if (p == end) {
        return false;
    }
    for (; p != end; ++p) {
        if (!is_digit(*p)) {
            return false;
        }
    }
    return true;
}

// True when the decimal number (as is_decimal_number accepts it, and not
// 0) is below 1 in magnitude: tells an underflow from an overflow.
bool below_one(const char* p, const char* end)
{
    constexpr std::int64_t exponent_cap = 1000000000;  // far beyond any double
    if (is_sign(*p)) {
        ++p;
    }
    // The number is 0.d... times 10 to the power order + exponent.
    std::int64_t order = 0;
    bool point = false;
    bool nonzero = false;
    for (; p != end && !is_exponent_letter(*p); ++p) {
        if (*p == '.') {
            point = true;
        } else if (*p != '0' || nonzero) {
            nonzero = true;
            order += point ? 0 : 1;
        } else if (point) {
            --order;  // a zero after the point, before the first other digit
        }
    }
    std::int64_t exponent = 0;
    bool negative_exponent = false;
    if (p != end) {
        ++p;
        if (is_sign(*p)) {
            negative_exponent = *p++ == '-';
        }
        for (; p != end && exponent < exponent_cap; ++p) {
            exponent = exponent * 10 + (*p - '0');
        }
    }
    return order + (negative_exponent ? -exponent : exponent) <= 0;
}

// Stores a number with a point or an exponent, read as a double-precision
// number and truncated toward zero.
int store_decimal_number(const char* begin, const char* end, std::int32_t& item)
{
    if (!is_decimal_number(begin, end)) {
        return condition_conversion_error;
    }
    // The conversion takes no plus sign and only e as the exponent letter.
    const char* digits = *begin == '+' ? begin + 1 : begin;
    const auto length = static_cast<std::size_t>(end - digits);
    const owned_bytes text = allocate_bytes(length);
    if (!text) {
        return condition_no_memory;
    }
    for (std::size_t i = 0; i < length; ++i) {
        text[i] = is_exponent_letter(digits[i]) ? 'e' : digits[i];
    }
    double value = 0.0;
    const auto [stop, error] = std::from_chars(text.get(), text.get() + length, value);
    if (error == std::errc::result_out_of_range) {
        value = below_one(begin, end) ? 0.0 : HUGE_VAL;
    } else if (error != std::errc{} || stop != text.get() + length) {
        return condition_conversion_error;
    }
    // Only values whose truncation fits in 32 bits are stored.
    if (!(value > -2147483649.0 && value < 2147483648.0)) {
        return condition_conversion_error;
    }
    item = static_cast<std::int32_t>(value);
    return no_condition;
}

// A numeric value: checks its characters, then stores it.
int read_numeric(cursor& line, std::int32_t& item)
{
    const char* begin = line.at;
    int points = 0;
    int exponents = 0;
    bool plain_characters = true;
    const char* p = begin;
    for (; p != line.end && !ends_numeric(*p); ++p) {
        const char c = *p;
        if (c == '.') {
            ++points;
        } else if (is_exponent_letter(c)) {
            ++exponents;
        } else if (!is_digit(c) && !is_sign(c)) {
            plain_characters = false;
        }
    }
    line.at = p;
    if (!plain_characters || points > 1 || exponents > 1) {
        return condition_syntax_error;
    }
    if (points == 0 && exponents == 0) {
        return store_plain_integer(begin, p, false, item);
    }
    return store_decimal_number(begin, p, item);
}

// The truth of a logical value: its first letter, after the point if any.
bool logical_truth(const cursor& line)
{
    const char letter = *line.at == '.' ? line.at[1] : *line.at;
    return letter == 'T' || letter == 't';
}

// A quoted value read into the integer item: a number, blanks left out.
int store_quoted_integer(input_unit& unit, cursor& line, std::int32_t& item)
{
    character_value value;
    if (const int condition = read_quoted(unit, line, value)) {
        return condition;
    }
    return store_plain_integer(value.text, value.text + value.length, true, item);
}

// An unquoted value read into the character item: its first character, a
// blank when it is empty (it starts with byte 0).
int store_unquoted_char(cursor& line, char& item)
{
    const char first = *line.at;
    std::size_t length = 0;
    while (line.at != line.end && !ends_unquoted(*line.at)) {
        ++line.at;
        if (++length > character_value_limit) {
            return condition_syntax_error;
        }
    }
    item = length == 0 ? ' ' : first;
    return no_condition;
}

// A quoted value read into the character item: its first character, a
// blank when it is empty.
int store_quoted_char(input_unit& unit, cursor& line, char& item)
{
    character_value value;
    if (const int condition = read_quoted(unit, line, value)) {
        return condition;
    }
    item = value.length == 0 ? ' ' : value.text[0];
    return no_condition;
}

} // namespace

int read_integer_value(input_unit& unit, std::int32_t& item)
{
    cursor line{};
    value_start start{};
    int condition = start_read(unit, line, start);
    while (condition == no_condition) {
        switch (start.kind) {
        case value_kind::null_value:
        case value_kind::slash: return no_condition;
        case value_kind::quoted: return store_quoted_integer(unit, line, item);
        case value_kind::bare_asterisk:
        case value_kind::close_parenthesis: return condition_syntax_error;
        case value_kind::logical: item = logical_truth(line) ? -1 : 0; return no_condition;
        case value_kind::other: return read_numeric(line, item);
        case value_kind::open_parenthesis: break;
        }
        ++line.at;  // past the parenthesis: the value after it, as from the start
        condition = find_value(unit, line, start);
    }
    return condition;
}

int read_char_value(input_unit& unit, char& item)
{
    cursor line{};
    value_start start{};
    if (const int condition = start_read(unit, line, start)) {
        return condition;
    }
    switch (start.kind) {
    case value_kind::null_value:
    case value_kind::slash: return no_condition;
    case value_kind::quoted: return store_quoted_char(unit, line, item);
    case value_kind::bare_asterisk: return condition_syntax_error;
    case value_kind::logical:
    case value_kind::open_parenthesis:
    case value_kind::close_parenthesis:
    case value_kind::other: break;
    }
    // An unquoted value may not follow a repeat prefix.
    if (start.after_repeat) {
        return condition_syntax_error;
    }
    return store_unquoted_char(line, item);
}

} // namespace console
