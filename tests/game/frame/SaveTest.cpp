/*
 * Checks the typed layer that Save puts over the preference store: booleans kept as integers,
 * vectors split into float keys, and the mark of the first launch. The tests run on a fresh store,
 * and one swaps in a store that refuses writes to see the failure reported back. GameSave writes
 * to the same store, so deleting the save data clears its values too.
 */
#include <gtest/gtest.h>

#include "engine/platform/PrefStore.h"
#include "game/frame/GameSave.h"
#include "game/frame/Save.h"
#include "tests/game/support/FreshStore.h"
#include "tests/game/support/LogCapture.h"

namespace {

// A store whose every write fails, as a full or read-only disk would make it.
class RefusingStore : public vx::PrefStore {
  public:
    // Reads answer with the caller's default, as they would for a key that was never written.
    int GetInt(std::string_view, int d) override { return d; }
    float GetFloat(std::string_view, float d) override { return d; }
    std::string GetString(std::string_view, std::string_view d) override { return std::string(d); }
    // A refused write shows only in this flag; the call returns nothing and does not throw.
    void SetInt(std::string_view, int) override { m_lastWriteOk = false; }
    void SetFloat(std::string_view, float) override { m_lastWriteOk = false; }
    void SetString(std::string_view, std::string_view) override { m_lastWriteOk = false; }
    bool HasKey(std::string_view) override { return false; }
    void DeleteKey(std::string_view) override { m_lastWriteOk = false; }
    void DeleteAll() override { m_lastWriteOk = false; }
};

using SaveTest = testsupport::FreshStore;

TEST_F(SaveTest, BoolIsTrueOnlyForAStoredOne) {
    EXPECT_TRUE(Save::GetBool("Flag", true));
    EXPECT_FALSE(Save::GetBool("Flag", false));
    for (auto [stored, expected] : {std::pair{1, true}, {0, false}, {2, false}, {-1, false}}) {
        Save::SetInt("Flag", stored);
        // The default is true here, so the false results for 0, 2 and -1 come from the stored
        // values: a default counts only while the key is missing.
        EXPECT_EQ(Save::GetBool("Flag", true), expected) << stored;
    }
    EXPECT_TRUE(Save::SetBool("Flag", true));
    EXPECT_EQ(Save::GetInt("Flag", 0), 1);
}

TEST_F(SaveTest, RefusedBoolWriteReportsFalse) {
    vx::SetPrefs(std::make_unique<RefusingStore>());
    EXPECT_FALSE(Save::SetBool("Flag", true));
}

TEST_F(SaveTest, VectorsUseSuffixedFloatKeys) {
    Save::SetVector2("Pos", {1.5f, -2.0f});
    EXPECT_EQ(Save::GetFloat("PosVector2X", 0), 1.5f);
    EXPECT_EQ(Save::GetVector2("Pos"), glm::vec2(1.5f, -2.0f));
    EXPECT_EQ(Save::GetVector2("Absent"), glm::vec2(0.0f));

    Save::SetVector3("Cam", {1, 2, 3});
    EXPECT_EQ(Save::GetVector3("Cam", {9, 9, 9}), glm::vec3(1, 2, 3));

    // Without the X component the default wins, even when Y and Z exist.
    Save::SetFloat("HalfVector3Y", 5);
    Save::SetFloat("HalfVector3Z", 6);
    EXPECT_EQ(Save::GetVector3("Half", {7, 8, 9}), glm::vec3(7, 8, 9));
    Save::SetFloat("HalfVector3X", 4);
    EXPECT_EQ(Save::GetVector3("Half", {7, 8, 9}), glm::vec3(4, 5, 6));
    Save::SetFloat("OnlyXVector3X", 4);
    // X alone decides whether a vector exists. Once it is stored, a missing Y or Z reads as 0, not
    // as the default's 8 or 9.
    EXPECT_EQ(Save::GetVector3("OnlyX", {7, 8, 9}), glm::vec3(4, 0, 0));
}

TEST_F(SaveTest, FirstLaunchHappensOnceAndDeleteSaveDataBringsItBack) {
    testsupport::LogCapture log;
    EXPECT_TRUE(Save::IsFirstLaunch());
    Save::FirstLaunch();
    // The second call must find the mark already cleared and do nothing, which the single log line
    // below shows.
    Save::FirstLaunch();
    EXPECT_FALSE(Save::IsFirstLaunch());
    EXPECT_EQ(Save::GetInt("IsFirstLaunch", 1), 0);
    EXPECT_EQ(log.Count("First launch initialized."), 1);

    GameSave::SaveCoinCount(50);
    Save::DeleteSaveData();
    EXPECT_TRUE(Save::IsFirstLaunch());
    EXPECT_FALSE(Save::HasKey("CoinCount"));
    EXPECT_EQ(Save::GetString("Absent"), "");
}

}  // namespace
