// Room 0x400's swinging, hanging and carried parts: gm0421's swing period
// and its cues only while the room allows them, its raise, Hang taking one
// object; an anchor (no game object) hung on either hull follows the bone
// until the hull lets go; gm0424's end pose in one frame; gm0428 pushed by
// a standing player at most six frames in a row.

#include "SmallGimmickWorld.h"

#include "fixtures/ClothWriter.h"
#include "fixtures/motion/ClothChainModel.h"
#include "gimmick/gm04/gm0421.h"
#include "gimmick/gm04/gm0424.h"
#include "gimmick/gm04/gm0428.h"
#include "hw/app/GameFlags.h"
#include "model/cCloth.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/RoomScriptFlags.h"
#include "obj/cScrollLinkObj.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Flag word 2 and the room's flag word are shared by the whole program. The first is saved and
// restored, the second is cleared on both sides of each test, so a silencing bit set in one test
// cannot mute the next.
struct Gm042xPartsTest : SmallGimmickTest {
    std::uint32_t savedWord2 = 0;
    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        savedWord2 = GameFlags::Get(2);
        SetRoom400FlagWord(0);
    }
    void TearDown() override
    {
        GameFlags::Store(2, savedWord2);
        SetRoom400FlagWord(0);
        SmallGimmickTest::TearDown();
    }
    gm0421* Hull() { return MakeSmall<gm0421>(gm0421::kId, "other", true, {}, "after", 31); }
    // Frames of the swing and the cues they played.
    static int Swing(gm0421& g, int frames)
    {
        // swingCues keeps counting over the object's life, so the cues of one stretch are the
        // difference: a rise from 2 to 4 gives 2.
        const int before = g.swingCues;
        for (int i = 0; i < frames; ++i)
            Frame(g);
        return g.swingCues - before;
    }
};

TEST_F(Gm042xPartsTest, Gm0421SwingsWithAPeriodOf1800FramesAndCuesOnlyWhenAllowed)
{
    const float inf = std::numeric_limits<float>::infinity();
    // An infinite or NaN angle starts again at 0, since adding to it could never bring it back. A
    // huge finite one must still end at 360 or less.
    EXPECT_EQ(gm0421::NextSwingAngle(inf), 0.0f);
    EXPECT_EQ(gm0421::NextSwingAngle(std::nanf("")), 0.0f);
    EXPECT_LE(gm0421::NextSwingAngle(1e30f), 360.0f);
    gm0421* g = Hull();
    ASSERT_NE(g, nullptr);
    cModelNode* hook = g->GetBone(gm0421::kHookBone);
    ASSERT_NE(hook, nullptr);
    // The first frame writes a swing pose to the hook, which the pose one period later is compared
    // with.
    Frame(*g);
    const float y = hook->translation.y, turn = hook->rotation.z;
    // 1800 frames for 360 degrees make 0.2 degrees a frame. A full period passes both cue points
    // once.
    EXPECT_EQ(Swing(*g, 1800), 2) << "through 0 and back through the wrap";
    EXPECT_NEAR(hook->translation.y, y, 1e-3f);
    EXPECT_NEAR(hook->rotation.z, turn, 1e-4f);
    // The angle is in degrees, and 0.017453292 turns it into radians. The hook's height therefore
    // swings between -3.0 and -0.4 around -1.7; at 90 degrees it is 1.3 - 1.7 = -0.4.
    EXPECT_NEAR(hook->translation.y, std::sin(g->angle * 0.017453292f) * 1.3f - 1.7f, 1e-5f);
    GameFlags::SetBits(2, 0x40000000u);
    EXPECT_EQ(Swing(*g, 1800), 0) << "silenced";
    // The silencing bit in word 2 is still set here, so the room's bit must win over it.
    SetRoom400FlagWord(kRoom400SwingSoundBit);
    EXPECT_EQ(Swing(*g, 1800), 2) << "the room's bit allows it again";
}

