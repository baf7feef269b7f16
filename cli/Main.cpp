// The `halvrin` users call. With options of its own it answers on standard output and never loads Qt; with
// none it hands over to the window program, which gets every argument unchanged.
#include "Os.h"
#include "Program.h"

int main(int argc, char* argv[]) {
    os::Arguments arguments(argc, argv);
    return cli::RunProgram(arguments.count(), arguments.values());
}
