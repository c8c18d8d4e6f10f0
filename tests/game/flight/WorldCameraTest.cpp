// The world camera: its depth in flight and after touchdown, its shakes, and the play bounds.

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "game/solarsystem/GameAreaBounds.h"
#include "game/flight/WorldCamera.h"
#include "game/solarsystem/PlanetManager.h"
#include "game/solarsystem/PlanetObject.h"
#include "tests/game/flight/FlightSceneFixture.h"

namespace flighttest {
namespace {

using CameraTest = FlightScene;

// A shake with either value at zero must leave the camera exactly at rest. A real one is then
// followed through a pause to its end, where the comparison is exact again: the old place is
// restored, not merely approached.
TEST_F(CameraTest, ShakesNeedPowerAndTimeAndRestoreThePlaceTheyFound) {
    Build();
    WorldCamera& cam = *world.camera;
    const glm::vec3 rest = cam.transform().LocalPosition();
    for (CameraShakeValues none : {CameraShakeValues(0, 1), CameraShakeValues(1, 0)}) {
        cam.Shake(none);
        Step();
        EXPECT_EQ(cam.transform().LocalPosition(), rest);
    }
    cam.Shake(CameraShakeValues(0.5f, 0.5f));
    // No frame is stepped after Shake, so the first displacement has to happen inside the call
    // itself.
    EXPECT_NE(cam.transform().LocalPosition(), rest);
    // Paused, the shake holds where it is and goes on afterwards.
    vx::Time::SetTimeScale(0);
    // The held place is sampled after one paused frame, and twenty more must not change it.
    Step();
    const glm::vec3 held = cam.transform().LocalPosition();
    Step(20);
    EXPECT_EQ(cam.transform().LocalPosition(), held);
    vx::Time::SetTimeScale(1);
    Step(3);
    EXPECT_NE(cam.transform().LocalPosition(), held);
    // Longer than the 0.5 the shake was given, so it is over by now, with the paused frames not
    // counted against it.
    StepSeconds(0.6f);
    EXPECT_EQ(cam.transform().LocalPosition(), rest);
}

TEST_F(CameraTest, InFlightTheDepthIsFixedAndAfterTheLastPodItPullsBack) {
    Build();
    WorldCamera& cam = *world.camera;
    LaunchAndWaitForWindow();
    StepSeconds(1.0f);
    EXPECT_NEAR(cam.MoveNode()->transform().Position().z, WorldCamera::kFlightDepth, 1.0f);
    // The pull-back halves whatever speed is current, so the value is taken just before the call.
    const float xy = cam.m_moveXYSpeed;
    // The checks follow with no frame between, so the new offset and both speeds must be set
    // within this call; the camera itself moves only later.
    OperateManager::OnLastBoostUsed();
    EXPECT_EQ(cam.TargetOffset(), glm::vec3(0, 0, WorldCamera::kPullBackDepth));
    EXPECT_FLOAT_EQ(cam.m_moveXYSpeed, xy * 0.5f);
    EXPECT_FLOAT_EQ(cam.m_moveZSpeed, 1.0f);
}

TEST_F(CameraTest, AimedAtAPlanetTheDepthFollowsTheOffset) {
    Build();
    WorldCamera& cam = *world.camera;
    LaunchAndWaitForWindow();  // Flying: a rocket target would keep the fixed depth
    Round().BoostTimeLeft = Round().BoostTimeMax = 100;  // and no explosion meanwhile
    PlanetObject& planet = *world.planets->AllPlanets()[0];
    cam.SetTarget(&planet.transform(), glm::vec3(0, -2.25f, -25), 1, 1);
    StepSeconds(8);
    // Read after the eight seconds, so the camera is compared with where the planet is now, even
    // if it has moved since the target was set.
    const glm::vec3 want = planet.transform().Position() + glm::vec3(0, -2.25f, -25);
    EXPECT_NEAR(glm::distance(cam.MoveNode()->transform().Position(), want), 0.0f, 0.5f);
}

TEST_F(CameraTest, WithTheDebugStopTheCameraStaysWhereTheScenePutIt) {
    Build();
    WorldCamera& cam = *world.camera;
    // Set before the launch, so that no frame of the flight can move the camera; the position is
    // then compared exactly.
    cam.m_debugStop = true;
    const glm::vec3 p = cam.transform().Position();
    LaunchAndWaitForWindow();
    StepSeconds(2);
    EXPECT_EQ(cam.transform().Position(), p);
}

TEST(GameAreaBoundsRules, TheOffsetWidensTheRectangleOnEverySide) {
    GameAreaBounds::Boundaries = {-10, 10, 20, -20};
    EXPECT_FLOAT_EQ(GameAreaBounds::Boundaries.WorldWidth(), 20);
    struct Row {
        glm::vec3 p;
        float offset;
        bool out;
    };
    // With the right edge at 10, x 11.5 is inside for an offset of 2 (edge 12) and outside for 1
    // (edge 11). A negative offset shrinks the rectangle: -1 puts the edge at 9, so 9.5 is out
    // while the centre stays in.
    const Row rows[] = {{{11.5f, 0, 0}, 2, false},  {{11.5f, 0, 0}, 1, true},
                        {{-11.5f, 0, 0}, 2, false}, {{0, 21.9f, 0}, 2, false},
                        {{0, -22.1f, 0}, 2, true},  {{0, 0, 0}, -1, false},
                        {{9.5f, 0, 0}, -1, true}};
    for (const Row& r : rows)
        EXPECT_EQ(GameAreaBounds::IsOutOfBoundaries(r.p, r.offset), r.out)
            << r.p.x << "," << r.p.y << " offset " << r.offset;
}

TEST_F(CameraTest, TheBoundsAreTheViewAtTheRocketsDepth) {
    Build();
    const GameAreaBounds::Bounds b = GameAreaBounds::Boundaries;
    // 60 degrees of view at 30 units: 34.6 units tall, and the screen's aspect across.
    EXPECT_NEAR(b.Top - b.Bottom, 2 * 30 * std::tan(glm::radians(30.0f)), 0.05f);
    EXPECT_NEAR(b.WorldWidth() / (b.Top - b.Bottom),
                float(vx::Screen::Width()) / float(vx::Screen::Height()), 1e-3f);
    vx::GameObject* below = vx::GameObject::Create("Below");
    // Half the view is about 17.3 units tall, so 40 below the camera is well past the bottom edge,
    // while a point level with the camera is not.
    below->transform().SetPosition(glm::vec3(0, world.camera->transform().Position().y - 40, 0));
    EXPECT_TRUE(world.bounds->IsOutFromBottom(below->transform()));
    below->transform().SetPosition(glm::vec3(0, world.camera->transform().Position().y, 0));
    EXPECT_FALSE(world.bounds->IsOutFromBottom(below->transform()));
}

}  // namespace
}  // namespace flighttest
