// The smaller gm00 gimmicks: gm0055 placed disabled (no collision,
// inactive) or enabled, its cues and its break, its fade near the camera's
// eye; gm005c refusing attack 405 and retiring 300 frames after it breaks;
// the pads' charge while the player stands on one; gm0081 showing "before"
// only; gm0094's 5 degrees a frame at any time scale; gm00e0; the switch
// gm0061's facing test (none in rooms 0x30 and 0x310), its hold time and
// flag byte, and its effects stopped beyond 500 units; the key holder
// gm0092: its weapon on the marker, its prompt until taken, its timer, and
// hidden under a gm030b switched off.

#include "SmallGimmickWorld.h"

#include "fixtures/wmb/WmbWriter.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm00/gm0055.h"
#include "gimmick/gm00/gm0003.h"
#include "gimmick/gm00/gm0004.h"
#include "gimmick/gm00/gm0025.h"
#include "gimmick/gm00/gm0032.h"
#include "gimmick/gm00/gm0035.h"
#include "gimmick/gm00/gm0008.h"
#include "gimmick/gm00/gm000b.h"
#include "gimmick/gm00/gm000d.h"
#include "gimmick/gm00/gm00HitRows.h"
#include "gimmick/gm00/gm0092.h"
#include "gimmick/gm03/gm030b.h"
#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "state/GameProgress.h"
#include "state/TimeScale.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace {

using small_gimmick::CountOf;

// Adds no members, so these tests run in exactly the base fixture's world. It sits in the unnamed
// namespace, whose names stay visible to the end of the file, which is why the tests after the
// namespace closes and Gm000bTest can still use it.
struct Gm0055Test : SmallGimmickTest {};

TEST_F(Gm0055Test, WithoutAModelEachInitGivesZero)
{
    // Classes that answer to two ids are listed with both, and gm0081's range with its first and
    // last id.
    for (std::uint32_t id : {gm0055::kId, gm005c::kId, gm0070::kId, gm0070::kIdGm0071, gm0081::kFirstId,
                             gm0081::kLastId, gm0094::kId, gm00e0::kId, gm0003::kId, gm0004::kId, gm0008::kId,
                             gm000b::kId, gm000d::kId, gm0025::kId, gm0032::kId}) {
        // Held as a plain cObj because the ids belong to different classes and the loop needs
        // nothing but Init.
        cObj* o = Make<cObj>(id);
        ASSERT_NE(o, nullptr) << std::hex << id;
        EXPECT_EQ(o->Init(), 0) << std::hex << id;
    }
}

// Room r500's inert piece gm0035 stands on its own model with its pack's
// collision file 0 (on no bone), stays active and keeps its matrices up;
// without its model it is not made.
TEST_F(Gm0055Test, TheInertPieceStandsOnItsModelWithItsCollisionMesh)
{
    auto* bare = Make<gm0035>(gm0035::kId);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->Init(), 0) << "no model";
    // With false as the last argument the test calls Init itself, so its result can be checked and
    // fields can be set ahead of it.
    auto* g = MakeSmall<gm0035>(gm0035::kId, "other", false);
    ASSERT_NE(g, nullptr);
    g->Activate();
    ASSERT_EQ(g->Init(), 1);
    ASSERT_NE(g->collisionMesh, nullptr);
    EXPECT_EQ(g->word, 0);
    // In D3DX's row-vector matrices the translation is the fourth row, so an x of 3 has to turn up
    // in _41 once the frame has rebuilt them.
    g->Position() = D3DXVECTOR4(3.0f, 0.0f, 0.0f, 1.0f);
    Frame(*g);
    EXPECT_EQ(g->IsActive(), 1);
    EXPECT_FLOAT_EQ(g->Root().world._41, 3.0f) << "its matrices follow it";
}

TEST_F(Gm0055Test, ThePostPlacedWithParameterOneStartsDisabledWithoutCollisionElseEnabled)
{
    Hw::cDebugCapture log;
    // The 2 is there to show that exactly 1 disables the post, not just any value other than 0.
    for (std::uint32_t parameter : {0u, 1u, 2u}) {
        SCOPED_TRACE(parameter);
        auto* g = MakeSmall<gm0055>(gm0055::kId, "other", false);
        ASSERT_NE(g, nullptr);
        // Written before Init, so that the parameter is in place whether it is read there or in
        // the first frame.
        g->spawnWordA = parameter;
        ASSERT_EQ(g->Init(), 1);
        ASSERT_NE(g->collisionMesh, nullptr);
        Frame(*g);
        const bool disabled = parameter == 1;
        EXPECT_EQ(g->action, disabled ? gm0055::kActionDisabled : gm0055::kActionEnabled);
        EXPECT_EQ(g->IsActive(), disabled ? 0 : 1);
        // Flag 0x2 on the collision mesh means that the mesh is switched off. It must go together
        // with the disabled action, and breaking the post sets it as well.
        EXPECT_EQ(g->collisionMesh->TestFlags(0x2), disabled);
    }
    // Parameters 0 and 2 log the line once each and parameter 1 not at all, which makes 2 over the
    // three posts.
    EXPECT_EQ(CountOf(log.Text(), "[gm0055] enabled"), 2) << log.Text();
}

TEST_F(Gm0055Test, ThePostsCuesByAttackAndItsBreakAtZero)
{
    struct Case {
        int attack, cue;
    };
    // Attacks 7 and 8 stand on either side of the change from cue 2 to cue 1, a negative attack
    // gets cue 1, and 277 alone of these has no cue, given as -1.
    for (const Case c : {Case{0, 2}, Case{7, 2}, Case{8, 1}, Case{-1, 1}, Case{300, 1}, Case{277, -1}})
        EXPECT_EQ(gm0055::CueOf(c.attack), c.cue) << c.attack;
    auto* g = MakeSmall<gm0055>(gm0055::kId);
    ASSERT_NE(g, nullptr);
    Frame(*g);
    // Attack 277 is silent but not harmless: its 200 points come off hp although lastCue stays -1.
    Strike(*g, g->HitVolume(), 277, 200);
    EXPECT_EQ(g->hp, gm0055::kMaxHp - 200);
    EXPECT_EQ(g->lastCue, -1);
    // The 300 covers all that is left, so hp ends at 0 and the post breaks. Attack 3 lies between
    // 0 and 7, which both have cue 2, yet lastCue reads 0: the break's cue takes the place of the
    // hit's.
    Strike(*g, g->HitVolume(), 3, 300);
    EXPECT_EQ(g->hp, 0);
    EXPECT_EQ(g->action, gm0055::kActionBroken);
    EXPECT_EQ(g->lastCue, 0) << "the break's cue";
    EXPECT_EQ(g->IsActive(), 0);
    EXPECT_TRUE(g->collisionMesh->TestFlags(0x2));
}

