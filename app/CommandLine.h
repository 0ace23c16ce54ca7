// The program's command line, GNU style: long options as `--opt=value` or
// `--opt value` or any unambiguous prefix of the name, a few short ones (`-h`, `-V`);
// `--` ends the options.
// Parsing does nothing but decide; main() acts on the result.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/HeadlessOptions.h"

struct CommandLine {
    enum class Action {
        Desktop,   // the dialog on the desktop, as without options
        Headless,  // a run without a display, see HeadlessOptions
        Help,      // usage on stdout, status 0
        Version,   // "nimbrel 1.0.0.1" on stdout, status 0
        Fail,      // `error` and the hint on stderr, status 2
    };
    Action action = Action::Desktop;
    Experiment experiment = Experiment::Gust;  // the one that OK starts
    std::optional<std::uint32_t> seed;  // the clock's time when not given
    HeadlessOptions headless;           // only for Action::Headless
    std::string error;                  // one line, without the program's name
};

// `args` are the arguments after the program's name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The text of --help, ending in a newline.
std::string UsageText();
// The line of --version, without a newline.
std::string VersionText();
// The line after an error: where to find the usage.
inline constexpr const char* kUsageHint = "Try 'nimbrel --help' for more information.";

// The exit statuses of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // an output that cannot be written
inline constexpr int kExitUsage = 2;    // a bad command line
