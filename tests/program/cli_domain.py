#!/usr/bin/env python3
"""The command line's answer is the window's text at every point of the window's domain: every copper weight,
width and length the list and sliders offer, read by `halvrin --batch` and compared line by line with the
texts the window shows (domain_dump), once with the "." of the C locale and once with the "," of de_DE.

Usage: cli_domain.py HALVRIN DOMAIN_DUMP     (exit 77 when de_DE.UTF-8 is missing and not required)
       cli_domain.py HALVRIN.com DOMAIN_DUMP WINE_BUILD_DIR    Windows' console program through
                                                               scripts/wine.sh, against this machine's window
"""
import os
import subprocess
import sys

# The window's list in its order: the ounces each row stands for.
WEIGHTS = [1, 2, 3, 6, 9]


def main() -> int:
    halvrin, dump = sys.argv[1], sys.argv[2]
    wine = sys.argv[3:4]
    runner = [os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "wine.sh"), *wine]
    installed = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    locales = [("C", ".")]
    if wine or "de_DE.utf8" in installed:  # Wine needs no locale installed for its regional settings
        locales.append(("de_DE.UTF-8", ","))
    elif os.environ.get("HALVRIN_REQUIRE_LOCALES"):
        print("FAIL: de_DE.UTF-8 is not installed")
        return 1
    failures = 0
    for name, separator in locales:
        window = subprocess.run([dump, separator], capture_output=True, text=True, check=True).stdout
        points = []
        for line in window.splitlines():
            row, width, length, text = line.split(" ", 3)
            if not row.isdigit():
                break  # the width labels that follow
            points.append((f"{WEIGHTS[int(row)]},{width},{length}", text))
        environment = {k: v for k, v in os.environ.items() if not k.startswith("LC_") and k != "LANG"}
        environment["LC_ALL"] = name
        batch = subprocess.run([*(runner if wine else []), halvrin, "--batch"], input="\n".join(p[0] for p in points) + "\n",
                               capture_output=True, text=True, env=environment)
        answers = batch.stdout.splitlines()
        if batch.returncode != 0 or batch.stderr or len(answers) != len(points):
            print(f"FAIL ({name}): status {batch.returncode}, {len(answers)} answers for {len(points)} points, "
                  f"stderr: {batch.stderr[:200]}")
            failures += 1
            continue
        differ = [(p, a) for number, (p, a) in enumerate(zip(points, answers), 1) if a != f"{number}\t{p[1]}"]
        for (question, text), answer in differ[:5]:
            print(f"FAIL ({name}): {question}: window \"{text}\", command line \"{answer}\"")
        failures += len(differ) > 0
        print(f"{name}: {len(points)} points, {len(points) - len(differ)} equal to the window's text")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
