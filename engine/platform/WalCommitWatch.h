#pragma once
// Tells, without a lock or a system call, whether anything was committed to an SQLite file in
// WAL mode since a moment seen before. Every commit rewrites the header of the file's shared
// WAL index (`<file>-shm`, laid out as SQLite documents it: a version, a counter that grows at
// every commit, the frame count, salts and checksums, kept twice); this reads that header where
// the connection itself has the index mapped, and compares it with the one seen. A header that
// changed, or that is being written (its two copies differ), only says "ask SQLite": the answer
// is never "unchanged" wrongly.
//
// The index is reached through the connection's own file (its VFS's shared-memory map), never
// by opening the -shm file: closing a second descriptor of a file drops every POSIX lock the
// process holds on it, SQLite's included.

#include <array>
#include <cstdint>
#include <optional>

struct sqlite3;

namespace vx {

class WalCommitWatch {
public:
    using Header = std::array<std::uint32_t, 12>;

    WalCommitWatch() = default;
    WalCommitWatch(const WalCommitWatch&) = delete;
    WalCommitWatch& operator=(const WalCommitWatch&) = delete;

    // Watches the index of the main database of `db`, a connection in WAL mode that has read
    // the file (so its index is mapped); false, watching nothing, when there is no index of the
    // known layout. The watch must be closed before the connection is.
    bool Open(sqlite3* db);
    void Close() { m_page = nullptr; }
    bool Watching() const { return m_page != nullptr; }

    // The header as it stands; nullopt while a commit writes it or when nothing is watched.
    std::optional<Header> Read() const;

private:
    const void* m_page = nullptr;
};

}  // namespace vx
