// The behaviour both preference stores share, run against the in-memory one and the file one.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/platform/PrefStore.h"
#include "tests/engine/platform/PlatformFixture.h"

namespace vx {
namespace {

using test::LogCatcher;
using test::TempDir;

enum class Backend { Memory, File };

// Builds a new store for each test, of the kind the parameter names, so no test sees another's
// keys. Members are destroyed in reverse order of declaration, so the store goes before the
// directory that holds its file.
class PrefStoreBehaviour : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        if (GetParam() == Backend::Memory) {
            store = PrefStore::InMemory();
        } else {
            auto opened = PrefStore::OpenFile(dir.Path() / "prefs.sqlite3");
            // A fatal failure in SetUp makes gtest skip the test body, so a store that did not
            // open is never dereferenced.
            ASSERT_TRUE(opened.error.empty()) << opened.error;
            store = std::move(opened.store);
        }
    }
    LogCatcher log;
    TempDir dir;
    std::unique_ptr<PrefStore> store;
};

TEST_P(PrefStoreBehaviour, EachKindReadsBackWhatWasWritten) {
    // Keys a save tool or a careless caller might use, including one shaped like SQL.
    const std::string keys[] = {"CoinCount", "", "SolarSystem993Population", "名字",
                                "x'); DROP TABLE prefs; --"};
    // Every write comes before the first read: if the last key's text ran as SQL, the values
    // stored under the earlier keys would be gone by the second loop.
    for (const std::string& k : keys) {
        store->SetInt(k + "i", std::numeric_limits<int>::min());
        store->SetFloat(k + "f", 1.0e-7f);
        // The length is passed because a plain C string would end at the embedded zero, leaving
        // just "a".
        store->SetString(k + "s", std::string("a\0b 太阳", 9));
    }
    for (const std::string& k : keys) {
        SCOPED_TRACE(k);
        // The defaults differ from the written values, so a lost value cannot pass for a stored
        // one.
        EXPECT_EQ(store->GetInt(k + "i", 7), std::numeric_limits<int>::min());
        EXPECT_EQ(store->GetFloat(k + "f", 7.0f), 1.0e-7f);  // no double rounding on the way
        EXPECT_EQ(store->GetString(k + "s", "d"), std::string("a\0b 太阳", 9));
        EXPECT_TRUE(store->HasKey(k + "i"));
    }
    EXPECT_TRUE(store->LastWriteOk());
}

TEST_P(PrefStoreBehaviour, AbsentKeysReadTheCallersDefault) {
    EXPECT_FALSE(store->HasKey("missing"));
    EXPECT_EQ(store->GetInt("missing", -3), -3);
    EXPECT_EQ(store->GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("missing", "none"), "none");
    EXPECT_EQ(store->GetString("missing"), "");
}

// Kinds are not converted into one another: the text "1" read as an int gives the default -1, not
// 1. Each default here differs from what a conversion would return.
TEST_P(PrefStoreBehaviour, AValueOfAnotherKindReadsAsTheDefault) {
    store->SetInt("i", 1);
    store->SetFloat("f", 1.0f);
    store->SetString("s", "1");
    EXPECT_EQ(store->GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("i", "d"), "d");
    EXPECT_EQ(store->GetInt("f", -1), -1);
    EXPECT_EQ(store->GetString("f", "d"), "d");
    EXPECT_EQ(store->GetInt("s", -1), -1);
    EXPECT_EQ(store->GetFloat("s", -1.0f), -1.0f);

    // Writing another kind replaces the value and its kind.
    store->SetString("i", "now text");
    EXPECT_EQ(store->GetInt("i", -1), -1);
    EXPECT_EQ(store->GetString("i"), "now text");
}

TEST_P(PrefStoreBehaviour, DeleteKeyAndDeleteAll) {
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->DeleteKey("a");
    store->DeleteKey("never there");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("b"), 2);
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("b"));
    store->SetInt("after", 3);  // the store keeps working after a wipe
    EXPECT_EQ(store->GetInt("after"), 3);
    EXPECT_TRUE(store->LastWriteOk());
}

TEST_P(PrefStoreBehaviour, NotANumberIsRefusedAndTheOldValueKept) {
    store->SetFloat("f", 4.0f);
    store->SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(store->LastWriteOk());
    EXPECT_EQ(store->GetFloat("f"), 4.0f);
    EXPECT_EQ(log.errors.size(), 1u);
    store->SetFloat("f", std::numeric_limits<float>::infinity());  // infinities are numbers
    // The flag describes the latest write, so this success clears the failure left by the NaN.
    EXPECT_TRUE(store->LastWriteOk());
    EXPECT_EQ(store->GetFloat("f"), std::numeric_limits<float>::infinity());
}

INSTANTIATE_TEST_SUITE_P(Stores, PrefStoreBehaviour,
                         ::testing::Values(Backend::Memory, Backend::File), [](const auto& info) {
                             // The returned text ends the test's name, as in
                             // Stores/PrefStoreBehaviour.DeleteKeyAndDeleteAll/File, and gtest
                             // needs it to be unique within the suite.
                             return info.param == Backend::Memory ? "Memory" : "File";
                         });

TEST(PrefsGlobal, StartsInMemoryAndTakesTheInstalledStore) {
    // The global store outlives a single test, so this starts from a blank one whatever ran
    // before.
    SetPrefs(nullptr);
    Prefs().SetInt("k", 1);
    auto mine = PrefStore::InMemory();
    // Taken before the move, which leaves the unique_ptr null.
    PrefStore* raw = mine.get();
    SetPrefs(std::move(mine));
    EXPECT_EQ(&Prefs(), raw);
    // The 1 went to the store that was replaced; installing another carries nothing over.
    EXPECT_FALSE(Prefs().HasKey("k"));
    SetPrefs(nullptr);  // back to a blank store, never a dangling one
    EXPECT_FALSE(Prefs().HasKey("k"));
}

}  // namespace
}  // namespace vx
