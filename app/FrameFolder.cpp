/*
 * Makes or opens the folder for a run's frames and writes numbered PNG files into it. Prepare must
 * succeed before Write, since it leaves the open descriptor through which each frame is created,
 * even if the path is renamed meanwhile. Both record what they made with run_cleanup, holding a
 * Hold across making and recording. A failure returns false and leaves its message in error_.
 */
#include "app/FrameFolder.h"

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/OutputFile.h"
#include "app/RunCleanup.h"

void FrameName(std::uint64_t frame, char (&name)[kFrameNameSize]) {
    char digits[24];
    int n = 0;
    // Digits are collected from the last to the first, padded with zeros and then copied
    // backwards: 123 is stored as "321000" and written as "000123". The longest name, with 20
    // digits, takes 31 bytes with its terminator and fits kFrameNameSize.
    do {
        digits[n++] = char('0' + frame % 10);
        frame /= 10;
    } while (frame != 0);
    while (n < 6)
        digits[n++] = '0';
    std::size_t at = 0;
    for (const char c : std::string_view("frame-"))
        name[at++] = c;
    while (n > 0)
        name[at++] = digits[--n];
    for (const char c : std::string_view(".png"))
        name[at++] = c;
    name[at] = '\0';
}

namespace {

// The path without trailing slashes ("/" stays).
std::string Trimmed(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// Whether the folder holds anything but "." and "..": 1 yes, 0 no, -1 error (errno).
int HoldsAnything(int dirFd) {
    // closedir() also closes the descriptor that fdopendir() took over, so a duplicate is used and
    // dirFd stays open for the frames.
    const int copy = ::fcntl(dirFd, F_DUPFD_CLOEXEC, 0);
    DIR* dir = copy >= 0 ? ::fdopendir(copy) : nullptr;
    if (!dir) {
        if (copy >= 0)
            ::close(copy);
        return -1;
    }
    int found = 0;
    // readdir() returns null both at the end and on an error; only errno tells them apart, so it
    // is cleared first and saved before closedir() can change it.
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            found = 1;
            break;
        }
    }
    const int err = errno;
    ::closedir(dir);
    errno = err;
    return found == 0 && err != 0 ? -1 : found;
}

}  // namespace

FrameFolder::~FrameFolder() {
    if (dirFd_ >= 0)
        ::close(dirFd_);
}

bool FrameFolder::Fail(const std::string& what, int err) {
    error_ = "cannot write frames to '" + dir_ + "': " + (what.empty() ? std::strerror(err) : what);
    return false;
}

bool FrameFolder::Prepare(const std::string& dir) {
    dir_ = dir;
    const std::string path = Trimmed(dir);
    // Made from the top down; once one is made here, the ones below it are new too.
    int made = 0;
    // Starting at 1 skips the root's slash. "a/b/c" gives "a", "a/b" and "a/b/c"; a prefix that
    // ends in a slash, from a doubled one, is skipped.
    for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        const std::string prefix = path.substr(0, end);
        if (!prefix.empty() && prefix.back() != '/') {
            run_cleanup::Hold hold;
            if (::mkdir(prefix.c_str(), 0777) == 0) {
                ++made;
                if (!run_cleanup::SetMadeFolders(prefix.c_str(), made)) {
                    ::rmdir(prefix.c_str());
                    return Fail("", ENAMETOOLONG);
                }
            } else if (errno != EEXIST || made > 0) {
                // An existing folder is fine only above the first one made here. Below that, it
                // must have come from something else.
                return Fail("", errno);
            }
        }
        if (end == std::string::npos)
            break;
    }
    dirFd_ = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd_ < 0)
        return Fail("", errno);
    // Only a folder that was there before needs these checks.
    if (made == 0) {
        if (const std::string refused = RefusedInSharedFolder(path, dirFd_); !refused.empty())
            return Fail(refused, 0);
        const int holds = HoldsAnything(dirFd_);
        if (holds < 0)
            return Fail("", errno);
        if (holds > 0)
            return Fail("the folder is not empty", 0);
    }
    run_cleanup::Hold hold;
    run_cleanup::SetFrames(dirFd_, 0);
    return true;
}

bool FrameFolder::Write(std::uint64_t frame, std::string_view png) {
    char name[kFrameNameSize];
    FrameName(frame, name);
    int fd;
    {
        // The frame is recorded as soon as it exists, before its bytes are written, so cleanup
        // also knows of one left half written.
        run_cleanup::Hold hold;
        fd = ::openat(dirFd_, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0)
            run_cleanup::SetFrames(dirFd_, frame);
    }
    if (fd < 0) {
        const int err = errno;
        return Fail(err == EEXIST ? "'" + std::string(name) + "' was made by something else during the run" : "",
                    err);
    }
    int err = WriteAll(fd, png);
    // close() can report a write error that came late; an earlier error from WriteAll takes
    // precedence.
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (err != 0) {
        error_ = "cannot write '" + Trimmed(dir_) + "/" + name + "': " + std::strerror(err);
        return false;
    }
    return true;
}
