#!/usr/bin/env python3
"""The real `halvrin` from outside, as scripts meet it: what goes to standard output and standard error, and
the exit status, for answers, every kind of bad input, help and version without any display, batches of any
content, and the hand-over to the window program. The same checks run against the Windows console program
halvrin.com under Wine, where the system's error texts are its own and what only Linux has (the ELF
header, /proc, pseudo-terminals) is left out.

Usage: cli_program.py HALVRIN                     the Linux program
       cli_program.py HALVRIN.com WINE_BUILD_DIR  halvrin.com through scripts/wine.sh WINE_BUILD_DIR
"""
import json
import os
import pty
import select
import shutil
import subprocess
import sys
import tempfile
import tty

HALVRIN = os.path.abspath(sys.argv[1])
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WINDOWS = len(sys.argv) > 2
# What runs a program: itself, or Wine in the build's own prefix.
RUNNER = [os.path.join(SOURCE, "scripts", "wine.sh"), os.path.abspath(sys.argv[2])] if WINDOWS else []
failures = 0
passes = 0
# The texts every suite expects, one row per question (tests/expected/texts.json).
with open(os.path.join(SOURCE, "tests", "expected", "texts.json"), encoding="utf-8") as table:
    TEXTS = json.load(table)


def answer_text(name, between="\n"):
    """The lines of the answer row `name` with `between` between them."""
    return between.join(TEXTS["answers"][name]["lines"])


def batch_line(line, name):
    """A batch's output for its input's line `line`, answered as the answer row `name`."""
    return f"{line}\t{answer_text(name, chr(9))}\n".encode()


def complaint_line(line, name):
    """What a batch says about its input's line `line`, in the words of the complaint row `name`."""
    return f"line {line}: {TEXTS['complaints'][name]}\n".encode()


