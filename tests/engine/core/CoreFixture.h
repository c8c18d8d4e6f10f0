#pragma once
// A fresh engine per test, with a trace that components append to.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace vx::test {

inline std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override { Trace().clear(); }
    Engine engine;
};

}  // namespace vx::test