TEST_F(Gm0055Test, ThePostFadesWhileTheEyeIsNearItsLineAndNotUnderTheFlags)
{
    auto* g = MakeSmall<gm0055>(gm0055::kId);
    ASSERT_NE(g, nullptr);
    // The eye (the origin without a camera) 1 off the post's line.
    g->Position() = D3DXVECTOR4(1.0f, 0.0f, 10.0f, 1.0f);
    // Position alone does not refresh the matrices. Each move in this test is followed by
    // UpdateMatrices, so that the two agree when UpdateFade runs without a whole frame around it.
    g->UpdateMatrices();
    // Twenty steps are more than the way down needs, so the exact match below also shows that the
    // fade stops at kFadeMin and does not run past it.
    for (int f = 0; f < 20; ++f)
        g->UpdateFade();
    EXPECT_FLOAT_EQ(g->fade, gm0055::kFadeMin);
    g->Position() = D3DXVECTOR4(100.0f, 0.0f, 0.0f, 1.0f);
    g->UpdateMatrices();
    g->UpdateFade();
    // Away from the line the fade climbs by one kFadeStep a call; it does not jump back to 1.
    EXPECT_NEAR(g->fade, gm0055::kFadeMin + gm0055::kFadeStep, 1e-5f);
    for (int f = 0; f < 20; ++f)
        g->UpdateFade();
    EXPECT_FLOAT_EQ(g->fade, 1.0f);
    g->Position() = D3DXVECTOR4(1.0f, 0.0f, 10.0f, 1.0f);
    g->UpdateMatrices();
    // The flag word is global. Its bit is cleared at the end only if it was clear before, so the
    // test leaves it as found.
    const bool had = GameFlags::Test(2, 0x400000u);
    GameFlags::SetBits(2, 0x400000u);
    // The post is near the line again, where this call would otherwise take the first step down
    // from 1.
    g->UpdateFade();
    EXPECT_FLOAT_EQ(g->fade, 1.0f) << "held at 1 under the flags";
    if (!had)
        GameFlags::ClearBits(2, 0x400000u);
}

TEST_F(Gm0055Test, TheBlockRefusesAttack405BreaksFromAnyOtherAndRetires300FramesLater)
{
    auto* g = MakeSmall<gm005c>(gm005c::kId);
    ASSERT_NE(g, nullptr);
    // The damage of 100 is far above the block's single hp, so only the attack's number can be
    // what turns the hit away.
    Strike(*g, g->HitVolume(), gm005c::kRefusedAttack, 100);
    EXPECT_EQ(g->hp, 1);
    EXPECT_EQ(g->action, gm005c::kActionWhole);
    Strike(*g, g->HitVolume(), 20, 1);
    EXPECT_EQ(g->action, gm005c::kActionBroken);
    // Stays -1 if the block is not retired within the 400 frames, and the lower bound below then
    // fails. The bounds of 300 and 302 leave two frames of play for where the count begins.
    int retired = -1;
    for (int f = 1; f <= 400 && retired < 0; ++f) {
        Frame(*g);
        if (g->IsRetired())
            retired = f;
    }
    EXPECT_GE(retired, 300);
    EXPECT_LE(retired, 302);
}

TEST_F(Gm0055Test, APadChargesThePlayerEachFrameItStandsOnItFacingAlong)
{
    auto* pad = MakeSmall<gm0070>(gm0070::kIdGm0071);
    ASSERT_NE(pad, nullptr);
    struct Case {
        float x, z;
        float yaw;
        bool charges;
    };
    // The first case stands on the pad facing along it, the second faces the same way but 2.5
    // units off, and the third is near enough but turned half round. Place and facing must both
    // hold.
    for (const Case c : {Case{0.0f, 1.0f, 0.0f, true}, Case{0.0f, 2.5f, 0.0f, false}, Case{1.0f, 0.0f, 3.14159f, false}}) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.z << " yaw " << c.yaw);
        player.Position() = D3DXVECTOR4(c.x, 0.0f, c.z, 1.0f);
        D3DXMATRIX turn;
        D3DXMatrixRotationY(&turn, c.yaw);
        // The facing is given here through the rotation matrix with the yaw angle left alone; the
        // next test does it the other way round.
        player.SetRotationMatrix(turn);
        // One pad serves all the cases, so the queue and its count are emptied first. Otherwise a
        // charge from an earlier case would pass for one of this case.
        ObjCommandQueue::Clear();
        pad->charges = 0;
        for (int f = 0; f < 3; ++f)
            Frame(*pad);
        EXPECT_EQ(pad->charges > 0, c.charges);
        EXPECT_EQ(ObjCommandQueue::Pending() > 0, c.charges) << "queued for the player";
        EXPECT_EQ(pad->action, c.charges ? gm0070::kActionCharge : gm0070::kActionWait);
        // The player steps off: back to the wait.
        player.Position() = D3DXVECTOR4(5.0f, 0.0f, 5.0f, 1.0f);
        // One frame off the pad is enough to end the charge; nothing has to run out first.
        Frame(*pad);
        EXPECT_EQ(pad->action, gm0070::kActionWait);
    }
}

