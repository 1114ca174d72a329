/*
 * Tests two small pieces of state that last from frame to frame: the cache that decides whether a
 * gamma ramp has to be built, and the ring of tone slots with its luminance weights.
 */
#include "render/cGammaCache.h"
#include "render/cToneRing.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct cRampCase {
    float offset;
    int entry;
    int value;
};

TEST(GammaCache, RampEntriesAreTheOffsetPlus256PerEntryClamped)
{
    // An entry is the offset times 65535, cut to an integer, plus 256 times its index, held to
    // 0..65535. For 0.5 that is 32767, so entry 127 gives 32767 + 32512 = 65279; for -0.5 entry
    // 128 gives 1. NaN counts as offset 0.
    const cRampCase cases[] = {
        {0.0f, 0, 0},        {0.0f, 1, 256},      {0.0f, 255, 65280},  {0.5f, 0, 32767},
        {0.5f, 127, 65279},  {0.5f, 128, 65535},  {0.5f, 255, 65535},  {-0.5f, 0, 0},
        {-0.5f, 128, 1},     {2.0f, 0, 65535},    {-1.0f, 255, 0},     {std::numeric_limits<float>::quiet_NaN(), 3, 768},
    };
    for (const cRampCase& c : cases) {
        D3DGAMMARAMP ramp{};
        cGammaCache::Build(cGammaCache::RampOffset(c.offset), &ramp);
        EXPECT_EQ(ramp.red[c.entry], c.value) << c.offset << " entry " << c.entry;
        EXPECT_EQ(ramp.green[c.entry], c.value);
        EXPECT_EQ(ramp.blue[c.entry], c.value);
    }
}

TEST(GammaCache, BuildsOnlyWhenTheValueChanges)
{
    cGammaCache cache;
    D3DGAMMARAMP ramp{};
    EXPECT_EQ(cache.Cached(), -1);
    EXPECT_TRUE(cache.Update(0.0f, &ramp)) << "the first frame always sends";
    EXPECT_FALSE(cache.Update(0.0f, &ramp));
    EXPECT_TRUE(cache.Update(0.5f, &ramp));
    EXPECT_EQ(cache.Cached(), 32767);
    // 0.500001 times 65535 is about 32767.6, which is cut to the cached 32767.
    EXPECT_FALSE(cache.Update(0.500001f, &ramp)) << "the same ramp units";
}

TEST(ToneRing, ReadsOneSlotBehindTheIndexInARingOfFour)
{
    cToneRing ring;
    const int expectIndex[] = {1, 2, 3, 0, 1};
    // The slot read is (index + 3) % 4, so index 0 wraps round to slot 3.
    const int expectRead[] = {0, 1, 2, 3, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ring.Advance(), expectIndex[i]);
        EXPECT_EQ(ring.ReadSlot(), expectRead[i]);
    }
}

TEST(ToneRing, LuminanceWeighsRedGreenBlueFromBytesTwoOneZero)
{
    const std::uint8_t white[4] = {255, 255, 255, 255};
    EXPECT_NEAR(cToneRing::Luminance(white), 255.0f * (0.298912f + 0.586611f + 0.114478f), 1e-3f);
    const std::uint8_t red[4] = {0, 0, 200, 0};
    EXPECT_FLOAT_EQ(cToneRing::Luminance(red), 0.298912f * 200);
    const std::uint8_t blue[4] = {200, 0, 0, 0};
    EXPECT_FLOAT_EQ(cToneRing::Luminance(blue), 0.114478f * 200);
}

} // namespace
