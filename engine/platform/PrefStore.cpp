/*
 * Holds the process's one installed preference store and the in-memory kind of store. Game code
 * reaches the store through Prefs(), which makes a blank in-memory one on first use, while
 * SetPrefs swaps in another, such as the result of OpenFile. In the in-memory store, typed reads
 * and writes meet in one map under one mutex, and a write takes effect at once, inside a batch or
 * not.
 */
#include "engine/platform/PrefStore.h"

#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <variant>

#include "engine/platform/Log.h"
#include "engine/platform/SqlitePrefStore.h"

namespace vx {

namespace {

// Same rules as the file store, kept in a map: the type of the held alternative is the kind.
class MemoryPrefStore final : public PrefStore {
public:
    explicit MemoryPrefStore(WriteProblem problem) : m_problem(problem) {}
    WriteProblem Problem() override { return m_problem; }

    int GetInt(std::string_view key, int defaultValue) override {
        return Get<int>(key).value_or(defaultValue);
    }
    float GetFloat(std::string_view key, float defaultValue) override {
        return Get<float>(key).value_or(defaultValue);
    }
    // Does its own lookup instead of using Get, so the default is copied into a string only when
    // it is returned.
    std::string GetString(std::string_view key, std::string_view defaultValue) override {
        std::lock_guard lock(m_mutex);
        auto it = m_values.find(key);
        if (it == m_values.end()) return std::string(defaultValue);
        const auto* s = std::get_if<std::string>(&it->second);
        return s ? *s : std::string(defaultValue);
    }
    void SetInt(std::string_view key, int value) override { Put(key, value); }
    void SetFloat(std::string_view key, float value) override {
        // SQLite stores NaN as NULL, which the table's NOT NULL value column rejects. The key's
        // earlier value stays; infinities pass.
        if (std::isnan(value)) {
            // Refused as the file store must refuse it, so both behave the same.
            Log::Error("Refused to save preference \"" + std::string(key) +
                       "\": the value is not a number.");
            m_lastWriteOk = false;
            return;
        }
        Put(key, value);
    }
    void SetString(std::string_view key, std::string_view value) override {
        Put(key, std::string(value));
    }
    bool HasKey(std::string_view key) override {
        std::lock_guard lock(m_mutex);
        return m_values.find(key) != m_values.end();
    }
    void DeleteKey(std::string_view key) override {
        std::lock_guard lock(m_mutex);
        if (auto it = m_values.find(key); it != m_values.end()) m_values.erase(it);
        // Deleting a key that is not there counts as a success too.
        m_lastWriteOk = true;
    }
    void DeleteAll() override {
        std::lock_guard lock(m_mutex);
        m_values.clear();
        m_lastWriteOk = true;
    }

private:
    using Value = std::variant<int, float, std::string>;

    // Returns a copy made under the lock, so a later write or delete cannot touch the result.
    template <class T>
    std::optional<T> Get(std::string_view key) {
        std::lock_guard lock(m_mutex);
        auto it = m_values.find(key);
        if (it == m_values.end()) return std::nullopt;
        const T* v = std::get_if<T>(&it->second);
        return v ? std::optional<T>(*v) : std::nullopt;
    }
    // A write replaces the kind as well as the value: after SetInt("a", 1) and SetFloat("a",
    // 2.5f), GetInt("a", 7) gives 7.
    void Put(std::string_view key, Value value) {
        std::lock_guard lock(m_mutex);
        auto it = m_values.find(key);
        if (it == m_values.end())
            m_values.emplace(std::string(key), std::move(value));
        else
            it->second = std::move(value);
        m_lastWriteOk = true;
    }

    // std::less<> lets find take a string_view without building a std::string for each lookup.
    std::map<std::string, Value, std::less<>> m_values;
    std::mutex m_mutex;
    const WriteProblem m_problem;
};

// A function-local static is built on first call, so code running during static initialization can
// use it too.
std::unique_ptr<PrefStore>& Installed() {
    static std::unique_ptr<PrefStore> store;
    return store;
}

}  // namespace

std::unique_ptr<PrefStore> PrefStore::InMemory(WriteProblem problem) {
    return std::make_unique<MemoryPrefStore>(problem);
}

PrefStore::OpenResult PrefStore::OpenFile(const std::filesystem::path& file) {
    return SqlitePrefStore::Open(file);
}

// The reference is good only until the next SetPrefs, which destroys the store it replaces.
PrefStore& Prefs() {
    auto& store = Installed();
    if (!store) store = PrefStore::InMemory();
    return *store;
}

void SetPrefs(std::unique_ptr<PrefStore> store) {
    // Installing nothing means "forget the file": the game keeps running on a blank store.
    Installed() = store ? std::move(store) : PrefStore::InMemory();
}

}  // namespace vx
