/*
 * Raises events whose listeners write to local variables, then checks what ran: the order, changes
 * made during a raise, and detaching at the end of a scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace vx {
namespace {

TEST(Event, ListenersRunInAttachOrder) {
    Event<int> ev;
    std::vector<std::string> calls;
    ev.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
    ev.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
    ev(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
}

TEST(Event, RemovingAndAddingWhileRaisingIsSafe) {
    Event<> ev;
    std::vector<std::string> calls;
    // Declared first so the listener below can capture it by reference; the real id is assigned
    // before the raise reads it.
    ListenerId second = 0;
    ev.Add([&] {
        calls.push_back("first");
        ev.Remove(second);                          // skipped in this raise
        ev.Add([&] { calls.push_back("late"); });  // runs from the next raise on
    });
    second = ev.Add([&] { calls.push_back("second"); });
    ev();
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    calls.clear();
    // Drops the late listener too, so the next raise calls nothing.
    ev.Clear();
    ev();
    EXPECT_TRUE(calls.empty());
}

TEST(Event, SubscriptionDetachesWhenReset) {
    Event<> ev;
    int n = 0;
    {
        // Leaving the block destroys the subscription, so the second raise leaves n at 1.
        Subscription s(ev, [&] { ++n; });
        ev();
    }
    ev();
    EXPECT_EQ(n, 1);
    EXPECT_EQ(ev.Count(), 0u);
}

}  // namespace
}  // namespace vx
