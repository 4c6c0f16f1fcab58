#include "field_text.hpp"

#include "fields.hpp"

#include <charconv>
#include <cstring>

namespace {

constexpr std::string_view weekday_names[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr std::string_view hijri_month_names[12] = {
    "Muharram", "Safar",   "Rabi I",  "Rabi II", "Jumada I",     "Jumada II",
    "Rajab",    "Shaban",  "Ramadan", "Shawwal", "Dhu al-Qadah", "Dhu al-Hijjah"};

void append(field_text& text, std::string_view part)
{
    std::memcpy(text.data + text.size, part.data(), part.size());
    text.size += part.size();
}

// Appends value (not negative) with at least width digits, zeros before.
void append_padded(field_text& text, std::int64_t value, std::size_t width)
{
    const field_text digits = integer_text(value);
    for (std::size_t n = digits.size; n < width; ++n) {
        append(text, "0");
    }
    append(text, digits.view());
}

} // namespace

field_text integer_text(std::int64_t value)
{
    field_text text;
    text.size = static_cast<std::size_t>(std::to_chars(text.data, text.data + sizeof text.data, value).ptr - text.data);
    return text;
}

field_text decimal_text(double value, int decimals)
{
    constexpr std::size_t width = 24;  // 18 digits, a point and a sign
    char field[width];
    put_decimal_field(field, width, decimals, value);
    field_text text;
    if (field[0] == '*') {
        return text;
    }
    std::size_t start = 0;
    while (field[start] == ' ') {
        ++start;
    }
    append(text, {field + start, width - start});
    return text;
}

field_text iso_date_text(std::int32_t year, std::int32_t month, std::int32_t day)
{
    field_text text;
    const std::int64_t y = year;
    if (y < 0) {
        append(text, "-");
    }
    append_padded(text, y < 0 ? -y : y, 4);
    append(text, "-");
    append_padded(text, month, 2);
    append(text, "-");
    append_padded(text, day, 2);
    return text;
}

field_text clock_text(std::int32_t hour, std::int32_t minute, std::int32_t tenths, bool whole)
{
    field_text text;
    append_padded(text, hour, 2);
    append(text, ":");
    append_padded(text, minute, 2);
    if (!whole) {
        append(text, ".");
        append_padded(text, tenths, 1);
    }
    return text;
}

field_text offset_text(std::int32_t offset_minutes)
{
    field_text text;
    append(text, offset_minutes < 0 ? "-" : "+");
    const std::int32_t magnitude = offset_minutes < 0 ? -offset_minutes : offset_minutes;
    append_padded(text, magnitude / 60, 2);
    append(text, ":");
    append_padded(text, magnitude % 60, 2);
    return text;
}

std::string_view weekday_name(std::int32_t weekday)
{
    return weekday_names[weekday];
}

std::string_view hijri_month_name(std::int32_t month)
{
    return hijri_month_names[month - 1];
}
