#include "app/OutputFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kBufferSize = 1 << 20;

// What a new file gets from open(2): rw for everyone, less the umask.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

bool OutputFile::Fail(int err) {
    error_ = "cannot write '" + path_ + "': " + std::strerror(err);
    return false;
}

bool OutputFile::Open(const std::string& path) {
    Discard();
    path_ = path;
    error_.clear();
    if (path == "-") {
        file_ = stdout;
        stdout_ = true;
        return true;
    }
    struct stat st{};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode))
        return Fail(EISDIR);
    // A link is followed, so that the rename replaces the file it names, not the link.
    std::string target = path;
    if (exists) {
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
    }
    int fd;
    if (exists && (!S_ISREG(st.st_mode) || target.starts_with("/proc/") || target.starts_with("/dev/"))) {
        // Renaming over a device, or a descriptor's name, would replace it, not write to it.
        fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    } else {
        renameTo_ = target;
        const std::size_t slash = target.rfind('/');
        const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
        const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
        std::string name = folder + "." + base + ".XXXXXX";
        fd = ::mkstemp(name.data());
        if (fd >= 0) {
            temporary_ = name;
            ::fchmod(fd, NewFileMode());
        }
    }
    if (fd < 0)
        return Fail(errno);
    file_ = ::fdopen(fd, "w");
    if (!file_) {
        const int err = errno;
        ::close(fd);
        Discard();
        return Fail(err);
    }
    std::setvbuf(file_, nullptr, _IOFBF, kBufferSize);
    return true;
}

void OutputFile::Write(std::string_view bytes) {
    if (file_ && !bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), file_);
}

bool OutputFile::Commit() {
    if (!file_)
        return Fail(EBADF);
    errno = 0;
    bool ok = std::fflush(file_) == 0 && !std::ferror(file_);
    int err = errno ? errno : EIO;
    if (stdout_) {
        file_ = nullptr;
        stdout_ = false;
        return ok ? true : Fail(err);
    }
    if (std::fclose(file_) != 0 && ok) {
        ok = false;
        err = errno;
    }
    file_ = nullptr;
    if (ok && !temporary_.empty() && std::rename(temporary_.c_str(), renameTo_.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        Discard();
        return Fail(err);
    }
    temporary_.clear();
    return true;
}

void OutputFile::Discard() {
    if (file_ && !stdout_)
        std::fclose(file_);
    file_ = nullptr;
    stdout_ = false;
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}
