// A file that appears under its name only once it is complete: it is written under a
// temporary name in the same folder and renamed at the end, so a run that fails leaves
// nothing behind. A device, a pipe or a descriptor's name that exists (/dev/null, a FIFO,
// /dev/stdout) is written in place, and "-" is standard output.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile() { Discard(); }

    // False when the file cannot be created; Error() says why.
    bool Open(const std::string& path);
    // Buffered; a failure shows at Commit.
    void Write(std::string_view bytes);
    std::FILE* Stream() { return file_; }
    // Flushes, closes and gives the file its name. False on any write error so far.
    bool Commit();
    // Closes and removes what was written. Nothing happens after Commit.
    void Discard();

    bool IsOpen() const { return file_ != nullptr; }
    // "cannot write 'path': reason", for the last failure.
    const std::string& Error() const { return error_; }

private:
    bool Fail(int err);

    std::string path_;
    std::string renameTo_;   // the path, its links followed
    std::string temporary_;  // empty when written in place
    std::FILE* file_ = nullptr;
    bool stdout_ = false;
    std::string error_;
};
