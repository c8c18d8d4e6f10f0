#pragma once
// Handing the pages the allocator keeps for freed blocks back to the system.

namespace vx {

// Everything it keeps, now: for a one-off release of a large library's worth of small blocks
// (the shader compiler's). Costs a walk of the allocator's free lists and the page faults of
// whatever is made next, so it is not for every scene change.
void ReleaseFreeMemory();

// After a scene change freed the old scene. The C library's malloc keeps those pages until it is
// trimmed; the linked allocator hands back pages left unused for about a second on its own, so
// here it only catches up with that (pages the new scene freed a moment ago stay for its reuse).
void TidyFreeMemory();

}  // namespace vx
