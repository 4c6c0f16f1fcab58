// lunation: New and Full Moons of any lunation, from its Goldstine Lunation
// Number, in a console dialogue.
#include "console.hpp"
#include "dialogue.hpp"

int main()
{
    console::console_startup();
    dialogue::run_dialogue();
    console::console_shutdown();
}
