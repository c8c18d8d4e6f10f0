/*
 * Shows a background star and moves it up by a fixed offset once it has dropped out below the game
 * area, so the same stars are used again. Stars can be joined by Flock, after which the first one
 * keeps the timer and checks the others while they stay out of Update. A star that is disabled
 * leaves its flock; if it was the first, the flock breaks up and the rest check themselves again.
 */
#include "game/solarsystem/BackgroundStarObject.h"

#include "engine/core/Time.h"
#include "game/frame/PlayState.h"
#include "game/frame/RandomUtils.h"
#include "game/solarsystem/GameAreaBounds.h"

struct BackgroundStarObject::Group {
    std::vector<vx::Ref<BackgroundStarObject>> stars;  // in the order they were made; [0] counts
};

void BackgroundStarObject::Initialize(LFSRState random, int starRand) {
    const float s = RandomUtils::Range(random, m_scaleMinMax.x, m_scaleMinMax.y);
    transform().SetLocalScale(glm::vec3(s));
    for (auto& v : m_stars)
        if (v) v->SetActive(false);
    // An index outside the list, or an empty slot, leaves all variants hidden.
    if (starRand >= 0 && starRand < int(m_stars.size()) && m_stars[std::size_t(starRand)])
        m_stars[std::size_t(starRand)]->SetActive(true);
}

void BackgroundStarObject::Flock(const std::vector<BackgroundStarObject*>& stars) {
    if (stars.size() < 2) return;
    auto flock = std::make_shared<Group>();
    for (BackgroundStarObject* s : stars) {
        // One unfit star calls off the whole flock. No star has been changed yet at this point, so
        // all of them go on checking themselves.
        if (!s || s->m_flock || !s->IsActiveAndEnabled()) return;  // only fresh, shown stars
        flock->stars.emplace_back(s);
    }
    for (std::size_t i = 0; i < stars.size(); ++i) {
        stars[i]->m_flock = flock;
        stars[i]->m_boundCheckTimer = stars[0]->m_boundCheckTimer;
        // Star 0 stays in Update and counts for the others.
        if (i > 0) stars[i]->LeaveUpdate();
    }
}

void BackgroundStarObject::Update() {
    // The guided first launch holds the sky still.
    if (PlayState::FirstLaunchGuided) return;
    // The check runs in the Update after the timer reaches half a second: with frames of 0.2 s it
    // goes 0.2, 0.4, 0.6, and the fourth call checks.
    if (m_boundCheckTimer < 0.5f) {
        m_boundCheckTimer += vx::Time::DeltaTime();
        return;
    }
    m_boundCheckTimer = 0;
    if (!m_flock) {
        CheckBounds();
        return;
    }
    GameAreaBounds* bounds = GameAreaBounds::Instance();
    if (!bounds) return;
    // The camera stays where it is while the flock is checked: one bottom line for all.
    const GameAreaBounds::BottomLine bottom(*bounds);
    // This copy keeps the list alive through the loop even if the star lets go of its flock
    // meanwhile.
    const std::shared_ptr<Group> flock = m_flock;
    for (const vx::Ref<BackgroundStarObject>& ref : flock->stars) {
        BackgroundStarObject* s = ref.Get();
        // Stars that left remain in the list, so membership is tested here; otherwise a star
        // checking for itself would be handled twice.
        if (s && s->m_flock == flock && s->IsActiveAndEnabled() &&
            bottom.IsOutFromBottom(s->transform()))
            s->MoveUp();
    }
}

void BackgroundStarObject::CheckBounds() {
    GameAreaBounds* bounds = GameAreaBounds::Instance();
    if (bounds && bounds->IsOutFromBottom(transform())) MoveUp();
}

void BackgroundStarObject::MoveUp() {
    // World space makes the shift straight up by the full offset, whatever the star's own
    // rotation.
    transform().Translate(glm::vec3(0, m_poolingOffset, 0), vx::Space::World);
}

void BackgroundStarObject::OnDisable() {
    if (m_flock) LeaveFlock();
}

void BackgroundStarObject::LeaveFlock() {
    // Moving the pointer out marks this star as gone at once, while the local copy keeps the list
    // usable below.
    const std::shared_ptr<Group> flock = std::move(m_flock);
    BackgroundStarObject* counter = flock->stars.front().Get();
    if (counter != this) {
        // Counting for itself from here, from the flock's count.
        if (counter) m_boundCheckTimer = counter->m_boundCheckTimer;
        if (!gameObject().IsDestroyed()) RejoinUpdate();
        return;
    }
    // The star that counted goes: every other star counts for itself again.
    for (const vx::Ref<BackgroundStarObject>& ref : flock->stars) {
        BackgroundStarObject* s = ref.Get();
        // Skips stars that have been destroyed or have already left.
        if (!s || s == this || s->m_flock != flock) continue;
        s->m_flock.reset();
        // Handing over the count lets the others finish the current half second instead of
        // starting a new one.
        s->m_boundCheckTimer = m_boundCheckTimer;
        if (!s->gameObject().IsDestroyed()) s->RejoinUpdate();
    }
}
