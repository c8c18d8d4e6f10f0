/*
 * Draws the interface icons in code as 128 by 128 textures. Each icon function keeps a static slot
 * and goes through Cached, which paints on first use and again if the texture was lost. Most icons
 * describe their look as layers of signed distance shapes with a colour, and Paint turns these
 * into pixels; Glow fills its pixels directly. Shapes combine by arithmetic on distances: min
 * joins, max intersects, max with a negated shape cuts a hole, and subtracting a number grows the
 * outline. PaintAll fills the slots ahead of time under the same lock.
 */
#include "game/content/ScreenIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/constants.hpp>
#include <mutex>

namespace ScreenIcons {

namespace {

constexpr int kSize = 128;

// A shape as a signed distance in icon units (the icon spans -1..1, y up): negative inside.
using Sdf = std::function<float(glm::vec2)>;

float Circle(glm::vec2 p, glm::vec2 c, float r) {
    return glm::length(p - c) - r;
}

// The rounding is taken off the half size first and added back at the end, so half is the full
// outer extent, corners included. A round equal to the smaller half gives a pill, as the index
// finger in Finger has.
float Box(glm::vec2 p, glm::vec2 c, glm::vec2 half, float round = 0) {
    const glm::vec2 d = glm::abs(p - c) - half + glm::vec2(round);
    // The first term is the distance outside the box, the second the negative depth inside; one of
    // them is zero at any point.
    return glm::length(glm::max(d, glm::vec2(0))) + std::min(std::max(d.x, d.y), 0.0f) - round;
}

// A triangle with corners a, b, c (any winding).
float Triangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    // The three corners must be distinct, since each squared edge length is a divisor below.
    const glm::vec2 e0 = b - a, e1 = c - b, e2 = a - c;
    const glm::vec2 v0 = p - a, v1 = p - b, v2 = p - c;
    // The vector from the nearest point of the edge to p. The clamp keeps that point between the
    // two corners, so past an end the distance is to the corner.
    const glm::vec2 pq0 = v0 - e0 * std::clamp(glm::dot(v0, e0) / glm::dot(e0, e0), 0.0f, 1.0f);
    const glm::vec2 pq1 = v1 - e1 * std::clamp(glm::dot(v1, e1) / glm::dot(e1, e1), 0.0f, 1.0f);
    const glm::vec2 pq2 = v2 - e2 * std::clamp(glm::dot(v2, e2) / glm::dot(e2, e2), 0.0f, 1.0f);
    // The sign of the winding. It flips the side tests below, so the mirrored fins in Rocket,
    // which run opposite ways round, both come out filled.
    const float s = e0.x * e2.y - e0.y * e2.x > 0 ? 1.0f : -1.0f;
    // The min works on each component separately: x ends as the smallest squared distance to an
    // edge, y as the smallest side test. y is above zero only if p is on the inner side of all
    // three edges.
    const glm::vec2 d =
        glm::min(glm::min(glm::vec2(glm::dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                          glm::vec2(glm::dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                 glm::vec2(glm::dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -std::sqrt(d.x) * (d.y > 0 ? 1.0f : -1.0f);
}

float Star5(glm::vec2 p, float outer, float inner) {
    // The nearest of the ten edges of the star outline.
    const float a = std::atan2(p.x, p.y);
    const float seg = glm::two_pi<float>() / 10.0f;
    // The angle is measured from straight up, so a tip points upward. Each wedge is 36 degrees: a
    // point at 50 degrees has k = 1 and lies between the inner corner at 36 and the tip at 72.
    const float k = std::floor(a / seg);
    const auto corner = [&](float i) {
        // Even corners are tips and odd ones are notches, on the negative side too, so both halves
        // of the star meet.
        const float r = (int(std::fabs(i)) % 2 == 0) ? outer : inner;
        const float ang = i * seg;
        return glm::vec2(std::sin(ang), std::cos(ang)) * r;
    };
    const glm::vec2 c0 = corner(k), c1 = corner(k + 1);
    return Triangle(p, glm::vec2(0), c0, c1) - 0.0f;
}

// One shape in one flat colour. The order in the list given to Paint is the stacking order, the
// first at the bottom.
struct Layer {
    Sdf shape;
    glm::vec4 color;
};

// Paints the layers bottom to top with a one-pixel soft edge.
vx::TexturePtr Paint(const char* name, const std::vector<Layer>& layers) {
    auto tex = std::make_shared<vx::Texture2D>(kSize, kSize, glm::vec4(0));
    tex->name = name;
    const float px = 2.0f / kSize;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Samples at pixel centres and maps them to icon units, so x = 0 lands at about
            // -0.996. Row 0 is the bottom of the icon, as y points up.
            const glm::vec2 p((x + 0.5f) / kSize * 2 - 1, (y + 0.5f) / kSize * 2 - 1);
            glm::vec4 out(0);
            for (const Layer& l : layers) {
                // Half covered on the outline itself. The ramp is 1.5 pixels wide, about 0.0117
                // icon units to either side, so a shape's distance must be in icon units there for
                // an even edge.
                const float cover = std::clamp(0.5f - l.shape(p) / (1.5f * px), 0.0f, 1.0f);
                const float a = l.color.a * cover;
                // "Over" compositing in straight alpha.
                const float outA = a + out.a * (1 - a);
                // Straight alpha needs the colour divided by the combined alpha; where both are
                // zero the pixel stays clear and the division is avoided. White at half cover over
                // nothing stays pure white with alpha 0.5.
                if (outA > 0)
                    out = glm::vec4(
                        (glm::vec3(l.color) * a + glm::vec3(out) * out.a * (1 - a)) / outA, outA);
            }
            tex->SetPixel(x, y, out);
        }
    }
    tex->Apply();
    // Drawn by the interface only, never read back: its pixels go once they are on the GPU.
    tex->releasePixelsAfterUpload = true;
    return tex;
}

// Icons may be painted ahead on a warm-up thread while the scene builds: whichever thread asks
// first paints an icon, the other waits for it. One whose GPU copy went with its context is
// painted again.
vx::TexturePtr Cached(vx::TexturePtr& slot, const std::function<vx::TexturePtr()>& make) {
    // One lock for all icons, held while make runs. It isn't recursive, so a make function must
    // not ask for another icon, or the thread would lock itself out.
    static std::mutex painting;
    const std::lock_guard<std::mutex> lock(painting);
    // A lost texture is replaced by a new object. Anyone still holding the earlier pointer keeps
    // the lost one, so ask the icon function again instead of storing the result for good.
    if (!slot || slot->Lost()) slot = make();
    return slot;
}

const glm::vec4 kWhite(1);
const glm::vec4 kShade(0.78f, 0.82f, 0.92f, 1);

}  // namespace

vx::TexturePtr Coin() {
    static vx::TexturePtr t;
    return Cached(t, [] {
        const glm::vec4 rim(0.86f, 0.55f, 0.08f, 1), face(1.0f, 0.80f, 0.20f, 1),
            shine(1.0f, 0.93f, 0.55f, 1);
        return Paint(
            "Coin", {{[](glm::vec2 p) {
                          return Circle(p, {0, 0}, 0.94f);
                      },
                      rim},
                     {[](glm::vec2 p) {
                          // Raised by 0.04, which leaves the rim 0.10 wide at the top and 0.18 at
                          // the bottom, like an edge seen slightly from above.
                          return Circle(p, {0, 0.04f}, 0.80f);
                      },
                      face},
                     {[](glm::vec2 p) { return Star5(p - glm::vec2(0, 0.02f), 0.5f, 0.22f); }, rim},
                     {[](glm::vec2 p) {
                          return Circle(p, {-0.42f, 0.44f}, 0.12f);
                      },
                      shine}});
    });
}

vx::TexturePtr Astronaut() {
    static vx::TexturePtr t;
    return Cached(t, [] {
        const glm::vec4 visor(0.20f, 0.55f, 0.95f, 1);
        // The shoulders run past the bottom of the icon and are cut off there. The helmet comes
        // after them because it covers their upper middle, and the visor and its glint go on top
        // of that.
        return Paint("Astronaut", {{[](glm::vec2 p) {
                                        return Box(p, {0, -0.72f}, {0.72f, 0.34f}, 0.3f);
                                    },
                                    kShade},
                                   {[](glm::vec2 p) {
                                        return Circle(p, {0, 0.12f}, 0.62f);
                                    },
                                    kWhite},
                                   {[](glm::vec2 p) {
                                        return Box(p, {0, 0.16f}, {0.40f, 0.24f}, 0.22f);
                                    },
                                    visor},
                                   {[](glm::vec2 p) {
                                        return Circle(p, {-0.16f, 0.26f}, 0.07f);
                                    },
                                    glm::vec4(1, 1, 1, 0.85f)}});
    });
}

vx::TexturePtr Rocket() {
    static vx::TexturePtr t;
    return Cached(t, [] {
        const glm::vec4 accent(1.0f, 0.35f, 0.30f, 1), window(0.25f, 0.75f, 1.0f, 1),
            flame(1.0f, 0.75f, 0.2f, 1);
        return Paint(
            "Rocket",
            {{[](glm::vec2 p) {
                  // A thin triangle grown by 0.14 into a rounded flame. Its top reaches well up
                  // behind the body, which is painted later and hides it.
                  return Triangle(p, {-0.05f, -0.92f}, {0.05f, -0.92f}, {0, -0.45f}) - 0.14f;
              },
              flame},
             {[](glm::vec2 p) {
                  return Triangle(p, {-0.30f, -0.1f}, {-0.62f, -0.62f}, {-0.3f, -0.62f});
              },
              accent},
             {[](glm::vec2 p) {
                  return Triangle(p, {0.30f, -0.1f}, {0.62f, -0.62f}, {0.3f, -0.62f});
              },
              accent},
             {[](glm::vec2 p) {
                  // Painted after the fins and flame to cover where they join. It ends at 0.5, a
                  // little above the nose's base at 0.45, so no gap shows between them.
                  return Box(p, {0, -0.05f}, {0.30f, 0.55f}, 0.12f);
              },
              kWhite},
             {[](glm::vec2 p) {
                  return Triangle(p, {-0.30f, 0.45f}, {0.30f, 0.45f}, {0, 0.95f});
              },
              accent},
             {[](glm::vec2 p) {
                  return Circle(p, {0, 0.12f}, 0.15f);
              },
              window}});
    });
}

vx::TexturePtr Gear() {
    static vx::TexturePtr t;
    return Cached(t, [] {
        return Paint("Gear", {{[](glm::vec2 p) {
                                   const float a = std::atan2(p.y, p.x);
                                   // Eight teeth: the radius steps between 0.62 and 0.86.
                                   const float tooth = std::cos(a * 8) > 0.2f ? 0.86f : 0.66f;
                                   const float body = glm::length(p) - tooth;
                                   // The negated inner circle cuts a see-through hole of radius
                                   // 0.28 out of the gear.
                                   return std::max(body, -(glm::length(p) - 0.28f));
                               },
                               kWhite}});
    });
}

vx::TexturePtr Pause() {
    static vx::TexturePtr t;
    return Cached(t, [] {
        return Paint("Pause", {{[](glm::vec2 p) {
                                    // The nearer bar wins, which joins both into one shape. Their
                                    // inner edges are at -0.14 and 0.14, leaving a gap of 0.28.
                                    return std::min(Box(p, {-0.3f, 0}, {0.16f, 0.62f}, 0.08f),
                                                    Box(p, {0.3f, 0}, {0.16f, 0.62f}, 0.08f));
                                },
                                kWhite}});
    });
}

vx::TexturePtr Video() {
    static vx::TexturePtr t;
    return Cached(t, [] {
        return Paint(
            "Video",
            {{[](glm::vec2 p) {
                  const float screen = Box(p, {0, 0}, {0.86f, 0.62f}, 0.18f);
                  const float play = Triangle(p, {-0.22f, -0.32f}, {-0.22f, 0.32f}, {0.34f, 0});
                  // The play mark is cut out of the screen, not painted on it, so whatever lies
                  // behind the icon shows through.
                  return std::max(screen, -play);
              },
              kWhite}});
    });
}

vx::TexturePtr Planet() {
    static vx::TexturePtr t;
    return Cached(t, [] {
        const glm::vec4 body(0.45f, 0.55f, 1.0f, 1), band(0.65f, 0.80f, 1.0f, 1),
            ring(1.0f, 0.85f, 0.45f, 1);
        return Paint("Planet",
                     {{[](glm::vec2 p) {
                           return Circle(p, {0, 0}, 0.56f);
                       },
                       body},
                      {[](glm::vec2 p) {
                           // A strip from y 0.02 to 0.22, clipped to the planet's disc so it
                           // follows the round edge.
                           return std::max(Circle(p, {0, 0}, 0.56f), std::fabs(p.y - 0.12f) - 0.1f);
                       },
                       band},
                      {[](glm::vec2 p) {
                           // A tilted ellipse outline, hidden behind the planet's upper half.
                           const glm::vec2 q(p.x * 0.92f + p.y * 0.38f, -p.x * 0.38f + p.y * 0.92f);
                           // Scales the ellipse to a unit circle, so e is zero on the outline but
                           // no longer in icon units.
                           const float e = glm::length(glm::vec2(q.x / 0.95f, q.y / 0.26f)) - 1.0f;
                           // Multiplying by 0.26 gives back roughly the distance along the short
                           // axis. The ring covers e within about 0.19 of zero: 0.05 to either
                           // side along the short axis but about 0.18 at the long ends, so it
                           // looks wider there.
                           const float ringShape = std::fabs(e) * 0.26f - 0.05f;
                           const bool behind = q.y > 0 && Circle(p, {0, 0}, 0.56f) < 0;
                           // Any value well above the edge ramp leaves the pixel uncovered; 1.0
                           // drops the far part of the ring where the disc is in front.
                           return behind ? 1.0f : ringShape;
                       },
                       ring}});
    });
}

vx::TexturePtr Capsule() {
    static vx::TexturePtr t;
    return Cached(t, [] {
        const glm::vec4 shield(1.0f, 0.55f, 0.25f, 1), window(0.25f, 0.75f, 1.0f, 1);
        return Paint("Capsule",
                     {{[](glm::vec2 p) {
                           return Box(p, {0, -0.62f}, {0.62f, 0.14f}, 0.1f);
                       },
                       shield},
                      {[](glm::vec2 p) {
                           // Grown by 0.06 to round the corners, which takes the hull's base down
                           // to -0.56. That overlaps the shield's top at -0.48, and the hull is
                           // painted over it.
                           return Triangle(p, {-0.58f, -0.5f}, {0.58f, -0.5f}, {0, 0.8f}) - 0.06f;
                       },
                       kWhite},
                      {[](glm::vec2 p) {
                           return Circle(p, {0, -0.08f}, 0.18f);
                       },
                       window}});
    });
}

vx::TexturePtr Star() {
    static vx::TexturePtr t;
    return Cached(t, [] {
        return Paint("Star", {{[](glm::vec2 p) { return Star5(p, 0.95f, 0.42f); }, kWhite}});
    });
}

// Skips Paint, whose layers have flat colour and a narrow edge, to get a falloff across the whole
// icon.
vx::TexturePtr Glow() {
    static vx::TexturePtr t;
    return Cached(t, [] {
        auto tex = std::make_shared<vx::Texture2D>(kSize, kSize, glm::vec4(0));
        tex->name = "Glow";
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const glm::vec2 p((x + 0.5f) / kSize * 2 - 1, (y + 0.5f) / kSize * 2 - 1);
                // Falls from 1 at the centre to 0 at radius 1; the corners lie beyond that, and
                // the clamp keeps them clear.
                const float d = std::clamp(1.0f - glm::length(p), 0.0f, 1.0f);
                // Squared for a softer fade: halfway out the alpha is 0.25. The colour stays white
                // even at alpha 0, so only the opacity changes.
                tex->SetPixel(x, y, glm::vec4(1, 1, 1, d * d));
            }
        tex->Apply();
        tex->releasePixelsAfterUpload = true;  // as Paint's
        return tex;
    });
}


vx::TexturePtr Share() {
    static vx::TexturePtr t;
    return Cached(t, [] {
        const glm::vec2 a(0.45f, 0.55f), b(-0.45f, 0), c(0.45f, -0.55f);
        // A line with round ends, 0.07 to either side of the segment. The clamp on h stops it at
        // the two points, which must differ, as their squared distance is a divisor.
        auto link = [](glm::vec2 p, glm::vec2 from, glm::vec2 to) {
            const glm::vec2 d = to - from;
            const float h = std::clamp(glm::dot(p - from, d) / glm::dot(d, d), 0.0f, 1.0f);
            return glm::length(p - from - d * h) - 0.07f;
        };
        return Paint("Share", {{[=](glm::vec2 p) {
                                    const float dots = std::min(
                                        {Circle(p, a, 0.24f), Circle(p, b, 0.24f), Circle(p, c, 0.24f)});
                                    // All in one layer, so the lines and dots merge without a seam
                                    // where they overlap.
                                    return std::min({dots, link(p, a, b), link(p, b, c)});
                                },
                                kWhite}});
    });
}

vx::TexturePtr Trophy() {
    static vx::TexturePtr t;
    return Cached(t, [] {
        return Paint("Trophy", {{[](glm::vec2 p) {
                                     // The circle would reach 0.9; cutting it at y = 0.8 gives the
                                     // cup a flat rim.
                                     const float cup = std::max(Circle(p, {0, 0.35f}, 0.55f), p.y - 0.8f);
                                     const float handles =
                                         std::min(std::abs(Circle(p, {-0.55f, 0.45f}, 0.22f)) - 0.07f,
                                                  std::abs(Circle(p, {0.55f, 0.45f}, 0.22f)) - 0.07f);
                                     // Spans -0.65 to -0.15, so it runs up into the cup, whose
                                     // lowest point is -0.2, and down to the top of the base.
                                     const float stem = Box(p, {0, -0.4f}, {0.09f, 0.25f});
                                     const float base = Box(p, {0, -0.75f}, {0.42f, 0.1f}, 0.04f);
                                     return std::min({cup, handles, stem, base});
                                 },
                                 kWhite}});
    });
}

vx::TexturePtr Lock() {
    static vx::TexturePtr t;
    return Cached(t, [] {
        return Paint("Lock", {{[](glm::vec2 p) {
                                   const float body = Box(p, {0, -0.3f}, {0.55f, 0.42f}, 0.1f);
                                   const float shackle =
                                       std::max(std::abs(Circle(p, {0, 0.2f}, 0.36f)) - 0.1f, -p.y + 0.1f);
                                   const float hole = Circle(p, {0, -0.28f}, 0.1f);
                                   // The keyhole is cut after the join, so it goes through
                                   // whatever part covers that spot.
                                   return std::max(std::min(body, shackle), -hole);
                               },
                               kWhite}});
    });
}

vx::TexturePtr Finger() {
    static vx::TexturePtr t;
    return Cached(t, [] {
        const glm::vec4 edge(0.10f, 0.12f, 0.28f, 1), cuff(0.20f, 0.56f, 1.0f, 1);
        // The hand grows by the outline's width for its dark edge, then the white hand on it.
        const auto hand = [](glm::vec2 p, float grow) {
            const float index = Box(p, {-0.08f, 0.34f}, {0.13f, 0.56f}, 0.13f);
            const float palm = Box(p, {0.06f, -0.34f}, {0.40f, 0.36f}, 0.2f);
            const float knuckles = std::min({Circle(p, {0.16f, 0.02f}, 0.13f),
                                             Circle(p, {0.36f, -0.04f}, 0.12f)});
            const float thumb = Box(p, {-0.38f, -0.18f}, {0.10f, 0.24f}, 0.1f);
            // The grow is taken off the joined shape, so the outline runs round the whole hand and
            // no dark lines show between fingers and palm. At 0.07 the fingertip reaches 0.97,
            // still inside the icon.
            return std::min({index, palm, knuckles, thumb}) - grow;
        };
        // The dark, larger hand must come first, as the white one covers all of it but the border.
        // The cuff and the fingernail go over both.
        return Paint("Finger",
                     {{[hand](glm::vec2 p) { return hand(p, 0.07f); }, edge},
                      {[hand](glm::vec2 p) { return hand(p, 0.0f); }, kWhite},
                      {[](glm::vec2 p) { return Box(p, {0.06f, -0.82f}, {0.38f, 0.12f}, 0.05f); },
                       cuff},
                      {[](glm::vec2 p) { return Box(p, {-0.08f, 0.74f}, {0.07f, 0.1f}, 0.06f); },
                       kShade}});
    });
}

vx::TexturePtr Arrow() {
    static vx::TexturePtr t;
    return Cached(t, [] {
        return Paint("Arrow", {{[](glm::vec2 p) {
                                    // Points down: the head's tip is at -0.9 before it is rounded
                                    // by 0.05. The shaft ends at -0.08, just below the head's flat
                                    // side, so the two join.
                                    return std::min(
                                        Box(p, {0, 0.38f}, {0.22f, 0.46f}, 0.08f),
                                        Triangle(p, {-0.72f, -0.06f}, {0.72f, -0.06f}, {0, -0.9f}) -
                                            0.05f);
                                },
                                kWhite}});
    });
}

// Calls each icon for its side effect of filling the slot and drops the result. The lock is taken
// anew for each icon, so another thread can get in between two of them. An icon left out of this
// list still works but is painted when first asked for.
void PaintAll() {
    for (vx::TexturePtr (*icon)() : {Coin, Astronaut, Rocket, Gear, Pause, Video, Planet, Capsule, Star,
                                     Glow, Share, Trophy, Lock, Finger, Arrow})
        icon();
}

}  // namespace ScreenIcons
