// The console layer: output records, list-directed reads, diagnostics,
// console interrupts, start-up and shut-down. Every failure of a read or a
// write ends the process here, with its diagnostic; callers never see one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Console units as the diagnostics name them.
constexpr int console_input_unit = 5;   // standard input, "CONIN$"
constexpr int console_output_unit = 6;  // standard output, "CONOUT$"

// Condition codes: severity class in bits 31-30, error number in bits 15-0.
constexpr std::uint32_t severe_class = 0xC0000000u;
constexpr std::uint32_t error_class = 0x80000000u;
constexpr int condition_write_failed = 38;
constexpr int condition_interrupt = 200;

// Console interrupt events.
enum class console_event { control_c, control_break, menu_close };

// What the console layer reads from, writes to and ends with. The process
// uses its standard streams; a test may put its own in their place.
struct console_port {
    long (*read_input)(void* context, char* buffer, std::size_t size);   // as read(2)
    long (*write_output)(const char* bytes, std::size_t size);         // as write(2)
    void (*write_error)(const char* bytes, std::size_t size);          // whole text
    void (*close_unit)(int unit);                                      // at the end
    void (*end_process)(int status);                                   // must not return
    void* input_context;                                               // for read_input
};

// The process's own streams, closing and exit. A stream in non-blocking
// mode that would block is waited for (poll), not taken for a failure.
console_port process_console_port();

// Puts the console layer on the given port, with both units closed and no
// typed lines kept. The process starts on process_console_port().
void use_console_port(const console_port& port);

// Installs the interrupt handling (SIGINT control-C, SIGQUIT control-BREAK,
// SIGHUP menu-CLOSE), ignores SIGPIPE and SIGXFSZ so that a closed pipe or
// a file-size limit is a failed write, and masks the floating-point
// exceptions. Writes nothing.
void console_startup();

// Writes the text as one list-directed record: a blank, the text, CR LF, in
// one write; a text longer than 79 characters goes out in pieces of 79, each
// a record of its own.
void write_list_record(std::string_view text);

// Writes the line as one formatted record: the line exactly as given, CR LF.
void write_formatted_record(std::string_view line);

// Reads one list-directed value from the next typed line into item, or
// leaves it as it was (null value, slash).
void read_list_integer(std::int32_t& item);
void read_list_char(char& item);

// Writes the diagnostic of the error number (after the operating system's
// text for os_error when that is not 0), closes the units and ends the
// process with the low 8 bits of the condition code as its status; from its
// start on, a console interrupt changes nothing.
[[noreturn]] void report_io_error(int error_number, int unit, int os_error);

// Writes the interrupt diagnostic, closes the units that are not in the
// middle of a read or write, and ends the process (status 130, 1 or 2).
// Once a diagnostic or the shut-down has begun it does nothing and returns:
// one diagnostic a run, and the status of the end that came first.
// Async-signal-safe.
void on_console_interrupt(console_event event);

// Closes both units and ends the process with status 0; from its start on,
// a console interrupt changes nothing.
[[noreturn]] void console_shutdown();
