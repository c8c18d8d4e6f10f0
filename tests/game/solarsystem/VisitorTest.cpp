// The visitors that circle the landing planet: they ping while they circle, stop once hidden,
// and one built without a ping stays quiet rather than filling the log.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PrefStore.h"
#include "game/audio/AudioManager.h"
#include "game/content/WorldSounds.h"
#include "game/economy/IncomeManager.h"
#include "game/solarsystem/CapsuleSatellite.h"
#include "game/solarsystem/Voyager.h"
#include "tests/game/support/LogCapture.h"

namespace {

struct VisitorTest : ::testing::Test {
    vx::Engine engine;
    AudioManager* audio = nullptr;
    vx::GameObject* planet = nullptr;

    void SetUp() override {
        vx::SetPrefs(vx::PrefStore::InMemory());
        IncomeManager::TotalIncomePerSecond = 1;  // visitors come only to a paying colony
        vx::BuildScope build;
        audio = vx::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        planet = vx::GameObject::Create("Planet");
    }
    void TearDown() override { IncomeManager::TotalIncomePerSecond = 0; }
    int InUse() const {
        int n = 0;
        for (const auto& p : audio->Pool()) n += p->InUse ? 1 : 0;
        return n;
    }
    // Circles for a little over four seconds: the second ping (every two seconds) still sounds.
    template <class Visitor>
    Visitor* Circle(const AudioClipData& ping) {
        Visitor* v = nullptr;
        {
            vx::BuildScope build;
            v = vx::GameObject::Create("Visitor")->AddComponent<Visitor>();
            v->m_beepAudio = ping;
            v->m_content = vx::GameObject::Create("Model", &v->transform());
        }
        engine.RunFrames(1);
        v->Initialize(&planet->transform());
        for (int i = 0; i < 250; ++i) engine.Frame(1.0f / 60.0f);
        return v;
    }
};

TEST_F(VisitorTest, TheVoyagerPingsWhileItCircles) {
    Circle<Voyager>(WorldSounds::VisitorBeep());
    EXPECT_GT(InUse(), 0);
}

TEST_F(VisitorTest, HiddenVisitorsStopPinging) {
    Voyager* voyager = Circle<Voyager>(WorldSounds::VisitorBeep());
    CapsuleSatellite* satellite = Circle<CapsuleSatellite>(WorldSounds::VisitorBeep());
    voyager->OnIncomeEnabled();  // its bonus taken
    satellite->Hide();           // its capsule taken
    for (int i = 0; i < 90; ++i) engine.Frame(1.0f / 60.0f);  // the last pings die away
    const glm::vec3 at = voyager->transform().Position();
    for (int i = 0; i < 250; ++i) engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(InUse(), 0);
    EXPECT_EQ(voyager->transform().Position(), at) << "a hidden voyager no longer circles";
}

TEST_F(VisitorTest, VisitorsWithoutAPingStayQuietAndLogNothing) {
    testsupport::LogCapture log;
    Circle<Voyager>(AudioClipData{});
    Circle<CapsuleSatellite>(AudioClipData{});
    EXPECT_EQ(InUse(), 0);
    EXPECT_EQ(log.Count("Trying to play null audio clip!"), 0);
}

}  // namespace
