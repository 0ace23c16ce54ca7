// The program's entry: the command line decides between the dialog on the desktop and a
// run without a display; --help and --version answer and end.
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "app/RandomSeed.h"
#include "platform/qt/DisplayCheck.h"
#include "platform/qt/Main.h"

namespace {

int Print(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    return std::fflush(stdout) == 0 ? kExitOk : kExitFailure;
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    switch (line.action) {
    case CommandLine::Action::Help:
        return Print(UsageText());
    case CommandLine::Action::Version:
        return Print(VersionText() + "\n");
    case CommandLine::Action::Fail:
        // A desktop command line where no display is meets that first, as it always did.
        if (!line.headlessAsked)
            if (const std::string missing = platform::qt::MissingDisplay(); !missing.empty()) {
                std::fprintf(stderr, "%s\n", missing.c_str());
                return kExitFailure;
            }
        std::fprintf(stderr, "nimbrel: %s\n%s\n", line.error.c_str(), kUsageHint);
        return kExitUsage;
    case CommandLine::Action::Headless:
        return RunHeadless(line.headless);
    case CommandLine::Action::Desktop:
        break;
    }
    SetRandomSeed(line.seed);
    return platform::qt::DesktopMain();
}
