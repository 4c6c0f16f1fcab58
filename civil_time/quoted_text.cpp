#include "civil_time/quoted_text.hpp"

namespace civil_time {
namespace {

constexpr std::string_view ellipsis = "...";

// Appends one byte as a refusal shows it.
void append_shown(std::string& out, unsigned char c)
{
    constexpr char hex[] = "0123456789abcdef";
    switch (c) {
    case '\\':
        out += "\\\\";
        return;
    case '\t':
        out += "\\t";
        return;
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    default:
        break;
    }
    if (c < 0x20 || c == 0x7f) {
        out += "\\x";
        out.push_back(hex[c >> 4]);
        out.push_back(hex[c & 0xf]);
        return;
    }
    out.push_back(static_cast<char>(c));
}

bool is_continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xc0) == 0x80;
}

} // namespace

std::string quoted(std::string_view typed)
{
    std::string_view shown = typed;
    if (shown.size() > longest_quote) {
        std::size_t end = longest_quote;
        // Back to the start of a sequence cut in two: at most 3 bytes.
        for (std::size_t back = 0; back < 3 && end > 0 && is_continuation(typed[end]); ++back) {
            --end;
        }
        shown = typed.substr(0, end);
    }
    std::string out(1, '\'');
    for (char c : shown) {
        append_shown(out, static_cast<unsigned char>(c));
    }
    out.push_back('\'');
    if (shown.size() < typed.size()) {
        out += ellipsis;
    }
    return out;
}

} // namespace civil_time
