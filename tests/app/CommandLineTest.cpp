// The command line: each option, and each way to get it wrong, as a table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

using Action = CommandLine::Action;

// One row of the table: the arguments, and what parsing them must give. Rows are filled by
// position and may stop early, the remaining fields then taking the defaults here. A new field
// therefore belongs at the end, or the values in existing rows shift into the wrong fields.
struct Case {
    // Also the last part of the test's name, so it must be unique in the table and made of
    // characters googletest accepts there: letters and digits, no spaces or dashes.
    const char* name;
    std::vector<std::string> args;
    Action action;
    // Empty means that no seed was given, which is not the same as seed 0: SeedZero expects 0u,
    // NoOptions expects nothing.
    std::optional<std::uint32_t> seed = std::nullopt;
    // In ticks even when the row passes seconds, ten ticks to the second: "3" gives 30, "2.5"
    // gives 25 and ".5" gives 5. A row for Action::Fail puts {} here, which is 0 and not the
    // default, but its ticks are not compared.
    std::uint64_t ticks = HeadlessOptions::kDefaultTicks;
    std::string png = {};
    std::string frames = {};
    std::string trace = {};
    std::string error = {};  // the one line, for Action::Fail
    // Placed after error, so a row that expects a file here has to write out an empty error before
    // it, as Gif does.
    std::string gif = {};
    Experiment experiment = Experiment::Gust;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Without it a failure would show the parameter as raw bytes instead of the row's name.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class CommandLineCases : public testing::TestWithParam<Case> {};

// Runs once per row. The action and the error are compared for every row, so a row that parses
// well also proves that no error text was left behind.
TEST_P(CommandLineCases, Parse) {
    const Case& c = GetParam();
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.error, c.error);
    // After Help, Version or Fail the other results are not looked at, which lets those rows leave
    // the fields between action and error at {}.
    if (c.action == Action::Desktop || c.action == Action::Headless) {
        EXPECT_EQ(line.seed, c.seed);
        EXPECT_EQ(line.experiment, c.experiment);
    }
    if (c.action == Action::Headless) {
        // The seed and the experiment are held twice, in the command line itself and in its
        // headless options. Both copies must agree with the row, or a headless run could start
        // with other values than the ones parsed.
        EXPECT_EQ(line.headless.seed, c.seed);
        EXPECT_EQ(line.headless.ticks, c.ticks);
        EXPECT_EQ(line.headless.png, c.png);
        EXPECT_EQ(line.headless.framesDir, c.frames);
        EXPECT_EQ(line.headless.trace, c.trace);
        EXPECT_EQ(line.headless.gif, c.gif);
        EXPECT_EQ(line.headless.experiment, c.experiment);
    }
}

