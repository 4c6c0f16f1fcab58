#include "lunation_numbers.hpp"

#include "console.hpp"
#include "fields.hpp"

#include <cstring>
#include <string_view>

namespace {

constexpr std::size_t number_width = 6;

lunation_line two_number_line(std::string_view first_label, std::int32_t first,
                              std::string_view second_label, std::int32_t second)
{
    lunation_line line{};
    char* p = line.data();
    *p++ = ' ';
    std::memcpy(p, first_label.data(), first_label.size());
    p += first_label.size();
    put_integer_field(p, number_width, first);
    p += number_width;
    std::memcpy(p, second_label.data(), second_label.size());
    p += second_label.size();
    put_integer_field(p, number_width, second);
    return line;
}

std::string_view text_of(const lunation_line& line)
{
    return {line.data(), line.size()};
}

} // namespace

std::int32_t lunation_offset(std::int32_t g, std::int32_t offset)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(g) - static_cast<std::uint32_t>(offset));
}

std::int32_t step_lunation(std::int32_t g, std::int32_t step)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(g) + static_cast<std::uint32_t>(step));
}

lunation_line goldstine_islamic_line(std::int32_t g)
{
    return two_number_line("Goldstine Lunation Number = ", g, "   Islamic Lunation Number   = ",
                           lunation_offset(g, islamic_offset));
}

lunation_line brown_dynamical_line(std::int32_t g)
{
    return two_number_line("Brown Lunation Number     = ", lunation_offset(g, brown_offset),
                           "   Dynamical Lunation Number = ", lunation_offset(g, dynamical_offset));
}

void write_lunation_numbers(std::int32_t g)
{
    write_formatted_record(text_of(goldstine_islamic_line(g)));
    write_formatted_record(text_of(brown_dynamical_line(g)));
}
