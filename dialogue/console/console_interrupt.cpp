// Console interrupts (the host's signals mapped onto the three events) and
// the start-up that installs their handling.
#include "console.hpp"

#include "conditions.hpp"
#include "console_state.hpp"

#include <cfenv>
#include <csignal>

namespace console {

namespace {

struct interrupt_exit {
    diagnostic_line diagnostic;
    int status;
};

constexpr interrupt_exit prepared_exit(std::string_view event_name, int status)
{
    return {condition_line(condition_of(condition_interrupt), event_name), status};
}

// Prepared in full before any interrupt, so that the handler only writes,
// closes and exits.
constexpr interrupt_exit control_c_exit = prepared_exit("control-C", 130);
constexpr interrupt_exit control_break_exit = prepared_exit("control-BREAK", 1);
constexpr interrupt_exit menu_close_exit = prepared_exit("menu-CLOSE", 2);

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
    if (state.ending != 0) {
        return;  // the end that came first stands
    }
    state.ending = 1;
    const interrupt_exit& chosen = exit_of(event);
    state.port.write_error(state.port.context, chosen.diagnostic.text.data(), chosen.diagnostic.length);
    close_units(true);
    end_process(chosen.status);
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

} // namespace console