// A character's facing is its yaw: a player turned away by its yaw is not
// facing the pad or the switch, nor one facing it but for the pad's yaw.
TEST_F(Gm0055Test, ThePadAndTheSwitchTestThePlayersFacingByItsYaw)
{
    struct Case {
        float playerYaw, yaw;
        bool near;
    };
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    // What counts is the player's yaw against the object's. Equal yaws (0 and 0, or 3.14159 and
    // 3.14159) are near, and half a turn between them is not, whichever of the two is turned.
    for (const Case c : {Case{0.0f, 0.0f, true}, Case{3.14159f, 0.0f, false}, Case{3.14159f, 3.14159f, true},
                         Case{0.0f, 3.14159f, false}}) {
        SCOPED_TRACE(testing::Message() << "player yaw " << c.playerYaw << " yaw " << c.yaw);
        // An identity matrix in every case leaves the yaw angle as the only thing that can tell
        // the cases apart.
        player.SetRotationMatrix(identity);
        player.Angles().y = c.playerYaw;
        // One unit away is within reach of both objects, so a playerNear of 0 can only come from
        // the facing.
        player.Position() = D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f);
        auto* pad = MakeSmall<gm0070>(gm0070::kId);
        ASSERT_NE(pad, nullptr);
        pad->Angles().y = c.yaw;
        // PreUpdate by itself sets playerNear, so no whole frame is needed, and the action that
        // would follow is kept out of the test.
        pad->PreUpdate();
        EXPECT_EQ(pad->playerNear, c.near ? 1 : 0) << "pad";
        auto* sw = MakeSmall<gm0061>(gm0061::kId);
        ASSERT_NE(sw, nullptr);
        // The yaw matters to a switch only while its facingTest is 1, so the cases below would
        // prove nothing without this.
        ASSERT_EQ(sw->facingTest, 1);
        sw->Angles().y = c.yaw;
        sw->PreUpdate();
        EXPECT_EQ(sw->playerNear, c.near ? 1 : 0) << "switch";
    }
    player.Angles().y = 0.0f;
}

TEST_F(Gm0055Test, TheSetPieceShowsBeforeOnlyTheFanTurnsFiveDegreesAFrameAtAnyTimeScale)
{
    auto* piece = MakeSmall<gm0081>(gm0081::kFirstId + 3, "before");
    ASSERT_NE(piece, nullptr);
    // FindMesh's result is used unchecked, so the model made here has to carry both an "after" and
    // a "before" mesh.
    EXPECT_EQ(piece->FindMesh("after")->GetFlags() & cModelMesh::kShown, 0u);
    EXPECT_NE(piece->FindMesh("before")->GetFlags() & cModelMesh::kShown, 0u);

    auto* fan = MakeSmall<gm0094>(gm0094::kId);
    ASSERT_NE(fan, nullptr);
    // At scale 0 anything that followed the time scale would stand still. The fan must still turn.
    for (float scale : {1.0f, 0.0f, 0.25f}) {
        SCOPED_TRACE(scale);
        TimeScaleManager::SetChannelValue(3, scale);
        // The channel's value is turned into group values here, so this has to come between
        // setting it and running the frame.
        TimeScaleManager::RecomputeGroups();
        const float z = fan->Angles().z;
        Frame(*fan);
        // 5 degrees is 5 * pi / 180 = 0.08726646 radians. The difference is taken because the
        // angle builds up from one case to the next.
        EXPECT_NEAR(fan->Angles().z - z, 0.08726646f, 1e-6f);
    }
    auto* piece2 = MakeSmall<gm00e0>(gm00e0::kId);
    ASSERT_NE(piece2, nullptr);
    EXPECT_NE(piece2->collisionMesh, nullptr);
    Frame(*piece2);
    EXPECT_EQ(piece2->step, 1);
}

TEST_F(Gm0055Test, TheSwitchFacesThePlayerExceptInRooms30And310)
{
    struct Case {
        int room;
        float yaw; // the player's, the switch facing +z
        bool opens;
    };
    const int saved = gGameProgress.checkpoint.areaRoom;
    // Room 0x20 has both facings to show that the test is made there. In 0x30 a player turned away
    // opens the switch, and in 0x310 either facing does.
    for (const Case c : {Case{0x20, 0.0f, true}, Case{0x20, 3.14159f, false}, Case{0x30, 3.14159f, true},
                         Case{0x310, 3.14159f, true}, Case{0x310, 0.0f, true}}) {
        SCOPED_TRACE(testing::Message() << std::hex << c.room << " yaw " << c.yaw);
        // The room has to be set before the switch is made: facingTest is already settled below,
        // before any frame has run.
        gGameProgress.checkpoint.areaRoom = c.room;
        auto* g = MakeSmall<gm0061>(gm0061::kId);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->facingTest, c.room == 0x30 || c.room == 0x310 ? 0 : 1);
        player.Position() = D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f);
        D3DXMATRIX turn;
        D3DXMatrixRotationY(&turn, c.yaw);
        player.SetRotationMatrix(turn);
        Frame(*g);
        Frame(*g);
        // Both actions count as opened, since without motions the opening may be over within the
        // two frames.
        EXPECT_EQ(g->action == gm0061::kActionOpening || g->action == gm0061::kActionOpen, c.opens);
    }
    // The room is global state, so the value saved before the loop goes back for the tests that
    // follow.
    gGameProgress.checkpoint.areaRoom = saved;
}

