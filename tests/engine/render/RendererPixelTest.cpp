#include <cmath>

#include "RenderFixture.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PngIO.h"
#include "engine/render/ShaderCompiler.h"
#include "engine/render/TrailRenderer.h"
#include "tests/engine/platform/PlatformFixture.h"

namespace vx::test {
namespace {

int Distance(const Rgba& a, glm::vec3 c) {
    return std::abs(a.r - int(c.r * 255)) + std::abs(a.g - int(c.g * 255)) +
           std::abs(a.b - int(c.b * 255));
}

TEST_F(RenderTest, UnlitSphereCoversTheCentreAndBackgroundFillsTheRest) {
    Camera* cam = MakeCamera({0, 0, 1, 1});
    MakeObject(MeshFactory::Sphere(),
               std::make_shared<Material>(MaterialMode::Unlit, glm::vec4(1, 0, 0, 1)), {0, 0, 3});
    Draw();
    const Rgba centre = At(width / 2, height / 2), corner = At(3, 3);
    EXPECT_GT(centre.r, 250);
    EXPECT_LT(centre.b, 5);
    EXPECT_LT(corner.r, 5);
    EXPECT_GT(corner.b, 250);
    EXPECT_EQ(corner.a, 255);

    // A gradient background runs from the bottom colour to the top colour.
    cam->clearFlags = CameraClear::Gradient;
    cam->backgroundColor = {0, 1, 0, 1};
    cam->backgroundTopColor = {1, 0, 1, 1};
    Draw();
    const Rgba bottom = At(3, 1), top = At(3, height - 2);
    EXPECT_GT(bottom.g, 240);
    EXPECT_LT(bottom.r, 15);
    EXPECT_GT(top.r, 240);
    EXPECT_LT(top.g, 15);
}

TEST_F(RenderTest, LitSphereIsBrighterOnTheSideFacingTheLight) {
    MakeCamera({0, 0, 0, 1});
    MakeObject(MeshFactory::Sphere(), std::make_shared<Material>(MaterialMode::Lit), {0, 0, 3});
    // The light travels towards +X, so the sphere's left half (seen from the camera) is lit.
    GameObject* lightObj = GameObject::Create("Light");
    lightObj->transform().SetEulerAngles({0, 90, 0});
    lightObj->AddComponent<Light>()->intensity = 1.0f;
    Draw();
    const Rgba left = At(width / 2 - 80, height / 2), right = At(width / 2 + 80, height / 2);
    EXPECT_GT(Brightness(left), Brightness(right) + 150);
    EXPECT_GT(Brightness(right), 0) << "the unlit side still gets the ambient light";
}

// A faceted mesh is lit at its vertices, any other per pixel. A double-sided material is always
// lit per pixel, so each single-sided sphere must look as its double-sided twin, faceted (the
// vertices' light is the pixels') or smooth (its light is not spread from the vertices). The
// material's colour, colours that change across each triangle, an emission and fog must come
// out the same either way.
TEST_F(RenderTest, FacetedAndSmoothMeshesGetTheLightOfEachPixel) {
    MakeCamera({0, 0, 0, 1});
    RenderSettings::fog = true;
    RenderSettings::fogColor = {0.2f, 0.6f, 0.3f};
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogStartDistance = 1.5f;
    RenderSettings::fogEndDistance = 6;
    GameObject* a = GameObject::Create("Light");
    a->transform().SetEulerAngles({30, 70, 0});
    a->AddComponent<Light>()->intensity = 0.9f;
    GameObject* b = GameObject::Create("Fill");
    b->transform().SetEulerAngles({-40, -120, 0});
    b->AddComponent<Light>()->color = {0.3f, 0.5f, 1.0f};
    for (const bool flat : {true, false}) {
        MeshPtr mesh = MeshFactory::Sphere(0.5f, 10, 6, flat);
        for (std::size_t v = 0; v < mesh->vertices.size(); ++v)
            mesh->vertices[v].color = {v % 3 == 0 ? 1.0f : 0.4f, v % 3 == 1 ? 1.0f : 0.5f,
                                       v % 3 == 2 ? 1.0f : 0.3f, 1};
        auto material =
            std::make_shared<Material>(MaterialMode::Lit, glm::vec4(0.9f, 0.7f, 0.8f, 1));
        material->emission = {0.05f, 0.1f, 0};
        GameObject* sphere = MakeObject(mesh, material, {0, 0, 3});
        sphere->transform().SetLocalScale({1.6f, 1.0f, 1.2f});  // normals under uneven scale
        Draw();
        const std::vector<std::uint8_t> singleSided = pixels;
        sphere->GetComponent<MeshRenderer>()->material->doubleSided = true;
        Draw();
        int worst = 0;
        for (std::size_t i = 0; i < pixels.size(); ++i)
            worst = std::max(worst, std::abs(int(pixels[i]) - int(singleSided[i])));
        EXPECT_LE(worst, 1) << (flat ? "faceted" : "smooth");
        GameObject::Destroy(sphere);
    }
}

// A rim fall-off (an atmosphere's halo) shows a see-through shell by how edge-on each point is
// seen: nothing where it faces the eye, (1 - |n.v|)^power towards the outline. Double-sided,
// its far side seen from within adds its own.
TEST_F(RenderTest, ARimShellBrightensTowardsItsOutline) {
    Camera* cam = MakeCamera({0, 0, 0, 1});
    const glm::vec3 centre(0, 0, 4);
    auto halo = std::make_shared<Material>(MaterialMode::Additive, glm::vec4(1, 1, 1, 1));
    halo->rimPower = 2;
    halo->fog = false;
    // Scaled, so the normals reach the pixels at another length than one.
    GameObject* shell = MakeObject(MeshFactory::Sphere(0.5f, 48, 32), halo, centre, 2.0f);
    for (const bool doubleSided : {false, true}) {
        halo->doubleSided = doubleSided;
        Draw();
        EXPECT_LT(AtWorld(*cam, centre - glm::vec3(0, 0, 1)).r, 4) << "faced squarely: clear";
        for (const float angle : {30.0f, 50.0f, 65.0f}) {
            // The near side's point at this angle from the view axis, and how it is seen.
            const glm::vec3 n(std::sin(glm::radians(angle)), 0, -std::cos(glm::radians(angle)));
            const glm::vec3 p = centre + n;
            auto rim = [](glm::vec3 normal, glm::vec3 point) {
                const float facing = std::abs(glm::dot(normal, glm::normalize(-point)));
                return (1 - facing) * (1 - facing);
            };
            float light = rim(n, p);
            if (doubleSided) {
                // The same ray leaves the shell on its far side.
                const glm::vec3 d = glm::normalize(p);
                const float b = glm::dot(d, centre);
                const glm::vec3 q = d * (b + std::sqrt(b * b - glm::dot(centre, centre) + 1));
                light += rim(q - centre, q);
            }
            const int expected = std::min(255, int(std::lround(255 * light)));
            EXPECT_NEAR(AtWorld(*cam, p).r, expected, 6)
                << angle << " degrees" << (doubleSided ? ", double-sided" : "");
        }
    }
    GameObject::Destroy(shell);
}

TEST_F(RenderTest, FogPullsFarObjectsTowardsTheFogColour) {
    Camera* cam = MakeCamera({0, 0, 0, 1});
    RenderSettings::fog = true;
    RenderSettings::fogColor = {0, 1, 0};
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogStartDistance = 0;
    RenderSettings::fogEndDistance = 40;
    auto red = std::make_shared<Material>(MaterialMode::Unlit, glm::vec4(1, 0, 0, 1));
    const glm::vec3 nearPos(-1, 0, 5), farPos(4, 0, 30);
    MakeObject(MeshFactory::Sphere(), red, nearPos);
    MakeObject(MeshFactory::Sphere(), red, farPos, 2.0f);
    Draw();
    const Rgba nearPx = AtWorld(*cam, nearPos), farPx = AtWorld(*cam, farPos);
    EXPECT_GT(nearPx.r, farPx.r);
    EXPECT_LT(Distance(farPx, RenderSettings::fogColor),
              Distance(nearPx, RenderSettings::fogColor));

    // Exponential fog: the same ordering.
    RenderSettings::fogMode = FogMode::Exponential;
    RenderSettings::fogDensity = 0.05f;
    Draw();
    EXPECT_LT(Distance(AtWorld(*cam, farPos), RenderSettings::fogColor),
              Distance(AtWorld(*cam, nearPos), RenderSettings::fogColor));
}

TEST_F(RenderTest, CullingSkipsWhatTheCameraCannotSee) {
    Camera* cam = MakeCamera();
    auto mat = std::make_shared<Material>(MaterialMode::Unlit);
    auto mesh = MeshFactory::Sphere();
    GameObject* behind = MakeObject(mesh, mat, {0, 0, -5});
    GameObject* inFront = MakeObject(mesh, mat, {0, 0, 5});
    GameObject* otherLayer = MakeObject(mesh, mat, {1, 0, 5});
    otherLayer->SetLayer(5);
    cam->cullingMask = ~(1u << 5);
    Draw();
    EXPECT_EQ(renderer().Stats().visibleRenderers, 1);
    EXPECT_EQ(renderer().Stats().culledRenderers, 1);
    EXPECT_FALSE(behind->GetComponent<MeshRenderer>()->IsVisible());
    EXPECT_TRUE(inFront->GetComponent<MeshRenderer>()->IsVisible());
    EXPECT_FALSE(otherLayer->GetComponent<MeshRenderer>()->IsVisible());

    // A sphere straddling the edge of the view is kept.
    behind->transform().SetPosition({1.9f, 0, 5});
    Draw();
    EXPECT_EQ(renderer().Stats().visibleRenderers, 2);
}

// A mesh with a coarser stand-in is drawn with it where its bounds are under the stand-in's
// radius in pixels on screen, seen in perspective or orthographically, and with its own
// triangles elsewhere, also when it reaches the camera. Scaled to the mesh's area, the
// stand-in covers about the pixels the mesh does.
TEST_F(RenderTest, AMeshAFewPixelsAcrossIsDrawnWithItsStandIn) {
    Camera* cam = MakeCamera({0, 0, 0, 1});
    auto mat = std::make_shared<Material>(MaterialMode::Unlit, glm::vec4(1, 0, 0, 1));
    MeshPtr fine = MeshFactory::Icosphere(0.5f, 1);
    MeshFactory::SetStandIn(*fine, MeshFactory::Icosphere(0.5f, 0), 4);
    GameObject* go = MakeObject(fine, mat, {0, 0, 5});
    const float halfHeight = 0.5f * float(Screen::Height());
    struct Case {
        const char* what;
        bool orthographic;
        float pixels;   // the bounds' radius on screen (in front, < 0: where the camera is)
        std::size_t triangles;
    };
    for (const Case& c : {Case{"near", false, 8, 80}, Case{"far", false, 2, 20},
                          Case{"around the camera", false, -1, 80},
                          Case{"orthographic, large", true, 8, 80},
                          Case{"orthographic, small", true, 2, 20}}) {
        cam->orthographic = c.orthographic;
        const float radius = fine->Bounds().radius;
        if (c.orthographic) {
            cam->orthographicSize = radius * halfHeight / c.pixels;
            go->transform().SetPosition({0, 0, 5});
        } else {
            const float d = c.pixels > 0
                                ? radius * cam->ProjectionMatrix()[1][1] * halfHeight / c.pixels
                                : 0.4f;
            go->transform().SetPosition({0, 0, d});
        }
        Draw();
        EXPECT_EQ(renderer().Stats().triangles, (long long)c.triangles) << c.what;
        if (c.pixels > 0) {
            EXPECT_GT(AtWorld(*cam, go->transform().Position()).r, 250) << c.what;
        }
    }

    // 40 pixels across, once with its own triangles and once as the stand-in.
    cam->orthographic = false;
    go->transform().SetPosition({0, 0, 3});
    auto redPixels = [&] {
        Draw();
        int n = 0;
        for (std::size_t i = 0; i < pixels.size(); i += 4) n += pixels[i] > 128;
        return n;
    };
    const int own = redPixels();
    fine->coarserBelowPixels = 1e6f;
    const int standIn = redPixels();
    EXPECT_EQ(renderer().Stats().triangles, 20);
    EXPECT_NEAR(standIn, own, own * 0.03) << "the stand-in covers as much as the mesh";
}

TEST_F(RenderTest, EqualSpheresAreDrawnInAFewInstancedCalls) {
    Camera* cam = MakeCamera({0, 0, 0, 1});
    auto mesh = MeshFactory::Sphere(0.5f, 12, 8);
    auto mat = std::make_shared<Material>(MaterialMode::Unlit);
    std::vector<GameObject*> spheres;
    for (int i = 0; i < 100; ++i) {
        const glm::vec3 p(float(i % 10) - 4.5f, float(i / 10) - 4.5f, 20.0f);
        GameObject* go = MakeObject(mesh, mat, p, 0.6f);
        // Each keeps its own tint and placement inside the shared call.
        go->GetComponent<MeshRenderer>()->color =
            i % 2 ? glm::vec4(1, 0, 0, 1) : glm::vec4(0, 1, 0, 1);
        spheres.push_back(go);
    }
    Draw();
    const RenderStats& s = renderer().Stats();
    EXPECT_EQ(s.visibleRenderers, 100);
    EXPECT_LE(s.drawCalls, 3);
    EXPECT_GE(s.instancedBatches, 1);
    for (int i : {0, 1, 57, 99}) {
        const Rgba px = AtWorld(*cam, spheres[std::size_t(i)]->transform().Position());
        if (i % 2) {
            EXPECT_GT(px.r, 240) << i;
            EXPECT_LT(px.g, 10) << i;
        } else {
            EXPECT_GT(px.g, 240) << i;
            EXPECT_LT(px.r, 10) << i;
        }
    }
}

TEST_F(RenderTest, BlendedSurfacesDrawBackToFront) {
    Camera* cam = MakeCamera({0, 0, 1, 1});
    auto quad = MeshFactory::Quad(4, 4);
    // Made nearest-first, so the order of creation would be the wrong one.
    MakeObject(quad,
               std::make_shared<Material>(MaterialMode::TransparentUnlit, glm::vec4(0, 1, 0, 0.5f)),
               {0, 0, 4});
    MakeObject(quad,
               std::make_shared<Material>(MaterialMode::TransparentUnlit, glm::vec4(1, 0, 0, 1)),
               {0, 0, 6});
    Draw();
    const Rgba c = AtWorld(*cam, {0, 0, 4});
    EXPECT_NEAR(c.r, 128, 4);
    EXPECT_NEAR(c.g, 128, 4);
    EXPECT_LT(c.b, 4);
}

// Glows drawn into the low-resolution layer add the same light as drawn one by one, over the whole
// view; what stands in front of the nearest glow keeps it off, what is behind the farthest gets it.
// Over a plain background, and over a gradient, whose sky pass brings the layer's light itself.
class LowResolutionGlowTest : public RenderTest, public ::testing::WithParamInterface<CameraClear> {};

TEST_P(LowResolutionGlowTest, AddsTheSameLightAndRespectsWhatIsInFront) {
    {
        const CameraClear clear = GetParam();
        Camera* cam = MakeCamera({0, 0, 0.2f, 1});
        cam->clearFlags = clear;
        cam->backgroundTopColor = cam->backgroundColor;
        auto glow = std::make_shared<Material>(MaterialMode::Additive, glm::vec4(0.3f, 0.2f, 0, 1));
        glow->doubleSided = true;
        glow->fog = false;
        auto quad = MeshFactory::Quad(1, 1);
        MakeObject(quad, glow, {0, 0, 20}, 200.0f);
        MakeObject(quad, glow, {0, 0, 25}, 200.0f);
        auto green = std::make_shared<Material>(MaterialMode::Unlit, glm::vec4(0, 1, 0, 1));
        const glm::vec3 inFront(-1.5f, 0, 6), behind(1.5f, 0, 40);
        MakeObject(MeshFactory::Sphere(), green, inFront);
        MakeObject(MeshFactory::Sphere(), green, behind, 6.0f);
        Draw();
        const Rgba fullCentre = At(width / 2, height / 2 + 40), fullCorner = At(2, 2);
        const int fullCalls = renderer().Stats().drawCalls;

        glow->lowResolution = true;
        Draw();
        const Rgba centre = At(width / 2, height / 2 + 40), corner = At(2, 2);
        EXPECT_NEAR(centre.r, fullCentre.r, 3);
        EXPECT_NEAR(centre.g, fullCentre.g, 3);
        EXPECT_NEAR(centre.b, fullCentre.b, 3);
        EXPECT_NEAR(corner.r, fullCorner.r, 3);
        EXPECT_NEAR(centre.r, 153, 4) << "two glows of 0.3 red each";
        const Rgba front = AtWorld(*cam, inFront), back = AtWorld(*cam, behind);
        EXPECT_LT(front.r, 5) << "the sphere in front of the glows shows none of them";
        EXPECT_GT(front.g, 250);
        EXPECT_NEAR(back.r, 153, 4) << "the sphere behind them gets their light";
        // Beside the far sphere, inside the square its light is added over: the background
        // there has the light once, not twice.
        const Rgba beside = AtWorld(*cam, behind + glm::vec3(2.6f, 2.6f, 0));
        EXPECT_LT(beside.g, 200) << "off the sphere";
        EXPECT_NEAR(beside.r, 153, 4);
        // Solid colour: one more call, adding the layer. Gradient: the background is the layer
        // copied over the gradient drawn into it, and one more call adds its light over the far
        // sphere.
        EXPECT_EQ(renderer().Stats().drawCalls, fullCalls + (clear == CameraClear::Gradient ? 2 : 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, LowResolutionGlowTest,
                         ::testing::Values(CameraClear::SolidColor, CameraClear::Gradient));

// The glow layer's add uses a program of its own: the blended surface drawn after it, with the
// same program as the last opaque one, still gets its own shader (not the layer's full screen).
TEST_F(RenderTest, ABlendedSurfaceAfterTheGlowLayerIsDrawnWithItsOwnShader) {
    MakeCamera({0, 0, 0, 1});
    MakeObject(MeshFactory::Sphere(), std::make_shared<Material>(MaterialMode::Lit), {-2, 0, 6});
    auto glow = std::make_shared<Material>(MaterialMode::Additive, glm::vec4(0, 0, 0.3f, 1));
    glow->lowResolution = true;
    glow->fog = false;
    MakeObject(MeshFactory::Sphere(), glow, {2, 2, 8});
    auto veil = std::make_shared<Material>(MaterialMode::Transparent, glm::vec4(0, 0, 0, 0.8f));
    veil->emission = glm::vec3(1, 0, 0);
    MakeObject(MeshFactory::Sphere(), veil, {0, 0, 3});
    Draw();
    const Rgba centre = At(width / 2, height / 2), corner = At(2, 2);
    EXPECT_GT(centre.r, 150) << "the red veil is drawn";
    EXPECT_LT(corner.r, 5) << "and nothing red outside it";
}

// A particle system at `at` whose one burst leaves `count` still particles where it stands,
// once played.
ParticleSystem* StillBurst(glm::vec3 at, MaterialPtr material, float size, glm::vec4 color,
                           int count) {
    GameObject* fx = GameObject::Create("Particles");
    fx->transform().SetPosition(at);
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->material = std::move(material);
    ps->rateOverTime = 0;
    ps->startSpeed = 0;
    ps->startSize = size;
    ps->startColor = color;
    ps->shape = ParticleShape::Point;
    ps->bursts = {{0.0f, count}};
    return ps;
}

// See-through particles of a low-resolution material go through the smaller soft layer: the
// same colour where they pile up (coverage kept as in drawing them one by one), hidden by what
// stands in front of them, laid over what is behind, and nothing outside them touched.
TEST_F(RenderTest, LowResolutionParticlesLookTheSameAndRespectDepth) {
    Camera* cam = MakeCamera({0, 0, 1, 1});
    auto green = std::make_shared<Material>(MaterialMode::Unlit, glm::vec4(0, 1, 0, 1));
    const glm::vec3 inFront(0.6f, 0, 5), behind(-0.6f, 0, 12);
    MakeObject(MeshFactory::Sphere(), green, inFront, 0.8f);
    MakeObject(MeshFactory::Sphere(), green, behind, 1.6f);
    auto puff = std::make_shared<Material>(MaterialMode::TransparentUnlit);
    puff->fog = false;
    ParticleSystem* ps = StillBurst({0, 0, 8}, puff, 3.0f, glm::vec4(1, 0, 0, 0.5f), 3);
    ps->Play();
    engine.Frame(1.0f / 60.0f);
    ASSERT_EQ(ps->ParticleCount(), 3);

    const glm::vec3 open(0, 0.9f, 8), beside(0, 2.5f, 8);
    Draw();
    const Rgba fullOpen = AtWorld(*cam, open), fullBehind = AtWorld(*cam, behind);
    const Rgba fullBeside = AtWorld(*cam, beside);
    EXPECT_NEAR(fullOpen.r, 223, 3) << "three layers of half red over blue";

    puff->lowResolution = true;
    Draw();
    for (const auto& [where, full] : {std::pair{open, fullOpen}, std::pair{behind, fullBehind},
                                      std::pair{beside, fullBeside}}) {
        const Rgba px = AtWorld(*cam, where);
        EXPECT_NEAR(px.r, full.r, 3) << where.x << "," << where.y << "," << where.z;
        EXPECT_NEAR(px.g, full.g, 3) << where.x << "," << where.y << "," << where.z;
        EXPECT_NEAR(px.b, full.b, 3) << where.x << "," << where.y << "," << where.z;
    }
    const Rgba front = AtWorld(*cam, inFront);
    EXPECT_LT(front.r, 5) << "the sphere in front of the particles shows none of them";
    EXPECT_GT(front.g, 250);
}

// Soft-layer particles far apart leave most of their joint rectangle clear, and only the parts
// they reach are laid over the frame: each must still show whole, the clear part untouched.
TEST_F(RenderTest, LowResolutionParticlesFarApartAreEachLaidOverWhole) {
    Camera* cam = MakeCamera({0, 0, 1, 1});
    auto puff = std::make_shared<Material>(MaterialMode::TransparentUnlit);
    puff->fog = false;
    const glm::vec3 places[] = {{-2.2f, 2.6f, 8}, {2.3f, -2.4f, 8}, {2.0f, 2.9f, 8}};
    for (const glm::vec3& at : places)
        StillBurst(at, puff, 1.2f, glm::vec4(1, 0, 0, 0.6f), 1)->Play();
    engine.Frame(1.0f / 60.0f);
    std::vector<glm::vec3> probes;
    for (const glm::vec3& at : places)
        for (const glm::vec2 step : {glm::vec2(0), {0.5f, 0}, {-0.5f, 0}, {0, 0.5f}, {0, -0.5f}})
            probes.push_back(at + glm::vec3(step, 0));
    const glm::vec3 between(0, 0, 8);
    Draw();
    std::vector<Rgba> full;
    for (const glm::vec3& p : probes) full.push_back(AtWorld(*cam, p));
    const Rgba clear = AtWorld(*cam, between);
    EXPECT_GT(full[0].r, 100) << "the puffs are drawn";

    puff->lowResolution = true;
    Draw();
    for (std::size_t i = 0; i < probes.size(); ++i) {
        const Rgba px = AtWorld(*cam, probes[i]);
        EXPECT_NEAR(px.r, full[i].r, 3) << "probe " << i;
        EXPECT_NEAR(px.b, full[i].b, 3) << "probe " << i;
    }
    const Rgba stillClear = AtWorld(*cam, between);
    EXPECT_EQ(stillClear.r, clear.r);
    EXPECT_EQ(stillClear.b, clear.b);
}

// Where the particles sit off the view's centre, what stands in front of them still hides them
// (the layer's depth is only drawn for what reaches the particles' part of the view).
TEST_F(RenderTest, LowResolutionParticlesOffCentreRespectDepth) {
    Camera* cam = MakeCamera({0, 0, 1, 1});
    auto green = std::make_shared<Material>(MaterialMode::Unlit, glm::vec4(0, 1, 0, 1));
    auto puff = std::make_shared<Material>(MaterialMode::TransparentUnlit);
    puff->fog = false;
    puff->lowResolution = true;
    ParticleSystem* ps = StillBurst({}, puff, 1.5f, glm::vec4(1, 0, 0, 0.8f), 1);
    GameObject* front = MakeObject(MeshFactory::Sphere(), green, {}, 0.3f);
    for (const glm::vec2 at : {glm::vec2(1.5f, 2.0f), glm::vec2(-1.8f, -2.4f)}) {
        ps->transform().SetPosition({at, 10});
        front->transform().SetPosition({at * 0.5f, 5});  // on the same line of sight
        ps->Clear();
        ps->Play();
        engine.Frame(1.0f / 60.0f);
        ASSERT_EQ(ps->ParticleCount(), 1);
        Draw();
        const Rgba hidden = AtWorld(*cam, front->transform().Position());
        const Rgba open = AtWorld(*cam, {at.x + 0.45f, at.y, 10});
        EXPECT_LT(hidden.r, 5) << at.x << "," << at.y << ": the sphere in front hides them";
        EXPECT_GT(hidden.g, 250) << at.x << "," << at.y;
        EXPECT_GT(open.r, 100) << at.x << "," << at.y << ": beside the sphere they show";
    }
}

TEST_F(RenderTest, ParticlesAndTrailsAreDrawnFacingTheCamera) {
    Camera* cam = MakeCamera({0, 0, 0, 1});
    ParticleSystem* ps = StillBurst({-1, 0, 6}, nullptr, 1.5f, glm::vec4(1, 0.5f, 0, 1), 5);
    ps->Play();

    GameObject* mover = GameObject::Create("Trail");
    auto* trail = mover->AddComponent<TrailRenderer>();
    trail->time = 10;
    trail->startWidth = trail->endWidth = 0.5f;
    trail->startColor = trail->endColor = glm::vec4(0, 1, 1, 1);
    for (int i = 0; i <= 10; ++i) {
        mover->transform().SetPosition({0.2f * float(i), -1.5f, 6});
        engine.Frame(1.0f / 60.0f);
    }
    Draw();
    EXPECT_EQ(ps->ParticleCount(), 5);
    const Rgba glow = AtWorld(*cam, {-1, 0, 6});
    EXPECT_GT(glow.r, 100);
    EXPECT_LT(glow.b, 10);
    const Rgba ribbon = AtWorld(*cam, {1.0f, -1.5f, 6});
    EXPECT_GT(ribbon.g, 200);
    EXPECT_GT(ribbon.b, 200);
    EXPECT_LT(ribbon.r, 10);
    EXPECT_GE(renderer().Stats().drawCalls, 2);
}

TEST_F(RenderTest, ScreenshotWritesTheFrameUpright) {
    MakeCamera({0, 0, 1, 1});
    // Red in the top half of the view only.
    MakeObject(MeshFactory::Quad(20, 10),
               std::make_shared<Material>(MaterialMode::Unlit, glm::vec4(1, 0, 0, 1)),
               {0, 5.5f, 5});
    const TempDir scratch;  // a folder of this run's own: other runs on the machine take shots too
    const std::string path = (scratch.Path() / "render_shot.png").string();
    std::string error;
    ASSERT_TRUE(renderer().RequestScreenshot(path, &error)) << error;
    engine.Frame(1.0f / 60.0f);
    int w = 0, h = 0;
    std::vector<std::uint8_t> file;
    ASSERT_TRUE(ReadPng(path, w, h, file, RowOrder::TopDown));
    EXPECT_EQ(w, width = Screen::Width());
    EXPECT_EQ(h, height = Screen::Height());
    EXPECT_GT(file[(std::size_t(10) * w + w / 2) * 4 + 0], 250) << "the top of the file is red";
    EXPECT_GT(file[(std::size_t(h - 10) * w + w / 2) * 4 + 2], 250) << "the bottom is blue";
}

// Linear textures carry their whole mip chain: seen far smaller than its texels, a fine
// checkerboard is its mean grey, not black (an incomplete chain) nor one of its squares.
TEST_F(RenderTest, AMinifiedTextureShowsTheMeanOfItsTexels) {
    MakeCamera({0, 0, 1, 1});
    auto mat = std::make_shared<Material>(MaterialMode::Unlit);
    auto checker = std::make_shared<Texture2D>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            checker->SetPixel(x, y, glm::vec4(glm::vec3(float((x + y) % 2)), 1));
    mat->texture = checker;
    mat->doubleSided = true;
    MakeObject(MeshFactory::Quad(), mat, {0, 0, 40});  // a handful of pixels across
    Draw();
    const Rgba c = At(width / 2, height / 2);
    EXPECT_NEAR(c.r, 128, 12);
    EXPECT_NEAR(c.g, 128, 12);
    EXPECT_NEAR(c.b, 128, 12);
}

// What the scene holds but has not shown is prepared in the frames after, where no pixel shows
// it: the texture of an object behind the camera is on the GPU before the object is first seen.
TEST_F(RenderTest, WhatIsNotSeenYetIsPreparedWithoutDrawingIt) {
    MakeCamera({0, 0, 1, 1});
    MakeObject(MeshFactory::Sphere(),
               std::make_shared<Material>(MaterialMode::Unlit, glm::vec4(1, 0, 0, 1)), {0, 0, 3});
    auto unseen = std::make_shared<Material>(MaterialMode::Transparent);
    unseen->texture = std::make_shared<Texture2D>(8, 8, glm::vec4(0, 1, 0, 1));
    MakeObject(MeshFactory::Sphere(), unseen, {0, 0, -5});  // behind the camera
    Draw();
    const std::vector<std::uint8_t> first = pixels;
    const int drawCalls = renderer().Stats().drawCalls;
    for (int frame = 0; frame < 10 && unseen->texture->glName == 0; ++frame) {
        Draw();
        EXPECT_EQ(pixels, first) << "frame " << frame;
        EXPECT_EQ(renderer().Stats().drawCalls, drawCalls) << "preparing counts no draw";
    }
    EXPECT_NE(unseen->texture->glName, 0u);
}

TEST_F(RenderTest, MeshesSurviveANewContext) {
    MakeCamera({0, 0, 1, 1});
    auto mesh = MeshFactory::Sphere();
    auto mat = std::make_shared<Material>(MaterialMode::Unlit);
    mat->texture = std::make_shared<Texture2D>(2, 2, glm::vec4(1, 1, 0, 1));
    MakeObject(mesh, mat, {0, 0, 3});
    Draw();
    ASSERT_GT(At(width / 2, height / 2).g, 250);

    // The names the mesh and texture hold belong to the closed context; the new one must not
    // trust them (or free them for someone else).
    engine.RemoveSubsystem(SharedGL::Get().renderer.get());
    engine.RemoveSubsystem(&SharedGL::Get().window);
    SharedGL::Get().Close();
    ASSERT_TRUE(SharedGL::Get().Ensure()) << SharedGL::Get().error;
    engine.AddSubsystem(&SharedGL::Get().window);
    engine.AddSubsystem(SharedGL::Get().renderer.get());
    Draw();
    const Rgba c = At(width / 2, height / 2);
    EXPECT_GT(c.r, 250);
    EXPECT_GT(c.g, 250) << "the texture is uploaded again";
    EXPECT_LT(c.b, 5);
}

TEST_F(RenderTest, ShadersStillBuildAfterTheIdleCompilerIsLetGo) {
    MakeCamera({0, 0, 1, 1});
    GameObject* first = MakeObject(
        MeshFactory::Sphere(), std::make_shared<Material>(MaterialMode::Unlit, glm::vec4(1, 0, 0, 1)),
        {0, 0, 3});
    Draw();
    int frames = 0;
    while (ShaderCompiler::Held() && frames <= ShaderCompiler::kIdleFrames) {
        engine.Frame(1.0f / 60.0f);
        ++frames;
    }
    ASSERT_FALSE(ShaderCompiler::Held()) << "let go once nothing was compiled for a while";

    // A combination no earlier draw needed is compiled now, with the compiler made again and
    // the code generator's pages, let go with it, mapped again.
    first->SetActive(false);
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::ExponentialSquared;
    RenderSettings::fogDensity = 0.0f;  // no visible fog: the sphere keeps its colour
    auto lit = std::make_shared<Material>(MaterialMode::Lit, glm::vec4(0, 1, 0, 1));
    lit->billboard = true;
    lit->emission = glm::vec3(0, 1, 0);
    MakeObject(MeshFactory::Quad(), lit, {0, 0, 3});
    Draw();
    EXPECT_TRUE(ShaderCompiler::Held());
    const Rgba centre = At(width / 2, height / 2);
    EXPECT_GT(centre.g, 200);
    EXPECT_LT(centre.r + centre.b, 20);
}

TEST_F(RenderTest, AMeshCanLeaveItsVerticesOnTheGpu) {
    MakeCamera({0, 0, 1, 1});
    auto mesh = MeshFactory::Sphere();
    glm::vec3 low, high;
    mesh->LocalBox(low, high);
    const std::size_t triangles = mesh->TriangleCount();
    const float radius = mesh->Bounds().radius;
    MakeObject(mesh, std::make_shared<Material>(MaterialMode::Unlit, glm::vec4(1, 0, 0, 1)),
               {0, 0, 3});
    Draw();
    const std::vector<std::uint8_t> kept = pixels;
    mesh->releaseVerticesAfterUpload = true;
    mesh->SetColor(glm::vec4(1));  // a change: uploaded again, then released
    Draw();
    ASSERT_TRUE(mesh->VerticesReleased());
    EXPECT_TRUE(mesh->vertices.empty());
    EXPECT_FALSE(mesh->Lost());
    EXPECT_EQ(mesh->TriangleCount(), triangles);
    EXPECT_EQ(mesh->Bounds().radius, radius);
    glm::vec3 low2, high2;
    mesh->LocalBox(low2, high2);
    EXPECT_EQ(low2, low);
    EXPECT_EQ(high2, high);
    Draw();
    EXPECT_EQ(pixels, kept) << "drawn from the GPU copy, frame after frame";

    // In a new context there is nothing left to upload: it is lost and drawn nowhere.
    engine.RemoveSubsystem(SharedGL::Get().renderer.get());
    engine.RemoveSubsystem(&SharedGL::Get().window);
    SharedGL::Get().Close();
    ASSERT_TRUE(SharedGL::Get().Ensure()) << SharedGL::Get().error;
    engine.AddSubsystem(&SharedGL::Get().window);
    engine.AddSubsystem(SharedGL::Get().renderer.get());
    EXPECT_TRUE(mesh->Lost());
    Draw();
    EXPECT_GT(At(width / 2, height / 2).b, 250);
}

}  // namespace
}  // namespace vx::test
