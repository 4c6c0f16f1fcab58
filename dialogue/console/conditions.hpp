// The conditions that the console layer raises, in one catalogue: error
// number, severity, message template and the unit it names. The same table
// gives the diagnostic lines written after a failed read or write and the
// interrupt lines, which are prepared from it before any interrupt arrives.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace console {

// The fixed word that opens every diagnostic line.
constexpr std::string_view diagnostic_tag = "lunation";

// Error numbers (bits 15-0 of the condition code); 0 is no condition.
constexpr int no_condition = 0;
constexpr int condition_end_of_input = 24;
constexpr int condition_write_failed = 38;
constexpr int condition_read_failed = 39;
constexpr int condition_no_memory = 41;
constexpr int condition_syntax_error = 59;
constexpr int condition_conversion_error = 64;
constexpr int condition_interrupt = 200;

// The two console units, as the diagnostics name them.
struct console_unit_name {
    int number;
    std::string_view name;
};
constexpr console_unit_name input_unit_name{5, "CONIN$"};    // standard input
constexpr console_unit_name output_unit_name{6, "CONOUT$"};  // standard output

// What a template's %d and %s receive.
enum class condition_subject {
    none,         // the template has no field
    input_unit,   // %d the unit number, %s its name
    output_unit,  // the same, for the output unit
    event,        // %s the name of a console event
};

// Severity classes (bits 31-30 of the condition code) and their words.
constexpr std::uint32_t severe_class = 0xC0000000u;  // ends the process with the code
constexpr std::uint32_t error_class = 0x80000000u;   // the interrupt, with its own exit

struct console_condition {
    int number;
    std::uint32_t severity_class;
    std::string_view message_template;
    condition_subject subject;
};

constexpr console_condition condition_catalogue[] = {
    {condition_end_of_input, severe_class, "end-of-file during read, unit %d, file %s", condition_subject::input_unit},
    {condition_write_failed, severe_class, "error during write, unit %d, file %s", condition_subject::output_unit},
    {condition_read_failed, severe_class, "error during read, unit %d, file %s", condition_subject::input_unit},
    {condition_no_memory, severe_class, "insufficient virtual memory", condition_subject::none},
    {condition_syntax_error, severe_class, "list-directed I/O syntax error, unit %d, file %s", condition_subject::input_unit},
    {condition_conversion_error, severe_class, "input conversion error, unit %d, file %s", condition_subject::input_unit},
    {condition_interrupt, error_class, "program aborting due to %s event", condition_subject::event},
};

// The catalogue's entry for an error number; the interrupt's for a number
// that is not in it (none is raised).
constexpr const console_condition& condition_of(int number)
{
    for (const console_condition& entry : condition_catalogue) {
        if (entry.number == number) {
            return entry;
        }
    }
    return condition_catalogue[std::size(condition_catalogue) - 1];
}

// The 32-bit condition code: severity class in bits 31-30, number in 15-0.
constexpr std::uint32_t condition_code(const console_condition& condition)
{
    return condition.severity_class | static_cast<std::uint32_t>(condition.number);
}

constexpr std::string_view severity_word(const console_condition& condition)
{
    return condition.severity_class == severe_class ? "severe" : "error";
}

// One diagnostic line, built in place: at most 255 characters, the line
// feed included; longer text is cut.
struct diagnostic_line {
    std::array<char, 256> text{};
    std::size_t length = 0;

    constexpr void append(std::string_view part)
    {
        for (char c : part) {
            if (length < text.size()) {
                text[length++] = c;
            }
        }
    }

    // A number >= 0 in decimal.
    constexpr void append_decimal(int value)
    {
        char digits[10]{};
        std::size_t count = 0;
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value > 0 && count < sizeof digits);
        while (count > 0) {
            append(std::string_view(&digits[--count], 1));
        }
    }

    constexpr std::string_view view() const { return {text.data(), length}; }
};

// The diagnostic line "tag: severity (number): message" of the condition,
// the template's %d and %s filled from its subject (event: the event name).
constexpr diagnostic_line condition_line(const console_condition& condition, std::string_view event = {})
{
    const console_unit_name& unit =
        condition.subject == condition_subject::output_unit ? output_unit_name : input_unit_name;
    diagnostic_line line;
    line.append(diagnostic_tag);
    line.append(": ");
    line.append(severity_word(condition));
    line.append(" (");
    line.append_decimal(condition.number);
    line.append("): ");
    const std::string_view message = condition.message_template;
    for (std::size_t i = 0; i < message.size(); ++i) {
        if (message[i] == '%' && i + 1 < message.size() && (message[i + 1] == 'd' || message[i + 1] == 's')) {
            if (message[i + 1] == 'd') {
                line.append_decimal(unit.number);
            } else {
                line.append(condition.subject == condition_subject::event ? event : unit.name);
            }
            ++i;
        } else {
            line.append(message.substr(i, 1));
        }
    }
    line.append("\n");
    return line;
}

// The line "tag: text" that comes before the diagnostic of a failed read or
// write, with the operating system's text for its error.
constexpr diagnostic_line system_error_line(std::string_view system_text)
{
    diagnostic_line line;
    line.append(diagnostic_tag);
    line.append(": ");
    line.append(system_text);
    line.append("\n");
    return line;
}

} // namespace console
