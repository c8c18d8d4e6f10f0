/*
 * Creates one object in an engine and runs two frames.
 */
#include <gtest/gtest.h>
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
TEST(Smoke, Builds) { vx::Engine e; auto* g = vx::GameObject::Create("a"); EXPECT_EQ(g->Name(), "a"); e.RunFrames(2); }
