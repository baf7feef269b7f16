#!/usr/bin/env python3
"""Every command example a reader sees, run against the built `halvrin`: the README's (each `$ ` line of its
code blocks, and "`halvrin ...` answers `...`" in its text), the manual page's EXAMPLES and the help's
"Examples:". Where the text shows what the command prints, the program must print exactly that, standard
output and standard error together as a terminal shows them; where it shows nothing, the command must
succeed and print something. Commands that open the window are listed and left out.

Usage: examples.py HALVRIN
"""
import os
import re
import shlex
import subprocess
import sys
import tempfile

HALVRIN = os.path.abspath(sys.argv[1])
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
failures = 0
passes = 0


def environment():
    """The README's commands must hold in a bare C locale without a display; `halvrin` is the built one."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANG", "LANGUAGE") and not k.startswith("LC_")}
    env["PATH"] = os.path.dirname(HALVRIN) + os.pathsep + env.get("PATH", "/usr/bin:/bin")
    return env


def opens_the_window(command):
    """A `halvrin` given no option of its own, after whatever starts it (xvfb-run, a variable)."""
    words = shlex.split(command, comments=True)
    while words and (words[0] == "xvfb-run" or "=" in words[0]):
        words.pop(0)
    return words[:1] == ["halvrin"] and not any(w.startswith("--") for w in words[1:])


def run_example(where, command, shown):
    """Runs `command` in sh, in a folder holding the files examples read; `shown` is the text's output or
    None where the text shows none."""
    global failures, passes
    if opens_the_window(command):
        print(f"not run (opens the window): {where}: {command}")
        return
    with tempfile.TemporaryDirectory() as folder:
        for name in ("traces.csv", "boards.csv", "more.csv", "a.csv"):
            with open(os.path.join(folder, name), "w") as f:
                f.write("weight,width,length\n1,20,50\n2,40,100\n")
        result = subprocess.run(["sh", "-c", command], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                stdin=subprocess.DEVNULL, env=environment(), cwd=folder, timeout=60)
        written = b"".join(open(os.path.join(folder, f), "rb").read() for f in sorted(os.listdir(folder))
                           if f.endswith((".txt", ".jsonl")))
    said = result.stdout.decode()
    if shown is None:
        ok = result.returncode == 0 and (said or written)
        detail = f"status {result.returncode}, printed {said!r}"
    else:
        ok = said == shown
        detail = f"the text shows:\n{shown}\n  the program printed:\n{said}"
    if ok:
        passes += 1
    else:
        failures += 1
        print(f"FAIL: {where}: {command}\n  {detail}")


def readme_examples():
    """`$ ` lines of the code blocks with what follows them up to the next one, and the answers in the text."""
    examples = []
    path = os.path.join(SOURCE, "README.md")
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    in_block = False
    current = None
    for number, line in enumerate(lines, 1):
        if line.startswith("```"):
            if current:
                examples.append(current)
            in_block, current = not in_block, None
            continue
        if not in_block:
            for command, answer in re.findall(r"`(halvrin [^`]*)` answers `([^`]*)`", line):
                examples.append([f"README.md:{number}", command, [answer]])
            continue
        if line.startswith("$ "):
            if current:
                examples.append(current)
            current = [f"README.md:{number}", line[2:], []]
        elif current:
            current[2].append(line)
    return [(where, command, "\n".join(shown) + "\n" if shown else None) for where, command, shown in examples]


def roff_text(text):
    """A man page's line as the reader sees it."""
    return (text.replace("\\(rs", "\\").replace("\\e", "\\").replace("\\-", "-").replace("\\%", "")
            .replace("\\&", ""))


def man_examples():
    """Each .TP of EXAMPLES: its .B line is the command; the .IR texts of its paragraph, the lines printed."""
    path = os.path.join(SOURCE, "packaging", "halvrin.1")
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    start = lines.index(".SH EXAMPLES")
    examples = []
    for number in range(start + 1, len(lines)):
        line = lines[number]
        if line.startswith(".SH"):
            break
        if line == ".TP" and lines[number + 1].startswith(".B "):
            command = roff_text(lines[number + 1][3:])
            shown = []
            for text in lines[number + 2:]:
                if text.startswith((".TP", ".SH")):
                    break
                shown += [roff_text(t) for t in re.findall(r'^\.IR "([^"]*)"', text)]
            examples.append((f"halvrin.1:{number + 2}", command, "\n".join(shown) + "\n" if shown else None))
    return examples


def help_examples():
    """The lines under the help's "Examples:", up to the blank line after them."""
    text = subprocess.run([HALVRIN, "--help"], capture_output=True, text=True, env=environment(), timeout=60).stdout
    lines = text.split("\n")
    start = lines.index("Examples:")
    examples = []
    for line in lines[start + 1:]:
        if not line.strip():
            break
        examples.append(("halvrin --help", line.strip(), None))
    return examples


for source, found in (("README.md", readme_examples()), ("halvrin.1", man_examples()),
                      ("--help", help_examples())):
    if len(found) < 3:
        failures += 1
        print(f"FAIL: {source}: only {len(found)} examples found; has its layout changed?")
    for where, command, shown in found:
        run_example(where, command, shown)

print(f"{passes} passed, {failures} failed")
sys.exit(1 if failures else 0)
