// The sliding door gm0582 (its reach, its opening, settling and closing),
// the trailer body gm0551 on its vehicle's bone, the overlay gm056b's
// fade, gm0571's fade (a zero length ends at once), em0400's plate gm0572
// (its attack box only on the frame after the ask), the counter gm0620 and
// the inert gm0621.

#include "GimmickPackWorld.h"
#include "SmallGimmickWorld.h"

#include "gimmick/RocketAscentGimmicks.h"
#include "gimmick/gm05/gm0551.h"
#include "gimmick/gm05/gm056b.h"
#include "gimmick/gm05/gm0571.h"
#include "gimmick/gm05/gm0572.h"
#include "gimmick/gm05/gm0582.h"
#include "gimmick/gm05/gm0620.h"
#include "gimmick/gm05/gm0621.h"
#include "hit/cAtHit.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCommandQueue.h"
#include "obj/catalogue/ObjClass.h"
#include "state/GameProgress.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// Steps several small gimmicks by hand and checks the frame on which each changes state. Door
// tests place the player with PlayerAt, run frames directly or through FramesUntil, and read the
// leaf's slide; the others mostly call Frame or Update a counted number of times. The log member
// captures debug lines from the start of the fixture, so the door's state changes can be counted
// as well as seen. Bounded loops turn a state that never comes into a failure instead of a hang.
struct Gm05StageTest : SmallGimmickTest {
    small_gimmick::cDebugLines log;

    void TearDown() override
    {
        GameFlags::ClearBits(2, 0x1000);
        SmallGimmickTest::TearDown();
    }
    int Count(const std::string& needle) const { return log.Count(needle); }
    // Compares the whole line, with trailing newlines removed from a copy. Count looks for a
    // substring, and \"[gm0582] open\" is also part of \"[gm0582] opening\", so it would count
    // both.
    int CountLine(const std::string& text) const
    {
        int n = 0;
        for (std::string l : log.lines) {
            while (!l.empty() && l.back() == '\n')
                l.pop_back();
            n += l == text ? 1 : 0;
        }
        return n;
    }
    gm0582* MakeDoor()
    {
        auto* d = MakeSmall<gm0582>(gm0582::kId);
        // The reach is measured from the centre, so it has to be current before a test asks about
        // it.
        if (d != nullptr)
            d->UpdateCenter();
        return d;
    }
    void PlayerAt(float x, float y, float z)
    {
        player.Position() = D3DXVECTOR4(x, y, z, 1.0f);
        // Moving the player does not by itself refresh the centre the door measures to.
        player.UpdateCenter();
    }
    // Frames until the door's action is `action` (at most `limit`); -1 if never.
    static int FramesUntil(gm0582& d, int action, int limit = 400)
    {
        // The action is tested after each frame, so the lowest result is 1. A limit of 1 therefore
        // asks that the very next frame makes the change.
        for (int n = 1; n <= limit; ++n) {
            Frame(d);
            if (d.action == action)
                return n;
        }
        return -1;
    }
};

TEST_F(Gm05StageTest, TheDoorsReachIsTenFromItsCentreAndInTheTowerRoomABandOfHeights)
{
    auto* d = MakeDoor();
    ASSERT_NE(d, nullptr);
    GameFlags::SetBits(2, 0x1000);
    // In room 0x520 the door stands at 425 and both 418 and 432 are out, so those edges do not
    // belong to the band. Sideways, 9.9 is in reach and 10 is not.
    const struct {
        int room;
        float y, x;
        int reach;
    } cases[] = {{0x520, 417.0f, 0.0f, 0}, {0x520, 418.0f, 0.0f, 0}, {0x520, 425.0f, 0.0f, 1},
                 {0x520, 432.0f, 0.0f, 0}, {0x520, 433.0f, 0.0f, 0}, {0x520, 425.0f, 9.9f, 1},
                 {0x520, 425.0f, 10.0f, 0}, {0x2c0, 417.0f, 0.0f, 1}, {0x2c0, 0.0f, 9.9f, 1},
                 {0x2c0, 0.0f, 10.0f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.room << std::dec << " y " << c.y << " x " << c.x);
        gGameProgress.checkpoint.areaRoom = c.room;
        // In the other room the door is put at the player's own height, which leaves x alone to
        // decide.
        d->Position() = D3DXVECTOR4(0.0f, c.room == 0x520 ? 425.0f : c.y, 0.0f, 1.0f);
        d->UpdateCenter();
        PlayerAt(c.x, c.y, 0.0f);
        EXPECT_EQ(d->IsPlayerInReach(), c.reach);
    }
    gPlayer = nullptr;
    EXPECT_EQ(d->IsPlayerInReach(), 0) << "no player";
}

