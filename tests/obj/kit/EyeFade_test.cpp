// The eye fade for fixed eye distances.

#include "hw/app/GameFlags.h"
#include "obj/EyeFade.h"
#include "obj/ObjFlags.h"

#include <gtest/gtest.h>

namespace {

TEST(EyeFadeTest, StepsATenthAFrameWithinTheFloorAndOne)
{
    GameFlags::Store(ObjFlags::kAppWord, 0);
    struct Case {
        float alpha, distSq, expect;
    } const cases[] = {
        {1.0f, 1.0f, 0.9f},   // near: down
        {0.35f, 1.0f, 0.3f},  // near: never under the floor
        {0.3f, 1.0f, 0.3f},   // held at the floor
        {0.3f, 9.0f, 0.4f},   // far: up
        {0.95f, 9.0f, 1.0f},  // never over 1
        {0.5f, 3.99f, 0.4f},  // just inside 2 units
        {0.5f, 4.0f, 0.6f},   // at 2 units: far
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EyeFade::FadeNearCamera(c.alpha, c.distSq, 2.0f), c.expect, 1e-6f) << c.alpha << " " << c.distSq;
}

TEST(EyeFadeTest, EachOpaqueBitHoldsItAtOne)
{
    for (std::uint32_t bit : {0x80000000u, 0x40000000u, 0x00400000u}) {
        GameFlags::Store(ObjFlags::kAppWord, bit);
        EXPECT_EQ(EyeFade::FadeNearCamera(0.3f, 0.0f, 2.0f), 1.0f) << std::hex << bit;
    }
    GameFlags::Store(ObjFlags::kAppWord, 0x00200000u);
    EXPECT_NEAR(EyeFade::FadeNearCamera(0.5f, 0.0f, 2.0f), 0.4f, 1e-6f) << "another bit does not";
    GameFlags::Store(ObjFlags::kAppWord, 0);
}

} // namespace
