#include "list_reader.hpp"

#include <cstdlib>
#include <new>
#include <string>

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

// Moves to the first character of a value, past blanks, tabs, used-up lines
// and repeat prefixes. found is false for a null value (a comma, or r* before
// a blank or the end of the line) and for a slash; after_repeat tells whether
// a repeat prefix stands directly before the value.
int find_value(input_unit& unit, cursor& line, bool& found, bool& after_repeat)
{
    after_repeat = false;
    for (;;) {
        if (const int condition = skip_to_value(unit, line)) {
            return condition;
        }
        const char c = *line.at;
        if (c == ',' || c == '/') {
            found = false;
            return 0;
        }
        if (!take_repeat_prefix(line)) {
            found = true;
            return 0;
        }
        if (line.at == line.end || is_blank(*line.at)) {
            found = false;
            return 0;
        }
        after_repeat = true;
    }
}

// Starts a read: takes the next line and moves to the value's first
// character, as find_value does.
int start_read(input_unit& unit, cursor& line, bool& found, bool& after_repeat)
{
    if (const int condition = next_line(unit, line.at, line.end)) {
        return condition;
    }
    return find_value(unit, line, found, after_repeat);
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

// Stores a number with a point or an exponent, truncated toward zero.
int store_decimal_number(const char* begin, const char* end, std::int32_t& item)
{
    if (!is_decimal_number(begin, end)) {
        return condition_conversion_error;
    }
    double value = 0.0;
    try {
        std::string text(begin, end);
        for (char& c : text) {
            if (is_exponent_letter(c)) {
                c = 'e';
            }
        }
        value = std::strtod(text.c_str(), nullptr);
    } catch (const std::bad_alloc&) {
        return condition_no_memory;
    }
    // Only values whose truncation fits in 32 bits are stored.
    if (!(value > -2147483649.0 && value < 2147483648.0)) {
        return condition_conversion_error;
    }
    item = static_cast<std::int32_t>(value);
    return 0;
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

// True at a logical value for the integer item: T, t, F or f, or a point
// followed by one of them. Sets truth from that letter.
bool take_logical(const cursor& line, bool& truth)
{
    const char* p = line.at;
    if (*p == '.') {
        ++p;
    }
    if (p == line.end || !is_logical_letter(*p)) {
        return false;
    }
    truth = *p == 'T' || *p == 't';
    return true;
}

} // namespace

int read_integer_value(input_unit& unit, std::int32_t& item)
{
    cursor line{};
    bool found = false;
    bool after_repeat = false;
    int condition = start_read(unit, line, found, after_repeat);
    for (;;) {
        if (condition != 0 || !found) {
            return condition;
        }
        const char c = *line.at;
        if (is_quote(c)) {
            character_value value;
            if (const int quoted = read_quoted(unit, line, value)) {
                return quoted;
            }
            return store_plain_integer(value.text, value.text + value.length, true, item);
        }
        if (c == '*' || c == ')') {
            return condition_syntax_error;
        }
        bool truth = false;
        if (take_logical(line, truth)) {
            item = truth ? -1 : 0;
            return 0;
        }
        if (c == '(') {
            ++line.at;  // the value after it is found as at the start
            condition = find_value(unit, line, found, after_repeat);
            continue;
        }
        return read_numeric(line, item);
    }
}

int read_char_value(input_unit& unit, char& item)
{
    cursor line{};
    bool found = false;
    bool after_repeat = false;
    if (const int condition = start_read(unit, line, found, after_repeat); condition != 0 || !found) {
        return condition;
    }
    const char c = *line.at;
    if (is_quote(c)) {
        character_value value;
        if (const int condition = read_quoted(unit, line, value)) {
            return condition;
        }
        item = value.length == 0 ? ' ' : value.text[0];
        return 0;
    }
    // An unquoted value may not follow a repeat prefix.
    if (c == '*' || after_repeat) {
        return condition_syntax_error;
    }
    std::size_t length = 0;
    while (line.at != line.end && !ends_unquoted(*line.at)) {
        ++line.at;
        if (++length > character_value_limit) {
            return condition_syntax_error;
        }
    }
    // Empty only when it starts with byte 0: a blank, as for ''.
    item = length == 0 ? ' ' : c;
    return 0;
}