TEST_F(Gm05StageTest, TheDoorOpensSettlesFortyFramesThenClosesWhenThePlayerLeaves)
{
    auto* d = MakeDoor();
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->LeafA, nullptr);
    ASSERT_NE(d->LeafB, nullptr);
    PlayerAt(50.0f, 0.0f, 0.0f);
    Frame(*d);
    EXPECT_EQ(d->action, gm0582::kClosed);
    EXPECT_EQ(d->LeafAX(), 0.0f);

    PlayerAt(3.0f, 0.0f, 0.0f);
    ASSERT_EQ(FramesUntil(*d, gm0582::kOpening, 1), 1);
    float previous = 0.0f;
    // Runs until step 3, where the leaf is fully open. Each frame the slide may only grow and may
    // not pass kOpenX.
    for (int n = 0; d->step != 3; ++n) {
        ASSERT_LT(n, 400) << "it reaches the open slide";
        Frame(*d);
        ASSERT_GE(d->LeafAX(), previous) << "the leaf only opens";
        // Each leaf is compared with its own base, so equal and opposite offsets pass wherever the
        // model puts the leaves.
        EXPECT_FLOAT_EQ(d->LeafB->translation.x - d->leafBBase, d->leafABase - d->LeafA->translation.x)
            << "leaf B mirrors leaf A";
        EXPECT_LE(d->LeafAX(), gm0582::kOpenX);
        previous = d->LeafAX();
        ASSERT_LT(d->SlideSpeed, 1.0f);
    }
    EXPECT_FLOAT_EQ(d->LeafAX(), gm0582::kOpenX);
    // Settling: 40 frames of a small bounce inside the open slide.
    int settle = 0;
    // The action stays kOpening through the bounce and turns to kOpen on the 40th frame; the cap
    // of 100 ends the loop if it never does.
    while (d->action == gm0582::kOpening && settle < 100) {
        Frame(*d);
        ++settle;
        EXPECT_LE(d->LeafAX(), gm0582::kOpenX);
        EXPECT_GE(d->LeafAX(), gm0582::kOpenX - gm0582::kSettleDepth);
    }
    EXPECT_EQ(settle, 40);
    EXPECT_EQ(d->action, gm0582::kOpen);
    Frame(*d);
    EXPECT_EQ(d->action, gm0582::kOpen) << "it stays open while the player is in reach";

    PlayerAt(30.0f, 0.0f, 0.0f);
    ASSERT_EQ(FramesUntil(*d, gm0582::kClosing, 1), 1);
    // A door that never closes fails here too, since FramesUntil then returns -1.
    ASSERT_GT(FramesUntil(*d, gm0582::kClosed), 40);
    EXPECT_NEAR(d->LeafAX(), 0.0f, 0.01f) << "the bounce's last frame";

    EXPECT_EQ(Count("[gm0582] opening"), 1);
    EXPECT_EQ(CountLine("[gm0582] open"), 1);
    EXPECT_EQ(Count("[gm0582] closing"), 1);
    EXPECT_EQ(Count("[gm0582] closed"), 1);
}

