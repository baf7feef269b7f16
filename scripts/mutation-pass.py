#!/usr/bin/env python3
"""A mutation pass: plants one small fault at a time in the sources, rebuilds, and runs the tests that
should notice. A mutant the tests do not notice ("survived") is a behaviour nothing pins, or an
equivalent change; the table below says which are known to be equivalent.

Usage: scripts/mutation-pass.py [--preset dev] [NAME...]     (names: only those mutants)
Needs a configured and built preset; restores every file it touches, also when interrupted.
"""
import argparse
import pathlib
import subprocess
import sys
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent

# name, file, text to replace (must occur exactly once), replacement, the tests to run (ctest's selection
# arguments; IN_PROCESS: every suite but the slow ones that start the real program or rebuild probes), and
# for a mutant that changes nothing observable, why (it is then expected to survive).
IN_PROCESS = ["-E", "^(Program|Layout)"]
WITH_PROGRAM = ["-E", "^Layout"]
STARTUP = ["-R", "Startup|AppIdentity|ProgramWithoutDisplay|ProgramOnAnXServer"]
# The command line's suites, the seam below it and the program from outside.
CLI = ["-R", r"^(Text|Quantity|Options|Answer|Batch|Os)\.|^CommandLineFromOutside$"]
DIGITS = ["-R", r"^(SignificantDigits|FixedPoint|FloatToEng)"]
# Orca itself, outside CTest: a shell command (what ./test.sh orca runs).
ORCA = ("tests/support/session.sh --a11y --locale C.UTF-8 --program build/{preset}/bin/halvrin "
        "tests/program/orca_test.sh")
