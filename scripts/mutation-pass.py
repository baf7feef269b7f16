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

# name, file, text to replace (must occur exactly once), replacement, ctest regex of the tests to run,
# and for a mutant that changes nothing observable, why (it is then expected to survive).
MUTANTS = [
    # The formatter and the model.
    ("zero cut-off", "format/MyStrings.cpp", "magnitude < kZeroCutOff", "magnitude <= kZeroCutOff",
     "FloatToEng|ZeroAndSign"),
    ("tera written as an exponent", "format/MyStrings.cpp", "power >= 13", "power >= 12", "FloatToEng"),
    ("round down to three", "format/MyStrings.cpp", "(floorDecade / 3 - 1) * 3", "(floorDecade / 3) * 3",
     "FloatToEng"),
    ("multiply not divide", "format/MyStrings.cpp",
     "magnitude / std::exp(static_cast<long double>(scale.power) * kLn10)",
     "magnitude * std::exp(static_cast<long double>(-scale.power) * kLn10)", "FloatToEng|WholeDomain",
     "the two differ in the last bit of 64; no value was found where that reaches the second decimal"),
    ("sign inside the field", "format/MyStrings.cpp", 'std::string text = Value < 0 ? "-" : "";',
     'std::string text;', "FloatToEng"),
    ("mil is 0.0254 mm", "trace/TraceCalc.cpp", "kMmPerMil = 0.025L", "kMmPerMil = 0.0254L",
     "TraceCalc|WholeDomain"),
    ("width label truncates", "trace/TraceCalc.cpp", "std::to_string(std::lround(WidthMil))",
     "std::to_string(static_cast<long>(WidthMil))", "TraceCalc|WholeDomain|Window",
     "the width is always a whole number of mil"),
    ("resistance in float", "trace/TraceCalc.cpp",
     "const long double crossSectionMm2 = widthMm * ThicknessMm;",
     "const long double crossSectionMm2 = static_cast<float>(widthMm) * ThicknessMm;", "WholeDomain"),
    ("9 ounce as 9 x 35 um", "trace/TraceCalc.cpp", '{"9 ounce = 300um", 0.3F}', '{"9 ounce = 300um", 0.315F}',
     "TraceCalc|Window"),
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
                tested = run(["ctest", "--preset", args.preset, "-R", tests, "--timeout", "300"])
                if "No tests were found" in tested.stdout:
                    verdict = "STALE: no test matches " + tests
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
