#pragma once
// An exclusive advisory lock on a small file beside the preference store, held for the store's
// lifetime, so a second game process on the same data dir learns of the first before it touches
// the save. The kernel drops the lock when the process ends, however it ends.

#include <filesystem>
#include <string>

namespace vx {

class PrefFileLock {
public:
    enum class Status { Acquired, HeldByOther, Failed };

    PrefFileLock() = default;
    ~PrefFileLock();
    PrefFileLock(PrefFileLock&& other) noexcept;
    PrefFileLock& operator=(PrefFileLock&& other) noexcept;
    PrefFileLock(const PrefFileLock&) = delete;
    PrefFileLock& operator=(const PrefFileLock&) = delete;

    // Never waits: a lock held elsewhere is reported at once. `error` explains Failed.
    Status Acquire(const std::filesystem::path& lockFile, std::string* error);
    bool Held() const { return m_fd >= 0; }
    void Release();

private:
    int m_fd = -1;
};

}  // namespace vx