def environment(**extra):
    """No display of any kind and the C locale, unless a case asks for more."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANG", "LANGUAGE") and not k.startswith("LC_")}
    env.update(extra)
    return env


def command(arguments, program=None):
    return [*RUNNER, program or HALVRIN, *arguments]


def run(arguments, given=b"", env=None, program=None, timeout=60, **options):
    """Runs with `given` as standard input unless `options` name another, and keeps both outputs unless they
    name where one goes."""
    if "stdout" not in options and "capture_output" not in options:
        options["capture_output"] = True
    if "stdin" not in options:
        options["input"] = given
    return subprocess.run(command(arguments, program), env=env or environment(), timeout=timeout, **options)


def said_why(stderr, start, posix_reason):
    """One line on standard error: `start`, then the system's reason; Linux's own words where they are known."""
    lines = stderr.decode(errors="replace").splitlines()
    if len(lines) != 1 or not lines[0].startswith(start):
        return False
    reason = lines[0][len(start):]
    return reason == posix_reason if not WINDOWS else reason != "" and not reason.endswith(".")


def check(what, condition, detail=""):
    global failures, passes
    if condition:
        passes += 1
    else:
        failures += 1
        print(f"FAIL: {what}" + (f"\n  {detail}" if detail else ""))


# One answer: exactly these lines on standard output, nothing on standard error, status 0; with a decimal
# comma where the locale gives one. (Other separators come from Windows' regional settings, below.)
SEPARATOR_LOCALES = {".": "C", ",": "de_DE.UTF-8"}
installed = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
for name, row in TEXTS["answers"].items():
    locale = SEPARATOR_LOCALES.get(row.get("separator", "."))
    if locale is None or (locale != "C" and not WINDOWS and locale.replace("UTF-8", "utf8") not in installed):
        continue
    expected = row["json"] if "json" in row else answer_text(name)
    result = run(row["args"], env=environment() if locale == "C" else environment(LC_ALL=locale))
    check(f"answer {name}: halvrin {' '.join(row['args'])}",
          (result.returncode, result.stdout.decode(), result.stderr) == (0, expected + "\n", b""),
          f"status {result.returncode}, stdout {result.stdout!r}, stderr {result.stderr!r}")

result = run(["--json", "--current", "1"])
check("--json is one object on one line", result.returncode == 0 and result.stdout.startswith(b'{"weight_oz":1,')
      and result.stdout.endswith(b'}\n') and result.stdout.count(b"\n") == 1, result.stdout)

# The user's decimal separator, chosen the way the window chooses it: LANG names German while another category
# names a locale that is not installed, so only the numeric category can be taken from the environment.
if WINDOWS or "de_DE.utf8" in installed:  # Wine takes the regional settings from LANG, with no locale to install
    # (How Wine maps the categories to its regional settings is Wine's: there only the whole locale counts.)
    settings = [environment(LC_ALL="de_DE.UTF-8"), environment(LANG="de_DE.UTF-8")] if WINDOWS else [
        environment(LANG="de_DE.UTF-8", LC_TIME="xx_XX.UTF-8"), environment(LC_ALL="de_DE.UTF-8"),
        environment(LANG="C", LC_NUMERIC="de_DE.UTF-8")]
    for env in settings:
        result = run(["--width", "20"], env=env)
        check("German separator", result.stdout.decode() == answer_text("1oz-20mil-50mm-comma") + "\n", result.stdout)
    result = run(["--json"], env=environment(LC_ALL="de_DE.UTF-8"))
    check("JSON numbers keep their point", result.stdout.decode() == TEXTS["answers"]["1oz-20mil-50mm-json-comma"]["json"] + "\n"
          and b'"width_mm":0.5,' in result.stdout, result.stdout)
elif os.environ.get("HALVRIN_REQUIRE_LOCALES"):
    check("de_DE.UTF-8 is installed", False)

# Bad input: one line on standard error naming the option and the value, nothing on standard output, status 2.
for name, row in TEXTS["refusals"].items():
    result = run(row["args"])
    err = result.stderr.decode()
    check(f"refusal {name}: halvrin {' '.join(row['args'])}",
          (result.returncode, result.stdout, err) == (2, b"", f"halvrin: {row['error']}\n"),
          f"status {result.returncode}, stdout {result.stdout!r}, stderr {err!r}")

# --max-rise: the answer still on standard output, the rise above it on standard error, status 1; a rise
# within it changes nothing. In a batch each hot line is reported after its answer.
result = run(["--current", "3", "--max-rise", "20"])
check("--max-rise exceeded", (result.returncode, result.stdout.decode(), result.stderr.decode()) ==
      (1, answer_text("1oz-20mil-50mm-3A-20C") + "\n",
       "halvrin: " + TEXTS["complaints"]["1oz-20mil-50mm-3A-above-20C"] + "\n"),
      f"status {result.returncode}, stdout {result.stdout!r}, stderr {result.stderr!r}")
result = run(["--current", "3", "--max-rise", "50"])
check("--max-rise kept", (result.returncode, result.stderr) == (0, b""), f"status {result.returncode}")
result = run(["--batch", "--max-rise", "20"], b"1,20,50,3\n2,20,50,3\n1,20,50\n", stdout=subprocess.PIPE,
             stderr=subprocess.STDOUT)
check("--max-rise in a batch", (result.returncode, result.stdout) ==
      (1, batch_line(1, "1oz-20mil-50mm-3A-20C") + complaint_line(1, "1oz-20mil-50mm-3A-above-20C") +
       batch_line(2, "2oz-20mil-50mm-3A-20C") + complaint_line(2, "2oz-20mil-50mm-3A-above-20C") +
       batch_line(3, "1oz-20mil-50mm")), f"status {result.returncode}, output {result.stdout!r}")

# Help and version: standard output, status 0, with no display at all; a full disk is an error.
for option, start in (("--help", b"Usage: halvrin"), ("-h", b"Usage: halvrin"), ("--version", b"halvrin 1.")):
    result = run([option])
    check(f"{option} without a display", result.returncode == 0 and result.stdout.startswith(start)
          and result.stderr == b"", f"status {result.returncode}, stderr {result.stderr!r}")
# The version is the package's: its changelog and its metainfo name the same one.
version = run(["--version"]).stdout.decode().splitlines()[0]
with open(os.path.join(SOURCE, "packaging", "changelog")) as changelog:
    packaged = changelog.readline().split("(")[1].split(")")[0].split("-")[0]
with open(os.path.join(SOURCE, "packaging", "org.halvrin.Halvrin.metainfo.xml")) as metainfo:
    released = metainfo.read().split('<release version="')[1].split('"')[0]
check("--version is the packaged version", version == f"halvrin {packaged}" and packaged == released,
      f"{version!r}, changelog {packaged!r}, metainfo {released!r}")

# Answers that cannot be written: one line naming why, and a status of their own, for every kind of output.
WRITE_FAILS = [["--version"], ["--help"], ["--width", "20"], ["--json"], ["--batch"]]
for arguments in WRITE_FAILS:
    for target, why in (("/dev/full", "No space left on device"), (None, "Bad file descriptor")):
        if WINDOWS and target is None:
            continue  # Wine gives a program whose output is closed an output of its own
        with open(target or os.devnull, "wb") as out:
            result = run(arguments, b"1,20,50\n", stdout=out if target else subprocess.DEVNULL,
                         stderr=subprocess.PIPE, **({} if target else {"preexec_fn": lambda: os.close(1)}))
        check(f"halvrin {' '.join(arguments)} >{target or '&-'}",
              result.returncode == 3 and said_why(result.stderr, "halvrin: write error: ", why),
              f"status {result.returncode}, stderr {result.stderr!r}")

# The command line never loads Qt: not a single Qt library among what the program links. (On Windows there is
# no Qt at all, and the build checks that the programs need Windows' own libraries only.)
if not WINDOWS:
    needed = subprocess.run(["readelf", "-d", os.path.realpath(HALVRIN)], capture_output=True, text=True).stdout
    check("the command line links no Qt", "NEEDED" in needed and "Qt" not in needed, needed)

# Batches: good lines answered in order, each bad one named, status 1 at the end.
for name, row in TEXTS["batches"].items():
    result = run(["--batch"], row["input"].encode())
    check(f"batch {name}", (result.returncode, result.stdout, result.stderr) ==
          (row["status"], b"".join(batch_line(*answered) for answered in row["answers"]),
           b"".join(complaint_line(*complained) for complained in row["complaints"])),
          f"status {result.returncode}, stdout {result.stdout!r}, stderr {result.stderr!r}")
result = run(["--batch", "--json"], b"1,20,50\n")
check("batch JSON", (result.returncode, result.stdout.decode()) ==
      (0, '{"line":1,' + TEXTS["answers"]["1oz-20mil-50mm-json"]["json"][1:] + "\n"), result.stdout)

# Every good line is answered whatever happens to the complaints, and the answers come before the complaint
# about a later line, also when both go to one pipe.
bad_first = TEXTS["batches"]["bad-line-first"]
with open("/dev/full", "wb") as full:
    result = run(["--batch"], bad_first["input"].encode(), stdout=subprocess.PIPE, stderr=full)
check("a failing standard error costs no answer", (result.returncode, result.stdout) ==
      (1, b"".join(batch_line(*answered) for answered in bad_first["answers"])), result)
between = TEXTS["batches"]["answers-between-complaints"]
result = run(["--batch"], between["input"].encode(), stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
in_order = sorted([(line, batch_line(line, name)) for line, name in between["answers"]] +
                  [(line, complaint_line(line, name)) for line, name in between["complaints"]])
check("answers and complaints in the input's order on one pipe", result.stdout ==
      b"".join(text for _, text in in_order), result.stdout)

# Input that cannot be read: said in one line after the answers so far, status 3; other files still read.
with tempfile.TemporaryDirectory() as folder:
    with open(os.path.join(folder, "a.csv"), "wb") as a:
        a.write(b"weight,width,length\n1,20,50\n")
    with open(os.path.join(folder, "b.csv"), "wb") as b:
        b.write(b"\xef\xbb\xbf4,20,50\n2,40,100\n")
    if not WINDOWS:  # Wine reads a directory given as standard input as an empty one
        directory = os.open(folder, os.O_RDONLY)
        result = run(["--batch"], stdin=directory)
        os.close(directory)
        check("standard input that cannot be read", (result.returncode, result.stdout, result.stderr) ==
              (3, b"", b"halvrin: cannot read standard input: Is a directory\n"), result)
    result = run(["--batch", "a.csv", "missing.csv", "-", "--", "b.csv"], b"2,20,50", cwd=folder)
    complaints = result.stderr.splitlines(keepends=True)
    check("several files, one missing", (result.returncode, result.stdout, complaints[1:]) ==
          (3, b"a.csv\t" + batch_line(2, "1oz-20mil-50mm") + b"-\t" + batch_line(1, "2oz-20mil-50mm") +
           b"b.csv\t" + batch_line(2, "2oz-40mil-100mm"),
           [f'line 1 of "b.csv": {TEXTS["complaints"]["weight-4"]}\n'.encode()]) and
          said_why(complaints[0], 'halvrin: cannot read "missing.csv": ', "No such file or directory"), result)
    result = run(["--batch", "b.csv"], cwd=folder)
    check("one file, not named", (result.returncode, result.stdout) == (1, batch_line(2, "2oz-40mil-100mm")), result)

# Files as people name and save them: a name shown whole and as typed, in any language; spreadsheets' lines
# with ";" and a decimal comma; UTF-16 as PowerShell 5 and Notepad write it; the Ctrl-Z that `copy con`
# leaves at the end. (UTF-8 in the environment, so that Wine hands the name over as it is.)
utf8 = environment(LC_ALL="C.UTF-8")
with tempfile.TemporaryDirectory() as folder:
    os.mkdir(os.path.join(folder, "sub"))
    name = "Ma\u00dfe " + "x" * 60 + ".csv"
    for missing in (name, ("sub\\" if WINDOWS else "sub/") + name):
        result = run(["--batch", missing], cwd=folder, env=utf8)
        check(f"a missing file is named whole: {missing}", result.returncode == 3 and
              said_why(result.stderr, f'halvrin: cannot read "{missing}": ', "No such file or directory"),
              result)
    semicolons = TEXTS["batches"]["semicolons-beside-commas"]
    text = semicolons["input"]
    with open(os.path.join(folder, "utf8.csv"), "wb") as f:
        f.write(text.encode())
    for encoding in ("utf-16-le", "utf-16-be"):
        with open(os.path.join(folder, encoding + ".csv"), "wb") as f:
            f.write(("\ufeff" + text).encode(encoding))
        with open(os.path.join(folder, encoding + "-no-mark.csv"), "wb") as f:
            f.write(text.encode(encoding))
    expected = run(["--batch", "utf8.csv"], cwd=folder)
    check("a line with semicolons takes a decimal comma", (expected.returncode, expected.stderr, expected.stdout) ==
          (0, b"", b"".join(batch_line(*answered) for answered in semicolons["answers"])), expected)
    for encoding in ("utf-16-le", "utf-16-be"):
        result = run(["--batch", encoding + ".csv"], cwd=folder)
        check(f"{encoding} with a byte-order mark is read as text", result.stdout == expected.stdout and
              (result.returncode, result.stderr) == (0, b""), result)
        result = run(["--batch", encoding + "-no-mark.csv"], cwd=folder)
        order = encoding[-2:].upper()
        check(f"{encoding} without a mark is refused once", (result.returncode, result.stdout) == (1, b"") and
              result.stderr.startswith(f'halvrin: "{encoding}-no-mark.csv" is UTF-16 {order} text'.encode())
              and result.stderr.count(b"\n") == 1, result)
    result = run(["--batch"], b"1,20,50\r\n1;20;50\r\n\x1a")
    check("copy con's last Ctrl-Z", (result.returncode, result.stdout, result.stderr) ==
          (0, batch_line(1, "1oz-20mil-50mm") + batch_line(2, "1oz-20mil-50mm"), b""), result)

# A reader that goes away early (`| more` quit, `| head`) ends the program without a word.
with subprocess.Popen(command(["--batch"]), stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                      env=environment()) as batch:
    batch.stdout.close()
    batch.stdout = None
    _, err = batch.communicate(b"1,20,50\n" * 100000, timeout=60)
    check("a reader that has gone", batch.returncode != 0 and err == b"", (batch.returncode, err))

# Windows' own ways: its help switches and words, wildcards the program expands itself, a folder called a
# folder, and long paths allowed by both programs' manifests.
if WINDOWS:
    for option in ("/?", "-?", "/help", "/Help"):
        result = run([option])
        help_text = result.stdout.decode()
        check(f"halvrin {option}", result.returncode == 0 and help_text.startswith("Usage: halvrin") and
              "regional settings" in help_text and ".\\halvrin --batch" in help_text and "LC_ALL" not in help_text
              and "QT-OPTION" not in help_text, result)
    with tempfile.TemporaryDirectory() as folder:
        for file_name in ("b.csv", "A.csv", "c.txt"):
            with open(os.path.join(folder, file_name), "wb") as f:
                f.write(b"1,20,50\n")
        os.mkdir(os.path.join(folder, "d.csv"))
        os.mkdir(os.path.join(folder, "sub"))
        with open(os.path.join(folder, "sub", "e.csv"), "wb") as f:
            f.write(b"2,40,100\n")
        result = run(["--batch", "*.csv", "sub\\?.csv"], cwd=folder)
        check("wildcards are expanded, sorted", (result.returncode, result.stderr, result.stdout) ==
              (0, b"", b"A.csv\t" + batch_line(1, "1oz-20mil-50mm") + b"b.csv\t" + batch_line(1, "1oz-20mil-50mm") +
               b"sub\\e.csv\t" + batch_line(1, "2oz-40mil-100mm")), result)
        result = run(["--batch", "none*.csv"], cwd=folder)
        check("a wildcard that matches nothing is named", result.returncode == 3 and
              result.stderr.startswith(b'halvrin: cannot read "none*.csv": '), result)
        result = run(["--batch", "sub"], cwd=folder)
        check("a folder is said to be one", (result.returncode, result.stderr) ==
              (3, b'halvrin: cannot read "sub": It is a folder\n'), result)
        # A window program that is no program: Windows' words for it, without a place left unfilled.
        os.mkdir(os.path.join(folder, "bad"))
        shutil.copy(HALVRIN, os.path.join(folder, "bad", "halvrin.com"))
        with open(os.path.join(folder, "bad", "halvrin.exe"), "wb") as f:
            f.write(b"not a program\n" * 100)
        result = run([], program=os.path.join(folder, "bad", "halvrin.com"))
        check("a system message without %1", result.returncode == 1 and b"%" not in result.stderr and
              result.stderr.startswith(b"halvrin: cannot start the window program "), result)
    # A decimal symbol of the user's own choice in the regional settings, which the C runtime's locale does
    # not know: the console program writes the one the window shows. (Wine resets its regional settings when
    # the locale of the environment changes, so the setting is made in the same environment.)
    reg = [*RUNNER, "env", "wine", "reg"]
    key = "HKCU\\Control Panel\\International"
    subprocess.run([*reg, "add", key, "/v", "sDecimal", "/d", "|", "/f"], env=environment(), capture_output=True,
                   check=True, timeout=60)
    try:
        result = run(["--width", "20"])
        check("the decimal symbol of the regional settings",
              result.stdout.decode() == answer_text("1oz-20mil-50mm-bar") + "\n", result)
    finally:
        subprocess.run([*reg, "delete", key, "/v", "sDecimal", "/f"], env=environment(), capture_output=True,
                       timeout=60)
    for program in (HALVRIN, os.path.join(os.path.dirname(HALVRIN), "halvrin.exe")):
        with open(program, "rb") as f:
            check(f"{os.path.basename(program)} takes long paths",
                  b'<longPathAware xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">true</longPathAware>'
                  in f.read())
else:
    result = run(["-?"])
    check("-? is no option on Linux", (result.returncode, result.stderr) ==
          (2, b'halvrin: unknown option "-?" (see halvrin --help)\n'), result)

# At a terminal each answer comes as soon as its line is read, while the input is still open. (A Windows
# console is not a terminal Wine gives a test; there the console's own mode tells the program.)
if not WINDOWS:
    controller, terminal = pty.openpty()
    tty.setraw(terminal)
    with subprocess.Popen(command(["--batch"]), stdin=subprocess.PIPE, stdout=terminal, stderr=terminal,
                          env=environment()) as batch:
        os.close(terminal)
        batch.stdin.write(b"1,20,50\n")
        batch.stdin.flush()
        seen = b""
        while b"\n" not in seen and select.select([controller], [], [], 10)[0]:
            seen += os.read(controller, 1024)
        check("an answer at a terminal does not wait for more input", seen == batch_line(1, "1oz-20mil-50mm"), seen)
        batch.stdin.close()
        batch.wait(timeout=10)
    os.close(controller)

# A 100 MB line, binary noise and an empty input: never a crash or a stall, and the good lines still answered.
hundred_mb = b"1,20,50\n" + b"9" * (100 << 20) + b"\n" + bytes(range(256)) * 64 + b"\n1,20,50\n"
result = run(["--batch"], hundred_mb, timeout=60)
err = result.stderr.decode(errors="replace")
complaints = result.stderr.splitlines()
check("a 100 MB line and binary input", result.returncode == 1 and
      result.stdout.count(answer_text("1oz-20mil-50mm", "\t").encode() + b"\n") == 2 and
      complaints[0] + b"\n" == complaint_line(2, "longer-than-4096-bytes")
      and all(c.startswith(b"line ") and c.isascii() and len(c) < 200 for c in complaints),
      f"status {result.returncode}, stdout {result.stdout[:200]!r}, stderr {err[:300]!r}")
result = run(["--batch"], b"")
check("an empty batch", (result.returncode, result.stdout, result.stderr) == (0, b"", b""), result)

# Without options of ours the window program takes over; when it cannot be started, one line and status 1.
with tempfile.TemporaryDirectory() as folder:
    os.mkdir(os.path.join(folder, "bin"))
    alone = os.path.join(folder, "bin", os.path.basename(HALVRIN))
    shutil.copy(HALVRIN, alone)
    result = run([], program=alone)
    err = result.stderr.decode()
    window_name = "halvrin.exe" if WINDOWS else "libexec/halvrin/halvrin-window"
    check("no window program beside it", result.returncode == 1 and err.count("\n") == 1 and
          err.startswith("halvrin: cannot start the window program ") and window_name in err,
          f"status {result.returncode}, stderr {err!r}")
    # Its own options are still answered without the window program.
    result = run(["--version"], program=alone)
    check("--version without the window program", result.returncode == 0, result)

# On Linux, the window program is found beside this one and gets the arguments; on Windows the same is checked
# by the window test, which starts halvrin.exe through halvrin.com.
if not WINDOWS:
    with tempfile.TemporaryDirectory() as folder:
        os.mkdir(os.path.join(folder, "bin"))
        alone = os.path.join(folder, "bin", "halvrin")
        shutil.copy(HALVRIN, alone)
        # The lookup follows the program's own location, never PATH: a halvrin-window on PATH is not started.
        decoy = os.path.join(folder, "halvrin-window")
        with open(decoy, "w") as script:
            script.write("#!/bin/sh\necho decoy\n")
        os.chmod(decoy, 0o755)
        result = run(["-platform", "offscreen"], program=alone, env=environment(PATH=folder + ":" + os.environ["PATH"]))
        check("PATH is not searched", result.returncode == 1 and b"decoy" not in result.stdout, result)
        # The window program gets every argument as given, up to a "--": what follows is words for nobody.
        window = os.path.join(folder, "libexec", "halvrin", "halvrin-window")
        os.makedirs(os.path.dirname(window))
        with open(window, "w") as script:
            script.write('#!/bin/sh\nprintf "%s|" "$0" "$@"\n')
        os.chmod(window, 0o755)
        for arguments, given in ((["-platform", "offscreen", "a b", ""], ["-platform", "offscreen", "a b", ""]),
                                 (["-style", "--width", "--", "-platform", "x"], ["-style", "--width"])):
            result = run(arguments, program=alone)
            started, *passed = result.stdout.decode().split("|")[:-1] or [""]
            check(f"the window program gets {arguments}", (result.returncode, os.path.realpath(started), passed) ==
                  (0, window, given), result)

# Without /proc (a bare container) the program cannot find its own folder, and says what it could not read.
if not WINDOWS:
    # A mount namespace of its own: as root directly (also inside a chroot, which may make no user
    # namespace), otherwise as a user namespace's root. A chroot's "/" is no mount point, so unshare cannot
    # make every mount private there; /proc alone is, before anything is mounted over it, so that the
    # mount never reaches the namespace the test runs in.
    hide_proc = ["sh", "-c", 'mount --make-private /proc && mount -t tmpfs none /proc && exec "$0"', HALVRIN]
    as_root = ["--mount", "--propagation", "unchanged"] if os.geteuid() == 0 else ["--mount", "--map-root-user"]
    result = subprocess.run(["unshare", *as_root, *hide_proc], capture_output=True, env=environment(), timeout=60)
    # (A sanitizer build's runtime has its own lines about /proc, which start with "==".)
    said = [line for line in result.stderr.splitlines() if not line.startswith(b"==")]
    check("no /proc", (result.returncode, said) ==
          (1, [b"halvrin: cannot find the window program: cannot read /proc/self/exe: No such file or directory"]),
          result)

# The weights the bash completion offers are the ones the help lists and the program takes.
with open(os.path.join(SOURCE, "packaging", "halvrin.bash-completion")) as completion:
    offered = completion.read().split("--weight)")[1].split("compgen -W '")[1].split("'")[0].split()
listed = run(["--help"]).stdout.decode().split("one of the window's: ")[1].split(" oz")[0].replace(" or", ",").split(", ")
check("completion and help offer the same weights", offered == listed and len(offered) > 1, (offered, listed))
check("every weight offered is taken", all(run(["--weight", w]).returncode == 0 for w in offered), offered)
check("a weight not offered is refused", run(["--weight", str(int(offered[-1]) + 1)]).returncode == 2)

print(f"{passes} passed, {failures} failed")
sys.exit(1 if failures else 0)
