// Cost of the preference store as the game uses it: 10,000 writes, each committed before it
// returns, to a file store in a scratch folder; then as many reads; the same inside batches of
// a frame's size (the game loop's form); the in-memory twin for scale.

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "engine/platform/Log.h"
#include "engine/platform/PrefStore.h"

namespace {

constexpr int kWrites = 10000;

// The save's own key shapes: composed solar-system keys and a few plain ones.
std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < 500; ++i)
        keys.push_back("SolarSystem" + std::to_string(i % 52) + "Field" + std::to_string(i));
    return keys;
}

template <class Fn>
double MicrosPer(int n, Fn&& fn) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) fn(i);
    const std::chrono::duration<double, std::micro> spent =
        std::chrono::steady_clock::now() - start;
    return spent.count() / n;
}

struct Costs {
    double write, read;
};

double MicrosPerWrite(vx::PrefStore& store, const std::vector<std::string>& keys) {
    const auto n = keys.size();
    return MicrosPer(kWrites, [&](int i) {
        const std::string& k = keys[static_cast<std::size_t>(i) % n];
        switch (i % 3) {
            case 0:
                store.SetInt(k, i);
                break;
            case 1:
                store.SetFloat(k, static_cast<float>(i) * 0.5f);
                break;
            default:
                store.SetString(k, "Sun " + std::to_string(i));
                break;
        }
    });
}

Costs Measure(vx::PrefStore& store, const std::vector<std::string>& keys) {
    const auto n = keys.size();
    Costs c{};
    c.write = MicrosPerWrite(store, keys);
    volatile int sink = 0;
    c.read = MicrosPer(kWrites, [&](int i) {
        sink = sink + store.GetInt(keys[static_cast<std::size_t>(i) % n], 0);
    });
    return c;
}

}  // namespace

int main() {
    vx::Log::SetConsole(false);
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vx-bench-prefs-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path dir = pattern;
    const auto keys = Keys();

    auto opened = vx::PrefStore::OpenFile(dir / "prefs.sqlite3");
    if (!opened.error.empty()) {
        std::fprintf(stderr, "bench_prefs: %s\n", opened.error.c_str());
        return 1;
    }
    const Costs file = Measure(*opened.store, keys);
    bool ok = opened.store->LastWriteOk();

    // Frames of the game loop, each a batch: twenty reads; or two writes stored together.
    constexpr int kReadsPerFrame = 20;
    vx::PrefStore& store = *opened.store;
    volatile int sink = 0;
    const double frameReads = MicrosPer(kWrites / kReadsPerFrame, [&](int f) {
        store.BeginBatch();
        for (int i = 0; i < kReadsPerFrame; ++i)
            sink = sink + store.GetInt(keys[static_cast<std::size_t>(f * kReadsPerFrame + i) % keys.size()], 0);
        store.EndBatch();
    });
    const double frameWrites = MicrosPer(kWrites / 2, [&](int f) {
        store.BeginBatch();
        store.SetFloat("CoinCount", static_cast<float>(f));
        store.SetInt("LaunchCount", f);
        store.EndBatch();
    });
    ok = ok && store.LastWriteOk();

    // The same writes while a save tool holds the file's write lock (as a full disk or a
    // read-only folder would refuse them): held in memory, then stored in one transaction.
    sqlite3* tool = nullptr;
    sqlite3_open((dir / "prefs.sqlite3").c_str(), &tool);
    sqlite3_exec(tool, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    opened.store->SetInt("first", 0);  // waits for the tool once, then holds
    const double held = MicrosPerWrite(*opened.store, keys);
    sqlite3_exec(tool, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(tool);
    const std::size_t heldKeys = opened.store->PendingCount();
    const auto flushStart = std::chrono::steady_clock::now();
    const bool flushed = opened.store->FlushPending();
    const std::chrono::duration<double, std::milli> flush =
        std::chrono::steady_clock::now() - flushStart;
    opened.store.reset();
    auto memory = vx::PrefStore::InMemory();
    const Costs mem = Measure(*memory, keys);

    std::printf("%d committed writes to the file store: %.2f us each (%.1f ms in all)%s\n", kWrites,
                file.write, file.write * kWrites / 1000.0, ok ? "" : "  [A WRITE FAILED]");
    std::printf("%d reads from the file store:        %.2f us each\n", kWrites, file.read);
    std::printf("in batches of a frame: %d reads %.2f us (%.3f us each); 2 writes %.2f us\n",
                kReadsPerFrame, frameReads, frameReads / kReadsPerFrame, frameWrites);
    std::printf(
        "in-memory store: write %.3f us, read %.3f us (file/memory: write x%.0f, read x%.0f)\n",
        mem.write, mem.read, file.write / mem.write, file.read / mem.read);
    std::printf("%d writes held while the file refuses them: %.2f us each; storing the %zu held "
                "keys: %.2f ms%s\n",
                kWrites, held, heldKeys, flush.count(), flushed ? "" : "  [NOT STORED]");

    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return ok && flushed ? 0 : 1;
}
