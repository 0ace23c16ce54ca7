/*
 * Reduces each output to two identities, the device and inode of what exists now and the path its
 * links lead to, then compares them pair by pair and against the frames folder. The first clash
 * found becomes the message and ends the search. Files are only looked up here, neither opened nor
 * created.
 */
#include "app/OutputOverlap.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "app/OutputFile.h"

namespace fs = std::filesystem;

namespace {

struct Output {
    const char* option;
    std::string path;
    // Device and inode: the same for hard links and for different spellings of one path.
    std::optional<std::pair<dev_t, ino_t>> file;  // when it exists
    std::string resolved;                        // links followed, even to a file to be made
    bool null = false;                           // the null device, which keeps nothing
};

std::string Resolved(const std::string& path) {
    // weakly_canonical resolves the part that exists and normalises the rest, so a file still to
    // be made gets a path that can be compared.
    std::error_code ec;
    const fs::path resolved = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return ec ? path : resolved.lexically_normal().string();
}

Output Describe(const char* option, const std::string& path) {
    Output out{option, path, std::nullopt, {}, false};
    struct stat st{};
    // With standard output redirected to a.png, "-" gets the same pair as a.png named by another
    // option.
    const bool exists = path == "-" ? ::fstat(STDOUT_FILENO, &st) == 0 : ::stat(path.c_str(), &st) == 0;
    if (exists) {
        out.file = std::make_pair(st.st_dev, st.st_ino);
        out.null = S_ISCHR(st.st_mode) && st.st_rdev == makedev(1, 3);
    }
    if (path != "-")
        out.resolved = Resolved(FinalName(path));
    return out;
}

std::string Shown(const Output& a, const Output& b) {
    return a.path == b.path ? "'" + a.path + "'" : "'" + a.path + "' and '" + b.path + "'";
}

}  // namespace

std::string FindOutputOverlap(const HeadlessOptions& options) {
    std::vector<Output> outputs;
    if (!options.trace.empty())
        outputs.push_back(Describe("--trace", options.trace));
    if (!options.png.empty())
        outputs.push_back(Describe("--png", options.png));
    if (!options.gif.empty())
        outputs.push_back(Describe("--gif", options.gif));
    for (std::size_t i = 0; i < outputs.size(); ++i)
        for (std::size_t j = i + 1; j < outputs.size(); ++j) {
            const Output& a = outputs[i];
            const Output& b = outputs[j];
            const std::string both = "'" + std::string(a.option) + "' and '" + b.option + "'";
            // Tested first, because two outputs on the null device share one device and inode.
            if (a.null || b.null)
                continue;
            if (a.path == "-" && b.path == "-")
                return both + " both write to standard output";
            // Two empty optionals compare equal, so without the test of a.file two files not yet
            // made would clash.
            if ((a.file && a.file == b.file) || (!a.resolved.empty() && a.resolved == b.resolved))
                return both + " name the same file: " + Shown(a, b);
        }
    if (options.framesDir.empty())
        return {};
    std::error_code ec;
    const fs::path frames = fs::weakly_canonical(fs::absolute(options.framesDir, ec), ec).lexically_normal();
    if (ec)
        return {};
    for (const Output& out : outputs) {
        if (out.resolved.empty())
            continue;
        const fs::path file(out.resolved);
        // Compared by whole components: for the folder /a/out, /a/out/x.png uses up the folder's
        // path and is inside, while /a/out2/x.png stops at out2 and is not.
        const auto [end, _] = std::mismatch(frames.begin(), frames.end(), file.begin(), file.end());
        // Components of the folder that are empty (a trailing slash) match anything.
        bool inside = true;
        for (auto it = end; it != frames.end(); ++it)
            inside &= it->empty();
        if (inside)
            return "the file of '" + std::string(out.option) + "' ('" + out.path +
                   "') is inside the folder of '--frames' ('" + options.framesDir + "')";
    }
    return {};
}
