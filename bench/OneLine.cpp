// The floor for one answer from the command line: a C++ program that prints one line and exits.
#include <iostream>

int main() {
    std::cout << "Resistance 48.57m Ohm\n";
    return 0;
}