TEST_F(Gm042xPartsTest, Gm0421HangsOneObjectAndRaisesItOver300Frames)
{
    gm0421* g = Hull();
    ASSERT_NE(g, nullptr);
    gm0421* first = Hull();
    gm0421* second = Hull();
    ASSERT_TRUE(first != nullptr && second != nullptr);
    g->Hang(first);
    // The second call must leave both sides alone: the hull keeps its first object, and the
    // refused one gets no parent.
    g->Hang(second);
    EXPECT_EQ(g->hung.Get(), first);
    EXPECT_EQ(second->attachParent, nullptr) << "something already hangs: nothing changes";
    EXPECT_EQ(first->attachParent, g);
    // Lets the hook swing for a while first, so the raise starts from a moving pose and not from
    // the initial one.
    for (int i = 0; i < 10; ++i)
        Frame(*g);
    g->StartRaise();
    // IsRaised reports the finished raise, not the request. It stays 0 until the kRaiseFrames
    // frames have run.
    EXPECT_EQ(g->IsRaised(), 0);
    for (int i = 0; i < gm0421::kRaiseFrames; ++i)
        Frame(*g);
    EXPECT_EQ(g->IsRaised(), 1);
    const cModelNode* hook = g->GetBone(gm0421::kHookBone);
    EXPECT_FLOAT_EQ(hook->rotation.z, gm0421::kRaisedTurn);
    EXPECT_FLOAT_EQ(hook->translation.y, gm0421::kRaisedY);
    g->StartRaise();
    EXPECT_EQ(g->IsRaised(), 1) << "raised: StartRaise does nothing";
    // The request is taken up by the next frame, which puts the hook back at its saved height and
    // the swing angle at 0 in one go.
    g->resetRequest = 1;
    Frame(*g);
    EXPECT_FLOAT_EQ(hook->translation.y, g->savedHook.y);
    EXPECT_EQ(g->angle, 0.0f);
}

TEST_F(Gm042xPartsTest, AnAnchorHungOnAHullFollowsItsBoneUntilTheHullLetsGo)
{
    struct Case {
        bool brokenHull;
        int bone;
    };
    // Covers each place an object can hang: the hook of the whole hull and both arms of the broken
    // one.
    for (const Case c : {Case{false, gm0421::kHookBone}, Case{true, gm0424::kArmA}, Case{true, gm0424::kArmB}}) {
        cRoomObj* hull = nullptr;
        if (c.brokenHull)
            hull = MakeSmall<gm0424>(gm0424::kId, "other", true, {}, "after", 32);
        else
            hull = Hull();
        ASSERT_NE(hull, nullptr);
        ObjSpawnInfo spawn;
        cObj* anchor = ObjManager::Create(cScrollLinkObj::kScriptAnchorId, &spawn, -1);
        ASSERT_NE(anchor, nullptr);
        // The anchor must lack the game object flag, otherwise the test would not show that a
        // plain object can be hung too.
        ASSERT_EQ(anchor->flags.load() & cObj::kFlagGameObj, 0u);
        // The casts are valid because brokenHull also chose the type created above.
        if (!c.brokenHull)
            static_cast<gm0421*>(hull)->Hang(anchor);
        else if (c.bone == gm0424::kArmA)
            static_cast<gm0424*>(hull)->HangA(anchor);
        else
            static_cast<gm0424*>(hull)->HangB(anchor);
        ASSERT_EQ(anchor->Root().parent, hull->GetBone(c.bone)) << c.bone;
        // The hull moves only after the anchor is hung, so matching positions prove that the
        // anchor follows the bone and was not just placed there once.
        hull->Position() = D3DXVECTOR4(2.0f, 3.0f, 4.0f, 1.0f);
        // The hull goes first because its frame computes the bone matrix. The anchor's matrices
        // are built on that bone, so the other order would use the old position.
        Frame(*hull);
        anchor->UpdateMatrices();
        const D3DXMATRIX& bone = hull->GetBone(c.bone)->world;
        // _41 and _43 are the x and z of the matrix's translation.
        EXPECT_NEAR(anchor->Root().world._41, bone._41, 1e-4f) << c.bone;
        EXPECT_NEAR(anchor->Root().world._43, bone._43, 1e-4f) << c.bone;
        // Release must clear the anchor's parent, or the anchor would keep pointing at a bone of a
        // hull that is gone.
        hull->Release();
        EXPECT_EQ(anchor->Root().parent, nullptr) << "the hull lets go " << c.bone;
    }
}

