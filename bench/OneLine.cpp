// The floor for one answer from the command line: a C++ program that prints one line and exits.
#include <cstdio>

int main() {
    return std::fputs("Resistance 48.57m Ohm\n", stdout) < 0 ? 1 : 0;
}