TEST_F(Gm05StageTest, ADoorClosingReopensWhenThePlayerComesBackAndOutsideActionsRunNothing)
{
    auto* d = MakeDoor();
    ASSERT_NE(d, nullptr);
    PlayerAt(3.0f, 0.0f, 0.0f);
    ASSERT_GT(FramesUntil(*d, gm0582::kOpen), 0);
    PlayerAt(30.0f, 0.0f, 0.0f);
    // The test above shows that closing takes more than 40 frames, so 20 catch the leaf part way.
    for (int i = 0; i < 20; ++i)
        Frame(*d);
    ASSERT_EQ(d->action, gm0582::kClosing);
    const float halfway = d->LeafAX();
    ASSERT_LT(halfway, gm0582::kOpenX);
    ASSERT_GT(halfway, 0.0f);
    PlayerAt(3.0f, 0.0f, 0.0f);
    Frame(*d);
    EXPECT_EQ(d->action, gm0582::kOpening);
    ASSERT_GT(FramesUntil(*d, gm0582::kOpen), 0);
    EXPECT_NEAR(d->LeafAX(), gm0582::kOpenX, 0.01f);

    // Action 7 is none of the door's own. The player then leaves, which would start an open door
    // closing, but neither the action nor the leaf changes.
    d->SetAction(cObj::kModeNormal, 7, 0, 0);
    const float at = d->LeafAX();
    PlayerAt(30.0f, 0.0f, 0.0f);
    Frame(*d);
    EXPECT_EQ(d->action, 7);
    EXPECT_EQ(d->LeafAX(), at);
}

TEST_F(Gm05StageTest, TheTrailerSitsOnItsVehiclesBone15AndStaysWhenTheVehicleRetires)
{
    // A plain object stands in for the vehicle. It is made with 16 bones so that the highest
    // index, 15, exists.
    auto* vehicle = MakeSmall<cGameObj>(gm0551::kId, "other", true, {}, "after", 16);
    auto* body = MakeSmall<gm0551>(gm0551::kId);
    ASSERT_NE(vehicle, nullptr);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->flags.load() & cObj::kFlagTargetable, 0u);
    // Following before a carrier is set is allowed and leaves the carrier null.
    body->FollowCarrier();
    EXPECT_EQ(body->Carrier(), nullptr);

    vehicle->Position() = D3DXVECTOR4(10.0f, 20.0f, 30.0f, 1.0f);
    // Brings the bone's world matrix up to the new position before the trailer reads it.
    vehicle->UpdateMatrices();
    body->SetCarrier(vehicle);
    body->FollowCarrier();
    const cModelNode* bone = vehicle->GetBone(gm0551::kCarrierBone);
    ASSERT_NE(bone, nullptr);
    const D3DXMATRIX& w = body->Root().world;
    EXPECT_NEAR(w._41, bone->world._41, 1e-4f);
    EXPECT_NEAR(w._42, bone->world._42 + gm0551::kOffsetY, 1e-4f);
    EXPECT_NEAR(w._43, bone->world._43 + gm0551::kOffsetZ, 1e-4f);
    body->Update();
    body->PostUpdate();

    // Copied by value, because w refers to the live matrix and would follow any later change.
    const D3DXMATRIX kept = body->Root().world;
    vehicle->Retire();
    EXPECT_EQ(body->Carrier(), nullptr) << "a retired vehicle is let go";
    body->FollowCarrier();
    body->PostUpdate();
    EXPECT_FLOAT_EQ(body->Root().world._41, kept._41);
}

TEST_F(Gm05StageTest, TheOverlayIsFullOnThe1200thUpdateAndTheRoomsWordsDriveIt)
{
    auto* o = MakeSmall<gm056b>(gm056b::kId);
    ASSERT_NE(o, nullptr);
    const cModelMesh* mesh = o->GetMesh(0);
    ASSERT_NE(mesh, nullptr);
    RocketAscentGimmicks::SetHeight(o, 1200);
    EXPECT_EQ(o->IsActive(), 1);
    // Makes 1199 updates, after which the fade must still be short of full; the next call is the
    // 1200th.
    for (int n = 1; n < 1200; ++n)
        o->Update();
    EXPECT_LT(mesh->GetFadeAlpha(), 1.0f);
    o->Update();
    EXPECT_FLOAT_EQ(mesh->GetFadeAlpha(), 1.0f);
    o->Update();
    EXPECT_FLOAT_EQ(mesh->GetFadeAlpha(), 1.0f) << "it stays full";

    RocketAscentGimmicks::FollowPlayer(o);
    PlayerAt(4.0f, 5.0f, 6.0f);
    o->Update();
    EXPECT_FLOAT_EQ(o->Position().z, 6.0f);
    RocketAscentGimmicks::SetHeight(o, 0);
    EXPECT_EQ(o->IsActive(), 0);
    EXPECT_EQ(o->fadeFrames, 0.0f);
    // The height and the follow request were given through static calls, so they are reset for the
    // tests that come after.
    RocketAscentGimmicks::Reset();
}

