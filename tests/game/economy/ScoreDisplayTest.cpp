// The flight score display's endings: which notice shows, whether it flickers, the new-best
// sound, and the earnings panel; and the best-height line of a fresh install.

#include <gtest/gtest.h>

#include "engine/animation/AnimationPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PrefStore.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioMaster.h"
#include "game/ui/FlightResultTexts.h"
#include "game/ui/HighscoreLine.h"
#include "game/ui/ScoreDisplay.h"
#include "game/flight/GameCugtas.h"
#include "game/flight/OperateManager.h"
#include "game/frame/GameSave.h"
#include "game/frame/Constants.h"

namespace {

using Cause = SpaceshipMaster::FlightEndCause;

// Builds a score display by hand next to a real GameCugtas. The tests set the round's result
// fields themselves, fire the static game events and then watch the notice and the earnings panel
// as frames pass.
struct ScoreDisplayTest : ::testing::Test {
    vx::Engine engine;
    ScoreDisplay* score = nullptr;
    GameCugtas* round = nullptr;
    vx::GameObject* notice = nullptr;
    vx::AnimationPlayer* earnings = nullptr;

    void SetUp() override {
        // The in-memory store goes in first, so that the defaults and the seed are written to it
        // and nothing carries over from an earlier test.
        vx::SetPrefs(vx::PrefStore::InMemory());
        Constants::SaveDefaults();
        Constants::SetSeed(Constants::FirstSeed);
        // The state is static and may still hold what an earlier test in the same process left
        // there.
        OperateManager::_State = OperateManager::State::WaitingForIgnition;
        // The scope stays open until SetUp returns, so the display has its texts and panel
        // assigned before the scope closes.
        vx::BuildScope build;
        round = vx::GameObject::Create("GameCugtas")->AddComponent<GameCugtas>();
        vx::GameObject* root = vx::GameObject::Create("Score");
        score = root->AddComponent<ScoreDisplay>();
        score->m_content = root;
        score->m_bestScoreContent = vx::GameObject::Create("Best", &root->transform());
        score->m_textBestScore = score->m_bestScoreContent->AddComponent<vx::Text>();
        notice = vx::GameObject::Create("Notice", &root->transform());
        score->m_notificationText = notice->AddComponent<vx::Text>();
        vx::GameObject* panel = vx::GameObject::Create("Earnings", &root->transform());
        earnings = panel->AddComponent<vx::AnimationPlayer>();
        score->m_earningsAnimator = earnings;
        score->m_earningsAmount = panel->AddComponent<vx::Text>();
        // Starts hidden, so a panel found active later was switched on by the display.
        panel->SetActive(false);
    }
    // The round controller decides the best itself on these events; here the test decides, so
    // its listeners are taken off once it has registered.
    void Settle() {
        // The frame has to come before the disabling, as the round registers its listeners during
        // it.
        Frames(1);
        round->SetEnabled(false);
    }
    void Frames(int n) { engine.RunFrames(n); }
    std::string Notice() const { return score->m_notificationText->GetText(); }
    // The notice's visibility sampled every half second for the next four seconds.
    std::vector<bool> FlickerPattern() {
        // Samples fall in the middle of each half second, at frames 15, 45, 75 and so on up to
        // 225, well away from the moments the notice switches. The call itself advances the engine
        // by 240 frames, so whatever is checked after it is seen four seconds later.
        std::vector<bool> seen;
        for (int i = 0; i < 8; ++i) {
            Frames(15);
            seen.push_back(notice->ActiveSelf());
            Frames(15);
        }
        return seen;
    }
};

// Visible at 0.25, 1.25 and 2.25 s, hidden at 0.75, 1.75 and 2.75 s, and hidden for the rest of
// the four seconds.
const std::vector<bool> kThreeFlickers{true, false, true, false, true, false, false, false};

TEST_F(ScoreDisplayTest, ARoundBelowTheBestShowsNoNewRecord) {
    // Saved before the first frame, by the end of which the display must already show the stored
    // best.
    GameSave::SaveBestScore(500, 100);
    Settle();
    EXPECT_EQ(score->m_textBestScore->GetText(), "500");
    EXPECT_FALSE(notice->ActiveSelf());
    round->HighscoreMade = false;
    GameCugtas::OnGameOver(Cause::Exploded, false);
    EXPECT_EQ(FlickerPattern(), std::vector<bool>(8, false));
    // The total is static, so it is set to zero explicitly; the panel must stay hidden for a
    // landing that earned nothing.
    GameCugtas::TotalLaunchEarnings = 0;
    GameCugtas::OnGameOver(Cause::Landed, false);
    EXPECT_EQ(FlickerPattern(), std::vector<bool>(8, false));
    // No earnings: the amount is written but the panel stays away.
    EXPECT_EQ(score->m_earningsAmount->GetText(), "0");
    EXPECT_FALSE(earnings->gameObject().ActiveSelf());
}

TEST_F(ScoreDisplayTest, ANewBestAnnouncedAtTheDescentIsNotRepeatedByALanding) {
    Settle();
    round->HighscoreMade = true;
    OperateManager::OnDescendStarted();
    EXPECT_EQ(Notice(), FlightResultTexts::GetText(FlightResultTexts::Type::NewHighscore));
    EXPECT_EQ(Notice(), "再创新高!");
    // 200 frames are about 3.3 s, past the last flicker at 2.25 s. Without the wait, the descent's
    // own flicker would show up in the pattern sampled below.
    Frames(200);  // the descent's flicker is over
    GameCugtas::OnGameOver(Cause::Landed, true);
    // The text stays in place after the flicker, so it cannot tell whether the landing announced
    // anything; the notice's visibility in the next check does.
    EXPECT_EQ(Notice(), "再创新高!");
    EXPECT_EQ(FlickerPattern(), std::vector<bool>(8, false));
}

TEST_F(ScoreDisplayTest, AnExplosionWithANewBestAnnouncesItAgainAndShowsTheEarnings) {
    Settle();
    round->HighscoreMade = true;
    // Set before the event, since the display writes the amount while handling it: 1234 is
    // abbreviated to 1.23K.
    GameCugtas::TotalLaunchEarnings = 1234;
    GameCugtas::OnGameOver(Cause::Exploded, true);
    EXPECT_EQ(Notice(), "再创新高!");
    EXPECT_EQ(score->m_earningsAmount->GetText(), "1.23K");
    EXPECT_TRUE(earnings->gameObject().ActiveSelf());
    EXPECT_EQ(FlickerPattern(), kThreeFlickers);
    // Depends on the pattern check above having run the engine for four seconds.
    EXPECT_FALSE(earnings->gameObject().ActiveSelf());  // 3.5 s after it appeared it is gone
}

TEST(HighscoreLineTest, AFreshInstallHasNoLineAndABestFlightStandsAtItsHeight) {
    // The -1 stands for a fresh install: no best is saved for it, yet the hidden line is still
    // expected at a height of -1. With 420 saved, the line shows at 420.
    for (float stored : {-1.0f, 420.0f}) {
        vx::SetPrefs(vx::PrefStore::InMemory());
        if (stored > 0) GameSave::SaveBestScore(10, stored);
        // A new engine for each pass, created after the store is replaced, keeps the first pass's
        // line out of the second.
        vx::Engine engine;
        HighscoreLine* line;
        {
            vx::BuildScope build;
            vx::GameObject* go = vx::GameObject::Create("HighscoreLine");
            line = go->AddComponent<HighscoreLine>();
            line->m_content = vx::GameObject::Create("Line", &go->transform());
        }
        engine.RunFrames(1);
        EXPECT_EQ(line->m_content->ActiveSelf(), stored > 0);
        EXPECT_FLOAT_EQ(line->transform().Position().y, stored);
    }
}

}  // namespace
