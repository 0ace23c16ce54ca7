#include "app/OutputFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <linux/magic.h>
#include <poll.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include "app/RunCleanup.h"

namespace {

constexpr std::size_t kBufferSize = 1 << 20;
constexpr int kMaxLinks = 40;  // as the kernel follows at most

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What a new file gets from open(2): rw for everyone, less the umask.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Sticky and writable by anyone, as /tmp is: others may put entries there, but not
// remove or rename ours.
bool IsSharedFolder(const struct stat& folder) {
    return S_ISDIR(folder.st_mode) && (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
}

bool OwnedByAnother(uid_t owner, const struct stat& folder) { return owner != ::geteuid() && owner != folder.st_uid; }

void MakeBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

// Where a name leads: its links followed one at a time, as the kernel would, so that the
// program knows what it will write and never replaces a link instead of its file.
struct Destination {
    std::string path;         // the last name on the way: not a link; it may not exist
    bool descriptor = false;  // a link of /proc: the name of an open descriptor
    std::string refused;      // why the way must not be taken
    int err = 0;
};

Destination Follow(const std::string& given) {
    Destination to;
    std::string path = given;
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        struct stat st{};
        if (::lstat(path.c_str(), &st) != 0) {
            if (errno == ENOENT)
                to.path = path;
            else
                to.err = errno;
            return to;
        }
        if (!S_ISLNK(st.st_mode)) {
            to.path = path;
            return to;
        }
        const std::string folder = FolderOf(path);
        struct statfs fs{};
        if (::statfs(folder.c_str(), &fs) == 0 && fs.f_type == PROC_SUPER_MAGIC) {
            to.descriptor = true;
            return to;
        }
        struct stat dir{};
        if (::stat(folder.c_str(), &dir) == 0 && IsSharedFolder(dir) && OwnedByAnother(st.st_uid, dir)) {
            to.refused = "it is a link that belongs to another user, in a folder anyone can write to";
            return to;
        }
        char target[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
        if (n < 0) {
            to.err = errno;
            return to;
        }
        target[n] = '\0';
        path = target[0] == '/' ? std::string(target) : folder + "/" + target;
    }
    to.err = ELOOP;
    return to;
}

// Six letters or digits, for a temporary's name.
std::string RandomSuffix() {
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[6] = {};
    if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != ssize_t(sizeof bytes)) {
        static unsigned counter = 0;
        const unsigned seed = unsigned(::getpid()) * 2654435761u + ++counter * 40503u;
        for (std::size_t i = 0; i < sizeof bytes; ++i)
            bytes[i] = static_cast<unsigned char>(seed >> (i * 5));
    }
    std::string suffix;
    for (unsigned char b : bytes)
        suffix += kChars[b % (sizeof kChars - 1)];
    return suffix;
}

}  // namespace

std::string FinalName(const std::string& path) {
    const Destination to = Follow(path);
    return to.path.empty() ? path : to.path;
}

int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {  // a descriptor another made non-blocking
                pollfd wait{fd, POLLOUT, 0};
                ::poll(&wait, 1, -1);
                continue;
            }
            return errno;
        }
        bytes.remove_prefix(std::size_t(n));
    }
    return 0;
}

int PrintToStandardOutput(std::string_view text) {
    const int err = WriteAll(STDOUT_FILENO, text);
    if (err == 0)
        return 0;
    std::fprintf(stderr, "nimbrel: write error: %s\n", std::strerror(err));
    return 1;
}

std::string RefusedInSharedFolder(const std::string& path, int fd) {
    struct stat st{};
    struct stat folder{};
    if (::fstat(fd, &st) != 0 || ::stat(FolderOf(path).c_str(), &folder) != 0)
        return {};
    const bool kind = S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISDIR(st.st_mode);
    if (kind && IsSharedFolder(folder) && OwnedByAnother(st.st_uid, folder))
        return "it belongs to another user, in a folder anyone can write to";
    return {};
}

bool OutputFile::Fail(int err) {
    error_ = "cannot write '" + path_ + "': " + std::strerror(err);
    failed_ = true;
    return false;
}

bool OutputFile::Refuse(const std::string& why) {
    error_ = "cannot write '" + path_ + "': " + why;
    failed_ = true;
    return false;
}

