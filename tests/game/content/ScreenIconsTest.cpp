#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/render/GpuResources.h"
#include "game/content/ScreenIcons.h"

namespace {

using IconFn = vx::TexturePtr (*)();
const std::vector<IconFn> kIcons = {
    ScreenIcons::Coin,    ScreenIcons::Astronaut, ScreenIcons::Rocket, ScreenIcons::Gear,
    ScreenIcons::Pause,   ScreenIcons::Video,     ScreenIcons::Planet, ScreenIcons::Capsule,
    ScreenIcons::Star,    ScreenIcons::Glow,      ScreenIcons::Share,  ScreenIcons::Trophy,
    ScreenIcons::Lock,    ScreenIcons::Finger,    ScreenIcons::Arrow};

// The warm-up thread paints while the screens ask for the same icons (in the opposite order, so
// the two meet in the middle): each icon is painted once, whole, and both get that one texture.
TEST(ScreenIcons, PaintedAheadOnAThreadWhileTheScreensAskAreEachPaintedOnce) {
    std::vector<vx::TexturePtr> asked(kIcons.size());
    {
        const std::jthread warmUp(ScreenIcons::PaintAll);
        for (std::size_t i = kIcons.size(); i-- > 0;) asked[i] = kIcons[i]();
    }
    for (std::size_t i = 0; i < kIcons.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(asked[i], nullptr);
        EXPECT_EQ(asked[i], kIcons[i]());
        EXPECT_EQ(asked[i]->Width(), 128);
        EXPECT_EQ(asked[i]->Height(), 128);
        EXPECT_FALSE(asked[i]->name.empty());
        // Something was painted: the centre row is not all clear.
        int opaque = 0;
        for (int x = 0; x < 128; ++x) opaque += asked[i]->Data()[(64 * 128 + x) * 4 + 3] > 0;
        EXPECT_GT(opaque, 0);
    }
}

// Once drawn, an icon lives on the GPU only; when that copy goes with its context, the next
// screen to ask gets it painted again.
TEST(ScreenIcons, AnIconWhoseGpuCopyWentWithItsContextIsPaintedAgain) {
    vx::GpuResources::BeginContext();
    const vx::TexturePtr drawn = ScreenIcons::Coin();
    drawn->ReleasePixelsIfAsked();  // what the renderer does right after uploading it
    ASSERT_TRUE(drawn->PixelsReleased());
    EXPECT_EQ(ScreenIcons::Coin(), drawn) << "its GPU copy is drawn while the context lives";
    vx::GpuResources::EndContext();
    const vx::TexturePtr again = ScreenIcons::Coin();
    ASSERT_NE(again, drawn);
    ASSERT_NE(again->Data(), nullptr);
    EXPECT_EQ(again->Width(), 128);
}

}  // namespace