TEST_F(Gm042xPartsTest, Gm0424JumpsToItsEndPoseInOneFrame)
{
    gm0424* g = MakeSmall<gm0424>(gm0424::kId, "other", true, {}, "after", 32);
    ASSERT_NE(g, nullptr);
    Frame(*g);
    EXPECT_FLOAT_EQ(g->GetBone(gm0424::kArmA)->rotation.x, gm0424::kRestTurn);
    // A position away from the origin makes the return to x = 0 visible.
    g->Position() = D3DXVECTOR4(3.0f, 4.0f, 5.0f, 1.0f);
    // No frame runs before the checks, so JumpToEnd itself must write the pose. Both arms end at
    // the same translation and differ only in their turn.
    g->JumpToEnd();
    for (int bone : {gm0424::kArmA, gm0424::kArmB}) {
        const cModelNode* b = g->GetBone(bone);
        EXPECT_FLOAT_EQ(b->translation.x, gm0424::kEndX) << bone;
        EXPECT_FLOAT_EQ(b->translation.y, gm0424::kEndY) << bone;
        EXPECT_FLOAT_EQ(b->translation.z, gm0424::kEndZ) << bone;
        EXPECT_FLOAT_EQ(b->rotation.x, bone == gm0424::kArmA ? gm0424::kEndTurnA : gm0424::kEndTurnB) << bone;
    }
    EXPECT_EQ(g->Position().x, 0.0f);
    EXPECT_EQ(g->step, gm0424::kStepDone);
    // This is a copy, not a reference, so the next frame cannot change it. The bytes are compared
    // because the pose must hold exactly, without drift.
    const D3DXMATRIX world = g->GetBone(gm0424::kArmB)->world;
    Frame(*g);
    EXPECT_EQ(std::memcmp(&world, &g->GetBone(gm0424::kArmB)->world, sizeof world), 0) << "the end pose holds";
}

TEST_F(Gm042xPartsTest, Gm0428IsPushedAtMostSixFramesInARowByAStandingPlayer)
{
    auto* g = Make<gm0428>(gm0428::kId);
    ASSERT_NE(g, nullptr);
    fixtures::WmbModel model = fixtures::ClothChainModel(1, 8);
    packs.push_back(fixtures::BuildDat({{"m", "wmb", fixtures::WriteWmb(model).bytes, false},
                                        {"m", "wtb", bank.bytes, false},
                                        {"m", "col", collision, false},
                                        {"m", "clp", fixtures::WriteClp(fixtures::ChainCloth(1, 8)), false}}));
    g->ownPack.Set(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()));
    ASSERT_EQ(g->Init(), 1);
    ASSERT_NE(g->Cloth(), nullptr);
    ASSERT_GT(g->Cloth()->GetPointCount(), 0);
    // The player is placed from the tip bone's world matrix, so that must be computed first.
    g->UpdateMatrices();
    const cModelNode* tip = g->GetBone(gm0428::kTipBone);
    ASSERT_NE(tip, nullptr);
    // The player stands kLift below the tip, so the centre raised by kLift is level with it and
    // 0.5 away in x.
    player.centre = D3DXVECTOR4(tip->world._41 + 0.5f, tip->world._42 - gm0428::kLift, tip->world._43, 1.0f);
    player.UpdateMatrices();
    // The squared speed of the first cloth point serves as a push detector: an update that pushes
    // changes it, one that does not leaves it equal.
    auto speed = [&] {
        const D3DXVECTOR4& v = g->Cloth()->GetPoints()[0].velocity;
        return v.x * v.x + v.y * v.y + v.z * v.z;
    };
    int pushed = 0;
    for (int i = 0; i < 10; ++i) {
        const float before = speed();
        g->Update();
        pushed += speed() != before ? 1 : 0;
    }
    // The counter lets one more push through than kMostPushes. Of the ten updates the first six
    // change the speed and the last four do not.
    EXPECT_EQ(pushed, gm0428::kMostPushes + 1);
    // One update out of reach resets the count. Without it the counter would still be at its
    // limit, and the player's return would push nothing.
    player.centre.x += 5.0f;
    g->Update();
    EXPECT_EQ(g->playerPushes, 0) << "out of reach";
    player.centre.x -= 5.0f;
    const float before = speed();
    g->Update();
    EXPECT_NE(speed(), before) << "back in reach: pushed again";
}

} // namespace
