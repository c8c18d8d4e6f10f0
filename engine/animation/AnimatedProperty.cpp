/*
 * Keeps one table of named float setters, which modules fill and animation clips search whenever
 * they apply a float track.
 */
#include "engine/animation/AnimatedProperty.h"

#include <map>

namespace vx {

namespace {
// std::less<> allows look-ups by string_view without building a string.
std::map<std::string, AnimatedFloats::Setter, std::less<>>& Table() {
    // Built on first use, so static initialisers may register too.
    static std::map<std::string, AnimatedFloats::Setter, std::less<>> table;
    return table;
}
}  // namespace

void AnimatedFloats::Register(std::string name, Setter setter) {
    Table()[std::move(name)] = std::move(setter);
}

void AnimatedFloats::Unregister(std::string_view name) {
    auto it = Table().find(name);
    if (it != Table().end()) Table().erase(it);
}

const AnimatedFloats::Setter* AnimatedFloats::Find(std::string_view name) {
    auto it = Table().find(name);
    // An empty setter counts as unknown, so a non-null result can be called.
    return it == Table().end() || !it->second ? nullptr : &it->second;
}

}  // namespace vx
