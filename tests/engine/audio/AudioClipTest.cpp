/*
 * Compares AudioClip::Pcm16Of with a plain scalar reference, sample by sample, over special
 * values, exact rounding ties with their neighbouring floats, and a dense sweep.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace vx {
namespace {

std::int16_t Expected(float s) {
    // NaN has to be caught first: fmax(NaN, -1) returns -1, so it would otherwise come out as
    // -32767.
    if (std::isnan(s)) return 0;
    // lround takes halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
    return std::int16_t(std::lround(std::fmin(std::fmax(s, -1.0f), 1.0f) * 32767.0f));
}

TEST(AudioClipTest, Pcm16RoundsHalfAwayFromZeroAndClamps) {
    std::vector<float> samples = {0.0f, -0.0f, 1.0f, -1.0f, 2.0f, -7.5f,
                                  std::numeric_limits<float>::infinity(),
                                  -std::numeric_limits<float>::infinity(),
                                  std::numeric_limits<float>::quiet_NaN()};
    // Samples that land on .5 exactly, and the floats on either side of them.
    for (float half : {0.5f, 1.5f, 2.5f, 100.5f, 16383.5f, 32766.5f}) {
        for (float sign : {1.0f, -1.0f}) {
            const float s = sign * half / 32767.0f;
            samples.push_back(s);
            samples.push_back(std::nextafter(s, 2.0f));
            samples.push_back(std::nextafter(s, -2.0f));
        }
    }
    // And a dense sweep of the whole range.
    for (int i = -200000; i <= 200000; ++i) samples.push_back(float(i) / 200000.0f + 1e-7f * float(i % 7));
    const std::vector<std::int16_t> pcm = AudioClip::Pcm16Of(samples);
    ASSERT_EQ(pcm.size(), samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        ASSERT_EQ(pcm[i], Expected(samples[i])) << "sample " << samples[i];
    // These indices point into the initial list; a value inserted ahead of them there would shift
    // them.
    EXPECT_EQ(pcm[2], 32767);
    EXPECT_EQ(pcm[3], -32767);
    EXPECT_EQ(pcm[8], 0);  // NaN plays as silence
}

}  // namespace
}  // namespace vx