TEST_F(Gm05StageTest, TheFadingModelFadesOverItsFramesAndAZeroLengthEndsAtOnce)
{
    // A fade takes its length plus four updates, so 4 frames give 8. Zero, a negative length and
    // NaN all count as no length and give 4.
    const struct {
        float frames;
        int updates; // from the start of the fade to inactive
    } cases[] = {{0.0f, 4}, {-5.0f, 4}, {4.0f, 8}, {std::nanf(""), 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frames);
        auto* g = MakeSmall<gm0571>(gm0571::kId);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->GetFadeFrames(), gm0571::kDefaultFrames);
        // Two updates bring the model to its waiting step, from which the fade is started.
        g->Update();
        g->Update();
        EXPECT_EQ(g->step, gm0571::kStepWait);
        g->StartFade(c.frames);
        int n = 0;
        while (g->IsActive() != 0 && n < 20) {
            g->Update();
            ++n;
            EXPECT_FALSE(std::isnan(g->timer2));
        }
        EXPECT_EQ(n, c.updates);
        EXPECT_EQ(g->GetMesh(0)->GetFadeAlpha(), 0.0f);
    }
}

TEST_F(Gm05StageTest, ThePlatesBoxIsOutOnlyOnTheFrameAfterTheAskAndItsEndRetiresIt)
{
    auto* bare = Make<gm0572>(gm0572::kId);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->Init(), 0) << "no core pack";
    gimmicktest::cNamedPacks named;
    named.Start();
    // The plate's model comes from the core pack, so Init succeeds only once these two entries are
    // there.
    named.Add("core.dat", {{"et0000.wmb", "wmb", wmb.bytes, false}, {"et0000.wtb", "wtb", bank.bytes, false}});
    auto* p = MakeSmall<gm0572>(gm0572::kId, "other", false);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->Init(), 1) << "the shared stand-in model";
    cAtHit* box = p->Attack();
    ASSERT_NE(box, nullptr);
    gm0572::PushAttackOn(p);
    Frame(*p);
    EXPECT_EQ(p->AttackOn, 0u) << "asked this frame: next frame";
    // The ask is read one frame after it was posted: the first BeginFrame makes it visible and the
    // second drops it again.
    ObjCommandQueue::BeginFrame();
    Frame(*p);
    EXPECT_EQ(p->AttackOn, 1u);
    EXPECT_EQ(box->attackType, gm0572::kAttackType);
    ObjCommandQueue::BeginFrame();
    Frame(*p);
    EXPECT_EQ(p->AttackOn, 0u) << "one frame only";

    // Unlike the door, the plate does not stay in an action it lacks: one frame brings it back to
    // kRun.
    p->SetAction(cObj::kModeNormal, 9, 0, 0);
    Frame(*p);
    EXPECT_EQ(p->action, gm0572::kRun);
    p->End();
    int n = 0;
    while (!p->IsRetired() && n < 200) {
        Frame(*p);
        ++n;
    }
    EXPECT_EQ(n, 122) << "the end step, then 121 frames";
    named.Stop();
}

TEST_F(Gm05StageTest, TheCounterIsSettledFromItsFifthFrame)
{
    auto* c = MakeSmall<gm0620>(gm0620::kId);
    ASSERT_NE(c, nullptr);
    // The sixth frame is there to show that the counter stays settled after the fifth.
    for (int n = 1; n <= 6; ++n) {
        Frame(*c);
        EXPECT_EQ(c->IsSettled(), n >= 5 ? 1 : 0) << n;
    }
    auto* s = MakeSmall<gm0621>(gm0621::kId);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->IsActive(), 0);
    Frame(*s);
    EXPECT_EQ(s->step, 1);
}

} // namespace