TEST_F(Gm0055Test, TheSwitchStaysOpenItsHoldTimeAfterThePlayerLeavesAndRaisesItsFlags)
{
    auto* g = MakeSmall<gm0061>(gm0061::kId);
    ASSERT_NE(g, nullptr);
    g->holdTime = 5.0f;
    player.Position() = D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f);
    player.SetRotationMatrix(D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
    for (int f = 0; f < 4; ++f)
        Frame(*g);
    ASSERT_EQ(g->action, gm0061::kActionOpen) << "no motions: the opening ends at once";
    EXPECT_NE(g->flagByte & gm0061::kFlagOpen, 0);
    // 3 units is out of the switch's reach, where 1 unit was within it.
    player.Position() = D3DXVECTOR4(0.0f, 0.0f, 3.0f, 1.0f);
    int closing = -1;
    for (int f = 1; f <= 20 && closing < 0; ++f) {
        Frame(*g);
        if (g->action == gm0061::kActionClosing)
            closing = f;
    }
    // With a hold time of 5 the timer is down to 0 after five frames, which still counts as open.
    // The sixth takes it to -1, and only below 0 does the closing start.
    EXPECT_EQ(closing, 6) << "the timer below 0 after its 5 frames";
    Frame(*g);
    // The closing flag is read one frame after the action changed, when the closing itself has
    // run.
    EXPECT_NE(g->flagByte & gm0061::kFlagClosing, 0);
    Frame(*g);
    EXPECT_EQ(g->action, gm0061::kActionIdle);
    // Forced open and closed: their state words and flags.
    g->SetAction(0, gm0061::kActionForcedClosed, 0, 0);
    Frame(*g);
    EXPECT_EQ(g->stateWord, 2);
    EXPECT_NE(g->flagByte & gm0061::kFlagForcedClosed, 0);
    g->SetAction(0, gm0061::kActionForcedOpen, 0, 0);
    Frame(*g);
    EXPECT_EQ(g->stateWord, 3);
    EXPECT_NE(g->flagByte & gm0061::kFlagForcedOpen, 0);
    // The player still stands 3 units off, where the switch closed for want of him, so this 1
    // comes from the forced opening and not from his distance.
    EXPECT_EQ(g->playerNear, 1);
}

TEST_F(Gm0055Test, BeyondFiveHundredUnitsTheSwitchStopsItsEffects)
{
    auto* g = MakeSmall<gm0061>(gm0061::kId);
    ASSERT_NE(g, nullptr);
    player.Position() = D3DXVECTOR4(0.0f, 0.0f, 100.0f, 1.0f);
    Frame(*g);
    EXPECT_EQ(g->IsActive(), 1);
    EXPECT_EQ(g->effectRunning, 1);
    // 501 and 499 stand on either side of the 500 unit limit. Crossing it makes the switch
    // inactive as well as stopping the effects.
    player.Position() = D3DXVECTOR4(0.0f, 0.0f, 501.0f, 1.0f);
    Frame(*g);
    EXPECT_EQ(g->IsActive(), 0);
    EXPECT_EQ(g->effectRunning, 0);
    player.Position() = D3DXVECTOR4(0.0f, 0.0f, 499.0f, 1.0f);
    Frame(*g);
    EXPECT_EQ(g->effectRunning, 1) << "back in range, in its idle";
}

} // namespace

// ---- the key holder gm0092 / gm0093

TEST_F(Gm0055Test, TheKeyHolderWithoutAModelGivesZeroAndWithOneSeatsItsWeapon)
{
    for (std::uint32_t id : {gm0092::kId, gm0092::kIdGm0093}) {
        SCOPED_TRACE(id);
        cObj* bare = Make<cObj>(id);
        ASSERT_NE(bare, nullptr);
        EXPECT_EQ(bare->Init(), 0);

        auto* h = MakeSmall<gm0092>(id);
        ASSERT_NE(h, nullptr);
        EXPECT_NE(h->flags.load() & cObj::kFlagCollision, 0u);
        EXPECT_EQ(h->action, gm0092::kActionOffer);
        // The weapon's own pack is not in this world: a stand-in is held.
        cObj* weapon = Make<cObj>(0x50306);
        ASSERT_NE(weapon, nullptr);
        // Set before CreateChildren, which must then keep this object and seat it; the check below
        // makes sure that it was not replaced.
        h->heldObject.Set(weapon);
        h->CreateChildren();
        ASSERT_EQ(h->heldObject.Get(), weapon);
        EXPECT_EQ(h->holdState[cHolderObj::kAttached], 1u);
        // With no bone to hang on, the weapon is placed by the offsets alone: 0.85 up, 1.8 along z
        // and half a turn about y.
        EXPECT_EQ(h->holdBone, cHolderObj::kNoBone);
        EXPECT_FLOAT_EQ(h->offsetPosition.y, 0.85f);
        EXPECT_FLOAT_EQ(h->offsetPosition.z, 1.8f);
        EXPECT_FLOAT_EQ(h->offsetRotation.y, 3.14159265f);
    }
}

TEST_F(Gm0055Test, TheKeyHolderOffersItsPromptEachFrameUntilTheWeaponIsTaken)
{
    auto* h = MakeSmall<gm0092>(gm0092::kId);
    ASSERT_NE(h, nullptr);
    h->heldObject.Set(Make<cObj>(0x50306));
    h->CreateChildren();
    for (int i = 0; i < 3; ++i)
        Frame(*h);
    // One offer a frame, so three frames make 3. The count must still be 3 after GiveWeapon and
    // two more frames, as kTaken ends the offers.
    EXPECT_EQ(player.operateOffers, 3);
    h->GiveWeapon();
    ASSERT_EQ(h->holdState[cHolderObj::kTaken], 1u);
    Frame(*h);
    Frame(*h);
    EXPECT_EQ(player.operateOffers, 3);
}

TEST_F(Gm0055Test, TheKeyHoldersTimerRunsDownByTheTimeScaleToZeroOnlyWhenEnabled)
{
    auto* h = MakeSmall<gm0092>(gm0092::kId);
    ASSERT_NE(h, nullptr);
    h->timer = 2.0f;
    Frame(*h);
    EXPECT_FLOAT_EQ(h->timer, 2.0f) << "not enabled";
    h->timerEnabled = 1;
    // At half scale a frame takes 0.5 off, so 2.0 becomes 1.5.
    TimeScaleManager::SetChannelValue(3, 0.5f);
    TimeScaleManager::RecomputeGroups();
    Frame(*h);
    EXPECT_FLOAT_EQ(h->timer, 1.5f);
    // Five more frames would take 2.5 from the 1.5 that is left. The timer stops at 0 and does not
    // go on to -1.
    for (int i = 0; i < 5; ++i)
        Frame(*h);
    EXPECT_FLOAT_EQ(h->timer, 0.0f);
}

