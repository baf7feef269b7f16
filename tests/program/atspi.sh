#!/usr/bin/env bash
# The program driven from outside through AT-SPI (tests/program/atspi_test.py), in a session of its own.
#   tests/program/atspi.sh PROGRAM
here=$(dirname "$0")
exec "$here/../support/session.sh" --a11y --locale C.UTF-8 --program "$1" /usr/bin/python3 "$here/atspi_test.py"
