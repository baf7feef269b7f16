#!/usr/bin/env python3
"""Draws which source folder includes which, from the #include lines, and checks that every arrow runs
down the layers: program -> window -> (a11y, controls, startup, trace), controls -> typeahead and
trace -> format; the Win32 window (win32/) sees trace, format and typeahead, never Qt's folders; the command
line, start-up and the Win32 window reach the operating system through its seam (os).

Usage: include_graph.py SOURCE_ROOT       prints the arrows; exit status 1 on an arrow not allowed
"""
import pathlib
import re
import sys

# Each folder and the folders it may include from (its own is always allowed).
ALLOWED = {
    "os": set(),
    "format": set(),
    "trace": {"format"},
    "cli": {"trace", "format", "os"},
    "typeahead": set(),
    "win32": {"trace", "format", "typeahead", "os"},
    "ui/startup": {"os"},
    "ui/a11y": set(),
    "ui/controls": {"typeahead"},
    "ui/window": {"ui/a11y", "ui/controls", "ui/startup", "trace"},
    "ui": {"ui/window", "ui/startup", "format"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)


def main() -> int:
    root = pathlib.Path(sys.argv[1])
    folders = [f for f in ALLOWED if (root / f).is_dir()]
    # Which folder holds each header name; names are unique across the tree, but for the two windows' forms
    # (Halvrin1.h in ui/window and win32), each included only from its own folder.
    home = {}
    for folder in folders:
        for header in (root / folder).glob("*.h"):
            home[header.name] = folder
    # uic's generated header belongs to the form.
    home["ui_Halvrin1.h"] = "ui/window"

    arrows = set()
    faults = []
    for folder in folders:
        for source in sorted((root / folder).glob("*.[ch]*")):
            for name in INCLUDE.findall(source.read_text(encoding="utf-8")):
                if "/" in name:
                    faults.append(f"{source.relative_to(root)}: includes by path ({name}), past the layers")
                    continue
                # A quoted include finds the including file's own folder first, as the compiler looks.
                if (root / folder / name).is_file():
                    continue
                target = home.get(name)
                if target is None:
                    if not name.endswith(".xpm"):
                        faults.append(f"{source.relative_to(root)}: {name} is in no source folder")
                    continue
                if target == folder:
                    continue
                arrows.add((folder, target))
                if target not in ALLOWED[folder]:
                    faults.append(f"{source.relative_to(root)}: {folder} -> {target} ({name}) runs against the layers")

    for start, end in sorted(arrows):
        print(f"{start} -> {end}")
    for fault in faults:
        print(f"FAIL {fault}", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