TEST_F(Gm0055Test, TheKeyHolderUnderABallSwitchedOffIsHiddenAndShownAgainWhenItIsNot)
{
    auto* h = MakeSmall<gm0092>(gm0092::kIdGm0093);
    auto* ball = Make<gm030b>(gm030b::kId);
    // A second ball whose SetForm is not called, so that form 0 can still be tried after the first
    // ball has been given another.
    auto* fresh = Make<gm030b>(gm030b::kId);
    auto* other = Make<cGameObj>(0x50306);
    ASSERT_NE(h, nullptr);
    ASSERT_NE(ball, nullptr);
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(other, nullptr);
    const auto active = [&] { return (h->flags.load() & cObj::kFlagActive) != 0; };
    // The holder starts out active, so being hidden in the first case is a real change.
    h->Activate();

    // form 0: the parent's form as it stands (a ball before its Init has 0).
    struct Case {
        cGameObj* parent;
        int form;
        bool shown;
    };
    // The cases run in this order on one holder, each starting from the state the last one left.
    // Form 2 hides it just before the two parents that change nothing, so for those "keeps what it
    // was" means still hidden.
    const Case cases[] = {
        {ball, 2, false}, {fresh, 0, true}, {ball, 1, true}, {ball, 2, false},
        // Under another parent, or none, the holder keeps what it was.
        {other, 0, false}, {nullptr, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        h->attachParent = c.parent;
        // The form is always set on the first ball, whose cases are the only ones with a form
        // other than 0.
        if (c.form != 0)
            ball->SetForm(c.form);
        Frame(*h);
        EXPECT_EQ(active(), c.shown);
    }
    h->attachParent = nullptr;
}

TEST_F(Gm0055Test, TheKeyHolderIsOpaqueUnderTheFadeFlagWhileItHasCollision)
{
    auto* h = MakeSmall<gm0092>(gm0092::kId);
    ASSERT_NE(h, nullptr);
    // 0.25 is neither 0 nor 1, so it shows plainly whether UpdateFade has written to the fade.
    h->SetFadeAlpha(0.25f);
    h->DisableCollision();
    GameFlags::SetBits(2, gm0092::kFadeOffFlag);
    h->UpdateFade();
    EXPECT_FLOAT_EQ(h->GetFadeAlpha(), 0.25f) << "without collision the fade is left alone";
    h->EnableCollision();
    h->UpdateFade();
    EXPECT_FLOAT_EQ(h->GetFadeAlpha(), 1.0f);
    // The flag is global and would otherwise hold the fade at 1 in later tests too.
    GameFlags::ClearBits(2, gm0092::kFadeOffFlag);
}

// ---- the early gimmicks: the hit switch, the flame jet, the sliding gate
// and the socket

TEST_F(Gm0055Test, TheHitSwitchCountsAHitOnlyWithThePlayerWithinSixUnitsOrWithNoPlayer)
{
    auto* g = MakeSmall<gm0025>(gm0025::kId);
    ASSERT_NE(g, nullptr);
    struct Case {
        float playerZ;
        bool player, hit, reported;
    };
    // 6.0 still counts and 6.1 does not. With no player the distance is not asked at all, so a hit
    // counts even in the case that gives 50. The last case is near enough but has no hit to
    // report.
    const Case cases[] = {
        {5.9f, true, true, true}, {6.0f, true, true, true},    {6.1f, true, true, false},
        {50.0f, false, true, true}, {1.0f, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playerZ);
        player.Position() = D3DXVECTOR4(0.0f, 0.0f, c.playerZ, 1.0f);
        // gPlayer is what the switch looks at to find whether there is a player; it is pointed
        // back at the fixture's player after the loop.
        gPlayer = c.player ? &player : nullptr;
        if (c.hit)
            g->HurtVolume()->SetHit(50, 10, D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f), g->Position());
        Frame(*g);
        EXPECT_EQ(g->IsHitByPlayer(), c.reported ? 1 : 0);
        EXPECT_EQ(gm0025::IsTouched(g), c.reported ? 1 : 0);
    }
    gPlayer = &player;
    // The word lasts one frame.
    Frame(*g);
    // No new hit came before this frame, so the report of the last one must be gone.
    EXPECT_EQ(g->IsHitByPlayer(), 0);
    EXPECT_EQ(gm0025::IsTouched(nullptr), 0);
    auto* other = MakeSmall<gm0094>(gm0094::kId);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(gm0025::IsTouched(other), 0) << "another class is never touched";
    // Types 9 and 10 tell the refused from the accepted, so the hurt volume does not simply turn
    // down everything.
    EXPECT_EQ(g->HurtVolume()->IsRejectType(9), 1);
    EXPECT_EQ(g->HurtVolume()->IsRejectType(10), 0);
}

TEST_F(Gm0055Test, TheFlameJetArmsBelowThirtyUnitsDisarmsAtThirtyAndASecondArmChangesNothing)
{
    auto* g = MakeSmall<gm0004>(gm0004::kId);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->action, gm0004::kActionOff);
    EXPECT_EQ(g->IsActive(), 0);
    // 29.99 arms the jet and exactly 30 disarms it, so the limit itself lies outside.
    player.Position() = D3DXVECTOR4(0.0f, 0.0f, 29.99f, 1.0f);
    Frame(*g);
    EXPECT_EQ(g->armed, 1u);
    EXPECT_EQ(g->action, gm0004::kActionShort);
    Frame(*g);
    // The step is remembered after the cycle has moved on, so that a second Arm starting it over
    // would show.
    const int step = g->step;
    g->Arm();
    EXPECT_EQ(g->step, step) << "armed already: nothing restarts";
    player.Position() = D3DXVECTOR4(0.0f, 0.0f, 30.0f, 1.0f);
    Frame(*g);
    EXPECT_EQ(g->armed, 0u);
    EXPECT_EQ(g->action, gm0004::kActionOff);
    // Arm called directly works at once, without a frame and with the player still at 30. The
    // distance is only weighed when a frame runs.
    g->Arm();
    EXPECT_EQ(g->armed, 1u);
    EXPECT_EQ(g->action, gm0004::kActionShort);
}

