// The console layer: output records, list-directed reads, diagnostics,
// console interrupts, start-up and shut-down. Every failure of a read or a
// write ends the process here, with its diagnostic; callers never see one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace console {

// Console interrupt events.
enum class console_event { control_c, control_break, menu_close };

// What the console layer reads from, writes to and ends with. Every
// callback gets the port's context. The process uses its standard streams
// (process_console_port); a test may put its own in their place.
//
// The interrupt path calls write_error, close_unit and end_process too, so
// for the process they are async-signal-safe. end_process must not return
// to its caller: it ends the process or, in a test, throws; the layer holds
// nothing across that call that unwinding would leak (its buffers are
// owned), and use_console_port sets it back to its start.
struct console_port {
    void* context;
    long (*read_input)(void* context, char* buffer, std::size_t size);          // as read(2)
    long (*write_output)(void* context, const char* bytes, std::size_t size);   // as write(2)
    void (*write_error)(void* context, const char* bytes, std::size_t size);    // the whole text
    void (*close_unit)(void* context, int unit);                                // unit 5 or 6, at the end
    void (*end_process)(void* context, int status);                             // exit status 0 to 255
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

// Writes the interrupt diagnostic, closes the units that are not in the
// middle of a read or write, and ends the process (status 130, 1 or 2).
// Once a diagnostic or the shut-down has begun it does nothing and returns:
// one diagnostic a run, and the status of the end that came first.
// Async-signal-safe.
void on_console_interrupt(console_event event);

// Closes both units and ends the process with status 0; from its start on,
// a console interrupt changes nothing.
[[noreturn]] void console_shutdown();

} // namespace console
