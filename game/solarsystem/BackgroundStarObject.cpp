#include "game/solarsystem/BackgroundStarObject.h"

#include "engine/core/Time.h"
#include "game/frame/PlayState.h"
#include "game/frame/RandomUtils.h"
#include "game/solarsystem/GameAreaBounds.h"

void BackgroundStarObject::Initialize(LFSRState random, int starRand) {
    const float s = RandomUtils::Range(random, m_scaleMinMax.x, m_scaleMinMax.y);
    transform().SetLocalScale(glm::vec3(s));
    for (auto& v : m_stars)
        if (v) v->SetActive(false);
    if (starRand >= 0 && starRand < int(m_stars.size()) && m_stars[std::size_t(starRand)])
        m_stars[std::size_t(starRand)]->SetActive(true);
}

void BackgroundStarObject::Update() {
    // The guided first launch holds the sky still.
    if (PlayState::FirstLaunchGuided) return;
    if (m_boundCheckTimer < 0.5f) {
        m_boundCheckTimer += vx::Time::DeltaTime();
        return;
    }
    m_boundCheckTimer = 0;
    GameAreaBounds* bounds = GameAreaBounds::Instance();
    if (bounds && bounds->IsOutFromBottom(transform()))
        transform().Translate(glm::vec3(0, m_poolingOffset, 0), vx::Space::World);
}
