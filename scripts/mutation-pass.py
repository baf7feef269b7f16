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
# Orca itself, outside CTest: a shell command (what ./test.sh orca runs).
ORCA = ("tests/support/session.sh --a11y --locale C.UTF-8 --program build/{preset}/bin/halvrin "
        "tests/program/orca_test.sh")
MUTANTS = [
    # The formatter and the model.
    ("zero cut-off", "format/MyStrings.cpp", "magnitude < kZeroCutOff", "magnitude <= kZeroCutOff",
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
    # Start-up.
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