MUTANTS = [
    # The formatter and the model.
    ("zero cut-off", "format/MyStrings.cpp", "magnitude < mystrings::kZeroCutOff",
     "magnitude <= mystrings::kZeroCutOff",
     IN_PROCESS),
    ("tera written as an exponent", "format/MyStrings.cpp", "power >= 13", "power >= 12", IN_PROCESS),
    ("round down to three", "format/MyStrings.cpp", "(floorDecade / 3 - 1) * 3", "(floorDecade / 3) * 3",
     IN_PROCESS),
    ("multiply not divide", "format/MyStrings.cpp",
     "magnitude / PowerToDivideBy(scale.power)",
     "magnitude * PowerToDivideBy(-scale.power)", IN_PROCESS,
     "the two differ in the last bit of 64; no value was found where that reaches the second decimal"),
    ("sign inside the field", "format/MyStrings.cpp", 'std::string text = Value < 0 ? "-" : "";',
     'std::string text;', IN_PROCESS),
    ("mil is 0.0254 mm", "trace/TraceCalc.h", "kMmPerMil = 0.025L", "kMmPerMil = 0.0254L",
     IN_PROCESS),
    ("width label truncates", "trace/TraceCalc.cpp", "std::to_string(std::lround(WidthMil))",
     "std::to_string(static_cast<long>(WidthMil))", IN_PROCESS,
     "the width is always a whole number of mil"),
    ("resistance in float", "trace/TraceCalc.cpp",
     "const long double crossSectionMm2 = widthMm * ThicknessMm;",
     "const long double crossSectionMm2 = static_cast<float>(widthMm) * ThicknessMm;", IN_PROCESS),
    ("9 ounce as 9 x 35 um", "trace/TraceCalc.cpp", '{"9 ounce = 300um", 0.3F}', '{"9 ounce = 300um", 0.315F}',
     IN_PROCESS),
    # The form.
    ("width read from the lagging value", "ui/window/Halvrin1.cpp",
     "WidthMil = static_cast<float>(ui->WidthTrack->sliderPosition());",
     "WidthMil = static_cast<float>(ui->WidthTrack->value());", IN_PROCESS),
    ("length handler on value changes", "ui/window/Halvrin1.cpp",
     "&QSlider::actionTriggered, this, &TForm1::lengthtrackChange",
     "&QSlider::valueChanged, this, &TForm1::lengthtrackChange", WITH_PROGRAM),
    ("no cap on the box's text", "ui/window/Halvrin1.cpp", "setMaxLength(kThicknessTextMaxLength)",
     "setMaxLength(32767)", IN_PROCESS),
    ("slider label keeps its size", "ui/window/Halvrin1.cpp", "    label.adjustSize();\n", "", IN_PROCESS),
    ("length change leaves the result", "ui/window/Halvrin1.cpp",
     "ShowSliderText(*ui->lengthlabel, trace::LengthText(LengthMm));\n    UpdateResistance();",
     "ShowSliderText(*ui->lengthlabel, trace::LengthText(LengthMm));", IN_PROCESS),
    # Spoken texts and accessible interfaces.
    ("tera misspelt", "format/SiPrefix.h", '"tera"', '"terra"', IN_PROCESS),
    ("slider value truncated", "ui/a11y/AccessibleSlider.cpp", "static_cast<int>(std::lround(",
     "static_cast<int>((", IN_PROCESS),
    ("word pieces at every boundary", "ui/a11y/TextSegments.cpp",
     "if (*type == QTextBoundaryFinder::Grapheme || itemEdge)", "if (true || itemEdge)", IN_PROCESS),
    ("character rectangles unscrolled", "ui/a11y/AccessibleLineEdit.cpp",
     "static_cast<int>(std::lround(caret.center().x())) - beforeCaret",
     "line.contentsMargins().left() + 2 + 0 * beforeCaret", IN_PROCESS),
    ("a shown notice renamed", "ui/a11y/Announce.cpp", "if (QWidget* pending = PendingNotice(window))",
     "if (QWidget* pending = PendingNotice(window) != nullptr ? PendingNotice(window) : "
     "window.findChild<QWidget*>(QString::fromLatin1(kAnnouncementName)))",
     IN_PROCESS),
    ("announcement before the value", "ui/a11y/Announce.cpp", "Qt::QueuedConnection", "Qt::DirectConnection",
     ORCA),
    # Tick marks and contrast.
    ("luminance weights swapped", "ui/controls/Contrast.cpp",
     "0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) + 0.0722 * Linear(rgb.blueF())",
     "0.0722 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) + 0.2126 * Linear(rgb.blueF())",
     IN_PROCESS),
    ("ticks at 3:1", "ui/controls/SliderTickMarks.cpp", "kMinimumContrast = 4.5", "kMinimumContrast = 3.0",
     IN_PROCESS),
    ("highlight without focus", "ui/controls/SliderTickMarks.cpp", "if (focused && contrast::Ratio",
     "if ((focused || true) && contrast::Ratio", IN_PROCESS),
    ("ticks in the text's ink", "ui/controls/SliderTickMarks.cpp",
     "contrast::SubduedInk(palette.color(QPalette::WindowText)", "contrast::SubduedInk(palette.color(QPalette::Text)",
     IN_PROCESS),
    ("end marks no longer", "ui/controls/SliderTickMarks.cpp", "? 1 : 2;", "? 2 : 2;", IN_PROCESS),
    # The 18 digits from the mantissa.
    ("decade guessed from the top bit", "format/DecimalDigits.cpp", "std::floor((binaryExponent - 1) * 0.3",
     "std::floor(binaryExponent * 0.3", DIGITS),
    ("carry into a 19th digit kept", "format/DecimalDigits.cpp",
     "if (rounded == 10 * Wide{kLowestEighteenDigits}) {", "if (false) {", DIGITS),
    ("ties rounded up", "format/DecimalDigits.cpp", "(rest == half && (rounded & 1U) != 0)", "(rest == half)",
     DIGITS),
    # The command line: arguments.
    ("-opt=value takes the next argument too", "cli/Options.cpp",
     "return {true, withValue && equals == std::string_view::npos};", "return {true, withValue};", CLI),
    ("--help only first", "cli/Options.cpp", "if (AsksForHelp(arguments[i])) {",
     "if (i == 0 && AsksForHelp(arguments[i])) {", CLI),
    ("-- an unknown option", "cli/Options.cpp", 'return std::string_view(a) == "--";',
     'return std::string_view(a) == "---";', CLI),
    ("words after -- dropped", "cli/Options.cpp", "operands.insert(operands.end(), words.begin(), words.end());",
     "", CLI),
    ("the window gets the words after --", "cli/Program.cpp", "argv + 1 + argumentCount);",
     "argv + argc + static_cast<int>(0 * argumentCount));", CLI),
    ("a stray word answered", "cli/Options.cpp", "if (request.mode != Mode::Batch && !operands.empty())",
     "if (false)", CLI),
    # The batch's reading.
    ("tab not a blank", "cli/Text.h", "return c == ' ' || c == '\\t';", "return c == ' ';", CLI),
    ("a column named by its start", "cli/Batch.cpp",
     "return same && (field.size() == name.size() || !IsLetter(field[name.size()]));",
     "return same && (true || !IsLetter(field[name.size()]));", CLI),
    ("a quoted header is data", "cli/Batch.cpp", "field = Trim(field.substr(1, field.size() - 2));", "", CLI),
    ("byte-order mark kept", "cli/Batch.cpp", "if (lineNumber_ == 1 && line.starts_with(kByteOrderMark))",
     "if (false)", CLI),
    ("byte-order mark on any line", "cli/Batch.cpp", "if (lineNumber_ == 1 && line.starts_with(kByteOrderMark))",
     "if (line.starts_with(kByteOrderMark))", CLI),
    ("empty current refused", "cli/Batch.cpp", "if (i < kLeastFields) {", "if (true) {", CLI),
    ("empty width guessed", "cli/Batch.cpp", "if (i < kLeastFields) {", "if (false) {", CLI),
    ("over-long last line dropped", "cli/Batch.cpp", "if (pending_.empty() && !overlong_) return;",
     "if (pending_.empty()) return;", CLI),
    ("lines numbered across files", "cli/Batch.cpp", "    contentSeen_ = false;\n    lineNumber_ = 0;",
     "    contentSeen_ = false;", CLI),
    ("one header for all files", "cli/Batch.cpp", "    contentSeen_ = false;\n    lineNumber_ = 0;",
     "    lineNumber_ = 0;", CLI),
    ("a cut line answered", "cli/Batch.cpp", "void Batch::Abandon() {\n    pending_.clear();",
     "void Batch::Abandon() {", CLI),
    # The answer.
    ("width_mm as a float", "cli/Answer.cpp", "static_cast<double>(kMmPerMil * question.widthMil)",
     "static_cast<float>(kMmPerMil * question.widthMil)", CLI),
    ("a value shown as 0 answered", "cli/Answer.cpp", "if (value >= mystrings::kZeroCutOff) return {};",
     "if (value >= 0) return {};", CLI),
    ("power below what shows", "cli/Answer.cpp", "if (outcome.problem.empty() && answer.powerW)",
     "if (false)", CLI),
    # The program's input and output.
    ("last line without a line end unanswered", "cli/Program.cpp",
     "batch.Finish(replies.answers(), replies.complaints());", "", CLI),
    ("a write error on one answer ignored", "cli/Program.cpp",
     "return error == 0 ? kSuccess : WriteFailed(error);", "return error == 0 ? kSuccess : kSuccess;", CLI),
    ("a write error in a batch ignored", "cli/Program.cpp",
     "if (!replies.Flush()) return WriteFailed(replies.error());", "static_cast<void>(replies.Flush());", CLI),
    ("complaint before the answers above it", "cli/Program.cpp",
     "        if (!complaints_.empty()) {\n            if (!Flush()) return false;",
     "        if (!complaints_.empty()) {", CLI),
    ("a failing stderr ends the batch", "cli/Program.cpp",
     "static_cast<void>(os::WriteAll(os::kStandardError, complaints_));",
     "if (os::WriteAll(os::kStandardError, complaints_) != 0) return false;", CLI),
    ("a read error succeeds", "cli/Program.cpp", "if (readFailed) return kInputOutput;", "if (readFailed && false) return kInputOutput;", CLI),
    ("answers wait at a terminal", "cli/Program.cpp", "Replies replies(os::IsTerminal(os::kStandardOutput));",
     "Replies replies(false);", CLI),
    ("a full pipe ends the writing", "os/OsPosix.cpp", "if (error == EAGAIN || error == EWOULDBLOCK) {",
     "if (false) {", CLI),
    ("an interrupted read is the end", "os/OsPosix.cpp",
     "if (got >= 0) return {static_cast<std::size_t>(got), 0};\n        if (errno != EINTR) return {0, errno};\n    }\n}\n\nReadResult ReadSomeAt",
     "if (got >= 0) return {static_cast<std::size_t>(got), 0};\n        return {0, errno};\n    }\n}\n\nReadResult ReadSomeAt",
     CLI),
    ("no /proc said as nothing", "os/OsPosix.cpp",
     'if (length < 0) return {{}, std::string("cannot read ") + kSelf + ": " + ErrorText(errno)};',
     "if (length < 0) return {{}, ErrorText(errno)};", CLI),
    # Start-up.
    ("held output read back once", "ui/startup/StartupMessages.cpp",
     "        if (got.size == 0) return text;\n        text.append(buffer.data(), got.size);",
     "        text.append(buffer.data(), got.size);\n        return text;", STARTUP),
    ("a crash loses what was held", "ui/startup/StartupMessages.cpp",
     "static_cast<void>(sigaction(kFatalSignals[i], &action, &previousActions[i]));", "", STARTUP),
    ("Qt's held lines not kept for a crash", "ui/startup/StartupMessages.cpp",
     "    HeldOutput::Keep(type, context, text);\n", "", STARTUP),
    ("an exit loses what was held", "ui/startup/StartupMessages.cpp", "std::atexit(OnExit) == 0", "std::at_quick_exit(OnExit) == 0",
     STARTUP),
    ("QT_DEBUG_PLUGINS ignored", "ui/startup/StartupMessages.cpp",
     'if (!qEnvironmentVariableIsEmpty("QT_DEBUG_PLUGINS")) return true;', "", STARTUP),
    ("Wayland forced beside an X display", "ui/main.cpp",
     '!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||',
     '!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||', STARTUP),
    ("refusal not recognised", "ui/startup/StartupDiagnosis.cpp", '"Authorization required"',
     '"Authorisation required"', STARTUP),
]


