// lunation-table: New and Full Moons by date, year, range or lunation, as
// aligned text, CSV or JSON Lines.
#include "formats.hpp"
#include "options.hpp"
#include "output.hpp"
#include "selection.hpp"
#include "write_all.hpp"

#include <cerrno>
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

// A reader that went away ends the program as SIGPIPE ends a filter: with
// no message, and the status a shell gives a command that the signal ended.
constexpr int exit_reader_gone = 128 + SIGPIPE;

// Writes the text to the standard error, every byte of it, however slowly
// the stream takes them.
void write_diagnostic(const std::string& text)
{
    posix_io::write_all(STDERR_FILENO, text.data(), text.size());
}

int report_write_error(int error)
{
    if (error == EPIPE) {
        return exit_reader_gone;
    }
    write_diagnostic(std::string("lunation-table: cannot write the table: ") + std::strerror(error) + "\n");
    return exit_write_failed;
}

int write_text(const char* text)
{
    auto out = std::make_unique<output_stream>();
    out->descriptor = 1;
    put(*out, text);
    const int error = flush(*out);
    return error == 0 ? exit_success : report_write_error(error);
}

} // namespace

int main(int argc, char** argv)
{
    // A reader that goes away (| head) ends the program quietly, as it ends
    // any filter, whatever the caller left the signal's disposition and mask
    // as.
    std::signal(SIGPIPE, SIG_DFL);
    sigset_t pipe_signal;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    sigprocmask(SIG_UNBLOCK, &pipe_signal, nullptr);

    table_request request;
    std::string error;
    switch (parse_arguments(argc, argv, request, error)) {
    case request_kind::help:
        return write_text(usage_text);
    case request_kind::version:
        return write_text("lunation-table " LUNATION_VERSION "\n");
    case request_kind::usage_error:
        write_diagnostic("lunation-table: " + error + "\nTry 'lunation-table --help' for more information.\n");
        return exit_usage;
    case request_kind::table:
        break;
    }

    table_layout layout = make_table_layout(request.format, request.frame, request.chosen);
    auto out = std::make_unique<output_stream>();
    out->descriptor = 1;
    put_header(*out, layout);
    // Once a write has failed, nothing more is computed.
    for_each_row(request.chosen, request.frame, [&](const phase_row& row) {
        put_row(*out, layout, row);
        return out->error == 0;
    });
    const int status = flush(*out);
    return status == 0 ? exit_success : report_write_error(status);
}