TEST_F(Gm0055Test, TheFlameJetsShortCycleGrowsToFifteenAndRests)
{
    auto* g = MakeSmall<gm0004>(gm0004::kId);
    ASSERT_NE(g, nullptr);
    player.Position() = D3DXVECTOR4(0.0f, 0.0f, 10.0f, 1.0f);
    Frame(*g);
    ASSERT_EQ(g->step, 1);
    for (int i = 0; i < 10; ++i)
        Frame(*g);
    // 4.0 after ten frames is 0.4 a frame counted from 0. At that rate the full 15 takes 38
    // frames, well inside the 60 that follow.
    EXPECT_NEAR(g->length, 4.0f, 1e-4f);
    for (int i = 0; i < 60; ++i)
        Frame(*g);
    EXPECT_FLOAT_EQ(g->length, gm0004::kMaxLength);
    // Not an exact step, because the rest after the jet may itself be over by now.
    EXPECT_GE(g->step, 2) << "50 frames of jet, then the rest";
}

TEST_F(Gm0055Test, TheFlameJetsLongCycleBelowFullTimeScaleGrowsByItsRateAndItsPauseNeverEnds)
{
    auto* g = MakeSmall<gm0004>(gm0004::kId);
    ASSERT_NE(g, nullptr);
    player.Position() = D3DXVECTOR4(0.0f, 0.0f, 10.0f, 1.0f);
    Frame(*g);
    // Puts the jet into its long cycle by hand, whatever the short one was doing.
    g->SetAction(0, gm0004::kActionLong, 0, 0);
    TimeScaleManager::SetChannelValue(3, 0.5f);
    TimeScaleManager::RecomputeGroups();
    Frame(*g);
    ASSERT_EQ(g->step, 1);
    Frame(*g);
    // 0.15 at half scale is 0.3 for a full frame, less than the short cycle's 0.4.
    EXPECT_NEAR(g->length, 0.15f, 1e-5f);
    for (int i = 0; i < 60; ++i)
        Frame(*g);
    EXPECT_EQ(g->step, 3) << "30 frames of jet at half scale take 60, then the pause";
    // 700 frames at half scale are worth 350 full ones, so a pause that merely ran slower would
    // have had ample time to end.
    for (int i = 0; i < 700; ++i)
        Frame(*g);
    EXPECT_EQ(g->step, 3) << "the pause waits for full time scale";
    TimeScaleManager::SetChannelValue(3, 1.0f);
    TimeScaleManager::RecomputeGroups();
    // Bounded at 25 frames, so a pause that did not end at full scale either would fail the check
    // below and not hang the test.
    for (int i = 0; i < 25 && g->step == 3; ++i)
        Frame(*g);
    EXPECT_NE(g->step, 3);
}

TEST_F(Gm0055Test, TheSlidingGatesLeavesEndExactlyTwiceTwoPointSixApart)
{
    auto* g = MakeSmall<gm0032>(gm0032::kId);
    ASSERT_NE(g, nullptr);
    // The distance between the two leaves is measured, so their own rest places drop out of the
    // comparison.
    const float gap0 = g->GetBone(0)->translation.x - g->GetBone(1)->translation.x;
    g->StartOperate();
    int frames = 0;
    while (g->action != gm0032::kActionOpen && frames < 100) {
        Frame(*g);
        ++frames;
    }
    EXPECT_EQ(frames, 40);
    // One frame is run in the open action before measuring, as the exact comparison needs the
    // leaves at their end positions.
    Frame(*g);
    const float gap = g->GetBone(0)->translation.x - g->GetBone(1)->translation.x;
    // Each leaf moves kSlide its own way, so the gap widens by 2 * 2.6 = 5.2.
    EXPECT_FLOAT_EQ(gap - gap0, 2.0f * gm0032::kSlide);
    g->SetAction(0, gm0032::kActionClosed, 0, 0);
    Frame(*g);
    EXPECT_FLOAT_EQ(g->GetBone(0)->translation.x - g->GetBone(1)->translation.x, gap0);
}

TEST_F(Gm0055Test, TheSocketOffersWhileEmptyGoesInsertedWithItsObjectAndDoneOnceItSits)
{
    auto* g = MakeSmall<gm0003>(gm0003::kId);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->progressFlag, cHolderObj::kNoFlag);
    g->CreateChildren();
    Frame(*g);
    Frame(*g);
    EXPECT_EQ(player.socketOffers, 2);
    EXPECT_EQ(g->action, gm0003::kActionWaiting);

    // The socket starts with no flag. It gets one before the object goes in, because the insertion
    // is what raises it.
    g->progressFlag = 9;
    g->heldObject.Set(Make<cObj>(0x50306));
    Frame(*g);
    EXPECT_EQ(g->action, gm0003::kActionInserted);
    EXPECT_EQ(IsProgressFlagSet(9), 1);
    Frame(*g);
    Frame(*g);
    EXPECT_EQ(g->action, gm0003::kActionInserted) << "until its object sits";
    // FieldFinish marks the held object as attached, and the next frame's update turns that into
    // the done action.
    g->FieldFinish();
    EXPECT_EQ(g->holdState[cHolderObj::kAttached], 1u);
    Frame(*g);
    EXPECT_EQ(g->action, gm0003::kActionDone);
    // Still the two offers from before the insertion: once the socket holds an object it makes no
    // more.
    EXPECT_EQ(player.socketOffers, 2);
}

TEST_F(Gm0055Test, TheSocketIgnoresAProgressFlagOutsideTheSet)
{
    // A copy of the whole flag array, so that a change to any flag shows up, not only to one
    // expected place.
    const std::vector<std::uint32_t> before(std::begin(gGameProgress.checkpoint.progressFlags),
                                            std::end(gGameProgress.checkpoint.progressFlags));
    // One just below -1, one far below, and 1048576 on the other side. Each must leave the flags
    // alone and still let the insertion go ahead.
    for (int flag : {-2, -100000, 1 << 20}) {
        SCOPED_TRACE(flag);
        auto* g = MakeSmall<gm0003>(gm0003::kId);
        ASSERT_NE(g, nullptr);
        g->progressFlag = flag;
        g->heldObject.Set(Make<cObj>(0x50306));
        Frame(*g);
        EXPECT_EQ(g->action, gm0003::kActionInserted);
    }
    EXPECT_TRUE(std::equal(std::begin(before), std::end(before), std::begin(gGameProgress.checkpoint.progressFlags)));
}

