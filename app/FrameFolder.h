// The folder of a headless run's frames: made if missing (with any missing parents),
// refused if it holds anything, so that no earlier file is ever overwritten and two runs
// never mix. Each frame is made new in the open folder, never through a link and never
// over a file that is there: a name that something else took meanwhile stops the run. A
// run that fails takes its frames, and the folders it made, away again (RunCleanup).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// "frame-000001.png" for frame 1: six digits at least, more when needed. Safe in a signal
// handler.
inline constexpr std::size_t kFrameNameSize = 32;
void FrameName(std::uint64_t frame, char (&name)[kFrameNameSize]);

class FrameFolder {
public:
    FrameFolder() = default;
    FrameFolder(const FrameFolder&) = delete;
    FrameFolder& operator=(const FrameFolder&) = delete;
    ~FrameFolder();

    // False, with Error() set, when the folder cannot be made or opened, or is not empty.
    bool Prepare(const std::string& dir);
    // Frames come in order, 1, 2, ...; false, with Error() set, when one cannot be written.
    bool Write(std::uint64_t frame, std::string_view png);
    const std::string& Error() const { return error_; }

private:
    bool Fail(const std::string& what, int err);

    std::string dir_;
    int dirFd_ = -1;
    std::string error_;
};
