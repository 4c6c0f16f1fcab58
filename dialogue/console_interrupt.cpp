#include "console.hpp"

#include "console_units.hpp"

#include <cfenv>
#include <csignal>
#include <unistd.h>

console_unit_flags console_units = {{0, 0}, {0, 0}, 0};

namespace {

struct interrupt_exit {
    std::string_view diagnostic;
    int status;
};

// Prepared in full, so that the handler only writes and exits.
constexpr interrupt_exit control_c_exit{"lunation: error (200): program aborting due to control-C event\n", 130};
constexpr interrupt_exit control_break_exit{"lunation: error (200): program aborting due to control-BREAK event\n", 1};
constexpr interrupt_exit menu_close_exit{"lunation: error (200): program aborting due to menu-CLOSE event\n", 2};

const interrupt_exit& exit_of(console_event event)
{
    switch (event) {
    case console_event::control_break: return control_break_exit;
    case console_event::menu_close: return menu_close_exit;
    case console_event::control_c: break;
    }
    return control_c_exit;
}

extern "C" void handle_console_signal(int signal_number)
{
    on_console_interrupt(signal_number == SIGQUIT  ? console_event::control_break
                         : signal_number == SIGHUP ? console_event::menu_close
                                                   : console_event::control_c);
}

} // namespace

void on_console_interrupt(console_event event)
{
    if (console_units.ending != 0) {
        return;  // the end that came first stands
    }
    console_units.ending = 1;
    const interrupt_exit& chosen = exit_of(event);
    const char* bytes = chosen.diagnostic.data();
    std::size_t size = chosen.diagnostic.size();
    while (size > 0) {
        const ssize_t written = ::write(STDERR_FILENO, bytes, size);
        if (written <= 0) {
            break;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    if (console_units.open[input_index] != 0 && console_units.busy[input_index] == 0) {
        ::close(STDIN_FILENO);
    }
    if (console_units.open[output_index] != 0 && console_units.busy[output_index] == 0) {
        ::close(STDOUT_FILENO);
    }
    ::_exit(chosen.status);
}

void console_startup()
{
    struct sigaction action {};
    action.sa_handler = handle_console_signal;
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGQUIT);
    sigaddset(&action.sa_mask, SIGHUP);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGQUIT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);

    // A closed pipe and a file-size limit make the write fail instead.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
    sigaction(SIGXFSZ, &ignore, nullptr);

    std::fenv_t environment;
    std::feholdexcept(&environment);
}
