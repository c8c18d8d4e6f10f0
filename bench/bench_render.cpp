// Frame cost of the GL renderer on an offscreen 540x960 surface:
//   (a) clear + present only;
//   (b) a lit planet and 500 lit spheres, half of them outside the view (culling and
//       instancing at work).
// Prints the mean milliseconds per frame of each and the ratio b/a.
//   bench_render [--frames N] [--screenshot FILE]   (FILE: a PNG of scene b)

#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

using namespace vx;

namespace {

double MeanFrameMs(Engine& engine, int frames) {
    for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 60.0f);  // uploads and shader warm-up
    glFinish();
    const auto t0 = std::chrono::steady_clock::now();
    // An offscreen surface has no display to wait for, and software GL would skip drawing
    // frames nobody reads; finishing each frame stands in for presenting it.
    for (int i = 0; i < frames; ++i) {
        engine.Frame(1.0f / 60.0f);
        glFinish();
    }
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(t1 - t0).count() / frames;
}

Camera* MakeCamera() {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform().SetPosition({0, 0, -30});
    auto* cam = go->AddComponent<Camera>();
    cam->backgroundColor = {0.05f, 0.06f, 0.16f, 1};
    return cam;
}

void BuildSphereScene(const Camera& cam) {
    RenderSettings::ambientSkyColor = {0.35f, 0.4f, 0.55f};
    RenderSettings::ambientEquatorColor = {0.25f, 0.22f, 0.3f};
    RenderSettings::ambientGroundColor = {0.1f, 0.08f, 0.12f};
    RenderSettings::fog = true;
    RenderSettings::fogColor = {0.05f, 0.06f, 0.16f};
    RenderSettings::fogStartDistance = 20;
    RenderSettings::fogEndDistance = 200;
    GameObject* key = GameObject::Create("Key light");
    key->transform().SetEulerAngles({30, 40, 0});
    key->AddComponent<Light>()->color = {1.0f, 0.92f, 0.8f};
    GameObject* rim = GameObject::Create("Rim light");
    rim->transform().SetEulerAngles({-20, -130, 0});
    auto* rl = rim->AddComponent<Light>();
    rl->color = {0.4f, 0.6f, 1.0f};
    rl->intensity = 0.6f;

    auto planetMesh = MeshFactory::Icosphere(1.0f, 3, {0.12f, 1.4f, 3, 993});
    auto planetMat =
        std::make_shared<Material>(MaterialMode::Lit, glm::vec4(0.85f, 0.45f, 0.3f, 1));
    GameObject* planet = GameObject::Create("Planet");
    planet->transform().SetLocalScale(glm::vec3(6));
    planet->AddComponent<MeshRenderer>(planetMesh, planetMat);

    // Low-poly, flat-shaded, as the game's decorative spheres are (160 triangles).
    auto sphere = MeshFactory::Sphere(0.5f, 12, 8, true);
    auto mat = std::make_shared<Material>(MaterialMode::Lit);
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> u(0, 1);
    const glm::vec3 palette[] = {
        {0.9f, 0.3f, 0.3f}, {0.3f, 0.8f, 0.4f}, {0.3f, 0.5f, 0.95f}, {0.95f, 0.85f, 0.3f}};
    for (int i = 0; i < 500; ++i) {
        const bool inside = i % 2 == 0;
        // Inside: a random point of the view at 10..80 units depth; outside: beside or behind it.
        glm::vec3 vp(u(rng), u(rng), 10 + 70 * u(rng));
        if (!inside)
            vp = u(rng) < 0.5f ? glm::vec3(1.6f + u(rng), u(rng), vp.z)
                               : glm::vec3(u(rng), u(rng), -5 - 20 * u(rng));
        GameObject* go = GameObject::Create("Sphere");
        go->transform().SetPosition(cam.ViewportToWorldPoint(vp));
        go->transform().SetLocalScale(glm::vec3(0.6f + u(rng)));
        auto* mr = go->AddComponent<MeshRenderer>(sphere, mat);
        mr->color = glm::vec4(palette[(i / 2) % 4], 1);
    }
    // The interface module adds its pass here (200 glyphs of text) through
    // InterfacePasses::Add; that pass is then part of the scene-b frame time.
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 300;
    std::string screenshot;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
            frames = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--screenshot") && i + 1 < argc)
            screenshot = argv[++i];
    }
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Log::SetConsole(false);

    Window window;
    std::string error;
    if (!window.Open(540, 960, &error)) {
        std::fprintf(stderr, "bench_render: no window: %s\n", error.c_str());
        return 1;
    }
    window.SetVSync(false);
    auto renderer = Renderer::Create(&window);
    if (renderer->DrawsNothing()) {
        std::fprintf(stderr, "bench_render: no GL renderer\n");
        return 1;
    }
    std::printf("GL: %s\n", window.GLDescription().c_str());

    double a = 0, b = 0;
    {
        Engine engine;
        engine.AddSubsystem(&window);
        engine.AddSubsystem(renderer.get());
        MakeCamera();
        a = MeanFrameMs(engine, frames);
    }
    RenderStats stats;
    {
        Engine engine;
        engine.AddSubsystem(&window);
        engine.AddSubsystem(renderer.get());
        BuildSphereScene(*MakeCamera());
        b = MeanFrameMs(engine, frames);
        stats = renderer->Stats();
        if (!screenshot.empty()) {
            renderer->RequestScreenshot(screenshot);
            engine.Frame(1.0f / 60.0f);
        }
    }
    std::printf("(a) clear + present:            %.3f ms/frame\n", a);
    std::printf(
        "(b) planet + 500 lit spheres:   %.3f ms/frame  (%d visible, %d culled, %d draw "
        "calls, %lld triangles)\n",
        b, stats.visibleRenderers, stats.culledRenderers, stats.drawCalls, stats.triangles);
    std::printf("ratio b/a: %.2f\n", a > 0 ? b / a : 0.0);
    if (stats.triangles > 0)
        std::printf("per 1000 triangles submitted: %.3f ms\n",
                    (b - a) / double(stats.triangles) * 1000);
    return 0;
}
