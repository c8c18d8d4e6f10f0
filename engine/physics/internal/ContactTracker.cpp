/*
 * Stamps each touching pair with the step that last touched it: Touch must run for every pair
 * still in contact before EndStep drops the older stamps, and a dropped pair counts as new at its
 * next Touch.
 */
#include "engine/physics/internal/ContactTracker.h"

#include <functional>

namespace vx::detail {

std::size_t ContactTracker::KeyHash::operator()(const Key& k) const noexcept {
    const std::size_t ha = std::hash<const void*>()(k.a);
    const std::size_t hb = std::hash<const void*>()(k.b);
    return ha ^ (hb + 0x9e3779b97f4a7c15ull + (ha << 6) + (ha >> 2));
}

ContactTracker::Key ContactTracker::MakeKey(const Collider* a, const Collider* b) {
    // Unordered pair: the same two colliders give the same key whichever side Bullet puts first.
    return std::less<const Collider*>()(a, b) ? Key{a, b} : Key{b, a};
}

bool ContactTracker::IsTracked(const Collider* a, const Collider* b) const {
    return m_pairs.count(MakeKey(a, b)) > 0;
}

bool ContactTracker::Touch(const Collider* a, const Collider* b, std::uint64_t step) {
    auto [it, inserted] = m_pairs.try_emplace(MakeKey(a, b), step);
    const bool began = inserted;
    // try_emplace leaves an existing stamp alone, so without this EndStep would drop a lasting
    // contact.
    it->second = step;
    return began;
}

void ContactTracker::EndStep(std::uint64_t step) {
    std::erase_if(m_pairs, [step](const auto& kv) { return kv.second != step; });
}

void ContactTracker::Forget(const Collider* c) {
    // Either side may match, as the key's order comes from the pointers.
    std::erase_if(m_pairs, [c](const auto& kv) { return kv.first.a == c || kv.first.b == c; });
}

}  // namespace vx::detail