// ---- the barrier, the falling rock and the small breakable

TEST_F(Gm0055Test, TheBarrierTakesOneHitAFrameTheFirstSphereInOrderAndItsCueByTheAttack)
{
    struct Case {
        int action, cue;
    };
    // The attacks do not fall into simple ranges: 2 and 8 share cue 2 with 5 between them at cue
    // 5, and 231 differs from 233.
    for (const Case c : {Case{113, 3}, Case{2, 2}, Case{8, 2}, Case{0, 5}, Case{5, 5}, Case{50, 4}, Case{233, 4},
                         Case{231, 2}})
        EXPECT_EQ(gm0008::PlayHitCue(c.action), c.cue) << c.action;
    EXPECT_EQ(BreakSparkOf(60), eBreakSpark::kRolled);
    EXPECT_EQ(BreakSparkOf(64), eBreakSpark::kFlat);
    EXPECT_EQ(BreakSparkOf(66), eBreakSpark::kRandom);
    EXPECT_EQ(BreakSparkOf(75), eBreakSpark::kPlain);

    auto* g = MakeSmall<gm0008>(gm0008::kId);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->hp, gm0008::kMaxHp);
    const D3DXVECTOR4 dir(0.0f, 0.0f, -1.0f, 0.0f);
    // Sphere 5 is hit first and harder, yet sphere 2 must win, so it is the sphere's index that
    // decides and not the order of the hits. The different damage and cue tell which one was
    // taken.
    g->Volume(5)->SetHit(113, 300, dir, g->Position());
    g->Volume(2)->SetHit(2, 100, dir, g->Position());
    Frame(*g);
    EXPECT_EQ(g->hp, gm0008::kMaxHp - 100) << "sphere 2 comes first";
    EXPECT_EQ(g->lastCue, 2);
    Frame(*g);
    // The hit on sphere 5 is dropped, not kept for the next frame, or its 300 would come off here.
    EXPECT_EQ(g->hp, gm0008::kMaxHp - 100) << "the other one was let go";
}

TEST_F(Gm0055Test, TheBarrierShakesTenFramesAHitRestartsItAndAtZeroItIsOffWithItsCollision)
{
    auto* g = MakeSmall<gm0008>(gm0008::kId);
    ASSERT_NE(g, nullptr);
    const D3DXVECTOR4 dir(0.0f, 0.0f, -1.0f, 0.0f);
    g->Volume(0)->SetHit(100, 10, dir, g->Position());
    Frame(*g);
    // The shake is set to 10 and already counted down in the frame of the hit, hence 9; four more
    // frames make 5.
    EXPECT_FLOAT_EQ(g->shakeTimer, 9.0f);
    for (int i = 0; i < 4; ++i)
        Frame(*g);
    EXPECT_FLOAT_EQ(g->shakeTimer, 5.0f);
    g->Volume(8)->SetHit(100, 10, dir, g->Position());
    Frame(*g);
    EXPECT_FLOAT_EQ(g->shakeTimer, 9.0f) << "a hit in the shake restarts it";
    // More frames than the 9 that are left, so the timer has to stop at 0 and bone 1 has to be
    // back exactly at its rest.
    for (int i = 0; i < 20; ++i)
        Frame(*g);
    EXPECT_FLOAT_EQ(g->shakeTimer, 0.0f);
    const D3DXVECTOR4 rest = g->shakeRest;
    EXPECT_FLOAT_EQ(g->GetBone(1)->translation.x, rest.x) << "still once the shake is over";

    // 5000 points are more than the barrier can have left. hp stops at 0, and the cue is the
    // break's 0, not the hit's own.
    g->Volume(3)->SetHit(100, 5000, dir, g->Position());
    Frame(*g);
    EXPECT_EQ(g->hp, 0);
    EXPECT_EQ(g->lastCue, 0);
    EXPECT_EQ(g->IsActive(), 0);
    ASSERT_NE(g->collisionMesh, nullptr);
    g->Volume(0)->SetHit(100, 10, dir, g->Position());
    Frame(*g);
    EXPECT_EQ(g->hp, 0) << "broken, it takes no hit";
}

// Adds a log capture that runs for the whole test, since the bounce and the break are looked for
// in it, and a maker for rocks already on their way.
struct Gm000bTest : Gm0055Test {
    Hw::cDebugCapture log;
    gm000b* Rock(const D3DXVECTOR4& at, bool roll, const D3DXVECTOR4& velocity)
    {
        auto* r = MakeSmall<gm000b>(gm000b::kId);
        if (r == nullptr)
            return nullptr;
        r->Position() = at;
        // Step 1 skips the first frame's set-up, which would choose the motion itself and write
        // over the values given here.
        r->step = 1;
        r->life = gm000b::kLife;
        r->rolling = roll ? 1 : 0;
        r->velocity = velocity;
        r->spin = 0.2f;
        return r;
    }
};

TEST_F(Gm000bTest, ARollingRockOffAWallReversesItsSpinHopsLivesLongerAndSpeedsUpAgain)
{
    // The room's wall stands at x = 200.
    auto* r = Rock(D3DXVECTOR4(199.0f, 0.0f, 0.0f, 1.0f), true, D3DXVECTOR4(0.2f, -0.1f, 0.0f, 0.0f));
    ASSERT_NE(r, nullptr);
    Frame(*r);
    ASSERT_NE(log.Text().find("[gm000b] bounce"), std::string::npos) << log.Text();
    // Rock starts each rock with a spin of 0.2, so the bounce only turns its sign.
    EXPECT_FLOAT_EQ(r->spin, -0.2f);
    // The frame takes 1 from the life as usual and the bounce adds kBounceLife to it.
    EXPECT_NEAR(r->life, gm000b::kLife - 1.0f + gm000b::kBounceLife, 1e-3f);
    EXPECT_LT(r->velocity.x, 0.0f) << "away from the wall";
    // The bounce sets the upward speed to kHop and gravity takes its share within the same frame.
    EXPECT_NEAR(r->velocity.y, gm000b::kHop - gm000b::kGravity, 1e-6f);
    // Gives the rock time to win back the speed lost at the wall. It must settle at kRollSpeed and
    // still be heading away.
    for (int i = 0; i < 60; ++i)
        Frame(*r);
    EXPECT_NEAR(std::sqrt(r->velocity.x * r->velocity.x + r->velocity.z * r->velocity.z), gm000b::kRollSpeed, 1e-5f);
    EXPECT_LT(r->velocity.x, 0.0f);
}

