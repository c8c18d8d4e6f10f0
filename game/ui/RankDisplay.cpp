/*
 * Shows the rank, its name and the progress to the next target, with label and bar driven by a
 * smoothed copy of the population. The population event only moves the goal; Update closes the gap
 * each frame and writes the result. A level-up refreshes rank, name and target together after a
 * delay.
 */
#include "game/ui/RankDisplay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/PopulationTargets.h"
#include "game/economy/Ranks.h"
#include "game/solarsystem/VisualFX.h"
#include "game/frame/GameSave.h"
#include "game/frame/Constants.h"
#include "game/solarsystem/SolarSystem.h"
#include "game/widgets/UiNodes.h"

namespace {
constexpr float kGlideRate = 2.0f;
// The celebration waits for the landing's own moment to pass.
constexpr float kLevelUpDelay = 1.0f;
}  // namespace

void RankDisplay::OnEnable() {
    m_populationSub =
        vx::Subscription(SolarSystem::OnPopulationChanged, [this] { UpdatePopulation(); });
    m_levelUpSub = vx::Subscription(SolarSystem::OnLevelUp, [this] { OnLevelUp(); });
}

void RankDisplay::OnDisable() {
    m_populationSub.Reset();
    m_levelUpSub.Reset();
}

void RankDisplay::Start() {
    SetNodeShown(m_fill, true);
    UpdateValues();
    // Starts the glide at the real total, so the meter does not count up from 0 when the scene
    // opens.
    m_tempPopulation = float(m_totalPopulation);
}

void RankDisplay::UpdateValues() {
    if (m_rankNumber) m_rankNumber->SetText(std::to_string(Ranks::CurrentRank.Index));
    if (m_nameText) m_nameText->SetText(Ranks::CurrentRank.Name);
    m_totalPopulation = GameSave::GetTotalPopulation();
    m_nextLevelPopulationTarget = PopulationTargets::PopulationTarget();
    // From this rank on the meter is hidden, and nothing in this class shows it again.
    if (Ranks::CurrentRank.Index >= Constants::SolarSystemCount)
        SetNodeShown(m_meterContent, false);
}

void RankDisplay::UpdatePopulation() {
    m_totalPopulation = GameSave::GetTotalPopulation();
}

void RankDisplay::Update() {
    // The share of the gap closed this frame: 0.1 s gives 0.2, so 100 on its way to 200 becomes
    // 120. The cap at 1 keeps a frame longer than half a second from overshooting.
    const float t = std::min(vx::Time::DeltaTime() * kGlideRate, 1.0f);
    m_tempPopulation += (float(m_totalPopulation) - m_tempPopulation) * t;
    // Written only when one of its numbers changed, not every frame of the glide.
    const int shown = int(std::ceil(m_tempPopulation));
    // The flag forces the first write, since the remembered numbers start at 0 and could match
    // real ones.
    if (m_populationText && (!m_populationShown || shown != m_shownPopulation ||
                             m_nextLevelPopulationTarget != m_shownTarget)) {
        m_populationText->SetText(std::to_string(shown) + "/" +
                                  std::to_string(m_nextLevelPopulationTarget));
        m_populationShown = true;
        m_shownPopulation = shown;
        m_shownTarget = m_nextLevelPopulationTarget;
    }
    if (m_populationSlider) {
        // A target of 0 cannot be reached past; the bar is simply full.
        const float value = m_nextLevelPopulationTarget > 0
                                ? m_tempPopulation / float(m_nextLevelPopulationTarget)
                                : 1.0f;
        // The population can pass the old target before UpdateValues fetches the next: 250 of 200
        // gives 1.25, drawn as a full bar.
        m_populationSlider->fillAmount = std::clamp(value, 0.0f, 1.0f);
    }
}

void RankDisplay::OnLevelUp() {
    if (gameObject().ActiveInHierarchy()) StartSequence(WaitAndDoLevelUp());
}

vx::Sequence RankDisplay::WaitAndDoLevelUp() {
    co_await vx::WaitSeconds{kLevelUpDelay};
    // Until this point the bar still measures against the old target.
    UpdateValues();
    if (m_levelUpFX) m_levelUpFX->Play();
}
