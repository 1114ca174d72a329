// em0605 and em0607: the control bone's alpha (opaque above 0.99, hidden
// below 0.01, as it stands between); the vanish waits for the playing
// motion's end before its 121 frames, em0610's on em0605's motions from its
// own pack; em0607 under another id is not made.

#include "enemy/em0600/Em0600World.h"

#include "enemy/em0600/em0605.h"
#include "enemy/em0600/em0607.h"
#include "model/node/cModelNode.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using em0600test::cEm0600World;

TEST(Em0605, TheControlBonesDepthIsTheMeshesAlpha)
{
    struct cCase {
        float z, alpha;
    };
    for (const cCase c : {cCase{0.995f, 1.0f}, cCase{0.005f, 0.0f}, cCase{0.5f, 0.5f}, cCase{1.5f, 1.0f},
                          cCase{-1.0f, 0.0f}, cCase{0.99f, 0.99f}, cCase{0.01f, 0.01f}})
        EXPECT_EQ(em0605::AlphaOf(c.z), c.alpha) << c.z;
}

TEST(Em0605, AfterStartVanishTheMotionRunsToItsEndBeforeThe121Frames)
{
    // em0610 plays em0605's motions from its own pack.
    for (const auto& [id, name] : {std::pair{em0605::kId, "em0605"}, std::pair{em0605::kSecondId, "em0610"}}) {
        cEm0600World world;
        ASSERT_TRUE(world.packReady);
        ASSERT_TRUE(world.AddPack(demodata::Em0605Pack(name), (std::string(name) + ".dat").c_str()));
        em0605* p = AsEm0605(world.Make(id, ObjSpawnInfo{}, false));
        ASSERT_NE(p, nullptr) << name;
        for (int f = 0; f < 10; ++f) {
            p->Update();
            p->PostUpdate();
        }
        p->GetBone(51)->translation.z = 0.005f;
        p->PostUpdate();
        p->StartVanish();
        int frames = 0, countdownFrom = -1;
        while (!p->IsRetired() && frames < 400) {
            p->Update();
            ++frames;
            if (countdownFrom < 0 && p->step == 3)
                countdownFrom = frames;
        }
        EXPECT_TRUE(p->IsRetired()) << name;
        // The rest of the 30-frame motion first, then 121 frames.
        EXPECT_GE(countdownFrom, demodata::kEm0605PlayFrames - 10) << name;
        EXPECT_EQ(frames - countdownFrom + 1, 121) << name;
    }
}

TEST(Em0607, UnderAnotherIdItIsNotMade)
{
    cEm0600World world;
    ASSERT_TRUE(world.packReady);
    ASSERT_TRUE(world.AddPack(demodata::Em0600CompanionPack("em0607"), "em0607.dat"));
    EXPECT_EQ(world.Make(0x20605, ObjSpawnInfo{}, false, 0x20607), nullptr);
    EXPECT_NE(AsEm0607(world.Make(em0607::kId, ObjSpawnInfo{}, false)), nullptr);
}

} // namespace
