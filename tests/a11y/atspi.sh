#!/usr/bin/env bash
# The program driven from outside through AT-SPI (tests/a11y/atspi_test.py), in a session of its own.
#   tests/a11y/atspi.sh PROGRAM
here=$(dirname "$0")
exec "$here/session.sh" "$1" /usr/bin/python3 "$here/atspi_test.py"
