#include "engine/platform/WalCommitWatch.h"

#include <sqlite3.h>

namespace vx {

namespace {

constexpr std::size_t kHeaderWords = std::tuple_size_v<WalCommitWatch::Header>;
constexpr int kRegionSize = 32768;                // the size SQLite maps its index in
constexpr std::uint32_t kIndexVersion = 3007000;  // the only layout SQLite has written

WalCommitWatch::Header Load(const std::uint32_t* words) {
    WalCommitWatch::Header h{};
    for (std::size_t i = 0; i < kHeaderWords; ++i)
        h[i] = __atomic_load_n(words + i, __ATOMIC_ACQUIRE);
    return h;
}

}  // namespace

bool WalCommitWatch::Open(sqlite3* db) {
    Close();
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        !file || !file->pMethods || file->pMethods->iVersion < 2 || !file->pMethods->xShmMap)
        return false;
    // The first region is mapped by the connection's first read and stays mapped until it
    // closes; asking for it again (without extending the file) only hands back its address.
    volatile void* region = nullptr;
    if (file->pMethods->xShmMap(file, 0, kRegionSize, 0, &region) != SQLITE_OK || !region)
        return false;
    m_page = const_cast<const void*>(region);
    const auto header = Read();
    if (!header || (*header)[0] != kIndexVersion) {
        Close();
        return false;
    }
    return true;
}

std::optional<WalCommitWatch::Header> WalCommitWatch::Read() const {
    if (!m_page) return std::nullopt;
    // A commit writes the second copy, then the first; read in the other order, two equal
    // copies are a header no commit is halfway through.
    const auto* words = static_cast<const std::uint32_t*>(m_page);
    const Header first = Load(words);
    const Header second = Load(words + kHeaderWords);
    if (first != second) return std::nullopt;
    return first;
}

}  // namespace vx
