// What a headless run has made so far, to be taken away again when the run fails or a
// signal ends it: its temporary files, its frames, the folders it made for them, and its
// progress line on the terminal. On SIGINT, SIGTERM, SIGHUP, SIGPIPE or SIGXFSZ all of it
// goes, and the signal then ends the program as it would have, so that the caller sees the
// usual status (128 + the signal). Storage is fixed and nothing here allocates, so the
// signal handler can walk it.
#pragma once

#include <csignal>
#include <cstdint>

namespace run_cleanup {

// Catches the signals above, except one that was ignored when the program started (as
// nohup and background jobs of some shells ask).
void CatchSignals();

// While one lives the signals wait, so that a file and its place on the list come and go
// together.
class Hold {
public:
    Hold();
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

private:
    sigset_t saved_;
};

// A temporary file `name` in the folder `dirFd`; an id for the calls below, or -1 when
// the list is full (then the caller must not make the file).
int AddTemporary(int dirFd, const char* name);
// It has its final name now.
void ForgetTemporary(int id);
// Removes it now.
void RemoveTemporary(int id);

// Frames 1 .. count, named by FrameName(), in the folder `dirFd` are this run's.
void SetFrames(int dirFd, std::uint64_t count);
// The folders this run made for its frames: `path` and the last `levels` components of
// it ("a/b/c", 2: b and c). False when the path does not fit.
bool SetMadeFolders(const char* path, int levels);

// A progress line is on standard error, to be cleared.
void SetLineShown(bool shown);

// Removes every frame, folder and temporary listed, and forgets them (a run that failed).
void RemoveAll();
// Forgets the frames and folders, which are now the run's result.
void KeepFrames();

}  // namespace run_cleanup
