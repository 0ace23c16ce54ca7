#include "app/RunCleanup.h"

#include <cerrno>
#include <climits>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "app/FrameFolder.h"

namespace run_cleanup {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGXFSZ};

// A run has three outputs besides its frames; one slot to spare.
constexpr int kTemporaries = 4;

struct Temporary {
    int dirFd = -1;  // -1: the slot is free
    char name[NAME_MAX + 1] = {};
};

struct Made {
    Temporary temporaries[kTemporaries];
    int framesFd = -1;
    std::uint64_t frames = 0;
    char folders[PATH_MAX] = {};  // the deepest folder made, "" for none
    int folderLevels = 0;
    volatile sig_atomic_t lineShown = 0;
};

Made g_made;

sigset_t Signals() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : kSignals)
        sigaddset(&set, sig);
    return set;
}

void Unlink(int dirFd, const char* name) {
    const int saved = errno;
    ::unlinkat(dirFd, name, 0);
    errno = saved;
}

// Everything below may run in the signal handler: system calls on fixed storage only.
void RemoveEverything() {
    for (Temporary& t : g_made.temporaries)
        if (t.dirFd >= 0) {
            Unlink(t.dirFd, t.name);
            t.dirFd = -1;
        }
    if (g_made.framesFd >= 0) {
        char name[kFrameNameSize];
        for (std::uint64_t frame = 1; frame <= g_made.frames; ++frame) {
            FrameName(frame, name);
            Unlink(g_made.framesFd, name);
        }
        g_made.frames = 0;
    }
    // The deepest folder first, then its parents as far as the run made them.
    char* path = g_made.folders;
    for (int level = 0; level < g_made.folderLevels; ++level) {
        if (::rmdir(path) != 0)
            break;
        char* slash = std::strrchr(path, '/');
        while (slash && slash > path && slash[-1] == '/')
            --slash;
        if (!slash || slash == path)
            break;
        *slash = '\0';
    }
    g_made.folders[0] = '\0';
    g_made.folderLevels = 0;
    if (g_made.lineShown) {
        static const char kClear[] = "\r\033[K";
        [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, kClear, sizeof kClear - 1);
        g_made.lineShown = 0;
    }
}

void OnSignal(int sig) {
    RemoveEverything();
    // Now the signal does what it would have done: ends the program, with its status.
    struct sigaction plain{};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    ::sigaction(sig, &plain, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(sig);
    ::_exit(128 + sig);  // should the signal not end it after all
}

}  // namespace

void CatchSignals() {
    struct sigaction catcher{};
    catcher.sa_handler = OnSignal;
    catcher.sa_mask = Signals();  // one handler at a time
    for (int sig : kSignals) {
        struct sigaction before{};
        if (::sigaction(sig, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        ::sigaction(sig, &catcher, nullptr);
    }
}

Hold::Hold() {
    const sigset_t set = Signals();
    ::sigprocmask(SIG_BLOCK, &set, &saved_);
}

Hold::~Hold() { ::sigprocmask(SIG_SETMASK, &saved_, nullptr); }

int AddTemporary(int dirFd, const char* name) {
    if (std::strlen(name) > NAME_MAX)
        return -1;
    for (int id = 0; id < kTemporaries; ++id) {
        Temporary& t = g_made.temporaries[id];
        if (t.dirFd < 0) {
            std::strcpy(t.name, name);
            t.dirFd = dirFd;
            return id;
        }
    }
    return -1;
}

void ForgetTemporary(int id) {
    if (id >= 0 && id < kTemporaries)
        g_made.temporaries[id].dirFd = -1;
}

void RemoveTemporary(int id) {
    if (id < 0 || id >= kTemporaries || g_made.temporaries[id].dirFd < 0)
        return;
    Unlink(g_made.temporaries[id].dirFd, g_made.temporaries[id].name);
    g_made.temporaries[id].dirFd = -1;
}

void SetFrames(int dirFd, std::uint64_t count) {
    g_made.framesFd = dirFd;
    g_made.frames = count;
}

bool SetMadeFolders(const char* path, int levels) {
    if (std::strlen(path) >= sizeof g_made.folders)
        return false;
    std::strcpy(g_made.folders, path);
    g_made.folderLevels = levels;
    return true;
}

void SetLineShown(bool shown) { g_made.lineShown = shown ? 1 : 0; }

void RemoveAll() {
    Hold hold;
    RemoveEverything();
}

void KeepFrames() {
    Hold hold;
    g_made.framesFd = -1;
    g_made.frames = 0;
    g_made.folders[0] = '\0';
    g_made.folderLevels = 0;
}

}  // namespace run_cleanup
