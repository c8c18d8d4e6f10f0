// Cost of the interface per frame on a busy screen (a HUD, a shop of 12 buttons with captions and
// prices, a popup with a scroll list of 40 rows): building the draw list, one pointer ray cast,
// laying out a fresh label, and drawing it all with GL (offscreen, llvmpipe here).

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/render/GLInterface.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRenderer.h"

namespace {

using namespace vx;

// Returns the Image so callers can change its shape or colour, add components to its object, or
// parent captions and further boxes to its transform.
Image* Box(Transform* parent, const std::string& name, glm::vec2 pos, glm::vec2 size) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->SetFixed({0.5f, 0.5f}, size, pos);
    Image* img = rt->gameObject().AddComponent<Image>();
    img->shape = Image::Shape::RoundedRect;
    return img;
}

// Stretches over the parent, so the caption takes its area from the box it labels. Outlines are on
// here; variant 3 of the GL benchmark switches them off again to show what they cost.
Text* Caption(Transform* parent, const std::string& text, float size) {
    RectTransform* rt = RectTransform::Create("Caption", parent);
    rt->Stretch();
    Text* t = rt->gameObject().AddComponent<Text>();
    t->SetText(text);
    t->fontSize = size;
    t->outline = true;
    return t;
}

// Hands nothing back: the benchmarks reach these objects through the engine-wide calls for
// drawing, ray casting and object search, so each caller constructs its Engine first.
void BuildBusyScreen() {
    Canvas* hud = Canvas::Create("HUD", 0);
    for (int i = 0; i < 6; ++i) {
        // Six boxes 160 wide at steps of 180, from x = -450 to 450, which leaves 20 between
        // neighbours.
        Image* b =
            Box(&hud->transform(), "Top" + std::to_string(i), {-450.0f + 180 * i, 880}, {160, 100});
        Caption(&b->transform(), i % 2 ? "1.23K" : "星际飞行员", 40);
    }
    for (int i = 0; i < 12; ++i) {
        // Four columns by three rows; the integer division i / 4 picks the row. Button 5 is column
        // 1, row 1: x = -360 + 240 = -120, y = -500 - 140 = -640.
        Image* b = Box(&hud->transform(), "Shop" + std::to_string(i),
                       {-360.0f + 240 * (i % 4), -500.0f - 140 * (i / 4)}, {220, 120});
        b->gameObject().AddComponent<Button>();
        Caption(&b->transform(), "在船上: " + std::to_string(i * 5), 36);
    }
    Canvas* popup = Canvas::Create("Popup", 10);
    Image* dim = Box(&popup->transform(), "Dim", {0, 0}, {1080, 1920});
    // Box makes everything rounded, so the plain full-screen rectangle has to be asked for.
    dim->shape = Image::Shape::Rect;
    dim->color = {0, 0, 0, 0.5f};
    Image* card = Box(&popup->transform(), "Card", {0, 0}, {900, 1200});
    Caption(&card->transform(), "设置", 72)->alignment = TextAnchor::UpperCenter;
    Image* view = Box(&card->transform(), "View", {0, -50}, {800, 900});
    ScrollView* scroll = view->gameObject().AddComponent<ScrollView>();
    RectTransform* content = RectTransform::Create("Content", &view->transform());
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    // 40 rows at a pitch of 110 make 4400, far taller than the 900 of the view, so most rows lie
    // outside it.
    content->sizeDelta = {0, 40 * 110};
    scroll->content = content;
    for (int i = 0; i < 40; ++i) {
        RectTransform* row =
            RectTransform::Create("Row" + std::to_string(i), &content->transform());
        row->anchorMin = {0, 1};
        row->anchorMax = {1, 1};
        row->pivot = {0.5f, 1};
        // The row is 20 narrower than the content it stretches across, and 100 high within the
        // pitch of 110, which leaves a gap of 10.
        row->sizeDelta = {-20, 100};
        row->SetAnchoredPosition({0, -110.0f * i});
        row->gameObject().AddComponent<Image>()->shape = Image::Shape::RoundedRect;
        Caption(&row->transform(), "第 " + std::to_string(i + 1) + " 行 · 1,234.50", 40);
    }
}

void BM_BuildDrawList(benchmark::State& state) {
    Engine engine;
    BuildBusyScreen();
    UiDrawList list;
    UiRenderer::BuildDrawList(list);  // glyphs rasterised once, outside the timing
    for (auto _ : state) {
        UiRenderer::BuildDrawList(list);
        benchmark::DoNotOptimize(list.QuadCount());
    }
    // Read after the timed loop, so the counters describe the last list built and show how much
    // work the time stands for.
    state.counters["quads"] = double(list.QuadCount());
    state.counters["batches"] = double(list.Batches().size());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

void BM_RaycastAll(benchmark::State& state) {
    Engine engine;
    BuildBusyScreen();
    for (auto _ : state) benchmark::DoNotOptimize(EventSystem::RaycastAll({270, 480}).size());
}
BENCHMARK(BM_RaycastAll)->Unit(benchmark::kMicrosecond);

// The number grows on each pass, so no text repeats within a run and a result kept for an earlier
// label cannot answer for a later one.
void BM_MeasureNewLabel(benchmark::State& state) {
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Text::Measure("总得分 " + std::to_string(n++), 48).x);
}
BENCHMARK(BM_MeasureNewLabel)->Unit(benchmark::kMicrosecond);

// state.range(0): 0 the busy screen, 1 one full-screen rectangle, 2 one full-screen rounded card,
// 3 the busy screen without outlines.
void BM_DrawWithGL(benchmark::State& state) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no video");
        return;
    }
    // SDL reads these attributes when the window and context are created, so they must be set
    // before both calls.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* w =
        SDL_CreateWindow("bench", 0, 0, 540, 960, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    // A failed window leaves the context null too, so the one check below covers both failures.
    SDL_GLContext ctx = w ? SDL_GL_CreateContext(w) : nullptr;
    if (!ctx) {
        state.SkipWithError("no GL context");
        return;
    }
    {
        // The inner block ends the engine's life before the context is deleted below, so its
        // teardown still runs with a context present.
        Engine engine;
        const int variant = int(state.range(0));
        if (variant == 0 || variant == 3) BuildBusyScreen();
        if (variant == 3)
            for (Text* t : GameObject::FindObjectsOfType<Text>()) t->outline = false;
        // Variants 1 and 2 fill the same area and differ only in shape, so the gap between their
        // times is the price of the rounded corners.
        if (variant == 1 || variant == 2) {
            Canvas* c = Canvas::Create("C");
            Image* img = Box(&c->transform(), "Full", {0, 0}, {1080, 1920});
            if (variant == 1) img->shape = Image::Shape::Rect;
        }
        // One draw before the loop keeps first-use work, such as preparing glyphs, out of the
        // timing.
        DrawInterfacePasses(540, 960);
        for (auto _ : state) {
            DrawInterfacePasses(540, 960);
            // GL may only queue commands; waiting for them to finish puts the drawing itself
            // inside the measured time.
            glFinish();
        }
        state.counters["drawCalls"] = double(UiRenderer::LastDrawCalls());
    }
    SDL_GL_DeleteContext(ctx);
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_DrawWithGL)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace

// Stands outside the unnamed namespace because it defines main.
BENCHMARK_MAIN();
