// The backdrop's motion: a function of the time since a decoration was placed, posed only where
// something draws it.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/frame/RandomUtils.h"
#include "game/solarsystem/DecorationPlanetObject.h"
#include "game/solarsystem/PlanetObject.h"

namespace {

struct Decoration {
    DecorationPlanetObject* deco;
    vx::Transform* node;
    vx::MeshRenderer* renderer;
};

Decoration Place(LFSRState shared) {
    RandomUtils::_random = shared;  // the same orbit centre for every copy
    vx::GameObject* go = vx::GameObject::Create("deco");
    go->transform().SetPosition({3, 40, 120});
    vx::GameObject* node = vx::GameObject::Create("node", &go->transform());
    auto* renderer = node->AddComponent<vx::MeshRenderer>();
    auto* deco = go->AddComponent<DecorationPlanetObject>();
    deco->m_localRotateNode = node;
    deco->m_worldRotationSpeedMinMax = {20, 30};  // degrees per second: visible in a few frames
    deco->Initialize(LFSRState(7), {}, 1.0f);
    return {deco, &node->transform(), renderer};
}

struct DrawnFlag {
    explicit DrawnFlag(bool on) { vx::Renderer::SetDrawing(on); }
    ~DrawnFlag() { vx::Renderer::SetDrawing(false); }
};

TEST(BackdropMotion, PosedFromTheTimeSincePlacedAndOnlyWhereDrawn) {
    vx::Engine engine;
    const LFSRState shared = RandomUtils::_random;
    const Decoration seen = Place(shared), unseen = Place(shared);
    const glm::vec3 start = seen.deco->transform().Position();
    {
        DrawnFlag headless(false);
        engine.RunFrames(30, 1 / 60.f);
        EXPECT_EQ(seen.deco->transform().Position(), start) << "posed although nothing draws it";
    }
    DrawnFlag drawn(true);
    long long frame = 0;
    auto drawFrame = [&](bool unseenToo) {
        vx::MeshRenderer::SetRenderedFrame(++frame);
        seen.renderer->MarkVisible(frame);
        if (unseenToo) unseen.renderer->MarkVisible(frame);
        engine.Frame(1 / 60.f);
    };
    for (int i = 0; i < 100; ++i) drawFrame(false);
    EXPECT_GT(glm::distance(seen.deco->transform().Position(), start), 0.05f);
    // Its renderer was drawn (the renderers are gathered once drawing asks): posed every frame.
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 before = seen.deco->transform().Position();
        drawFrame(false);
        EXPECT_NE(seen.deco->transform().Position(), before) << "a drawn decoration was left unposed";
    }
    // Off screen it is posed a few times a second only, yet once it shows it stands where the
    // time since it was placed puts it, like the one drawn all along.
    drawFrame(true);
    EXPECT_LT(glm::distance(unseen.deco->transform().Position(), seen.deco->transform().Position()),
              1e-4f);
    const float turnGap = glm::abs(glm::dot(unseen.node->Rotation(), seen.node->Rotation()));
    EXPECT_NEAR(turnGap, 1.0f, 1e-5f);
}

// A planet's cloud wisps turn only while something draws, and start turning when drawing starts
// after a stretch without it (a window opened after a headless start).
TEST(BackdropMotion, PlanetCloudsTurnOnceDrawingStarts) {
    vx::Engine engine;
    vx::GameObject* go = vx::GameObject::Create("planet");
    auto* planet = go->AddComponent<PlanetObject>();
    vx::GameObject* clouds = vx::GameObject::Create("clouds", &go->transform());
    planet->m_clouds = clouds;
    const glm::quat start = clouds->transform().LocalRotation();
    {
        DrawnFlag headless(false);
        engine.RunFrames(30, 1 / 60.f);
        EXPECT_EQ(clouds->transform().LocalRotation(), start);
    }
    DrawnFlag drawn(true);
    engine.RunFrames(30, 1 / 60.f);
    EXPECT_LT(std::abs(glm::dot(clouds->transform().LocalRotation(), start)), 0.99999f)
        << "the wisps did not turn once drawing started";
}

}  // namespace
