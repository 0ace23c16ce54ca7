// An output of a headless run, written as the shell and cp would write it, made safe:
// - "-" is standard output.
// - A device, a pipe or a terminal is written in place; a name that stands for an open
//   descriptor (/dev/stdout, /dev/fd/N, /proc/self/fd/N) is appended to, as `>>` would, so
//   that a log it leads to keeps its lines. A named pipe that nobody reads is refused
//   rather than waited on for ever.
// - Any other file appears under its name only once it is complete: it is written under a
//   temporary name in the same folder and renamed at the end, so a run that fails leaves
//   nothing behind. A file it replaces keeps its permissions (and owner, where allowed); a
//   file the user cannot write is refused; a file with other names (hard links) is
//   written into at the end instead, so that every name shows the new bytes.
// - In a folder anyone may write to (sticky, like /tmp), an existing file, pipe or link
//   that belongs to another user is refused, as the kernel's protected_regular,
//   protected_fifos and protected_symlinks do: it may be a trap laid for this run.
// The first failed write stops the file; Error() then gives the path and the reason.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile() { Discard(); }

    // False when the file cannot be written; Error() says why.
    bool Open(const std::string& path);
    // Buffered; false from the first failed write on.
    bool Write(std::string_view bytes);
    // Writes what is buffered, closes the file and gives it its name. False on any failure.
    bool Commit();
    // Closes and removes what was written. Nothing happens after Commit.
    void Discard();

    bool IsOpen() const { return fd_ >= 0; }
    // "cannot write 'path': reason", for the failure.
    const std::string& Error() const { return error_; }

private:
    bool Fail(int err);
    bool Refuse(const std::string& why);
    bool Flush();
    bool OpenTemporary(const std::string& folder, const std::string& name, int mode);
    bool CopyIntoLinkedFile();
    void CloseAll();

    std::string path_;
    int fd_ = -1;             // where the bytes go: the temporary, or the file itself
    bool ownFd_ = false;      // false for standard output
    int dirFd_ = -1;          // the temporary's folder
    std::string temporary_;   // the temporary's name in it; empty when written in place
    std::string finalName_;   // the name it gets there
    int cleanupId_ = -1;      // its place on the run's clean-up list
    int linkedFd_ = -1;       // a file with other names, written into at Commit
    std::string buffer_;
    bool failed_ = false;
    std::string error_;
};

// The name a path leads to, its links followed one at a time, as Open follows them: the
// file that would be written, which may not exist yet.
std::string FinalName(const std::string& path);

// Writes all of `bytes` to the descriptor, through interruptions: 0, or the errno of the
// failure.
int WriteAll(int fd, std::string_view bytes);

// Writes `text` to standard output: 0, or 1 after "nimbrel: write error: reason" on
// standard error (a full disk, a closed descriptor).
int PrintToStandardOutput(std::string_view text);

// Why an existing entry, open as `fd` and named `path`, must not be written: it lies in a
// folder anyone may write to, sticky, and belongs neither to this user nor to the folder's
// owner. Empty when it may.
std::string RefusedInSharedFolder(const std::string& path, int fd);
