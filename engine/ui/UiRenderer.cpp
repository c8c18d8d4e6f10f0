/*
 * Rebuilds the interface's quads for each frame asked of it. Each canvas is walked into a list of
 * visits, and the visits that can show are populated into one draw list. The frame handed out
 * points into that list and the glyph atlas.
 */
#include "engine/ui/UiRenderer.h"

#include <vector>

#include "engine/render/InterfacePass.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiTraversal.h"
#include "engine/ui/text/FontLibrary.h"

namespace vx {

namespace {

bool g_installed = false;

}  // namespace

void UiRenderer::Install() {
    if (g_installed) return;
    g_installed = true;
    InterfacePasses::Add([] { return Frame(); }, kOverlayOrder);
}

InterfaceFrame UiRenderer::Frame() {
    // Static because the returned frame points at its vectors; the next call overwrites them.
    static UiDrawList list;
    BuildDrawList(list);
    return {&list.Vertices(), &list.Batches(), Canvas::Size(), &FontLibrary::Get().Atlas()};
}

int UiRenderer::LastDrawCalls() {
    return InterfacePasses::LastDrawCalls();
}
int UiRenderer::LastQuads() {
    return InterfacePasses::LastQuads();
}

void UiRenderer::BuildDrawList(UiDrawList& list) {
    list.Clear();
    std::vector<UiVisit> visits;
    const glm::vec2 half = Canvas::Size() * 0.5f;
    const UiRect screen{-half, half};
    auto overlaps = [](const UiRect& a, const UiRect& b) {
        // Strict comparisons: rectangles that merely share an edge do not overlap.
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    };
    for (Canvas* canvas : Canvas::DrawOrder()) {
        visits.clear();
        CollectGraphics(*canvas, visits);
        for (const UiVisit& v : visits) {
            glm::vec4 c = v.graphic->color * v.graphic->tint;
            c.a *= v.groupAlpha;
            // Negated so that a NaN alpha is skipped as well as zero and negative ones.
            if (!(c.a > 0.0f)) continue;
            // Long lists are mostly outside their viewport: skip what cannot show.
            const UiRect bounds = v.graphic->DrawBounds(v.placement);
            if (!overlaps(bounds, v.clipped ? v.clip.Intersect(screen) : screen)) continue;
            // Set for unclipped graphics too, or they would keep the previous graphic's clip.
            list.SetClip(v.clipped, v.clip);
            v.graphic->Populate(list, v.placement, c);
        }
    }
}

}  // namespace vx
