#include "engine/platform/FreeMemory.h"

#if defined(VX_ALLOCATOR_JEMALLOC)
#include <jemalloc/jemalloc.h>
#else
#include <malloc.h>
#endif

#if defined(VX_ALLOCATOR_JEMALLOC)
// Read by the allocator as it starts (MALLOC_CONF in the environment still overrides it). Two
// arenas instead of four per processor: the rasterizer's and the sound's threads allocate little,
// and an arena of their own each kept pages for it. Freed pages go back to the system after about
// a second instead of ten, and at once (not kept as lazily reclaimable) once they do, which keeps
// a windowed game's peak where the C library's malloc had it.
const char* malloc_conf = "narenas:2,dirty_decay_ms:1000,muzzy_decay_ms:0";
#endif

namespace vx {

void ReleaseFreeMemory() {
#if defined(VX_ALLOCATOR_JEMALLOC)
    static_assert(MALLCTL_ARENAS_ALL == 4096, "the names below speak of every arena");
    mallctl("arena.4096.purge", nullptr, nullptr, nullptr, 0);
#else
    malloc_trim(0);
#endif
}

void TidyFreeMemory() {
#if defined(VX_ALLOCATOR_JEMALLOC)
    mallctl("arena.4096.decay", nullptr, nullptr, nullptr, 0);
#else
    malloc_trim(0);
#endif
}

}  // namespace vx