TEST_F(Gm000bTest, ARockAtTheFloorBreaksOnlyInRoom140)
{
    const std::uint32_t inRoom = 0x1000;
    const int saved = gGameProgress.checkpoint.areaRoom;
    GameFlags::SetBits(2, inRoom);
    for (int room : {0x140, 0x191}) {
        SCOPED_TRACE(room);
        gGameProgress.checkpoint.areaRoom = room;
        // It starts 0.3 above the floor's height, so the first frame finds it still above and the
        // second is the one that can break it.
        auto* r = Rock(D3DXVECTOR4(0.0f, gm000b::kFloorHeight + 0.3f, 0.0f, 1.0f), false,
                       D3DXVECTOR4(0.0f, -gm000b::kFallSpeed, 0.0f, 0.0f));
        ASSERT_NE(r, nullptr);
        Frame(*r);
        EXPECT_EQ(r->hp, 1) << "above the floor's height";
        Frame(*r);
        // In room 0x191 the same fall leaves the rock whole and still in step 1.
        EXPECT_EQ(r->hp, room == 0x140 ? 0 : 1);
        EXPECT_EQ(r->step, room == 0x140 ? 2 : 1);
    }
    GameFlags::ClearBits(2, inRoom);
    gGameProgress.checkpoint.areaRoom = saved;
}

TEST_F(Gm000bTest, AStrikeBreaksTheRockAndDropsACoinExceptAttack272)
{
    for (int action : {100, gm000b::kNoDropAttack}) {
        SCOPED_TRACE(action);
        auto* r = Rock(D3DXVECTOR4(0.0f, 5.0f, 0.0f, 1.0f), false, D3DXVECTOR4(0.0f, -0.6f, 0.0f, 0.0f));
        ASSERT_NE(r, nullptr);
        r->HurtVolume()->SetHit(action, 1, D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f), r->Position());
        Frame(*r);
        EXPECT_EQ(r->hp, 0);
        // The hit is taken before the step is settled, so a single frame both empties hp and moves
        // the rock on to step 2.
        EXPECT_EQ(r->step, 2) << "the next fall sees it broken";
        EXPECT_EQ(r->itemDropped, action == gm000b::kNoDropAttack ? 0u : 1u);
        // -1 stands for no item. With attack 272 the low byte of the parameters also stays 0, so
        // nothing of a coin is left behind.
        EXPECT_EQ(r->dropItem, action == gm000b::kNoDropAttack ? -1 : static_cast<std::int32_t>(gm000b::kCoinId));
        EXPECT_EQ(r->dropItemParams & 0xffu, action == gm000b::kNoDropAttack ? 0u : gm000b::kCoinExtraByte)
            << "the coin's extra byte";
        // One frame more than the 30 of the countdown, to allow for where it starts.
        for (int i = 0; i < 31 && !r->IsRetired(); ++i)
            Frame(*r);
        EXPECT_TRUE(r->IsRetired()) << "30 frames after it broke";
    }
}

TEST_F(Gm000bTest, ARockWhoseLifeRunsOutIsRetiredSilently)
{
    auto* r = Rock(D3DXVECTOR4(0.0f, 50.0f, 0.0f, 1.0f), false, D3DXVECTOR4(0.0f, -0.01f, 0.0f, 0.0f));
    ASSERT_NE(r, nullptr);
    // Each frame takes 1 off: 1 is left after the first, and the second brings it to 0 and retires
    // the rock. At a height of 50 no floor can end it sooner.
    r->life = 2.0f;
    Frame(*r);
    EXPECT_FALSE(r->IsRetired());
    Frame(*r);
    EXPECT_TRUE(r->IsRetired());
    EXPECT_EQ(log.Text().find("[gm000b] broken"), std::string::npos);
    // A broken rock would be in step 2, so staying in step 1 shows that it went without passing
    // through the break.
    EXPECT_EQ(r->step, 1) << "no countdown";
}

TEST_F(Gm000bTest, AStraightRockKeepsItsSpeedAndTheFirstFrameSetsItUp)
{
    auto* r = MakeSmall<gm000b>(gm000b::kId);
    ASSERT_NE(r, nullptr);
    EXPECT_FLOAT_EQ(r->Scale().x, 1.5f);
    Frame(*r);
    EXPECT_EQ(r->step, 1);
    // The test does not choose the motion; the first frame does. Either outcome is accepted and
    // checked by its own rule.
    if (r->rolling == 0) {
        EXPECT_FLOAT_EQ(r->velocity.y, -gm000b::kFallSpeed);
        for (int i = 0; i < 10; ++i)
            Frame(*r);
        EXPECT_FLOAT_EQ(r->velocity.y, -gm000b::kFallSpeed) << "no gravity on a straight fall";
    } else {
        // The first frame sets the life and counts itself off at once.
        EXPECT_FLOAT_EQ(r->life, gm000b::kRollLife - 1.0f);
    }
}

TEST_F(Gm0055Test, TheSmallBreakableShowsOnlyItsVariantsMesh)
{
    for (int v : {0, 1, 5}) {
        SCOPED_TRACE(v);
        auto* g = MakeSmall<gm000d>(gm000d::kId, "other", false);
        ASSERT_NE(g, nullptr);
        // Set between making and Init, as the meshes are already shown or hidden when Init
        // returns.
        g->variant = v;
        ASSERT_EQ(g->Init(), 1);
        EXPECT_EQ(g->hp, gm000d::kMaxHp);
        // Each mesh is compared with the variant's number, so a variant beyond the last mesh would
        // have to show none at all.
        for (int m = 0; m < g->GetMeshCount(); ++m)
            EXPECT_EQ((g->GetMesh(m)->GetFlags() & cModelMesh::kShown) != 0, m == v) << m;
    }
}