def run(command, **kwargs):
    return subprocess.run(command, cwd=ROOT, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                          **kwargs)


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--preset", default="dev")
    parser.add_argument("names", nargs="*")
    args = parser.parse_args()

    chosen = [m for m in MUTANTS if not args.names or m[0] in args.names]
    results = []
    for name, file, old, new, tests, *equivalent in chosen:
        path = ROOT / file
        original = path.read_text(encoding="utf-8")
        if original.count(old) != 1:
            results.append((name, "STALE: the text to replace is not there exactly once"))
            continue
        started = time.monotonic()
        try:
            path.write_text(original.replace(old, new), encoding="utf-8")
            if run(["cmake", "--build", "--preset", args.preset]).returncode != 0:
                verdict = "not compiled"
            else:
                if isinstance(tests, str):
                    tested = run(["bash", "-c", tests.format(preset=args.preset)])
                else:
                    tested = run(["ctest", "--preset", args.preset, *tests, "--timeout", "300"])
                if "No tests were found" in tested.stdout:
                    verdict = "STALE: no test matches " + " ".join(tests)
                else:
                    verdict = "killed" if tested.returncode != 0 else "SURVIVED"
                    if verdict == "SURVIVED" and equivalent:
                        verdict = "survived, equivalent: " + equivalent[0]
        finally:
            path.write_text(original, encoding="utf-8")
        results.append((name, f"{verdict} ({time.monotonic() - started:.0f} s)"))
        print(f"{name:40} {results[-1][1]}", flush=True)

    run(["cmake", "--build", "--preset", args.preset])  # leave the build as the sources are
    survived = [r for r in results if r[1].startswith(("SURVIVED", "STALE"))]
    equivalents = [r for r in results if r[1].startswith("survived, equivalent")]
    print(f"{len(results) - len(survived) - len(equivalents)} killed or not compiled, "
          f"{len(equivalents)} equivalent, {len(survived)} survived or stale")
    return 1 if survived else 0


if __name__ == "__main__":
    sys.exit(main())