// Arguments take effect from left to right: "--help" first hides a later "--bogus", while
// "--seed=x" first fails although "--help" follows. An option name may be cut to a prefix that
// fits one option only: "--tic" is enough for "--ticks", but "--se" fits both "--seed" and
// "--seconds" and is refused with both names. Of a repeated "--seed" or "--experiment" the last
// one counts. Error texts are compared whole, so a change of wording in the parser has to be made
// here too.
const Case kCases[] = {
    {"NoOptions", {}, Action::Desktop},
    {"Help", {"--help"}, Action::Help},
    {"HelpWinsOverWhatFollows", {"--help", "--bogus"}, Action::Help},
    {"Version", {"--version"}, Action::Version},
    {"VersionPrefix", {"--vers"}, Action::Version},
    {"Seed", {"--seed", "42"}, Action::Desktop, 42u},
    {"SeedWithEquals", {"--seed=7"}, Action::Desktop, 7u},
    {"SeedZero", {"--seed=0"}, Action::Desktop, 0u},
    {"SeedLargest", {"--seed", "4294967295"}, Action::Desktop, 4294967295u},
    {"LastSeedWins", {"--seed=1", "--seed=2"}, Action::Desktop, 2u},
    {"Headless", {"--headless"}, Action::Headless},
    {"HeadlessEverything",
     {"--headless", "--seed", "9", "--ticks", "20", "--png", "a.png", "--frames=out", "--trace", "-"},
     Action::Headless, 9u, 20, "a.png", "out", "-"},
    {"OptionsInAnyOrder", {"--trace=t.csv", "--seed=3", "--headless"}, Action::Headless, 3u, 100, "", "", "t.csv"},
    {"Seconds", {"--headless", "--seconds", "3"}, Action::Headless, std::nullopt, 30},
    {"SecondsInTenths", {"--headless", "--seconds=2.5"}, Action::Headless, std::nullopt, 25},
    {"TicksLargest", {"--headless", "--ticks", "4294967295"}, Action::Headless, std::nullopt, 4294967295u},
    {"UniquePrefix", {"--head", "--tic=5"}, Action::Headless, std::nullopt, 5},
    {"DoubleDashAlone", {"--seed=5", "--"}, Action::Desktop, 5u},
    {"ShortHelp", {"-h"}, Action::Help},
    {"ShortVersion", {"-V"}, Action::Version},
    {"ShortFlagsTogether", {"-Vh"}, Action::Version},
    {"HelpWithOneDash", {"-help"}, Action::Help},
    {"ShortHelpAfterOptions", {"--headless", "--ticks=3", "-h"}, Action::Help},
    {"SecondsWithoutWholePart", {"--headless", "--seconds", ".5"}, Action::Headless, std::nullopt, 5},
    {"SecondsWithoutFraction", {"--headless", "--seconds", "5."}, Action::Headless, std::nullopt, 50},
    {"SecondsWithZeroWhole", {"--headless", "--seconds=0.1"}, Action::Headless, std::nullopt, 1},
    {"Gif", {"--headless", "--gif", "run.gif"}, Action::Headless, std::nullopt, 100, "", "", "", "", "run.gif"},
    {"GifToStandardOutput", {"--headless", "--gif=-", "--seconds=1"}, Action::Headless, std::nullopt, 10, "", "",
     "", "", "-"},

    {"NegativeSeed", {"--seed", "-1"}, Action::Fail, {}, {}, {}, {}, {},
     "invalid value '-1' for '--seed': expected an integer from 0 to 4294967295"},
    {"SeedTooLarge", {"--seed=4294967296"}, Action::Fail, {}, {}, {}, {}, {},
     "invalid value '4294967296' for '--seed': expected an integer from 0 to 4294967295"},
    {"SeedNotANumber", {"--seed", "12x"}, Action::Fail, {}, {}, {}, {}, {},
     "invalid value '12x' for '--seed': expected an integer from 0 to 4294967295"},
    {"SeedWithPlus", {"--seed=+3"}, Action::Fail, {}, {}, {}, {}, {},
     "invalid value '+3' for '--seed': expected an integer from 0 to 4294967295"},
    {"SeedEmpty", {"--seed="}, Action::Fail, {}, {}, {}, {}, {},
     "invalid value '' for '--seed': expected an integer from 0 to 4294967295"},
    {"SeedMissingValue", {"--seed"}, Action::Fail, {}, {}, {}, {}, {}, "option '--seed' requires an argument"},
    {"TicksZero", {"--headless", "--ticks", "0"}, Action::Fail, {}, {}, {}, {}, {},
     "invalid value '0' for '--ticks': expected an integer from 1 to 4294967295"},
    {"TicksTooMany", {"--headless", "--ticks", "4294967296"}, Action::Fail, {}, {}, {}, {}, {},
     "invalid value '4294967296' for '--ticks': expected an integer from 1 to 4294967295"},
    {"TicksMissingValue", {"--headless", "--ticks"}, Action::Fail, {}, {}, {}, {}, {},
     "option '--ticks' requires an argument"},
    {"SecondsZero", {"--headless", "--seconds=0.0"}, Action::Fail, {}, {}, {}, {}, {},
     "invalid value '0.0' for '--seconds': expected seconds above 0, in tenths at most"},
    {"SecondsInHundredths", {"--headless", "--seconds=0.25"}, Action::Fail, {}, {}, {}, {}, {},
     "invalid value '0.25' for '--seconds': expected seconds above 0, in tenths at most"},
    {"TicksAndSeconds", {"--headless", "--ticks", "5", "--seconds", "1"}, Action::Fail, {}, {}, {}, {}, {},
     "options '--seconds' and '--ticks' cannot be used together"},
    {"SecondsAndTicks", {"--headless", "--seconds=1", "--ticks=5"}, Action::Fail, {}, {}, {}, {}, {},
     "options '--seconds' and '--ticks' cannot be used together"},
    {"PngMissingValue", {"--headless", "--png"}, Action::Fail, {}, {}, {}, {}, {},
     "option '--png' requires an argument"},
    {"TraceEmptyValue", {"--headless", "--trace="}, Action::Fail, {}, {}, {}, {}, {},
     "option '--trace' requires a non-empty argument"},
    {"TicksWithoutHeadless", {"--ticks", "5"}, Action::Fail, {}, {}, {}, {}, {},
     "option '--ticks' needs '--headless'"},
    {"FramesWithoutHeadless", {"--frames", "d"}, Action::Fail, {}, {}, {}, {}, {},
     "option '--frames' needs '--headless'"},
    {"UnknownOption", {"--bogus"}, Action::Fail, {}, {}, {}, {}, {}, "unrecognized option '--bogus'"},
    {"UnknownOptionWithValue", {"--bogus=1"}, Action::Fail, {}, {}, {}, {}, {}, "unrecognized option '--bogus'"},
    {"AmbiguousPrefix", {"--se=1"}, Action::Fail, {}, {}, {}, {}, {},
     "option '--se' is ambiguous; possibilities: '--seed' '--seconds'"},
    {"ShortOption", {"-x"}, Action::Fail, {}, {}, {}, {}, {}, "invalid option '-x'"},
    {"UnknownShortAmongFlags", {"-xh"}, Action::Fail, {}, {}, {}, {}, {}, "invalid option '-x'"},
    {"DashAlone", {"-"}, Action::Fail, {}, {}, {}, {}, {}, "unexpected argument '-'"},
    {"SecondsPointAlone", {"--headless", "--seconds", "."}, Action::Fail, {}, {}, {}, {}, {},
     "invalid value '.' for '--seconds': expected seconds above 0, in tenths at most"},
    {"SecondsZeroWithoutWholePart", {"--headless", "--seconds", ".0"}, Action::Fail, {}, {}, {}, {}, {},
     "invalid value '.0' for '--seconds': expected seconds above 0, in tenths at most"},
    {"SecondsTwoPoints", {"--headless", "--seconds", "1.2.3"}, Action::Fail, {}, {}, {}, {}, {},
     "invalid value '1.2.3' for '--seconds': expected seconds above 0, in tenths at most"},
    {"SecondsSigned", {"--headless", "--seconds", "-.5"}, Action::Fail, {}, {}, {}, {}, {},
     "invalid value '-.5' for '--seconds': expected seconds above 0, in tenths at most"},
    {"FramesToStandardOutput", {"--headless", "--frames", "-"}, Action::Fail, {}, {}, {}, {}, {},
     "invalid value '-' for '--frames': frames are files in a folder, not standard output"},
    {"GifWithoutHeadless", {"--gif", "a.gif"}, Action::Fail, {}, {}, {}, {}, {}, "option '--gif' needs '--headless'"},
    {"GifEmptyValue", {"--headless", "--gif="}, Action::Fail, {}, {}, {}, {}, {},
     "option '--gif' requires a non-empty argument"},
    {"Operand", {"file"}, Action::Fail, {}, {}, {}, {}, {}, "unexpected argument 'file'"},
    {"OperandAfterDoubleDash", {"--", "--help"}, Action::Fail, {}, {}, {}, {}, {}, "unexpected argument '--help'"},
    {"FlagWithValue", {"--headless=yes"}, Action::Fail, {}, {}, {}, {}, {},
     "option '--headless' doesn't allow an argument"},
    // Each experiment by name; a prefix of one, as option names take one; nothing else.
    {"ExperimentGust", {"--experiment", "gust"}, Action::Desktop, {}, HeadlessOptions::kDefaultTicks, {}, {}, {}, {}, {}, Experiment::Gust},
    {"ExperimentWind", {"--experiment=wind"}, Action::Desktop, {}, HeadlessOptions::kDefaultTicks, {}, {}, {}, {}, {}, Experiment::Wind},
    {"ExperimentFriction", {"--experiment", "friction"}, Action::Desktop, {}, HeadlessOptions::kDefaultTicks, {}, {}, {}, {}, {},
     Experiment::Friction},
    {"ExperimentAttractor", {"--headless", "--experiment=attractor"}, Action::Headless, {}, HeadlessOptions::kDefaultTicks, {}, {}, {}, {}, {},
     Experiment::Attractor},
    {"ExperimentPrefix", {"--exp", "fr", "--headless"}, Action::Headless, {}, HeadlessOptions::kDefaultTicks, {}, {}, {}, {}, {},
     Experiment::Friction},
    {"LastExperimentWins", {"--experiment=wind", "--experiment=gust"}, Action::Desktop},
    {"ExperimentUnknown", {"--experiment=storm"}, Action::Fail, {}, {}, {}, {}, {},
     "invalid value 'storm' for '--experiment': expected gust, wind, friction or attractor"},
    {"ExperimentLongerThanAName", {"--experiment=winds"}, Action::Fail, {}, {}, {}, {}, {},
     "invalid value 'winds' for '--experiment': expected gust, wind, friction or attractor"},
    {"ExperimentInCapitals", {"--experiment=Wind"}, Action::Fail, {}, {}, {}, {}, {},
     "invalid value 'Wind' for '--experiment': expected gust, wind, friction or attractor"},
    {"ExperimentEmpty", {"--experiment="}, Action::Fail, {}, {}, {}, {}, {},
     "invalid value '' for '--experiment': expected gust, wind, friction or attractor"},
    {"ExperimentMissingValue", {"--experiment"}, Action::Fail, {}, {}, {}, {}, {},
     "option '--experiment' requires an argument"},
    {"ErrorBeforeHelp", {"--seed=x", "--help"}, Action::Fail, {}, {}, {}, {}, {},
     "invalid value 'x' for '--seed': expected an integer from 0 to 4294967295"},
};

