#pragma once
// Which pairs of colliders were touching after the last step, so a contact that lasts many steps
// reports its beginning once.

#include <cstdint>
#include <unordered_map>

namespace vx {
class Collider;
}

namespace vx::detail {

class ContactTracker {
  public:
    bool IsTracked(const Collider* a, const Collider* b) const;
    // Marks the pair as touching in `step`; true when it was not touching in the step before.
    bool Touch(const Collider* a, const Collider* b, std::uint64_t step);
    // Forgets every pair not touched in `step` (they separated).
    void EndStep(std::uint64_t step);
    void Forget(const Collider* c);
    void Clear() { m_pairs.clear(); }
    std::size_t Size() const { return m_pairs.size(); }

  private:
    struct Key {
        const Collider* a;
        const Collider* b;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const noexcept;
    };
    static Key MakeKey(const Collider* a, const Collider* b);

    std::unordered_map<Key, std::uint64_t, KeyHash> m_pairs;
};

}  // namespace vx::detail
