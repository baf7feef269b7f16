#pragma once

// The `halvrin` users call, whole: `argv` as main receives it; returns the exit status (see HelpText).
namespace cli {

int RunProgram(int argc, char* argv[]);

}  // namespace cli
