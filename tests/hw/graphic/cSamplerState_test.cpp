/*
 * Checks how seven sampler states are packed into one 32-bit key and how the setters keep that key
 * up to date.
 */
#include <gtest/gtest.h>

#include "hw/graphic/cSamplerState.h"

namespace {

TEST(cSamplerState, KeyHasOneBitPerKnownValue)
{
    struct Case {
        std::int32_t minF, mipF, magF, u, v, w, aniso;
        std::uint32_t key;
    };
    // Filters take four bits each from bit 0, addresses five each from bit 12, and anisotropy the
    // top five. Anisotropy 1, 2, 4, 8, 16 maps to bits 27 to 31, so 4 gives bit 29.
    const Case cases[] = {
        {0, 0, 0, 1, 1, 1, 1, 0x1u | 0x10u | 0x100u | (1u << 12) | (1u << 17) | (1u << 22) | (1u << 27)},
        {3, 3, 3, 5, 5, 5, 16, 0x8u | 0x80u | 0x800u | (1u << 16) | (1u << 21) | (1u << 26) | (1u << 31)},
        {2, 1, 2, 3, 2, 4, 4, 0x4u | 0x20u | 0x400u | (1u << 14) | (1u << 18) | (1u << 25) | (1u << 29)},
        // Values outside the lists add nothing.
        {4, -1, 7, 0, 6, 9, 3, 0u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cSamplerState::KeyOf(c.minF, c.mipF, c.magF, c.u, c.v, c.w, c.aniso), c.key);
    }
}

TEST(cSamplerState, SettersKeepTheKeyOfAllSevenStates)
{
    cSamplerState s;
    EXPECT_EQ(s.index, 0);
    EXPECT_EQ(s.key, 0u); // untouched until a setter runs
    s.SetMinFilter(2);
    // One setter fills in the bits of all seven states, the others at their default of 1.
    EXPECT_EQ(s.key, cSamplerState::KeyOf(2, 1, 1, 1, 1, 1, 1));
    s.SetAddressW(3);
    s.SetMaxAnisotropy(8);
    EXPECT_EQ(s.key, cSamplerState::KeyOf(2, 1, 1, 1, 1, 3, 8));
    EXPECT_EQ(s.Reset(), 1);
    EXPECT_EQ(s.index, -1);
    EXPECT_EQ(s.minFilter, 1);
    EXPECT_EQ(s.maxAnisotropy, 1);
}

} // namespace