bool OutputFile::Open(const std::string& path) {
    Discard();
    path_ = path;
    error_.clear();
    failed_ = false;
    if (path == "-") {
        fd_ = STDOUT_FILENO;
        ownFd_ = false;
        return true;
    }
    const Destination to = Follow(path);
    if (!to.refused.empty())
        return Refuse(to.refused);
    if (to.err != 0)
        return Fail(to.err);
    if (to.descriptor) {
        // The descriptor's own file: appended to, never truncated or replaced.
        fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0)
            return Fail(errno);
        ownFd_ = true;
        MakeBlocking(fd_);
        return true;
    }
    const std::string folder = FolderOf(to.path);
    const std::string name = NameOf(to.path);
    if (name.empty())
        return Fail(EISDIR);
    // Opened, not created and not truncated: whether the user may write it, and what it is.
    // Without a reader a named pipe fails at once (ENXIO) instead of waiting for one.
    const int fd = ::open(to.path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT)
            return OpenTemporary(folder, name, int(NewFileMode()));
        struct stat st{};
        if (err == ENXIO && ::stat(to.path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode))
            return Refuse("it is a named pipe that nobody reads");
        return Fail(err);
    }
    if (const std::string refused = RefusedInSharedFolder(to.path, fd); !refused.empty()) {
        ::close(fd);
        return Refuse(refused);
    }
    struct stat st{};
    ::fstat(fd, &st);
    if (!S_ISREG(st.st_mode)) {  // a device, a pipe with a reader, a terminal
        fd_ = fd;
        ownFd_ = true;
        MakeBlocking(fd_);
        return true;
    }
    if (st.st_nlink > 1) {
        linkedFd_ = fd;
        return OpenTemporary(folder, name, 0600);
    }
    ::close(fd);
    if (!OpenTemporary(folder, name, int(st.st_mode & 0777)))
        return false;
    // The owner too, where the user may give it (root, or a group of the user's); a change
    // of owner clears the mode's special bits, so the mode is set again after it.
    if ((st.st_uid != ::geteuid() || st.st_gid != ::getegid()) && ::fchown(fd_, st.st_uid, st.st_gid) != 0 &&
        ::fchown(fd_, uid_t(-1), st.st_gid) != 0) {
        // Then the file is the user's own, as a copy made with cp would be.
    }
    ::fchmod(fd_, st.st_mode & 0777);
    return true;
}

bool OutputFile::OpenTemporary(const std::string& folder, const std::string& name, int mode) {
    dirFd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd_ < 0)
        return Fail(errno);
    long longest = ::fpathconf(dirFd_, _PC_NAME_MAX);
    if (longest <= 0)
        longest = NAME_MAX;
    if (name.size() > std::size_t(longest))
        return Fail(ENAMETOOLONG);
    // ".name.XXXXXX", with as much of the name as fits where the name itself fits.
    const std::string stem = name.substr(0, std::min(name.size(), std::size_t(longest) - 8));
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary = "." + stem + "." + RandomSuffix();
        run_cleanup::Hold hold;
        const int fd =
            ::openat(dirFd_, temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return Fail(errno);
        }
        cleanupId_ = run_cleanup::AddTemporary(dirFd_, temporary.c_str());
        if (cleanupId_ < 0) {
            ::unlinkat(dirFd_, temporary.c_str(), 0);
            ::close(fd);
            return Fail(EMFILE);
        }
        fd_ = fd;
        ownFd_ = true;
        temporary_ = temporary;
        finalName_ = name;
        ::fchmod(fd_, mode_t(mode));
        buffer_.reserve(kBufferSize);
        return true;
    }
    return Fail(EEXIST);
}

bool OutputFile::Flush() {
    if (failed_)
        return false;
    if (buffer_.empty())
        return true;
    const int err = WriteAll(fd_, buffer_);
    buffer_.clear();
    return err == 0 || Fail(err);
}

bool OutputFile::Write(std::string_view bytes) {
    if (failed_ || fd_ < 0)
        return false;
    if (buffer_.size() + bytes.size() > kBufferSize && !Flush())
        return false;
    if (bytes.size() >= kBufferSize) {
        const int err = WriteAll(fd_, bytes);
        return err == 0 || Fail(err);
    }
    buffer_.append(bytes);
    return true;
}

bool OutputFile::CopyIntoLinkedFile() {
    if (::ftruncate(linkedFd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0)
        return Fail(errno);
    buffer_.resize(kBufferSize);
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Fail(errno);
        if (n == 0)
            break;
        if (const int err = WriteAll(linkedFd_, std::string_view(buffer_.data(), std::size_t(n))); err != 0)
            return Fail(err);
    }
    buffer_.clear();
    if (::close(linkedFd_) != 0) {
        linkedFd_ = -1;
        return Fail(errno);
    }
    linkedFd_ = -1;
    return true;
}

bool OutputFile::Commit() {
    if (fd_ < 0)
        return Fail(EBADF);
    if (!Flush()) {
        Discard();
        return false;
    }
    bool ok = true;
    const bool linked = linkedFd_ >= 0;
    if (linked)
        ok = CopyIntoLinkedFile();
    if (ownFd_ && ::close(fd_) != 0 && ok)
        ok = Fail(errno);
    fd_ = -1;
    if (ok && !linked && !temporary_.empty()) {
        run_cleanup::Hold hold;
        if (::renameat(dirFd_, temporary_.c_str(), dirFd_, finalName_.c_str()) == 0) {
            run_cleanup::ForgetTemporary(cleanupId_);
            cleanupId_ = -1;
        } else {
            ok = Fail(errno);
        }
    }
    Discard();  // a temporary left is removed: the bytes went into the linked file, or failed
    return ok;
}

void OutputFile::CloseAll() {
    if (fd_ >= 0 && ownFd_)
        ::close(fd_);
    fd_ = -1;
    ownFd_ = false;
    if (linkedFd_ >= 0)
        ::close(linkedFd_);
    linkedFd_ = -1;
}

void OutputFile::Discard() {
    CloseAll();
    if (cleanupId_ >= 0) {
        run_cleanup::RemoveTemporary(cleanupId_);
        cleanupId_ = -1;
    }
    temporary_.clear();
    if (dirFd_ >= 0)
        ::close(dirFd_);
    dirFd_ = -1;
    buffer_.clear();
    buffer_.shrink_to_fit();
}
