#pragma once
// Each test starts from an empty in-memory preference store and the initial game constants.

#include <gtest/gtest.h>

#include "engine/platform/PrefStore.h"
#include "game/frame/Constants.h"

namespace testsupport {

class FreshStore : public ::testing::Test {
  protected:
    void SetUp() override {
        vx::SetPrefs(vx::PrefStore::InMemory());
        Constants::CurrentSeed = 0;
    }
    void TearDown() override { vx::SetPrefs(vx::PrefStore::InMemory()); }
};

}  // namespace testsupport