// Names each test after its row instead of its index, so that one row can be picked with a filter,
// as in Options/CommandLineCases.Parse/SeedZero.
INSTANTIATE_TEST_SUITE_P(Options, CommandLineCases, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

// Ties the help text to the options by searching it for fixed pieces, then checks its layout. A
// new option has to be added to the list here by hand, whereas a new entry in kExperiments is
// covered by the loop.
TEST(CommandLine, UsageNamesEveryOptionAndVersionIsTheProgramsOwn) {
    const std::string usage = UsageText();
    for (const char* option :
         {"--seed N", "--headless", "--ticks T", "--seconds S", "--png FILE", "--frames DIR", "--trace FILE", "--gif FILE",
          "-h, --help", "-V, --version"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    // --experiment, and each experiment on a line of its own, none wider than 80.
    EXPECT_NE(usage.find("--experiment NAME"), std::string::npos);
    // Goes over the program's own table, so the help must list every experiment found there with
    // the same name and summary.
    for (const ExperimentInfo& info : kExperiments) {
        // Builds the start of the expected line: the indent, the name, then spaces up to 33
        // characters, so that all summaries begin in the same column. A name that reached past
        // that column would be cut by resize and no longer match the help.
        std::string line = "                       " + std::string(info.name);
        line.resize(33, ' ');
        // The line breaks on both sides make this match a whole line, so extra text before the
        // indent or after the summary fails.
        EXPECT_NE(usage.find("\n" + line + info.summary + "\n"), std::string::npos) << info.name;
    }
    // Each round measures one line without its line break: start is its first character, end the
    // break, and the next line begins at end + 1. A line of exactly 80 passes. Text after the last
    // break is not measured.
    for (std::size_t start = 0, end; (end = usage.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(end - start, 80u) << usage.substr(start, end - start);
    // With a break as the last character, the loop above has measured every line, and a shell
    // prompt starts on a line of its own after the help.
    EXPECT_EQ(usage.back(), '\n');
    // The whole text is compared, so a line break at its end would fail here.
    EXPECT_EQ(VersionText(), "nimbrel 1.0.0.1");
}

}  // namespace
