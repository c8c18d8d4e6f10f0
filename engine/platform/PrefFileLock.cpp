#include "engine/platform/PrefFileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace vx {

PrefFileLock::~PrefFileLock() {
    Release();
}

PrefFileLock::PrefFileLock(PrefFileLock&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

PrefFileLock& PrefFileLock::operator=(PrefFileLock&& other) noexcept {
    if (this != &other) {
        Release();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

PrefFileLock::Status PrefFileLock::Acquire(const std::filesystem::path& lockFile,
                                           std::string* error) {
    Release();
    // Close-on-exec, so a program we start cannot keep the save locked after we quit.
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // On a read-only folder or disk the lock file left by an earlier run still locks: flock
    // needs no write access.
    if (fd < 0 && (errno == EROFS || errno == EACCES || errno == EPERM))
        fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = "cannot open " + lockFile.string() + ": " + std::strerror(errno);
        return Status::Failed;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return Status::HeldByOther;
        if (error) *error = "cannot lock " + lockFile.string() + ": " + std::strerror(err);
        return Status::Failed;
    }
    m_fd = fd;
    return Status::Acquired;
}

void PrefFileLock::Release() {
    if (m_fd < 0) return;
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
}

}  // namespace vx
