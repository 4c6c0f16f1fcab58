// lunation-table: New and Full Moons by date, year, range or lunation, as
// aligned text, CSV or JSON Lines.
#include "evening_row.hpp"
#include "formats.hpp"
#include "month_formats.hpp"
#include "options.hpp"
#include "output.hpp"
#include "selection.hpp"
#include "write_all.hpp"

#include <csignal>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>

#ifndef LUNATION_VERSION
#define LUNATION_VERSION "unknown"
#endif

namespace {

constexpr int exit_success = 0;
constexpr int exit_write_failed = 1;
constexpr int exit_usage = 2;

// Writes the text to the standard error, every byte of it, however slowly
// the stream takes them.
void write_diagnostic(const std::string& text)
{
    posix_io::write_all(STDERR_FILENO, text.data(), text.size());
}

// Given the errno of a failed write (0 when none failed), says why on
// standard error and returns the exit status.
int status_of_writing(int error)
{
    if (error == 0) {
        return exit_success;
    }
    write_diagnostic(std::string("lunation-table: cannot write the table: ") + std::strerror(error) + "\n");
    return exit_write_failed;
}

int write_text(const char* text)
{
    auto out = std::make_unique<table::output_stream>();
    out->descriptor = 1;
    put(*out, text);
    return status_of_writing(flush(*out));
}

// A reader that goes away (| head) ends the program quietly by SIGPIPE, as it
// ends any filter, whatever the caller left the signal's disposition and mask
// as; a write past the file-size limit fails with EFBIG, which is reported,
// instead of ending the program by SIGXFSZ.
void set_signals()
{
    std::signal(SIGPIPE, SIG_DFL);
    sigset_t pipe_signal;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    sigprocmask(SIG_UNBLOCK, &pipe_signal, nullptr);
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace

int main(int argc, char** argv)
{
    set_signals();
    table::table_request request;
    std::string error;
    switch (table::parse_arguments(argc, argv, request, error)) {
    case table::request_kind::help:
        return write_text(table::usage_text);
    case table::request_kind::version:
        return write_text("lunation-table " LUNATION_VERSION "\n");
    case table::request_kind::usage_error:
        write_diagnostic("lunation-table: " + error + "\nTry 'lunation-table --help' for more information.\n");
        return exit_usage;
    case table::request_kind::table:
        break;
    }

    auto out = std::make_unique<table::output_stream>();
    out->descriptor = 1;
    if (request.kind == table::table_kind::evening) {
        put_evening(*out, request.format, request.frame,
                    table::make_evening_row(request.where, request.evening, request.frame));
        return status_of_writing(flush(*out));
    }
    if (request.kind == table::table_kind::months) {
        const table::month_selection months{request.rule, request.chosen};
        const table::month_layout layout = table::make_month_layout(request.format, request.frame, months);
        put_month_header(*out, layout);
        table::for_each_month(months, request.frame, [&](const table::month_row& row) {
            put_month_row(*out, layout, row);
            return out->error == 0;
        });
        return status_of_writing(flush(*out));
    }
    table::table_layout layout = table::make_table_layout(request.format, request.frame, request.chosen);
    put_header(*out, layout);
    // Once a write has failed, nothing more is computed.
    table::for_each_row(request.chosen, request.frame, [&](const table::phase_row& row) {
        put_row(*out, layout, row);
        return out->error == 0;
    });
    return status_of_writing(flush(*out));
}
