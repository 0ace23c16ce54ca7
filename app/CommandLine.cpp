/*
 * Turns the argument list into a CommandLine in two passes. SplitOptions first resolves names and
 * pairs each option with its value, without judging the values; ParseCommandLine then converts
 * them in the order given and checks how the options combine. The helpers report failure through
 * an error string or an empty optional, and the first failure becomes the whole result by way of
 * Failed(). The option table drives the name lookup, while the usage text repeats the option names
 * by hand and must be kept in step with it.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// Ticks are counted in 32 bits, like the clock's milliseconds.
constexpr std::uint64_t kMaxTicks = 0xFFFFFFFFu;
constexpr std::uint64_t kMaxSeed = 0xFFFFFFFFu;

enum class Opt { Help, Version, Experiment, Seed, Headless, Seconds, Ticks, Png, Frames, Trace, Gif };

struct KnownOption {
    std::string_view name;
    char shortName;  // '\0': none
    Opt opt;
    bool takesValue;
};

// A new option is a line here and a case in Parse().
constexpr std::array kOptions{
    KnownOption{"help", 'h', Opt::Help, false},       KnownOption{"version", 'V', Opt::Version, false},
    KnownOption{"seed", '\0', Opt::Seed, true},        KnownOption{"headless", '\0', Opt::Headless, false},
    KnownOption{"seconds", '\0', Opt::Seconds, true},  KnownOption{"ticks", '\0', Opt::Ticks, true},
    KnownOption{"png", '\0', Opt::Png, true},          KnownOption{"frames", '\0', Opt::Frames, true},
    KnownOption{"trace", '\0', Opt::Trace, true},      KnownOption{"gif", '\0', Opt::Gif, true},
    KnownOption{"experiment", '\0', Opt::Experiment, true},
};

// The test for '\0' keeps the options that have no short name from ever matching.
const KnownOption* FindShortOption(char c) {
    for (const KnownOption& known : kOptions)
        if (known.shortName != '\0' && known.shortName == c)
            return &known;
    return nullptr;
}

std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

// The option `name` names exactly, or the only one it is a prefix of.
const KnownOption* FindOption(std::string_view name, std::string& error) {
    // An exact name wins at once, even if it is also the start of a longer one. Otherwise the
    // prefix must fit a single entry: "see" finds seed, but "se" fits both seed and seconds and is
    // refused with the two listed. An empty name, as in "--=5", fits nothing and is reported as
    // unrecognized.
    const KnownOption* found = nullptr;
    std::string candidates;
    int matches = 0;
    for (const KnownOption& known : kOptions) {
        if (known.name == name)
            return &known;
        if (!name.empty() && known.name.starts_with(name)) {
            found = &known;
            ++matches;
            candidates += " '--" + std::string(known.name) + "'";
        }
    }
    if (matches == 1)
        return found;
    if (matches == 0)
        error = "unrecognized option " + Quoted("--" + std::string(name));
    else
        error = "option " + Quoted("--" + std::string(name)) + " is ambiguous; possibilities:" + candidates;
    return nullptr;
}

// Decimal digits only: no sign, no space, no base prefix.
std::optional<std::uint64_t> ParseUnsigned(std::string_view text, std::uint64_t max) {
    // The largest 64-bit number has 20 digits. Leading zeros count towards this limit too.
    if (text.empty() || text.size() > 20)
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const std::uint64_t digit = std::uint64_t(c - '0');
        // Tests before multiplying, so the sum can neither wrap nor pass max. With max 4294967295
        // and value 429496729, the digit 5 gives the limit 429496729 and is accepted, while 6
        // gives 429496728 and is refused. max must be at least 9, or max - digit would wrap.
        if (value > (max - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

// Seconds in steps of one tenth, as ticks: "3", "2.5", ".5" or "5.", never "0".
std::optional<std::uint64_t> ParseSecondsAsTicks(std::string_view text) {
    // Without a point, find() returns npos and substr() takes the whole text. "2.5" splits into
    // "2" and "5" and becomes 2 * 10 + 5 = 25 ticks; "2.55" is refused rather than rounded, and so
    // is a lone ".".
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    std::uint64_t tenths = 0;
    if (point != std::string_view::npos) {
        const std::string_view fraction = text.substr(point + 1);
        if (fraction.size() > 1 || (whole.empty() && fraction.empty()))
            return std::nullopt;
        if (!fraction.empty()) {
            if (fraction[0] < '0' || fraction[0] > '9')
                return std::nullopt;
            tenths = std::uint64_t(fraction[0] - '0');
        }
    }
    const auto seconds = whole.empty() ? std::optional<std::uint64_t>(0) : ParseUnsigned(whole, kMaxTicks / 10);
    if (!seconds)
        return std::nullopt;
    const std::uint64_t ticks = *seconds * 10 + tenths;
    // The bound on whole seconds is not enough by itself: 429496729 passes, but with ".6" it makes
    // 4294967296 ticks, one too many.
    if (ticks == 0 || ticks > kMaxTicks)
        return std::nullopt;
    return ticks;
}

// An experiment's name, or the only one it is a prefix of, as option names are taken.
std::optional<Experiment> ParseExperiment(std::string_view text) {
    // An unknown name and an ambiguous prefix both come back empty; the caller answers either with
    // the list of valid names.
    std::optional<Experiment> found;
    int matches = 0;
    for (const ExperimentInfo& info : kExperiments) {
        const std::string_view name = info.name;
        if (name == text)
            return info.kind;
        if (!text.empty() && name.starts_with(text)) {
            found = info.kind;
            ++matches;
        }
    }
    return matches == 1 ? found : std::nullopt;
}

std::string ExperimentNames() {
    std::string names;
    const std::size_t count = std::size(kExperiments);
    // Joins the names as in "a, b or c". The first test comes first so that a single name gets no
    // " or " in front.
    for (std::size_t i = 0; i < count; ++i)
        names += std::string(i == 0 ? "" : i + 1 == count ? " or " : ", ") + kExperiments[i].name;
    return names;
}

std::string BadValue(std::string_view option, std::string_view value, std::string_view expected) {
    return "invalid value " + Quoted(value) + " for '--" + std::string(option) + "': " + std::string(expected);
}

// Starts from a fresh CommandLine, so nothing parsed before the error reaches the caller.
CommandLine Failed(std::string error) {
    CommandLine result;
    result.action = CommandLine::Action::Fail;
    result.error = std::move(error);
    return result;
}

// One option as given: which, how it was spelled, and its value if it takes one.
struct GivenOption {
    const KnownOption* known = nullptr;
    std::string spelled;  // "--ticks" or "-h", for messages
    // A view into the argument strings, or empty for a flag. It is valid only while the vector
    // passed to ParseCommandLine lives, so a value that must last longer has to be copied.
    std::string_view value;
};

// --help and --version answer at once, whatever follows them.
bool EndsTheOptions(Opt opt) { return opt == Opt::Help || opt == Opt::Version; }

// The value of an option that takes one: `attached` where the argument carries it
// ("--name=value", "-xVALUE"), else the next argument, which it then uses up.
bool TakeValue(GivenOption& given, std::optional<std::string_view> attached, const std::vector<std::string>& args,
               std::size_t& i, std::string& error) {
    // An attached value counts even when it is empty, as in "--png=".
    if (attached)
        given.value = *attached;
    else if (i + 1 < args.size())
        given.value = args[++i];
    else {
        error = "option '" + given.spelled + "' requires an argument";
        return false;
    }
    return true;
}

// Splits the arguments into options, GNU style: `--name=value`, `--name value`, a prefix
// of a long name, `-x`, `-xyz` (flags together), `-xVALUE` and `-x VALUE`; "--" ends them.
bool SplitOptions(const std::vector<std::string>& args, std::vector<GivenOption>& options, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // This test must come before the one for long options, which would otherwise see an empty
        // name. A final "--" with nothing after it is accepted.
        if (arg == "--") {
            if (i + 1 < args.size()) {  // operands follow, and the program takes none
                error = "unexpected argument " + Quoted(args[i + 1]);
                return false;
            }
            break;
        }
        if (arg.starts_with("--")) {
            const std::string_view body = arg.substr(2);
            const std::size_t equals = body.find('=');
            GivenOption given;
            // Only the part before '=' is looked up; without '=' the count is npos and the whole
            // body is the name. FindOption has already set `error` when it returns null.
            given.known = FindOption(body.substr(0, equals), error);
            if (!given.known)
                return false;
            // Messages show the full name even if a prefix was typed: "--tic" is reported as
            // '--ticks'.
            given.spelled = "--" + std::string(given.known->name);
            if (given.known->takesValue) {
                const bool attached = equals != std::string_view::npos;
                if (!TakeValue(given, attached ? std::optional(body.substr(equals + 1)) : std::nullopt, args, i, error))
                    return false;
            } else if (equals != std::string_view::npos) {
                error = "option '" + given.spelled + "' doesn't allow an argument";
                return false;
            }
            options.push_back(given);
            // The rest is not even split, so "--help --bogus" shows the help, while "--bogus
            // --help" fails at the first argument.
            if (EndsTheOptions(given.known->opt))
                return true;
            continue;
        }
        // A lone "-" is an operand here. It means standard output only as an option's value, where
        // TakeValue has consumed it before this loop could see it.
        if (!arg.starts_with("-") || arg.size() == 1) {
            error = "unexpected argument " + Quoted(arg);
            return false;
        }
        for (std::size_t k = 1; k < arg.size(); ++k) {
            GivenOption given;
            given.known = FindShortOption(arg[k]);
            if (!given.known) {
                error = "invalid option '" + std::string{'-', arg[k]} + "'";
                return false;
            }
            given.spelled = std::string{'-', arg[k]};
            if (given.known->takesValue) {
                // Whatever follows the letter in the same argument is its value, not more flags.
                // The cluster therefore ends here, whether the value was attached or came from the
                // next argument.
                const bool attached = k + 1 < arg.size();
                if (!TakeValue(given, attached ? std::optional(arg.substr(k + 1)) : std::nullopt, args, i, error))
                    return false;
                options.push_back(given);
                break;
            }
            options.push_back(given);
            if (EndsTheOptions(given.known->opt))
                return true;
        }
    }
    return true;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine result;
    std::vector<GivenOption> options;
    std::string error;
    // All arguments are split before a value is looked at, so "--seed=x --bogus" complains about
    // --bogus. Once splitting succeeds, the order decides: "--seed=x --help" still fails on the
    // seed.
    if (!SplitOptions(args, options, error))
        return Failed(error);

    bool headless = false;
    // Both views refer to names in the static option table, so they outlast the loop.
    std::string_view ticksFrom;     // the option that set the tick count, if any
    std::string_view onlyHeadless;  // an option that needs --headless, if any
    for (const GivenOption& given : options) {
        const std::string_view full = given.known->name;
        const std::string_view value = given.value;
        switch (given.known->opt) {
        case Opt::Help:
            // Returns before the check for --headless below, so "--png a.png --help" still shows
            // the help.
            result.action = CommandLine::Action::Help;
            return result;
        case Opt::Version:
            result.action = CommandLine::Action::Version;
            return result;
        case Opt::Headless:
            headless = true;
            break;
        case Opt::Experiment: {
            const auto kind = ParseExperiment(value);
            if (!kind)
                return Failed(BadValue(full, value, "expected " + ExperimentNames()));
            // A repeated option is no error; the last one given wins.
            result.experiment = *kind;
            break;
        }
        case Opt::Seed: {
            const auto seed = ParseUnsigned(value, kMaxSeed);
            if (!seed)
                return Failed(BadValue(full, value, "expected an integer from 0 to 4294967295"));
            result.seed = std::uint32_t(*seed);
            break;
        }
        case Opt::Ticks:
        case Opt::Seconds: {
            // Only a mix of the two is refused. The same option given twice passes, because its
            // name equals the one remembered.
            if (!ticksFrom.empty() && ticksFrom != full)
                return Failed("options '--seconds' and '--ticks' cannot be used together");
            const bool ticks = given.known->opt == Opt::Ticks;
            const auto count = ticks ? ParseUnsigned(value, kMaxTicks) : ParseSecondsAsTicks(value);
            // The test for zero matters for --ticks, since ParseUnsigned accepts 0;
            // ParseSecondsAsTicks has already refused it.
            if (!count || *count == 0)
                return Failed(BadValue(full, value,
                                       ticks ? "expected an integer from 1 to 4294967295"
                                             : "expected seconds above 0, in tenths at most"));
            result.headless.ticks = *count;
            ticksFrom = full;
            onlyHeadless = full;
            break;
        }
        case Opt::Png:
        case Opt::Frames:
        case Opt::Trace:
        case Opt::Gif: {
            // An empty string in HeadlessOptions means that the output is not wanted, so "--png="
            // would otherwise be dropped without a word.
            if (value.empty())
                return Failed("option '--" + std::string(full) + "' requires a non-empty argument");
            const Opt opt = given.known->opt;
            if (opt == Opt::Frames && value == "-")
                return Failed(BadValue(full, value, "frames are files in a folder, not standard output"));
            (opt == Opt::Png      ? result.headless.png
             : opt == Opt::Frames ? result.headless.framesDir
             : opt == Opt::Trace  ? result.headless.trace
                                  : result.headless.gif) = std::string(value);
            // Overwritten by each such option, so the message below names the last one.
            onlyHeadless = full;
            break;
        }
        }
    }
    // Checked only after the loop, so that --headless may stand before or after the options that
    // need it.
    if (!headless && !onlyHeadless.empty())
        return Failed("option '--" + std::string(onlyHeadless) + "' needs '--headless'");
    // The headless run receives only the HeadlessOptions, so the shared settings are copied in.
    // Doing it after the loop makes their position on the command line irrelevant.
    result.headless.seed = result.seed;
    result.headless.experiment = result.experiment;
    result.action = headless ? CommandLine::Action::Headless : CommandLine::Action::Desktop;
    return result;
}

std::string UsageText() {
    std::string text =
        "Usage: nimbrel [--experiment NAME] [--seed N]\n"
        "  or:  nimbrel --headless [--experiment NAME] [--seed N]\n"
        "                          [--seconds S | --ticks T] [--png FILE] [--frames DIR]\n"
        "                          [--trace FILE] [--gif FILE]\n"
        "Animate round bodies pushed by a force: a gusting wind, or another experiment.\n"
        "\n"
        "      --experiment NAME\n"
        "                     the experiment that OK starts, gust unless given:\n";
    for (const ExperimentInfo& info : kExperiments) {
        std::string line = "                       " + std::string(info.name);
        // Pads the line to 33 columns so that the summaries line up. resize() also cuts, so a name
        // too long for the column would lose its end.
        line.resize(33, ' ');
        text += line + info.summary + "\n";
    }
    text +=
        "      --seed N       seed the random numbers with N (0 to 4294967295) instead\n"
        "                     of the clock: the same seed draws the same gust bodies;\n"
        "                     the other experiments start the same on every run\n"
        "      --headless     run without a display, in virtual time as fast as possible:\n"
        "                     OK is pressed at once, then the timer ticks every 100 ms;\n"
        "                     without an output, a line says how the run ended\n"
        "      --ticks T      stop after T ticks (default 100)\n"
        "      --seconds S    stop after S seconds of virtual time (10 ticks a second)\n"
        "      --png FILE     write the drawing area after the last tick as PNG\n"
        "      --frames DIR   write the drawing area after every tick as\n"
        "                     DIR/frame-000001.png onward; DIR must be new or empty\n"
        "      --trace FILE   write the bodies after every tick as CSV\n"
        "      --gif FILE     write the drawing area after every tick as an animated GIF\n"
        "  -h, --help         show this help and exit\n"
        "  -V, --version      show the version and exit\n"
        "\n"
        "The options after --headless need it. FILE '-' is standard output; an existing\n"
        "FILE is replaced once the run is complete.\n"
        "Exit status: 0 on success, 1 if an output cannot be written, 2 for a bad\n"
        "command line.\n";
    return text;
}

// Two adjacent literals are joined at compile time, so NIMBREL_VERSION must be defined as a string
// literal, quotes included.
std::string VersionText() { return "nimbrel " NIMBREL_VERSION; }
