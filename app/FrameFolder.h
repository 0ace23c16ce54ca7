// The folder of a headless run's frames: made if missing, refused if it holds anything,
// so that no earlier file is ever overwritten. A run that fails takes its frames, and a
// folder it made, away again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class FrameFolder {
public:
    // False, with Error() set, when the folder cannot be made or is not empty.
    bool Prepare(const std::string& dir);
    // dir/frame-000001.png for frame 1: six digits at least, more when needed.
    std::string PathOf(std::uint64_t frame) const;
    void Written(const std::string& path) { written_.push_back(path); }
    // Removes the frames written so far, and the folder if Prepare made it.
    void RemoveAll();
    const std::string& Error() const { return error_; }

private:
    std::string dir_;
    bool made_ = false;
    std::vector<std::string> written_;
    std::string error_;
};
