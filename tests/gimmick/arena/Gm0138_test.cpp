// The colosseum platform gm0138: it starts 1 below its rest height, solid
// off; its raise flag eases it up; cleared, it sinks at 0.01 a frame and is
// solid off only once at the bottom; the room's write lands on the post.

#include "SmallGimmickWorld.h"

#include "gimmick/arena/gm0138.h"
#include "hit/cHitScr.h"
#include "obj/ObjFlags.h"

#include <gtest/gtest.h>

namespace {

// Follows a post through its cycle of down, rising, sinking and down again. MakePost sets the
// height before Init, which keeps it as the rest height and starts the post 1 lower. SetOn stores
// the room's word in onWords and, for a valid entry and a gm0138, sets the post's raise flag. The
// post acts on that flag in its own frame, so a change shows as a new action first and as movement
// a frame later.
struct Gm0138Test : SmallGimmickTest {
    gm0138* MakePost(float y)
    {
        auto* p = MakeSmall<gm0138>(gm0138::kId, "other", false);
        if (p == nullptr)
            return nullptr;
        p->Position().y = y;
        return p->Init() == 1 ? p : nullptr;
    }
    static bool SolidOff(const gm0138& p) { return (p.collisionMesh->GetFlags() & gm0138::kSolidOffFlag) != 0; }
};

TEST_F(Gm0138Test, StartsOneBelowItsRestHeightDownAndSolidOff)
{
    gm0138* p = MakePost(10.0f);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->collisionMesh, nullptr);
    EXPECT_FLOAT_EQ(p->restPosition.y, 10.0f);
    EXPECT_FLOAT_EQ(p->Position().y, 9.0f);
    Frame(*p);
    EXPECT_EQ(p->action, gm0138::kActionDown);
    EXPECT_TRUE(SolidOff(*p));
    EXPECT_EQ(p->flags.load() & cObj::kFlagActive, 0u);
    EXPECT_FLOAT_EQ(p->Position().y, 9.0f) << "no flag: it stays down";
}

TEST_F(Gm0138Test, TheRaiseFlagEasesItUpSolid)
{
    gm0138* p = MakePost(10.0f);
    ASSERT_NE(p, nullptr);
    gm0138::SetOn(p, 2, 1);
    EXPECT_EQ(gm0138::onWords[2], 1);
    // This frame only switches the action; the first movement comes with the next one.
    Frame(*p);
    EXPECT_EQ(p->action, gm0138::kActionRising);
    Frame(*p);
    EXPECT_FALSE(SolidOff(*p));
    EXPECT_NE(p->flags.load() & cObj::kFlagActive, 0u);
    EXPECT_NEAR(p->Position().y, 9.0f + 1.0f * 0.02f, 1e-5f) << "2 % of the gap";
    // Each frame closes 2 % of what is left, so after 401 moves about 0.0003 of the gap of 1
    // remains, inside the 1e-3 allowed.
    for (int f = 0; f < 400; ++f)
        Frame(*p);
    EXPECT_NEAR(p->Position().y, 10.0f, 1e-3f);
    EXPECT_LE(p->Position().y, 10.0f) << "never past the rest height";
}

TEST_F(Gm0138Test, ClearedWhileRisingItSinksAt0_01AndIsSolidOffOnlyAtTheBottom)
{
    gm0138* p = MakePost(10.0f);
    ASSERT_NE(p, nullptr);
    gm0138::SetOn(p, 0, 1);
    // One frame to switch and 29 to rise leave about 0.56 of the gap, a height near 9.44 and so
    // above the 9.3 asked for.
    for (int f = 0; f < 30; ++f)
        Frame(*p);
    const float top = p->Position().y;
    ASSERT_GT(top, 9.3f);
    gm0138::SetOn(p, 0, 0);
    Frame(*p);
    ASSERT_EQ(p->action, gm0138::kActionSinking);
    // Read after the frame that switched to sinking, so the difference covers one plain sinking
    // frame.
    const float before = p->Position().y;
    Frame(*p);
    EXPECT_NEAR(before - p->Position().y, 0.01f, 1e-5f);
    EXPECT_FALSE(SolidOff(*p)) << "solid on the way down";
    // The sinking frame above is already counted. From about 9.44 the way down takes some 44
    // frames; the tolerance of 2 covers the switch and the shortened last step.
    int frames = 1;
    while (p->action == gm0138::kActionSinking && frames < 200) {
        EXPECT_FALSE(SolidOff(*p)) << frames;
        Frame(*p);
        ++frames;
    }
    EXPECT_EQ(p->action, gm0138::kActionDown);
    EXPECT_FLOAT_EQ(p->Position().y, 9.0f) << "held at the floor";
    EXPECT_TRUE(SolidOff(*p));
    EXPECT_NEAR(static_cast<float>(frames), (top - 9.0f) / 0.01f, 2.0f);
    gm0138::SetOn(p, 0, 1);
    Frame(*p);
    EXPECT_EQ(p->action, gm0138::kActionRising) << "rises again from the bottom";
}

TEST_F(Gm0138Test, TheGoneActionRetiresAfter120Frames)
{
    gm0138* p = MakePost(0.0f);
    ASSERT_NE(p, nullptr);
    p->SetAction(cObj::kModeNormal, gm0138::kActionGone, 0, 0);
    // One frame short of 120, to pin the exact frame of retirement.
    for (int f = 0; f < 119; ++f)
        Frame(*p);
    EXPECT_FALSE(p->IsRetired());
    Frame(*p);
    EXPECT_TRUE(p->IsRetired());
    EXPECT_TRUE(SolidOff(*p));
}

TEST_F(Gm0138Test, TheRoomsWriteOnAnotherClassOrABadEntryTouchesNoPost)
{
    gm0138* p = MakePost(0.0f);
    ASSERT_NE(p, nullptr);
    // Entries 6 and -1 are out of range, so the post's flag stays clear although the object passed
    // is a real post.
    gm0138::SetOn(p, 6, 1);
    gm0138::SetOn(p, -1, 1);
    EXPECT_EQ(p->raise.load(), 0);
    // The player is not a gm0138: the word for entry 1 is stored, but there is no raise flag to
    // set.
    gm0138::SetOn(&player, 1, 1);
    EXPECT_EQ(gm0138::onWords[1], 1) << "the entry's word is kept";
    EXPECT_EQ(p->raise.load(), 0);
}

} // namespace
