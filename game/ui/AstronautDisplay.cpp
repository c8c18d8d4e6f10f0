/*
 * Writes population figures into text labels. Start shows a figure that depends on the running
 * scene and, in a solar system, keeps it as the base for later count-ups. Each population event
 * while enabled then restarts a one-second sequence from that base to the live total.
 */
#include "game/ui/AstronautDisplay.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/localization/Formatting.h"
#include "game/frame/GameSave.h"
#include "game/startup/Initializer.h"
#include "game/frame/Constants.h"
#include "game/solarsystem/SolarSystem.h"

namespace {
constexpr float kCountUpSeconds = 1.0f;
}  // namespace

void AstronautDisplay::OnEnable() {
    m_populationSub =
        vx::Subscription(SolarSystem::OnPopulationChanged, [this] { UpdateCounts(); });
}

void AstronautDisplay::OnDisable() {
    m_populationSub.Reset();
}

void AstronautDisplay::Start() {
    switch (Initializer::Location) {
        case GameLocation::SolarSystem:
            // Must be stored before a count-up runs, since CountUp reads it as its starting value
            // and nothing else sets it.
            m_prevCount = SolarSystem::TotalSolarSystemPopulation;
            Show(m_prevCount);
            break;
        case GameLocation::Galaxy:
            if (m_astronautCountText)
                m_astronautCountText->SetText(std::to_string(GameSave::GetTotalPopulation()));
            break;
        case GameLocation::Initializer:
            break;
    }
}

void AstronautDisplay::Show(int count) {
    if (m_astronautCountText)
        m_astronautCountText->SetText(Formatting::GetAbbreviatedNumber(float(count)) + "/" +
                                      std::to_string(Constants::MaxPopulationOnSolarSystem));
}

void AstronautDisplay::UpdateCounts() {
    // Two sequences running together would both write the label, so the older one goes first.
    if (m_astronautSequence.IsRunning()) StopSequence(m_astronautSequence);
    if (gameObject().ActiveInHierarchy()) m_astronautSequence = StartSequence(CountUp());
}

vx::Sequence AstronautDisplay::CountUp() {
    // Every count-up of one visit starts from the population the scene started with.
    for (float t = 0; t <= 1.0f; t += vx::Time::DeltaTime() / kCountUpSeconds) {
        // Read again each frame, so the count heads for the newest total.
        const float target = float(SolarSystem::TotalSolarSystemPopulation);
        // From 10 to 20 at t = 0.5 this shows 15.
        Show(int(float(m_prevCount) + (target - float(m_prevCount)) * t));
        co_await vx::NextFrame{};
    }
    // The loop can end with its last shown value short of the target, so the exact total is
    // written here.
    Show(SolarSystem::TotalSolarSystemPopulation);
}

void TotalAstronautDisplay::Start() {
    if (m_totalText) m_totalText->SetText(std::to_string(GameSave::GetTotalPopulation()));
}
