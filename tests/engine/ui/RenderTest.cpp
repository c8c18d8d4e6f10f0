// Draws canvases offscreen through SDL's offscreen video driver (EGL, no display) and checks where
// ink lands in the produced image.

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>

#include "engine/render/GLInterface.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "tests/engine/ui/UiTestKit.h"

namespace vx::uitest {
namespace {

constexpr int kW = 540, kH = 960;

// Owns a hidden window, a GL context and a framebuffer to draw into. A null context means that
// setup failed, with the reason in error; users have to check it before any GL call.
struct GlContext {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GLuint fbo = 0, color = 0;
    std::string error;

    GlContext() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = SDL_GetError();
            return;
        }
        // SDL reads these attributes when it creates the window and context, so they have to be
        // set first.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        window = SDL_CreateWindow("ui-test", 0, 0, kW, kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        // A failed window leaves context null as well, so the one check below handles both
        // failures.
        if (window) context = SDL_GL_CreateContext(window);
        if (!context) {
            error = SDL_GetError();
            return;
        }
        SDL_GL_MakeCurrent(window, context);
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        // Storage of a fixed size and format makes the picture kW × kH whatever the hidden
        // window's real size is.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kW, kH);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            error = "framebuffer incomplete";
            // Clearing the pointer makes the tests skip and keeps the destructor from deleting the
            // context a second time.
            SDL_GL_DeleteContext(context);
            context = nullptr;
        }
    }
    ~GlContext() {
        // The context goes before the window it was made for, and takes the framebuffer and
        // renderbuffer with it.
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

// Gives each test a fresh canvas, a Render that draws it and reads it back into pixels, and
// helpers that count lit pixels in the result. At and Ink describe the latest Render, so it has to
// run first.
class RenderTest : public UiTest {
  protected:
    // GoogleTest calls this once before the suite's first test, so all tests share one context.
    static void SetUpTestSuite() { gl = new GlContext(); }
    static void TearDownTestSuite() {
        delete gl;
        gl = nullptr;
    }
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so a machine without GL reports
        // skips rather than failures.
        if (!gl->context) GTEST_SKIP() << "no GL context: " << gl->error;
        canvas = Canvas::Create("Canvas");
    }

    // Renders the overlay passes over black and reads the picture back (row 0 at the bottom).
    void Render() {
        // Bound on each call, so the result does not depend on what was bound before.
        glBindFramebuffer(GL_FRAMEBUFFER, gl->fbo);
        glViewport(0, 0, kW, kH);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        DrawInterfacePasses(kW, kH);
        // Four bytes a pixel. A row is 540 × 4 = 2160 bytes, a multiple of GL's default pack
        // alignment of 4, so rows are read without padding.
        pixels.assign(std::size_t(kW) * kH * 4, 0);
        glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // A failed ASSERT returns from Render only; the calling test goes on.
        ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        // The variable names a directory. The file is named after the test, so a second Render in
        // one test overwrites the first picture.
        if (const char* dump = std::getenv("VX_UI_TEST_DUMP")) {
            // A picture for a person to look at: binary PPM, top row first.
            FILE* f = std::fopen(
                (std::string(dump) + "/" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".ppm")
                    .c_str(),
                "wb");
            if (f) {
                std::fprintf(f, "P6 %d %d 255\n", kW, kH);
                // Walks from the highest row down because GL's row 0 is the bottom, and writes
                // three of the four bytes because PPM has no alpha.
                for (int y = kH - 1; y >= 0; --y)
                    for (int x = 0; x < kW; ++x)
                        std::fwrite(&pixels[(std::size_t(y) * kW + x) * 4], 1, 3, f);
                std::fclose(f);
            }
        }
    }
    // Counts y from the bottom and does no bounds check: x must be in [0, kW) and y in [0, kH).
    glm::ivec4 At(int x, int y) const {
        const std::uint8_t* p = &pixels[(std::size_t(y) * kW + std::size_t(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // Pixels brighter than a faint glow inside a screen rectangle [x0, x1) × [y0, y1).
    int Ink(int x0, int y0, int x1, int y1) const {
        // The loops are clamped to the picture, so a rectangle may stick out of it; the part
        // outside counts as empty.
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(kH, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(kW, x1); ++x) {
                const glm::ivec4 c = At(x, y);
                // The channel sum runs to 765: (20, 20, 20) gives 60 and is not ink, (21, 20, 20)
                // is.
                n += (c.r + c.g + c.b) > 60 ? 1 : 0;
            }
        return n;
    }
    int InkOutside(const UiRect& canvasRect) const {
        const glm::vec2 a = Px(canvasRect.min), b = Px(canvasRect.max);
        // int() cuts off fractions and the upper bounds are exclusive, so the + 1 counts a partly
        // covered last pixel as inside.
        return Ink(0, 0, kW, kH) - Ink(int(a.x), int(a.y), int(b.x) + 1, int(b.y) + 1);
    }
    // Position and size are canvas units, measured from the canvas centre.
    Text* MakeLabel(const std::string& name, const std::string& text, glm::vec2 pos, glm::vec2 size,
                    float fontSize) {
        RectTransform* rt = RectTransform::Create(name, &canvas->transform());
        rt->SetFixed({0.5f, 0.5f}, size, pos);
        Text* t = rt->gameObject().AddComponent<Text>();
        t->SetText(text);
        t->fontSize = fontSize;
        return t;
    }

    static GlContext* gl;
    Canvas* canvas = nullptr;
    std::vector<std::uint8_t> pixels;
};
GlContext* RenderTest::gl = nullptr;

TEST_F(RenderTest, LabelsPutInkInsideTheirRectAndNowhereElse) {
    // The labels cover 320 to 480 and -380 to -220 units in height. They do not overlap, so their
    // ink can be added up and compared with the whole picture's.
    Text* latin = MakeLabel("Score", "Score 1589", {0, 400}, {800, 160}, 96);
    Text* zh = MakeLabel("TapToStart", "点击开始游戏", {0, -300}, {800, 160}, 96);
    zh->bold = true;
    zh->outline = true;  // white on a red outline, as over a bright sky
    zh->outlineColor = {1, 0, 0, 1};
    Render();
    int inside = 0;
    for (Text* t : {latin, zh}) {
        const UiRect r = t->GetComponent<RectTransform>()->CanvasRect();
        const glm::vec2 a = Px(r.min), b = Px(r.max);
        const int ink = Ink(int(a.x), int(a.y), int(b.x) + 1, int(b.y) + 1);
        EXPECT_GT(ink, 300) << t->GetText();
        inside += ink;
    }
    EXPECT_EQ(Ink(0, 0, kW, kH), inside) << "ink outside the labels' rects";
    int red = 0, white = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const glm::ivec4 c = At(x, y);
            // Blended pixels where white meets red have a green value in between and count as
            // neither.
            red += c.r > 200 && c.g < 60 ? 1 : 0;
            white += c.r > 200 && c.g > 200 && c.b > 200 ? 1 : 0;
        }
    EXPECT_GT(red, 500) << "the outline";
    EXPECT_GT(white, 1000) << "the faces over it";
    // Each of the six Chinese glyphs is drawn: every sixth of the text's width has ink.
    const glm::vec2 size = zh->TextSize();
    // The text is centred in its label, so its lower left corner lies half its size from the
    // label's centre at (0, -300).
    const glm::vec2 left = Px(glm::vec2(-size.x / 2, -300 - size.y / 2));
    // Width of one glyph's share in pixels: canvas units times the scale, divided by six.
    const float slice = size.x * Canvas::ScaleFactor() / 6;
    for (int i = 0; i < 6; ++i) {
        const int x0 = int(left.x + slice * float(i));
        // A pixel is left out on both sides so that a neighbour's edge cannot pass for this
        // glyph's ink. The 0.5 is the scale from units to pixels on this screen.
        EXPECT_GT(Ink(x0 + 1, int(left.y), int(x0 + slice) - 1, int(left.y + size.y * 0.5f)), 20)
            << "glyph " << i;
    }
}

TEST_F(RenderTest, ShapesAndFillsArePixelExact) {
    Image* circle = MakeImage(&canvas->transform(), "Circle", {-250, 500}, {200, 200});
    circle->shape = Image::Shape::Circle;
    circle->color = {1, 0, 0, 1};
    Image* clock = MakeImage(&canvas->transform(), "Clock", {250, 500}, {200, 200});
    clock->fillMethod = Image::FillMethod::Radial360;
    clock->fillOrigin = Image::kRadialTop;
    clock->fillClockwise = true;
    clock->fillAmount = 0.5f;  // the right half
    Image* rounded = MakeImage(&canvas->transform(), "Rounded", {0, -400}, {400, 200});
    rounded->shape = Image::Shape::RoundedRect;
    rounded->cornerRadius = 60;
    rounded->color = {0, 1, 0, 1};
    Render();

    const glm::vec2 c = Px({-250, 500});
    EXPECT_EQ(At(int(c.x), int(c.y)), glm::ivec4(255, 0, 0, 255));
    // The circle's radius is 50 px, and the tested square's nearest point is 44 px off on both
    // axes, about 62 px from the centre.
    EXPECT_EQ(Ink(int(c.x) - 49, int(c.y) - 49, int(c.x) - 44, int(c.y) - 44), 0)
        << "the circle's bounding-box corner is empty";
    const glm::vec2 k = Px({250, 500});
    // The tested area is 40 × 90 = 3600 px; both halves keep 5 px away from the dividing line.
    EXPECT_GT(Ink(int(k.x) + 5, int(k.y) - 45, int(k.x) + 45, int(k.y) + 45), 1500);
    EXPECT_EQ(Ink(int(k.x) - 45, int(k.y) - 45, int(k.x) - 5, int(k.y) + 45), 0);
    const glm::vec2 r = Px({0, -400});
    EXPECT_EQ(At(int(r.x), int(r.y)).g, 255);
    // The corner radius is 30 px with its arc centred 70 px left and 20 px down. The square's
    // nearest point is 26 px beyond that on both axes, about 37 px away and so outside the arc.
    EXPECT_EQ(Ink(int(r.x) - 100, int(r.y) - 50, int(r.x) - 96, int(r.y) - 46), 0)
        << "rounded corner";
    // Halfway up the left side the edge is straight, so nearly all of the 4 × 20 = 80 px are
    // filled.
    EXPECT_GT(Ink(int(r.x) - 100, int(r.y) - 10, int(r.x) - 96, int(r.y) + 10), 70)
        << "straight edge";
}

// A big rounded panel is drawn as a plain middle and a shaped rim. See-through, each of its
// pixels must be laid once (a seam drawn twice or left out would show), its corners stay round,
// and turned it is the same.
TEST_F(RenderTest, ABigRoundedPanelCoversEachPixelOnce) {
    // Half the panel's size in units; on the screen the panel is 350 × 250 px.
    const glm::vec2 half(350, 250);
    const float radius = 50;
    for (const float turn : {0.0f, 30.0f}) {
        Image* panel = MakeImage(&canvas->transform(), "Panel", {0, 0}, half * 2.0f);
        panel->shape = Image::Shape::RoundedRect;
        panel->cornerRadius = radius;
        panel->color = {1, 1, 1, 0.5f};
        panel->transform().SetLocalEulerAngles({0, 0, turn});
        Render();
        const glm::vec2 centre = Px({0, 0});
        const glm::ivec4 inside = At(int(centre.x), int(centre.y));
        // White at half opacity over black gives 127.5. A pixel laid twice would come out near
        // 191, one left out at 0.
        EXPECT_NEAR(inside.r, 128, 1);
        // Every pixel more than two pixels inside the shape's edge is the middle's colour.
        const float cosT = std::cos(glm::radians(turn)), sinT = std::sin(glm::radians(turn));
        const float unitsPerPx = 1.0f / Canvas::ScaleFactor();
        int checked = 0, wrong = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const glm::vec2 c = Canvas::ScreenToCanvas({x + 0.5f, y + 0.5f});
                // Turns the pixel's centre back by the panel's angle, into the panel's own axes.
                // The panel sits at the origin, so no shift is needed.
                const glm::vec2 local(c.x * cosT + c.y * sinT, -c.x * sinT + c.y * cosT);
                // Signed distance to a rounded rectangle, negative inside. At the centre q is
                // (-300, -200), so d = 0 - 200 - 50 = -250: the nearest edge is 250 units away.
                const glm::vec2 q = glm::abs(local) - half + radius;
                const float d = glm::length(glm::max(q, glm::vec2(0))) +
                                std::min(std::max(q.x, q.y), 0.0f) - radius;
                // Leaves out a two pixel band along the edge, where smoothing may change the
                // colour.
                if (d > -2 * unitsPerPx) continue;
                ++checked;
                wrong += At(x, y) != inside ? 1 : 0;
            }
        // Guards against a test that passes because it compared almost nothing; the panel covers
        // about 87,500 px.
        EXPECT_GT(checked, 40000);
        EXPECT_EQ(wrong, 0) << "turned " << turn;
        // The corner of the panel's rectangle is outside its rounded corner.
        const glm::vec2 corner = half - glm::vec2(4);
        // Turns the other way from local above: from the panel's axes to the canvas.
        const glm::vec2 cc(corner.x * cosT - corner.y * sinT, corner.x * sinT + corner.y * cosT);
        // The point (346, 246) is 46 units past the arc's centre on both axes, about 65 away
        // against a radius of 50, so the 3 × 3 px block around it stays black.
        EXPECT_EQ(Ink(int(Px(cc).x) - 1, int(Px(cc).y) - 1, int(Px(cc).x) + 2, int(Px(cc).y) + 2),
                  0)
            << "turned " << turn;
        // The next panel has to be drawn alone; two see-through layers would add up and spoil the
        // colour.
        GameObject::Destroy(&panel->gameObject());
        Frame();
    }
}

TEST_F(RenderTest, APictureLeftOnlyOnTheGpuIsDrawnFrameAfterFrame) {
    auto picture = std::make_shared<Texture2D>(8, 8, glm::vec4(1, 0, 0, 1));
    // Set before the first Render, since that is when the picture is uploaded and its pixels are
    // let go.
    picture->releasePixelsAfterUpload = true;
    Image* image = MakeImage(&canvas->transform(), "Picture", {0, 0}, {200, 200});
    image->texture = picture;
    Render();
    const glm::vec2 c = Px({0, 0});
    EXPECT_EQ(At(int(c.x), int(c.y)), glm::ivec4(255, 0, 0, 255));
    // The rest of the test only means something once the pixels are gone, hence ASSERT.
    ASSERT_TRUE(picture->PixelsReleased());
    EXPECT_EQ(picture->Data(), nullptr);
    EXPECT_EQ(picture->Width(), 8);
    EXPECT_FALSE(picture->Lost());

    // An edit after the release has nothing to write to and is not uploaded.
    picture->SetPixel(4, 4, glm::vec4(0, 1, 0, 1));
    // Pixel (4, 4) of 8 × 8 touches the middle of the image, right where the colour is read below,
    // so an uploaded edit would show there.
    picture->Apply();
    Render();
    EXPECT_EQ(At(int(c.x), int(c.y)), glm::ivec4(255, 0, 0, 255));
}

TEST_F(RenderTest, MaskClipsAndBatchesStayFew) {
    Image* frame = MakeImage(&canvas->transform(), "Frame", {0, 0}, {200, 200});
    frame->color = {0, 0, 0, 0};  // invisible, but still a mask
    frame->gameObject().AddComponent<RectMask>();
    MakeImage(&frame->transform(), "Big", {0, 0}, {1000, 1000})->color = {1, 1, 1, 1};
    Render();
    // The mask is 100 × 100 px, so close to 10,000 pixels of the larger child remain visible.
    EXPECT_GT(Ink(0, 0, kW, kH), 9000);
    EXPECT_EQ(InkOutside(frame->GetComponent<RectTransform>()->CanvasRect()), 0);

    GameObject::Destroy(&frame->gameObject());
    Frame();
    // Rows of shapes and labels interleaved share one draw call: shapes need no texture, and
    // the labels' glyphs share an atlas page.
    for (int i = 0; i < 20; ++i) {
        // Rows are 90 units apart and 80 high, so each label overlaps only its own bar and has to
        // be drawn after it within the shared batch.
        MakeImage(&canvas->transform(), "Bar" + std::to_string(i), {0, -900 + 90.0f * float(i)},
                  {1000, 80})
            ->color = {0.2f, 0.2f, 0.5f, 1};
        MakeLabel("Label" + std::to_string(i), std::to_string(i * 1234) + " 金币",
                  {0, -900 + 90.0f * float(i)}, {1000, 80}, 48);
    }
    Render();
    EXPECT_EQ(UiRenderer::LastDrawCalls(), 1);
    // 20 bars, 88 digits and 40 Chinese characters make 148 at one quad each.
    EXPECT_GT(UiRenderer::LastQuads(), 100);
}

}  // namespace
}  // namespace vx::uitest
