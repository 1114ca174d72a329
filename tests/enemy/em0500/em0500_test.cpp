// The boss em0500 on the demo packs: its load and strands, the reset action
// table and a check that switches the action, the hit intake (the lethal
// hit, deflect by distance, the counted counter, armour, type 277), the
// decision step (the body under the player, the arena events), the
// movement and close actions, the reactions, and the strands and the prop.

#include "enemy/em0500/Em0500World.h"
#include "enemy/DrawSetUp.h"

#include "camera/CameraObjectRequests.h"
#include "model/cModelMesh.h"
#include "obj/ObjCameraRecord.h"
#include "enemy/LabTowerWords.h"
#include "hit/cAtHit.h"
#include "model/cCloth.h"
#include "model/cMotion.h"
#include "model/node/cModelNode.h"
#include "obj/ObjSpawnInfo.h"
#include "enemy/MainListObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using em0500test::cEm0500World;

// googletest builds a new fixture object for each TEST_F, so every test starts from a freshly made
// world, boss and player. The boss and the player are plain pointers into that world, which the
// fixture never deletes. The player stands 10 units down +z, and many tests then overwrite
// playerDistSq by hand instead of moving it.
class Em0500Made : public ::testing::Test {
protected:
    // The asserts are fatal: when one fails here, googletest skips the test body, so the bodies
    // can use boss and player without checking them again.
    void SetUp() override
    {
        ASSERT_TRUE(world.packReady);
        boss = world.Boss();
        ASSERT_NE(boss, nullptr);
        player = world.Player(D3DXVECTOR4(0.0f, 0.0f, 10.0f, 1.0f));
        ASSERT_NE(player, nullptr);
    }
    cEm0500World world;
    em0500* boss = nullptr;
    cGameObj* player = nullptr;
};

// ---- life

TEST(Em0500Frame, NoModelNoBodyAndNoStrand)
{
    // The bare world is checked for readiness first, so that the nulls below come from the absent
    // models and not from a world that failed to set up. The strand passes its own id as the spawn
    // id and em0501::kId as the class to make, because several strand ids share that class.
    enemytest::cSoldierWorld bare;
    ASSERT_TRUE(bare.ready);
    EXPECT_EQ(bare.Make(em0500::kId, ObjSpawnInfo{}, false), nullptr);
    EXPECT_EQ(bare.Make(0x20501, ObjSpawnInfo{}, false, em0501::kId), nullptr);
    EXPECT_EQ(bare.Make(em0508::kId, ObjSpawnInfo{}, false), nullptr);
}

TEST(Em0500Frame, WithoutClothOrBankTheBodyRuns)
{
    cEm0500World world(true, true, demodata::kEm0500StrandPacks, false);
    ASSERT_TRUE(world.packReady);
    em0500* boss = world.Boss();
    ASSERT_NE(boss, nullptr) << "the cloth files and the bank are not needed";
    world.Player(D3DXVECTOR4(0.0f, 0.0f, 10.0f, 1.0f));
    // Nothing hits the body in these 120 frames, so its hit points must still be full at the end;
    // the loop mainly shows that whole frames run without those resources.
    for (int f = 0; f < 120; ++f)
        cEm0500World::Frame(*boss);
    EXPECT_EQ(boss->hp, em0500::kMaxHp);
    EXPECT_EQ(boss->GetEventPart(2), 1) << "the strands keep their own cloth";
}

// The values are read before any Update. That matters for fastChannelNextFrame, which is 1 only
// until the first update, and for timers such as decisionWait that count down.
TEST_F(Em0500Made, InitSetsTheBodyUp)
{
    EXPECT_EQ(boss->hp, em0500::kMaxHp);
    EXPECT_EQ(boss->currencyAmount, em0500::kCurrency);
    EXPECT_EQ(boss->action, em0500::kActIdle);
    EXPECT_FLOAT_EQ(boss->decisionWait, 60.0f);
    EXPECT_FLOAT_EQ(boss->eventTimerA, 3600.0f);
    EXPECT_FLOAT_EQ(boss->eventTimerB, 3600.0f);
    EXPECT_FLOAT_EQ(boss->ceilingAttackCooldown, 600.0f);
    EXPECT_EQ(boss->fastChannelNextFrame, 1);
    EXPECT_EQ(boss->IsFinished(), 0);
    EXPECT_NE(boss->flags.load() & cObj::kFlagAlwaysLockable, 0u);
    // Three strand packs: the six em0501, six em0502 and two em0503 stand,
    // the slots of em0504-em0507 are empty.
    EXPECT_EQ(boss->parts.CountLive(), 14);
}

// The strands' creation leaves flag 0x10 on every mesh but mesh 0.
TEST_F(Em0500Made, CreateChildrenFlagsEveryMeshButTheFirst)
{
    // The call is repeated on a body that already has its strands, so the flags are looked at
    // right after the creation step. Mesh 0 and mesh 1 are compared, one on each side of the
    // exception.
    boss->CreateChildren();
    ASSERT_NE(boss->GetMesh(1), nullptr);
    EXPECT_EQ(boss->GetMesh(0)->GetFlags() & 0x10u, 0u);
    EXPECT_NE(boss->GetMesh(1)->GetFlags() & 0x10u, 0u);
}

// The post-update asks the camera to sway: 2 degrees under state flag 6,
// a quarter otherwise; nothing under the script bits, in event mode, under
// state flag 9 or while an action holds it off.
TEST_F(Em0500Made, TheCameraSwaysUnlessSomethingHoldsIt)
{
    // The state flags count from the top bit of the word: flag 6 is 0x80000000 >> 6 = 0x2000000
    // and flag 9 is 0x80000000 >> 9 = 0x400000. The amplitudes are in radians: 0.0349066 is 2
    // degrees and 0.00436332 is 0.25 degrees.
    struct cCase {
        std::uint32_t word2;
        bool eventMode, swayOff, asked;
        float amplitude;
    } cases[] = {
        {0u, false, false, true, 0.00436332f},          {0x2000000u, false, false, true, 0.0349066f},
        {0x80000000u, false, false, false, 0.0f},       {0x40000000u, false, false, false, 0.0f},
        {0x400000u, false, false, false, 0.0f},         {0u, true, false, false, 0.0f},
        {0u, false, true, false, 0.0f},
    };
    for (const cCase& c : cases) {
        // The requests are static and outlive one round, so they are emptied first; otherwise a
        // sway asked for by an earlier case could be taken as the answer of a case that must ask
        // for none.
        CameraObjectRequests::Reset();
        GameFlags::Store(2, c.word2);
        boss->mode = c.eventMode ? cObj::kModeEvent : cObj::kModeNormal;
        boss->cameraSwayOff = c.swayOff ? 1 : 0;
        boss->PostUpdate();
        float interval = 0.0f, amplitude = 0.0f;
        ASSERT_EQ(CameraObjectRequests::TakeSway(&interval, &amplitude), c.asked) << std::hex << c.word2;
        if (c.asked) {
            EXPECT_FLOAT_EQ(interval, 8.0f);
            EXPECT_FLOAT_EQ(amplitude, c.amplitude);
        }
    }
    // The flag word and the camera requests do not belong to the fixture, so they are put back by
    // hand; a script bit left set would change what later tests see.
    GameFlags::Store(2, 0u);
    boss->mode = cObj::kModeNormal;
    CameraObjectRequests::Reset();
}

// Mesh 4 glows red through the timed state; the alpha applied is kept as
// the last one and is full under the script bits.
TEST_F(Em0500Made, TheTimedStateTintsMeshFourAndTheFadeIsKept)
{
    cModelMesh* core = boss->GetMesh(4);
    ASSERT_NE(core, nullptr);
    boss->timedStateActive = 1;
    boss->UpdateFade();
    // The glow raises red to 5 and leaves green at 1, on mesh 4 alone: mesh 0 keeps red at 1. Once
    // the state is off, the next UpdateFade has to write 1 back, so the tint does not stick.
    EXPECT_FLOAT_EQ(core->DrawState()->colour[0], 5.0f);
    EXPECT_FLOAT_EQ(core->DrawState()->colour[1], 1.0f);
    EXPECT_FLOAT_EQ(boss->GetMesh(0)->DrawState()->colour[0], 1.0f);
    boss->timedStateActive = 0;
    boss->UpdateFade();
    EXPECT_FLOAT_EQ(core->DrawState()->colour[0], 1.0f);
    // Half alpha and zero hit points are set together, so a full alpha after the update can come
    // only from the script bit.
    boss->fadeAlpha = 0.5f;
    boss->hp = 0;
    GameFlags::Store(2, 0x80000000u);
    boss->UpdateFade();
    EXPECT_FLOAT_EQ(boss->fadeAlpha, 1.0f) << "opaque under script control at any hit points";
    EXPECT_FLOAT_EQ(boss->GetFadeAlpha(), 1.0f);
    GameFlags::Store(2, 0u);
}

// The crowd spacing from the frame's target snapshot: the targets nearer
// the player than the body (1.44 alone, 64, 144, 225 from three on).
TEST_F(Em0500Made, TheCrowdSpacingCountsTheTargetsNearerThePlayer)
{
    // The spacings are squared distances: 1.2, 8, 12 and 15 units give 1.44, 64, 144 and 225. A
    // count of 7 shows that larger counts stay at the last value.
    EXPECT_FLOAT_EQ(em0500::CrowdSpacing(0), 1.44f);
    EXPECT_FLOAT_EQ(em0500::CrowdSpacing(1), 64.0f);
    EXPECT_FLOAT_EQ(em0500::CrowdSpacing(2), 144.0f);
    EXPECT_FLOAT_EQ(em0500::CrowdSpacing(7), 225.0f);
    enemytest::cMainListEntries entries;
    constexpr std::uint32_t kTargetFlags = cObj::kFlagGameObj | cObj::kFlagTargetable | cObj::kFlagAlwaysLockable;
    // Each target is allocated on the object manager's heap and inserted into the main list by
    // hand, with all three flags and live hit points. The test owns it, and has to take it out of
    // the list and destroy it at the end.
    const auto place = [&](float z) {
        auto* o = ObjNew<cScriptedPartner>(ObjManager::Heap().GetHeap());
        o->objId = 0x20001;
        o->hp = 100;
        o->Position() = o->centre = D3DXVECTOR4(0.0f, 0.0f, z, 1.0f);
        o->flags.fetch_or(kTargetFlags);
        entries.Insert(o);
        return o;
    };
    // The player 10 ahead of the body: two nearer it, one farther.
    cScriptedPartner* a = place(8.0f);
    // With the player at z = 10 the targets at 8 and 9 are 2 and 1 units from it, nearer than the
    // body's 10, while the one at -5 is 15 away. The count is therefore 2 and the spacing 144.
    cScriptedPartner* b = place(9.0f);
    cScriptedPartner* c = place(-5.0f);
    // The count reads the snapshot and not the live list, so the snapshot has to be taken after
    // the three targets are placed and before MeasurePlayer.
    ObjManager::SnapshotTargets();
    boss->MeasurePlayer();
    EXPECT_EQ(boss->closerTargetCount, 2);
    EXPECT_FLOAT_EQ(boss->crowdSpacingSq, 144.0f);
    // Without a player nothing can be nearer to it, so the count from the previous call must fall
    // back to 0 and the spacing to the lone value, instead of keeping 2 and 144.
    gPlayer = nullptr;
    boss->MeasurePlayer();
    EXPECT_EQ(boss->closerTargetCount, 0);
    EXPECT_FLOAT_EQ(boss->crowdSpacingSq, 1.44f);
    // The list is emptied before the objects are destroyed, so it never holds pointers to dead
    // targets; the snapshot, which was taken from the same objects, is cleared as well.
    entries.Clear();
    for (cScriptedPartner* o : {a, b, c})
        o->Destroy(true);
    ObjManager::ClearTargetSnapshot();
}

// The pack's expression runs every post-update: the beam bone's local x.
TEST_F(Em0500Made, ThePacksExpressionRunsInThePostUpdate)
{
    enemytest::ExpectExpressionRuns(*boss, demodata::kEm0500ExpressionBone, demodata::kEm0500ExpressionX);
}

// The second motion player runs 001 all the time; the third plays an
// overlay to its end and is then left alone.
TEST_F(Em0500Made, TheSecondMotionRunsAlwaysAndTheOverlayToItsEnd)
{
    cMotion* sub = boss->subMotion();
    ASSERT_NE(sub, nullptr);
    ASSERT_NE(sub->GetMotion().Data(), nullptr);
    // Comparing the data pointers shows that the very motion 001 of the body's own pack is
    // playing, not merely one that looks like it.
    EXPECT_EQ(sub->GetMotion().Data(), em0500::OwnMotions().FindMotion(0x001).Data());
    const float before = sub->GetFrame();
    boss->Update();
    EXPECT_GT(sub->GetFrame(), before);
    EXPECT_EQ(boss->overlayMotionActive, 0);
    ASSERT_EQ(boss->PlayOverlayMotion(0x800), 1);
    int frames = 0;
    // The limit of 100 frames turns an overlay that never ends into a failed check instead of a
    // hang. The length may differ by two frames either way from the motion's, which leaves room
    // for the start and end frames.
    while (boss->overlayMotionActive != 0 && frames < 100) {
        boss->Update();
        ++frames;
    }
    EXPECT_EQ(boss->overlayMotionActive, 0);
    EXPECT_LE(frames, demodata::kEm0500ScriptFrames + 2);
    EXPECT_GE(frames, demodata::kEm0500ScriptFrames - 2);
}

// The loop sound's handle is kept while a movement asks for it each frame
// and stopped and forgotten once none does, or when the parts go.
TEST_F(Em0500Made, TheLoopSoundIsKeptWhileAskedForAndStoppedAfter)
{
    // A handle the test can follow (the world plays none).
    boss->loopSound = 77;
    for (int f = 0; f < 3; ++f) {
        // UpdateLoopSound uses up the request, so it has to be raised again before every call. The
        // call after the loop comes without a new request, and that one drops the handle to 0.
        boss->loopSoundRequest = 1;
        boss->UpdateLoopSound();
        EXPECT_EQ(boss->loopSound, 77) << f;
    }
    boss->UpdateLoopSound();
    EXPECT_EQ(boss->loopSound, 0);
    boss->loopSound = 78;
    boss->ReleaseParts();
    EXPECT_EQ(boss->loopSound, 0);
}

// Numbers on both sides of the action table must fall back to the idle instead of indexing outside
// it. Besides the action number, the step is checked: it goes from 0 to 1 only if the idle's own
// body ran in that update.
TEST_F(Em0500Made, OutOfRangeActionsRunTheIdle)
{
    for (std::int32_t n : {45, -1, 1000}) {
        boss->SetAction(cObj::kModeNormal, n, 0, 0);
        // A full wait is given in each round, so the idle does not reach a decision of its own in
        // the same update and leave for another action.
        boss->decisionWait = 60.0f;
        boss->Update();
        EXPECT_EQ(boss->action, em0500::kActIdle) << n;
        EXPECT_EQ(boss->step, 1) << n << ": the idle's body ran";
    }
}

TEST_F(Em0500Made, ACheckThatSwitchesRunsTheNewBodyAtOnce)
{
    // 30 units away, waiting: the idle's check sends it to the approach,
    // whose entry (step 0 -> 1, velocity cleared) runs the same frame.
    player->Position() = player->centre = D3DXVECTOR4(0.0f, 0.0f, 30.0f, 1.0f);
    // The sideways speed is there to be wiped: x must be 0 afterwards, which shows the entry's
    // clearing, while z above 0 shows that the approach already accelerated toward the player
    // within the same update.
    boss->velocity = D3DXVECTOR4(1.0f, 0.0f, 0.0f, 0.0f);
    boss->Update();
    EXPECT_EQ(boss->action, em0500::kActApproach);
    EXPECT_EQ(boss->step, 1);
    EXPECT_GT(boss->velocity.z, 0.0f);
    EXPECT_FLOAT_EQ(boss->velocity.x, 0.0f);
}

// A fallen player is not chased: the idle and the approach only decide
// while both are alive.
TEST_F(Em0500Made, AFallenPlayerIsNotChased)
{
    // The player object still stands, only its hit points are 0. At 30 units a living player would
    // draw the approach, and the second half puts it 2 units away, where the approach must not
    // decide on anything either.
    player->hp = 0;
    player->Position() = player->centre = D3DXVECTOR4(0.0f, 0.0f, 30.0f, 1.0f);
    boss->Update();
    EXPECT_EQ(boss->action, em0500::kActIdle);
    boss->StartAction(em0500::kActApproach);
    player->Position() = player->centre = D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f);
    boss->Update();
    EXPECT_EQ(boss->action, em0500::kActApproach);
}

TEST_F(Em0500Made, TheFastChannelLastsOneUpdate)
{
    // Init leaves the word at 1, and a single update uses it up. The time scale node must still be
    // there afterwards.
    boss->Update();
    EXPECT_EQ(boss->fastChannelNextFrame, 0);
    ASSERT_NE(boss->timeScaleHandle.GetNode(), nullptr);
}

// The index is offset by two from the strand number: index 2 asks for strand 0 and index 8 for
// strand 6. The indices 0, 1, 23 and -5 must answer 0, just as the empty slot does.
TEST_F(Em0500Made, EventPartAnswersOnlyForStandingStrandsWithCloth)
{
    struct cCase {
        int index;
        int expected;
    };
    // Index 2 is strand 0 (em0502, a pack); 8 is strand 6 (em0503); 9 is
    // strand 7 (em0504, no pack: an empty slot).
    for (const cCase& c : {cCase{0, 0}, cCase{1, 0}, cCase{23, 0}, cCase{-5, 0}, cCase{2, 1}, cCase{8, 1},
                           cCase{9, 0}})
        EXPECT_EQ(boss->GetEventPart(c.index), c.expected) << c.index;
    EXPECT_EQ(boss->EventCloth(2), AsEm0501(boss->Part(0))->pieceCloth());
}

// The hit points drop to 0 within the call, but the body stays for its 121 frames before it
// retires; the extra frame allowed covers the update in which it does so. The loop stops at 200 so
// a body that never retires fails the check.
TEST_F(Em0500Made, ForceDeathReleasesTheStrandsAndRetiresAfter121Frames)
{
    boss->ForceDeath(0);
    EXPECT_EQ(boss->hp, 0);
    int frames = 0;
    while (!boss->IsRetired() && frames < 200) {
        boss->Update();
        ++frames;
    }
    EXPECT_TRUE(boss->IsRetired());
    EXPECT_GE(frames, 121);
    EXPECT_LE(frames, 122);
    EXPECT_EQ(boss->parts.CountLive(), 0);
    EXPECT_EQ(boss->IsDefeated(), 1);
}

TEST_F(Em0500Made, RoomCallsReachTheBody)
{
    // Both directions are tried, since the call has to pass the flag on to the strands as well: a
    // strand left enabled would go on running beside a disabled body, and one left disabled would
    // not come back with it.
    em0500::SetDisabled(boss, 1);
    EXPECT_NE(boss->flags.load() & cObj::kFlagDisabled, 0u);
    EXPECT_NE(boss->Part(0)->flags.load() & cObj::kFlagDisabled, 0u);
    em0500::SetDisabled(boss, 0);
    EXPECT_EQ(boss->Part(0)->flags.load() & cObj::kFlagDisabled, 0u);
    em0500::SetStageObject(boss, player);
    EXPECT_EQ(boss->ArenaGimmick(), player);
    struct cCase {
        std::uint32_t checkpoint;
        int phase, eventC, resumed;
    };
    // Checkpoint 2 resumes in phase 1 and checkpoint 5 in phase 2 with event C already marked as
    // done. Checkpoints 0 and 7 resume nothing and leave all three words as they were.
    for (const cCase& c : {cCase{0, 0, 0, 0}, cCase{2, 1, 0, 1}, cCase{5, 2, 1, 1}, cCase{7, 0, 0, 0}}) {
        // The words are zeroed in each round because a checkpoint that resumes nothing writes none
        // of them: without this, checkpoint 7 would still show phase 2 from checkpoint 5.
        boss->phase = boss->eventCDone = boss->resumedAtCheckpoint = 0;
        em0500::Battle().stage = c.checkpoint;
        em0500::ResumeStage(boss);
        EXPECT_EQ(boss->phase, c.phase) << c.checkpoint;
        EXPECT_EQ(boss->eventCDone, c.eventC) << c.checkpoint;
        EXPECT_EQ(boss->resumedAtCheckpoint, c.resumed) << c.checkpoint;
    }
    LabTowerWords::Clear();
}

TEST_F(Em0500Made, TheCameraRecordFollowsTheRequestsAndTheArena)
{
    boss->arenaGimmick.Set(player);
    boss->StartAction(em0500::kActAttack056);
    // The update runs the volley, which asks for the view, and the post-update writes the record,
    // so both are needed in this order. The player serves as the arena object here, since any
    // standing object will do.
    boss->Update();
    boss->PostUpdate();
    // The record is held by reference, so the checks after the second PostUpdate read the new
    // contents and not a copy from before the player retired.
    const cObjCameraRecord& w = *boss->CameraRecord();
    EXPECT_EQ(w.stage[0], 1) << "the volley asks for view 1";
    EXPECT_EQ(w.stage[1], 0);
    EXPECT_EQ(w.stageObjects[0], player);
    EXPECT_EQ(w.stageObjects[1], nullptr);
    // A retired gimmick reads null in the same frame.
    player->Retire();
    boss->PostUpdate();
    EXPECT_EQ(w.stageObjects[0], nullptr);
}

TEST_F(Em0500Made, ThePlayersPairedActionsReachTheEntries)
{
    struct cCase {
        int action, step;
        int expectedAction, expectedStep, phase;
    };
    // The action and the step come through unchanged, also when the entry is in the middle, as
    // with 29 at step 2. Only 35 and 36 move the phase as well, to 1 and 2, which is why the phase
    // is set to 0 before each case.
    for (const cCase& c : {cCase{28, 0, 28, 0, 0}, cCase{29, 0, 29, 0, 0}, cCase{29, 2, 29, 2, 0},
                           cCase{32, 0, 32, 0, 0}, cCase{33, 0, 33, 0, 0}, cCase{34, 0, 34, 0, 0},
                           cCase{35, 0, 35, 0, 1}, cCase{36, 0, 36, 0, 2}}) {
        boss->phase = 0;
        boss->StartAction(em0500::kActIdle);
        boss->EnterPairedAction(c.action, c.step);
        EXPECT_EQ(boss->action, c.expectedAction) << c.action << " " << c.step;
        EXPECT_EQ(boss->step, c.expectedStep) << c.action << " " << c.step;
        EXPECT_EQ(boss->phase, c.phase) << c.action;
    }
    // Through the partner operations the holds use, the machine.
    ASSERT_EQ(LinkedPartnerOps(boss), static_cast<cLinkedPartnerOps*>(boss));
    // The link to the machine is refreshed by the post-update, not by setting the gimmick. Each
    // change is therefore followed by a PostUpdate before the link is read, and clearing the
    // gimmick must clear the link too.
    boss->arenaGimmick.Set(player);
    boss->PostUpdate();
    EXPECT_EQ(cLinkedPartnerOps::LiveObject(boss->bossLink.gm0523Link), player);
    boss->arenaGimmick.Clear();
    boss->PostUpdate();
    EXPECT_EQ(cLinkedPartnerOps::LiveObject(boss->bossLink.gm0523Link), nullptr);
}

// ---- hit intake

TEST_F(Em0500Made, ALethalHitLeavesOneHitPointAndOpensTheWindow)
{
    boss->hp = 50;
    // The helper takes the attack type and then the damage. 500 against 50 hit points would go far
    // below zero, but the intake holds the body at 1, marks it as dying and takes it off the
    // targets, so the finisher decides the end.
    EXPECT_EQ(boss->TakeHit(cEm0500World::Hit(11, 500)), 1);
    EXPECT_EQ(boss->hp, 1);
    EXPECT_EQ(boss->dying, 1);
    EXPECT_EQ(boss->IsTargetable(), 0);
    EXPECT_EQ(boss->action, em0500::kActFinisherWindow);
    EXPECT_FLOAT_EQ(boss->noDamageTimer, 60.0f);
}

// The body enters with the single hit point a lethal hit leaves. If the window runs out unused,
// the sequence flag gives it kFinisherHp and it goes back to the idle. The loop allows two frames
// beyond the motion's length.
TEST_F(Em0500Made, TheFinisherWindowRefillsAtItsSequenceFlag)
{
    boss->hp = 1;
    boss->StartAction(em0500::kActFinisherWindow);
    for (int f = 0; f < demodata::kEm0500StaggerFrames + 2 && boss->action == em0500::kActFinisherWindow; ++f)
        boss->Update();
    EXPECT_EQ(boss->action, em0500::kActIdle);
    EXPECT_EQ(boss->hp, em0500::kFinisherHp);
}

TEST_F(Em0500Made, LightShotsFromTheFrontDeflectFromFourUnitsOn)
{
    struct cCase {
        float distSq;
        int type;
        bool deflects;
    };
    // The limit is a squared distance: 16 is exactly 4 units and already deflects, 15.9 is just
    // inside and does not. The light types end at 7, so type 8 is not deflected even from 10
    // units.
    for (const cCase& c : {cCase{16.0f, 0, true}, cCase{100.0f, 7, true}, cCase{15.9f, 3, false},
                           cCase{100.0f, 8, false}}) {
        boss->StartAction(em0500::kActIdle);
        boss->playerDistSq = c.distSq;
        boss->shakeFrames = 0.0f;
        // Armour left over from an earlier case would itself refuse the deflect, as the end of
        // this test shows, so the timer is cleared along with the shake before each hit.
        boss->armourTimer = 0.0f;
        boss->HandleHit(cEm0500World::Hit(c.type, 1));
        if (c.deflects) {
            EXPECT_EQ(boss->action, em0500::kActGuard) << c.distSq << " " << c.type;
        } else {
            EXPECT_NE(boss->action, em0500::kActGuard) << c.distSq << " " << c.type;
        }
        if (c.type <= 7 && !c.deflects) {
            EXPECT_EQ(boss->action, em0500::kActIdle);
            EXPECT_FLOAT_EQ(boss->shakeFrames, 10.0f) << "a near light shot only shakes";
        }
    }
    // Turned round, a shot along +z comes from its front.
    boss->StartAction(em0500::kActIdle);
    // At yaw 0 the body faces +z, so a shot flying along +z reaches its back; turned by half a
    // circle, the same shot comes from the front. The distance is kept at 10 units, so only the
    // direction decides.
    boss->playerDistSq = 100.0f;
    boss->Angles().y = 3.1415927f;
    HitInfo turned = cEm0500World::Hit(1, 1);
    turned.direction = D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f);
    EXPECT_EQ(boss->TryDeflect(turned), 1);
    boss->Angles().y = 0.0f;
    // From behind no shot deflects; armoured or blocked neither.
    boss->StartAction(em0500::kActIdle);
    boss->playerDistSq = 100.0f;
    HitInfo behind = cEm0500World::Hit(1, 1);
    behind.direction = D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f);
    EXPECT_EQ(boss->TryDeflect(behind), 0);
    // The refusals are tried one at a time with a shot that would otherwise deflect: first the
    // armour alone, then, with the armour cleared, the block for this frame alone.
    boss->armourTimer = 2.0f;
    EXPECT_EQ(boss->TryDeflect(cEm0500World::Hit(1, 1)), 0);
    boss->armourTimer = 0.0f;
    boss->noDeflectThisFrame = 1;
    EXPECT_EQ(boss->TryDeflect(cEm0500World::Hit(1, 1)), 0);
}

TEST_F(Em0500Made, TheThirdCountedCloseHitCounters)
{
    // Type 113 doubles the chance of difficulty 3 over 1: every hit counts.
    gGameProgress.difficulty = 3;
    // 9 is 3 units squared, within the counter's reach, while 37 further down is outside it. At
    // difficulty 3 the chance is 0.75 x 2 = 1.5, above any draw, so the count goes 1, 2 and then
    // back to 0 with the counter.
    boss->playerDistSq = 9.0f;
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(boss->TryCounter(cEm0500World::Hit(113, 1)), 0) << i;
        EXPECT_EQ(boss->counterHitCount, i);
    }
    EXPECT_EQ(boss->TryCounter(cEm0500World::Hit(113, 1)), 1);
    EXPECT_EQ(boss->action, em0500::kActCounter);
    EXPECT_EQ(boss->counterHitCount, 0);
    // Out of reach or a type outside the list counts nothing.
    boss->playerDistSq = 37.0f;
    EXPECT_EQ(boss->TryCounter(cEm0500World::Hit(113, 1)), 0);
    boss->playerDistSq = 9.0f;
    EXPECT_EQ(boss->TryCounter(cEm0500World::Hit(200, 1)), 0);
    EXPECT_EQ(boss->counterHitCount, 0);
}

// The counter asks for the player's recoil through the queue, once, at the
// counted hit that counters; the hits before and the refused ones queue
// nothing.
TEST_F(Em0500Made, TheCounterQueuesThePlayersRecoilOnlyWhenItCounters)
{
    gGameProgress.difficulty = 3;
    boss->playerDistSq = 9.0f;
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(boss->TryCounter(cEm0500World::Hit(113, 1)), 0);
    EXPECT_EQ(ObjCommandQueue::Pending(), 0) << "counted, not countered";
    ASSERT_EQ(boss->TryCounter(cEm0500World::Hit(113, 1, player)), 1);
    // Taking the commands also empties the queue, which the later check for no pending command
    // relies on.
    const auto taken = em0500test::TakeCommands(*player);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].command, kPlayerRecoilRequest);
    EXPECT_EQ(taken[0].value, 1);
    boss->playerDistSq = 37.0f;
    // Four hits are one more than the three that bring a counter in reach, so hits that were
    // counted by mistake would show up as a queued recoil.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(boss->TryCounter(cEm0500World::Hit(113, 1)), 0);
    EXPECT_EQ(ObjCommandQueue::Pending(), 0) << "out of reach";
}

// A rider more than 30 units from the arena's machine is let go by a
// queued release carrying the body's serial (the player's late struggle
// end); within reach, during the grace or without a rider nothing is queued.
TEST_F(Em0500Made, TheRideReleaseIsQueuedForThePlayerWithTheBodysSerial)
{
    // A strand plays the arena here because it has a root bone of its own, from which the rider's
    // distance is measured.
    cGameObj* arena = static_cast<cGameObj*>(boss->Part(0));
    ASSERT_NE(arena, nullptr);
    ASSERT_NE(arena->GetBone(0), nullptr);
    boss->arenaGimmick.Set(arena);
    struct cCase {
        float playerZ, grace;
        int riding;
        bool released;
    };
    // Each of the first three cases fails exactly one condition: the distance (10 instead of more
    // than 30), the grace still running, and nobody riding. Only the last meets them all. The
    // words are written anew in every round, since a release clears playerRiding.
    for (const cCase& c : {cCase{10.0f, 0.0f, 1, false}, cCase{40.0f, 5.0f, 1, false}, cCase{40.0f, 0.0f, 0, false},
                           cCase{40.0f, 0.0f, 1, true}}) {
        SCOPED_TRACE(testing::Message() << c.playerZ << " " << c.grace << " " << c.riding);
        player->Position() = player->centre = D3DXVECTOR4(0.0f, 0.0f, c.playerZ, 1.0f);
        boss->rideGraceTimer = c.grace;
        boss->playerRiding = c.riding;
        const int before = boss->action;
        boss->PreUpdate();
        const auto taken = em0500test::TakeCommands(*player);
        if (!c.released) {
            EXPECT_TRUE(taken.empty());
            continue;
        }
        ASSERT_EQ(taken.size(), 1u);
        EXPECT_EQ(taken[0].command, kPlayerRideRelease);
        // The command's value is signed and the serial unsigned, so it is cast back before
        // comparing; the serial tells the player which body the release came from.
        EXPECT_EQ(static_cast<std::uint32_t>(taken[0].value), boss->serial);
        EXPECT_EQ(boss->playerRiding, 0);
        EXPECT_EQ(boss->action, before) << "the body waits for the player's entry";
    }
    boss->arenaGimmick.Clear();
}

// The rider's distance is taken from the arena's root bone, not from the
// gimmick's own position.
TEST_F(Em0500Made, TheRideReleaseMeasuresFromTheArenasRootBone)
{
    cGameObj* arena = static_cast<cGameObj*>(boss->Part(0));
    ASSERT_NE(arena, nullptr);
    ASSERT_NE(arena->GetBone(0), nullptr);
    boss->arenaGimmick.Set(arena);
    const D3DXMATRIX& w = arena->GetBone(0)->world;
    const D3DXVECTOR4 bone(w._41, w._42, w._43, 1.0f);
    struct cCase {
        float playerZ, arenaZ;
        bool released;
    };
    // Each case makes the two ways of measuring disagree. In the first the rider is 10 from the
    // bone but 40 from the gimmick's position, and stays. In the second it is 40 from the bone and
    // 0 from the position, and is let go.
    for (const cCase& c : {cCase{10.0f, 50.0f, false}, cCase{40.0f, 40.0f, true}}) {
        SCOPED_TRACE(testing::Message() << c.playerZ << " " << c.arenaZ);
        player->Position() = player->centre = bone + D3DXVECTOR4(0.0f, 0.0f, c.playerZ, 0.0f);
        arena->Position() = bone + D3DXVECTOR4(0.0f, 0.0f, c.arenaZ, 0.0f);
        boss->rideGraceTimer = 0.0f;
        boss->playerRiding = 1;
        boss->PreUpdate();
        EXPECT_EQ(em0500test::TakeCommands(*player).size(), c.released ? 1u : 0u);
    }
    boss->arenaGimmick.Clear();
}

TEST(Em0500Hits, CounterChanceByDifficulty)
{
    struct cCase {
        int difficulty, type;
        float chance;
    };
    // The base chance is 0.25 for difficulties 0 and 1, 0.5 for 2 and 0.75 for 3 and 4; a number
    // outside the range, such as 9, gets the middle value. Type 113 doubles it without a cap, so
    // difficulty 4 gives 1.5.
    for (const cCase& c : {cCase{0, 11, 0.25f}, cCase{1, 11, 0.25f}, cCase{2, 11, 0.5f}, cCase{3, 11, 0.75f},
                           cCase{4, 11, 0.75f}, cCase{9, 11, 0.5f}, cCase{0, 113, 0.5f}, cCase{4, 113, 1.5f}})
        EXPECT_FLOAT_EQ(em0500::CounterChance(c.difficulty, c.type), c.chance) << c.difficulty << " " << c.type;
}

TEST_F(Em0500Made, ArmourShakesForTenFramesAndKeepsTheAction)
{
    boss->armourTimer = 2.0f;
    boss->StartAction(em0500::kActLunge);
    // The return value tells the attacker's side whether the hit got through: 0 under armour,
    // where only the shake starts, and 1 for type 66, which interrupts the lunge although the
    // armour timer is still running.
    EXPECT_EQ(boss->TakeHit(cEm0500World::Hit(11, 10)), 0);
    EXPECT_EQ(boss->action, em0500::kActLunge);
    EXPECT_FLOAT_EQ(boss->shakeFrames, 10.0f);
    // Type 66 passes the armour.
    boss->shakeFrames = 0.0f;
    EXPECT_EQ(boss->TakeHit(cEm0500World::Hit(66, 10)), 1);
    EXPECT_EQ(boss->action, em0500::kActHitReactB);
}

TEST_F(Em0500Made, ReactionsByAttackType)
{
    struct cCase {
        int type, action;
    };
    for (const cCase& c : {cCase{13, em0500::kActHitReactD}, cCase{20, em0500::kActHitReactA},
                           cCase{21, em0500::kActHitReactC}, cCase{284, em0500::kActKnockUp},
                           cCase{50, em0500::kActHitReactB}}) {
        boss->StartAction(em0500::kActIdle);
        // Full hit points keep the 10 damage from ever being lethal, which would open the finisher
        // window in place of the reaction; the idle start keeps one reaction from affecting the
        // next.
        boss->hp = em0500::kMaxHp;
        EXPECT_EQ(boss->TakeHit(cEm0500World::Hit(c.type, 10)), 1) << c.type;
        EXPECT_EQ(boss->action, c.action) << c.type;
    }
}

TEST_F(Em0500Made, Type277OnGroundReactsSilentlyAndShakes)
{
    // An entry of -1 means that no sound is played, with slow motion or without it. The hit
    // returns 0 like an armoured one, and yet the body on the ground goes into its reaction.
    EXPECT_EQ(em0500::HitSoundEntry(277, false), -1);
    EXPECT_EQ(em0500::HitSoundEntry(277, true), -1);
    boss->groundFlag = 1;
    EXPECT_EQ(boss->TakeHit(cEm0500World::Hit(277, 10)), 0);
    EXPECT_EQ(boss->action, em0500::kActHitReactA);
    EXPECT_FLOAT_EQ(boss->shakeFrames, 10.0f);
    // In the air, or already reacting: only the shake.
    boss->StartAction(em0500::kActIdle);
    boss->groundFlag = 0;
    boss->TakeHit(cEm0500World::Hit(277, 10));
    EXPECT_EQ(boss->action, em0500::kActIdle);
}

TEST(Em0500Hits, HitSoundsByTypeAndSlowMotion)
{
    struct cCase {
        int type;
        int normal, slow;
    };
    // This loop checks the normal column for all twelve types; the one below checks the slow
    // column for four types whose entry changes, for instance 11 from 1 to 7 and 60 from 10 to 16.
    for (const cCase& c : {cCase{0, 8, 8}, cCase{3, 18, 18}, cCase{6, 9, 9}, cCase{11, 1, 7}, cCase{13, 11, 7},
                           cCase{31, 4, 7}, cCase{60, 10, 16}, cCase{113, 13, 13}, cCase{130, 15, 15},
                           cCase{230, 14, 14}, cCase{290, 19, 19}, cCase{500, 2, 7}})
        EXPECT_EQ(em0500::HitSoundEntry(c.type, false), c.normal) << c.type;
    for (const cCase& c : {cCase{11, 1, 7}, cCase{60, 10, 16}, cCase{500, 2, 7}, cCase{31, 4, 7}})
        EXPECT_EQ(em0500::HitSoundEntry(c.type, true), c.slow) << c.type;
}

TEST_F(Em0500Made, FlinchAttackFromAfarAndWhenForced)
{
    // 10 units away, a type of the far list: the swipes answer at once.
    EXPECT_EQ(boss->TryFlinchAttack(cEm0500World::Hit(37, 10)), 1);
    // Which swipe comes is not fixed, so the check accepts the range from A to C, which works
    // because their numbers follow one another.
    EXPECT_GE(boss->action, em0500::kActSwipeA);
    EXPECT_LE(boss->action, em0500::kActSwipeC);
    EXPECT_FLOAT_EQ(boss->noDamageTimer, 15.0f);
    // Light types never flinch; a forced flinch takes any other.
    boss->forceFlinchAttack = 1;
    EXPECT_EQ(boss->TryFlinchAttack(cEm0500World::Hit(5, 10)), 0);
    EXPECT_EQ(boss->TryFlinchAttack(cEm0500World::Hit(200, 10)), 1);
}

// ---- decisions

TEST_F(Em0500Made, AWaitingBodyStillGoesUnderAPlayerOnIt)
{
    // The body 5 below the floor the player stands on: the ground under
    // the player lies more than 1 unit above the body.
    boss->Position() = D3DXVECTOR4(0.0f, -5.0f, 0.0f, 1.0f);
    player->Position() = player->centre = D3DXVECTOR4(0.0f, 0.5f, 2.0f, 1.0f);
    boss->decisionWait = 60.0f;
    // The call returns 1 although decisionWait is still 60, so the test for a player on the body
    // comes before the wait. Here the ground lies 0 - (-5) = 5 above the body, well over the limit
    // of 1.
    EXPECT_EQ(boss->ChooseAction(0), 1);
    EXPECT_EQ(boss->action, em0500::kActPlayerOnBody);
    // Level with the floor: nothing while it waits.
    boss->StartAction(em0500::kActIdle);
    boss->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(boss->ChooseAction(0), 0);
    EXPECT_EQ(boss->action, em0500::kActIdle);
}

TEST_F(Em0500Made, PhaseTwoStartsEventBOnce)
{
    boss->arenaGimmick.Set(player);
    boss->phase = 2;
    boss->playerDistSq = 100.0f;
    // The long cooldown keeps attack 04b from being chosen in place of the event, so the expired
    // timer B decides. With the event both timers are set, B to 3600 and A to only 1800.
    boss->attack04bCooldown = 10000.0f;
    boss->eventTimerB = 0.0f;
    EXPECT_EQ(boss->ChooseAction(1), 1);
    EXPECT_EQ(boss->action, em0500::kActEventBLeadIn);
    EXPECT_EQ(boss->eventBDone, 1);
    EXPECT_FLOAT_EQ(boss->eventTimerB, 3600.0f);
    EXPECT_FLOAT_EQ(boss->eventTimerA, 1800.0f);
    boss->StartAction(em0500::kActIdle);
    boss->eventTimerB = 0.0f;
    boss->ChooseAction(1);
    EXPECT_NE(boss->action, em0500::kActEventBLeadIn);
    EXPECT_FLOAT_EQ(boss->eventTimerB, 3600.0f) << "later expiries only reset the timers";
}

TEST_F(Em0500Made, NoArenaEventsWithoutTheGimmick)
{
    // Both event timers are expired and the competing attacks are held off, so the conditions for
    // an event are met as far as possible in each phase; only the unset gimmick stands in the way.
    for (int phase : {0, 1, 2}) {
        boss->StartAction(em0500::kActIdle);
        boss->phase = phase;
        boss->playerDistSq = 100.0f;
        boss->attack04bCooldown = boss->ceilingAttackCooldown = 10000.0f;
        boss->eventTimerA = boss->eventTimerB = 0.0f;
        boss->ChooseAction(1);
        EXPECT_NE(boss->action, em0500::kActEventALeadIn) << phase;
        EXPECT_NE(boss->action, em0500::kActEventBLeadIn) << phase;
        EXPECT_NE(boss->action, em0500::kActEventCLeadIn) << phase;
    }
}

TEST_F(Em0500Made, CloseChoicesByDistanceAndAngle)
{
    // In front within 4 units: mode 2 gives 16; mode 1 a close attack.
    player->Position() = player->centre = D3DXVECTOR4(0.0f, 0.0f, 3.0f, 1.0f);
    boss->playerDistSq = 9.0f;
    EXPECT_EQ(boss->ChooseAction(2), 1);
    EXPECT_EQ(boss->action, em0500::kActAttack044);
    boss->ChooseAction(1);
    EXPECT_TRUE(boss->action == em0500::kActAttack058 || boss->action == em0500::kActAttack042);
    // At the side: the turn attack, then (cooling down) the side swipe.
    player->Position() = player->centre = D3DXVECTOR4(3.0f, 0.0f, 0.0f, 1.0f);
    // Only the position changes: playerDistSq stays at 9 from before, while the angle is taken
    // from where the player stands now. The turn attack then starts its cooldown of 180, so the
    // same call made again has to pick the side swipe.
    boss->ChooseAction(1);
    EXPECT_EQ(boss->action, em0500::kActTurnAttack);
    EXPECT_FLOAT_EQ(boss->turnAttackCooldown, 180.0f);
    boss->ChooseAction(1);
    EXPECT_EQ(boss->action, em0500::kActSwipeA);
    EXPECT_EQ(boss->parameter, 1);
}

// ---- movement

TEST_F(Em0500Made, WithoutAPlayerTheIdleOnlyCountsDown)
{
    gPlayer = nullptr;
    boss->velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
    const float yaw = boss->Angles().y;
    int frames = 0;
    while (boss->action == em0500::kActIdle && frames < 200) {
        // RunAction is called directly, so neither the player's measurements nor other parts of
        // the update take part. The idle must leave for the strafe after exactly 120 calls,
        // without having turned or gained speed.
        boss->RunAction();
        ++frames;
    }
    EXPECT_EQ(boss->action, em0500::kActStrafe);
    EXPECT_EQ(frames, 120);
    EXPECT_FLOAT_EQ(boss->Angles().y, yaw);
    EXPECT_FLOAT_EQ(boss->velocity.x, 0.0f) << "no acceleration without a player";
}

TEST_F(Em0500Made, StrafeSideByParameter)
{
    for (int p : {0, 1}) {
        boss->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        boss->SetAction(cObj::kModeNormal, em0500::kActStrafe, 0, p);
        boss->playerDistSq = 100.0f;
        boss->ActStrafe();
        // The two checks together also rule out standing still: with a speed of 0 one of them
        // fails for either parameter.
        EXPECT_EQ(p == 1, boss->velocity.x > 0.0f) << p;
        EXPECT_EQ(p == 0, boss->velocity.x < 0.0f) << p;
        // Parameter 1 plays 023 (toward +x), 0 plays 022.
        ASSERT_NE(boss->motion.GetMotion().Data(), nullptr);
        EXPECT_EQ(boss->motion.GetMotion().Data(), em0500::OwnMotions().FindMotion(p == 1 ? 0x023 : 0x022).Data())
            << p;
    }
}

TEST_F(Em0500Made, TheSpeedLimitNormalisesOnlyAbove)
{
    boss->targetAngle = 0.0f;
    boss->velocity = D3DXVECTOR4(0.0f, 0.0f, 0.29f, 0.0f);
    // The first push gives 0.29 + 0.01 = 0.30, which is not above the limit and stays. The second
    // would give 0.31, so the velocity is scaled back to 0.3.
    boss->Drive(D3DXVECTOR4(0.0f, 0.0f, 0.01f, 0.0f), 0.3f);
    EXPECT_NEAR(boss->velocity.z, 0.3f, 1e-6f) << "at the limit it is left alone";
    boss->Drive(D3DXVECTOR4(0.0f, 0.0f, 0.01f, 0.0f), 0.3f);
    EXPECT_NEAR(boss->velocity.z, 0.3f, 1e-6f) << "above it is brought back";
}

TEST_F(Em0500Made, TimeScaleZeroMovesNothing)
{
    boss->timeScale = 0.0f;
    // The body has a speed and a height to correct, so both calls would move it at any other time
    // scale; at 0 each step has to come out as nothing.
    boss->velocity = D3DXVECTOR4(0.2f, 0.0f, 0.2f, 0.0f);
    const D3DXVECTOR4 at = boss->Position();
    boss->Drive(D3DXVECTOR4(0.0f, 0.0f, 0.01f, 0.0f), 0.3f);
    boss->KeepHoverHeight(2.0f, 0.1f, 0.1f);
    EXPECT_FLOAT_EQ(boss->Position().x, at.x);
    EXPECT_FLOAT_EQ(boss->Position().y, at.y);
    EXPECT_FLOAT_EQ(boss->Position().z, at.z);
}

TEST_F(Em0500Made, KeepHoverHeightClampsItsStep)
{
    player->centre = D3DXVECTOR4(0.0f, 0.0f, 10.0f, 1.0f);
    boss->timeScale = 1.0f;
    // The height error is multiplied by the second argument and then held to the third: 2.0 x 0.1
    // = 0.2 is cut to 0.1. In the second call (0.15 - 0.1) x 1.0 = 0.05 is under 0.5, so the body
    // arrives exactly without overshooting.
    boss->KeepHoverHeight(2.0f, 0.1f, 0.1f);
    EXPECT_NEAR(boss->Position().y, 0.1f, 1e-5f);
    boss->KeepHoverHeight(0.15f, 1.0f, 0.5f);
    EXPECT_NEAR(boss->Position().y, 0.15f, 1e-5f);
}

TEST(Em0500Moves, LungeScaleByDistance)
{
    struct cCase {
        float distance, scale;
    };
    // The function takes the squared distance. The values follow (distance - 2) / 6.2, held
    // between 0.2 and 2: 8.2 gives 1 and 14.4 gives 2, while 0 and 30 stop at the ends.
    for (const cCase& c : {cCase{0.0f, 0.2f}, cCase{3.24f, 0.2f}, cCase{8.2f, 1.0f}, cCase{14.4f, 2.0f},
                           cCase{30.0f, 2.0f}})
        EXPECT_NEAR(em0500::LungeScale(c.distance * c.distance), c.scale, 1e-3f) << c.distance;
}

TEST_F(Em0500Made, ASwipeSetsTheHitStopTo15)
{
    // The timer is set and not raised to a minimum: 40 drops to 15, just as 0 rises to it.
    for (float before : {40.0f, 0.0f}) {
        boss->noDamageTimer = before;
        boss->StartAction(em0500::kActSwipeB);
        boss->ActSwipe();
        EXPECT_FLOAT_EQ(boss->noDamageTimer, 15.0f) << before;
        EXPECT_FLOAT_EQ(boss->armourTimer, 2.0f);
        EXPECT_EQ(boss->forceFlinchAttack, 1);
    }
}

TEST_F(Em0500Made, TheGuardNearThePlayerOnlySlows)
{
    boss->SetAction(cObj::kModeNormal, em0500::kActGuard, 0, 1);
    boss->velocity = D3DXVECTOR4(0.0f, 0.0f, 0.2f, 0.0f);
    // 25 is 5 units squared and still counts as near, so the speed is only damped, 0.2 x 0.9 =
    // 0.18. At 26 the same call accelerates toward the player again, which is why z grows.
    boss->playerDistSq = 25.0f;
    boss->ActGuard();
    EXPECT_NEAR(boss->velocity.z, 0.18f, 1e-5f) << "parameter 1 keeps the slide, damped";
    EXPECT_EQ(boss->guardRaised, 1);
    boss->playerDistSq = 26.0f;
    boss->ActGuard();
    EXPECT_GT(boss->velocity.z, 0.18f) << "farther it drifts toward the player";
}

// ---- body attacks

TEST_F(Em0500Made, BodyAttackStrongVariantByDifficultyAndPhase)
{
    struct cCase {
        int difficulty, phase;
        std::uint32_t timed;
        int strong;
    };
    // The timed state makes the attack strong even at difficulty 0. Without it, difficulty 2 needs
    // phase 2, while 3 and 4 are strong in the phases tried here.
    for (const cCase& c : {cCase{0, 2, 0, 0}, cCase{1, 0, 0, 0}, cCase{1, 0, 1, 1}, cCase{2, 1, 0, 0},
                           cCase{2, 2, 0, 1}, cCase{3, 0, 0, 1}, cCase{4, 1, 0, 1}, cCase{0, 0, 1, 1}}) {
        gGameProgress.difficulty = c.difficulty;
        boss->phase = c.phase;
        boss->timedStateActive = c.timed;
        EXPECT_EQ(boss->BodyAttackStrong(), c.strong) << c.difficulty << " " << c.phase << " " << c.timed;
        boss->StartAction(em0500::kActAttack040);
        boss->ActBodyAttack();
        EXPECT_EQ(boss->parameter, c.strong) << "the choice is kept in the parameter";
    }
    boss->timedStateActive = 0;
    // Difficulty 3 would make the attacks above strong, so the 0 comes from action 044 itself and
    // not from the difficulty.
    gGameProgress.difficulty = 3;
    boss->StartAction(em0500::kActAttack044);
    boss->ActBodyAttack();
    EXPECT_EQ(boss->parameter, 0) << "044 has no strong variant";
}

// The movement and close actions look at the player's bone 5; the body
// attacks and the long attacks take the player's frame without the look.
TEST_F(Em0500Made, OnlyTheMovesAndCloseActionsLookAtThePlayer)
{
    // Bone 5 has to exist for a look to be possible, so this player is given bones. The expected
    // list follows the order of the actions: 1 for the idle and the lunge, 0 for the seven after
    // them.
    ASSERT_NE(world.BonedPlayer(), nullptr);
    EXPECT_EQ(em0500test::LooksOf(*boss, {em0500::kActIdle, em0500::kActLunge, em0500::kActAttack040,
                                          em0500::kActAttack044, em0500::kActTurnAttack, em0500::kActAttack043,
                                          em0500::kActCombo050, em0500::kActAttack056, em0500::kActCeilingAttack}),
              (std::vector<int>{1, 1, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(Em0500Made, BodyAttacksSetTheirArmourAndHeight)
{
    struct cCase {
        int action;
        float armour;
        bool lowers;
    };
    for (const cCase& c : {cCase{em0500::kActAttack040, 60.0f, false}, cCase{em0500::kActAttack058, 90.0f, true},
                           cCase{em0500::kActAttack042, 30.0f, true}, cCase{em0500::kActAttack043, 60.0f, true}}) {
        // The height is raised to 2 before each attack, so a lowering one shows as 0 and one that
        // leaves the height alone still reads 2.
        boss->hoverHeight = 2.0f;
        boss->StartAction(c.action);
        boss->ActBodyAttack();
        EXPECT_FLOAT_EQ(boss->armourTimer, c.armour) << c.action;
        EXPECT_FLOAT_EQ(boss->hoverHeight, c.lowers ? 0.0f : 2.0f) << c.action;
        EXPECT_EQ(boss->step, 1);
    }
    // The loop's last case was 043, so the flag read here is the one its entry raised.
    EXPECT_EQ(boss->noDeflectThisFrame, 1) << "043 blocks the deflect";
}

TEST_F(Em0500Made, TheTurnAttacksFirstHitEndsItsDamage)
{
    boss->StartAction(em0500::kActTurnAttack);
    boss->ActBodyAttack();
    EXPECT_EQ(boss->attackWindowsOff, 0);
    // Storing into the volume's hit word plays the part of the hit check: the next call of the
    // action finds it and latches it in hitLanded.
    boss->attackVolume(0).hit.store(1);
    boss->ActBodyAttack();
    EXPECT_EQ(boss->hitLanded, 1);
    EXPECT_EQ(boss->attackWindowsOff, 1);
    boss->attackVolume(0).hit.store(0);
    // The hit word and the switch are both taken back, so only the latched hitLanded can turn the
    // damage off again in the next call.
    boss->attackWindowsOff = 0;
    boss->ActBodyAttack();
    EXPECT_EQ(boss->attackWindowsOff, 1) << "for the rest of the action";
    // It plays to its end and chains into the swipe.
    for (int f = 0; f < demodata::kEm0500AttackFrames + 2 && boss->action == em0500::kActTurnAttack; ++f)
        boss->ActBodyAttack();
    EXPECT_EQ(boss->action, em0500::kActSwipeA);
}

TEST_F(Em0500Made, AHitWithoutTheFollowUpFlagEndsOnTheBody)
{
    // The demo's 042 raises no flag 6: a landed hit starts no close-in and
    // the attack ends in the player-on-body drift.
    boss->StartAction(em0500::kActAttack042);
    boss->ActBodyAttack();
    boss->attackVolume(0).hit.store(1);
    for (int f = 0; f < demodata::kEm0500AttackFrames + 2 && boss->action == em0500::kActAttack042; ++f)
        boss->ActBodyAttack();
    EXPECT_EQ(boss->hitLanded, 1);
    EXPECT_EQ(boss->action, em0500::kActPlayerOnBody);
    boss->attackVolume(0).hit.store(0);
}

// ---- long attacks

TEST_F(Em0500Made, GroundBurstsByDifficulty)
{
    struct cCase {
        int difficulty, bursts;
    };
    for (const cCase& c : {cCase{0, 2}, cCase{1, 2}, cCase{2, 3}, cCase{3, 3}, cCase{4, 3}}) {
        gGameProgress.difficulty = c.difficulty;
        boss->StartAction(em0500::kActCombo050);
        int frames = 0;
        // The action's own function is called directly, with a limit of 600 so a combo that never
        // ends fails the check. Inside the burst step the index must stay below the count for the
        // difficulty.
        while (boss->action == em0500::kActCombo050 && frames < 600) {
            boss->ActCombo050();
            if (boss->step == 3 && boss->burstCount > 0) {
                EXPECT_LT(boss->burstIndex, c.bursts);
            }
            ++frames;
        }
        EXPECT_EQ(boss->action, em0500::kActIdle) << c.difficulty;
        EXPECT_EQ(boss->burstIndex, c.bursts) << c.difficulty;
        // The loop motion was held until the last burst: the first comes
        // 60 frames in, the others an interval apart.
        const float interval = c.difficulty >= 3 ? 30.0f : 45.0f;
        EXPECT_GE(static_cast<float>(frames), 60.0f + interval * static_cast<float>(c.bursts - 1)) << c.difficulty;
    }
}

TEST_F(Em0500Made, TheBeamStopsAimingAndStrikingAfterItsFirstHit)
{
    player->Position() = player->centre = D3DXVECTOR4(0.0f, 6.0f, 10.0f, 1.0f);
    boss->StartAction(em0500::kActCombo053);
    // Ten calls bring the motion to where sequence flag 3 is up, and only then does the beam aim;
    // the assert stops the test if that point was not reached. A negative weight means upward, and
    // layer A alone carries it.
    for (int f = 0; f < 10; ++f)
        boss->ActCombo053();
    ASSERT_TRUE(boss->motion.seq.TestFlagA(3) != 0);
    EXPECT_LT(boss->blendLayerWeight, 0.0f) << "the player above: the aim rises";
    // Its two aim layers: the upward one carries the rise.
    ASSERT_NE(boss->blendLayerA, nullptr);
    ASSERT_NE(boss->blendLayerB, nullptr);
    EXPECT_GT(boss->blendLayerA->weight, 0.0f);
    EXPECT_FLOAT_EQ(boss->blendLayerB->weight, 0.0f);
    boss->attackVolume(0).hit.store(1);
    boss->ActCombo053();
    boss->attackVolume(0).hit.store(0);
    EXPECT_EQ(boss->hitLanded, 1);
    // The aim is noted after the hit, and the hit word is already back at 0. The five further
    // calls must neither move it nor let the window block fall below 2, so the latched hit keeps
    // both in force.
    const float aim = boss->blendLayerWeight;
    for (int f = 0; f < 5; ++f) {
        boss->ActCombo053();
        EXPECT_FLOAT_EQ(boss->attackWindowBlock, 2.0f);
        EXPECT_FLOAT_EQ(boss->blendLayerWeight, aim);
    }
}

TEST_F(Em0500Made, TheRisingShotHoldEndsWhenNoShotLives)
{
    // Setting step 2 enters the hold directly, without the motion and the shots before it, so the
    // shot slots are still empty.
    boss->SetAction(cObj::kModeNormal, em0500::kActAttack04b, 2, 0);
    boss->ActAttack04b();
    EXPECT_EQ(boss->action, em0500::kActIdle) << "no shot lives: the hold ends in its first frame";
    // A live shot of its own (any standing object): the hold lasts its 150
    // frames; once the shot is gone it ends at the next frame.
    boss->risingShots[3].Set(player);
    boss->SetAction(cObj::kModeNormal, em0500::kActAttack04b, 2, 0);
    int frames = 0;
    while (boss->action == em0500::kActAttack04b && frames < 400) {
        boss->ActAttack04b();
        ++frames;
    }
    EXPECT_EQ(frames, 150);
    boss->SetAction(cObj::kModeNormal, em0500::kActAttack04b, 2, 0);
    boss->ActAttack04b();
    boss->risingShots[3].Clear();
    boss->ActAttack04b();
    EXPECT_EQ(boss->action, em0500::kActIdle);
}

// During the hold a player in a hit reaction (read through its view) draws
// the follow-up by a quarter of the draw: the orb volley, the beam, attack
// 043, the lunge; a hold ending in the same frame goes to the idle instead.
TEST_F(Em0500Made, APlayerHitDuringTheRisingShotHoldDrawsAFollowUp)
{
    em0500test::cHurtPlayer hurt;
    hurt.Position() = hurt.centre = D3DXVECTOR4(0.0f, 0.0f, 10.0f, 1.0f);
    gPlayer = &hurt;
    // A seed for each quarter, away from its edges.
    const auto seedFor = [](float lo, float hi) {
        cRandom probe;
        for (std::uint32_t s = 1; s < 100000; ++s) {
            probe.SetSeed(s);
            const float r = probe.RangeFloat(0.0f, 1.0f);
            if (r > lo + 0.02f && r < hi - 0.02f)
                return s;
        }
        return 0u;
    };
    struct cCase {
        float lo, hi;
        int hurt;
        bool shotAlive;
        int expected;
    };
    for (const cCase& c : {cCase{0.0f, 0.25f, 1, true, em0500::kActAttack056},
                           cCase{0.25f, 0.5f, 1, true, em0500::kActCombo053},
                           cCase{0.5f, 0.75f, 1, true, em0500::kActAttack043},
                           cCase{0.75f, 1.0f, 1, true, em0500::kActLunge},
                           cCase{0.0f, 0.25f, 0, true, em0500::kActAttack04b},
                           cCase{0.0f, 0.25f, 1, false, em0500::kActIdle}}) {
        SCOPED_TRACE(testing::Message() << c.lo << " hurt " << c.hurt << " shot " << c.shotAlive);
        const std::uint32_t seed = seedFor(c.lo, c.hi);
        ASSERT_NE(seed, 0u);
        if (c.shotAlive)
            boss->risingShots[0].Set(player);
        else
            boss->risingShots[0].Clear();
        hurt.hurt = c.hurt;
        boss->SetAction(cObj::kModeNormal, em0500::kActAttack04b, 2, 0);
        // The seed is set immediately before the call, because the follow-up has to use the very
        // first draw after it; any draw in between would shift the choice to another quarter.
        gRandom.SetSeed(seed);
        boss->ActAttack04b();
        EXPECT_EQ(boss->action, c.expected);
        EXPECT_EQ(ObjCommandQueue::Pending(), 0) << "a read only";
    }
    boss->risingShots[0].Clear();
    // The hurt player lives on this function's stack, so the global pointer goes back to the
    // world's player before it is destroyed.
    gPlayer = player;
}

TEST_F(Em0500Made, TheRisingShotsClosingStepIsReachableByItsNumber)
{
    // Entered at step 4, the first call starts the closing motion and moves on to step 5, where
    // the action waits for the motion to end and then returns to the idle.
    boss->SetAction(cObj::kModeNormal, em0500::kActAttack04b, 4, 0);
    boss->ActAttack04b();
    EXPECT_EQ(boss->step, 5);
    int frames = 0;
    while (boss->action == em0500::kActAttack04b && frames < 100) {
        boss->ActAttack04b();
        ++frames;
    }
    EXPECT_EQ(boss->action, em0500::kActIdle);
    EXPECT_GE(frames, 18) << "the closing motion plays to its end";
}

TEST_F(Em0500Made, TheOrbVolleyFiresNineShots)
{
    boss->StartAction(em0500::kActAttack056);
    // The first shot may take 45 frames, and nine shots have eight gaps of 5 frames between them,
    // so 45 + 5 x 8 = 85 calls are enough for all of them.
    for (int f = 0; f < 45 + 5 * 8 && boss->action == em0500::kActAttack056; ++f)
        boss->ActAttack056();
    EXPECT_EQ(boss->burstIndex, 9);
    EXPECT_EQ(boss->firstShot, 0);
}

// The long attacks start their effects on the motion's handles: the
// first (lives on across motions) or the third (ended by a motion played
// without flag 0x40).
TEST_F(Em0500Made, TheLongAttacksEffectsRideTheMotionsHandles)
{
    struct cCase {
        int action, step;
        bool third;
    } cases[] = {
        {em0500::kActCombo050, 0, false},     {em0500::kActCombo053, 0, false}, {em0500::kActAttack056, 0, false},
        {em0500::kActAttack04b, 0, true},     {em0500::kActCeilingAttack, 0, true},
        {em0500::kActCeilingAttack, 4, false},
    };
    for (const cCase& c : cases) {
        // Both handles are emptied first, so an effect counted afterwards was started by this case
        // and not left by the one before. The body's general effect handle must stay empty
        // throughout.
        boss->motionEffects.effectA.KillAll(0);
        boss->motionEffects.effectC.KillAll(0);
        boss->SetAction(cObj::kModeNormal, c.action, c.step, 0);
        (boss->*em0500::ActionExecTable[c.action])();
        EspHandle& on = c.third ? boss->motionEffects.effectC : boss->motionEffects.effectA;
        EXPECT_GE(on.Count(), 1) << c.action << " step " << c.step;
        EXPECT_EQ(boss->effect.Count(), 0) << c.action;
    }
}

// The body's orb fan lies in its own x-y plane, whatever its heading: a
// half circle 3 units about the point 2 above it.
TEST_F(Em0500Made, TheOrbFanTurnsWithTheBody)
{
    for (const float yaw : {0.0f, 1.5707964f, 2.3f}) {
        D3DXMATRIX turn;
        D3DXMatrixRotationY(&turn, yaw);
        boss->SetRotationMatrix(turn);
        // The inverse is derived from the rotation, so it has to be rebuilt after the new matrix
        // is set and before any shot is placed; otherwise it would still belong to the former
        // heading.
        boss->RebuildInverseRotation();
        const D3DXVECTOR4 centre = boss->Position() + D3DXVECTOR4(0.0f, 2.0f, 0.0f, 0.0f);
        // With row vectors the third row of the matrix is the body's forward axis. A shot whose
        // offset has no component along it lies in the body's x-y plane.
        const D3DXVECTOR4 forward(turn._31, turn._32, turn._33, 0.0f);
        std::vector<D3DXVECTOR4> at;
        for (int i = 0; i < 9; ++i) {
            cObj* shot = boss->SpawnOrbShot(0, i);
            ASSERT_NE(shot, nullptr);
            at.push_back(static_cast<cGameObj*>(shot)->Position());
        }
        for (int i = 0; i < 9; ++i) {
            const D3DXVECTOR4 r = at[static_cast<std::size_t>(i)] - centre;
            EXPECT_NEAR(std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z), 3.0f, 1e-3f) << yaw << " " << i;
            EXPECT_NEAR(r.x * forward.x + r.y * forward.y + r.z * forward.z, 0.0f, 1e-3f) << yaw << " " << i;
        }
        // The first and the last shot are a full diameter apart, 2 x 3 = 6, so the nine cover
        // exactly half a circle and not a smaller arc.
        const D3DXVECTOR4 span = at[8] - at[0];
        EXPECT_NEAR(std::sqrt(span.x * span.x + span.y * span.y + span.z * span.z), 6.0f, 1e-3f) << yaw;
    }
}

TEST_F(Em0500Made, WithoutAPlayerTheLongAttacksStillEnd)
{
    gPlayer = nullptr;
    for (int a : {em0500::kActCombo050, em0500::kActCombo053, em0500::kActAttack056, em0500::kActAttack04b,
                  em0500::kActCeilingAttack}) {
        boss->StartAction(a);
        int frames = 0;
        // Without a player each attack has to run through its steps and finish in the idle within
        // 1000 calls, even though each of the spawn functions returns null and no shot ever
        // appears.
        while (boss->action == a && frames < 1000) {
            boss->RunAction();
            ++frames;
        }
        EXPECT_EQ(boss->action, em0500::kActIdle) << a;
        EXPECT_EQ(boss->SpawnGroundBurst(0), nullptr);
        EXPECT_EQ(boss->SpawnOrbShot(0, 0), nullptr);
        EXPECT_EQ(boss->SpawnRisingShot(), nullptr);
    }
}

// ---- reactions

TEST_F(Em0500Made, ACaughtPullUnderATenthEndsAtOnce)
{
    // Step 3 is entered directly with a remaining pull of 0.05, under the limit of 0.1, so
    // workWord must be cleared in that one call.
    boss->SetAction(cObj::kModeNormal, em0500::kActCaught, 3, 0);
    boss->workWord = 1;
    boss->moveTarget = D3DXVECTOR4(0.05f, 0.0f, 0.0f, 0.0f);
    boss->ActCaught();
    EXPECT_EQ(boss->workWord, 0);
    // Without a player the pull does not move it.
    gPlayer = nullptr;
    boss->SetAction(cObj::kModeNormal, em0500::kActCaught, 0, 0);
    boss->ActCaught();
    EXPECT_FLOAT_EQ(boss->moveTarget.x, 0.0f);
    EXPECT_FLOAT_EQ(boss->moveTarget.z, 0.0f);
}

TEST_F(Em0500Made, AKnockUpFallingOntoGroundLands)
{
    // The fall is set up by hand at step 3, and the check alone has to move it to step 6 when the
    // ground flag is up; the action's own body is not run.
    boss->SetAction(cObj::kModeNormal, em0500::kActKnockUp, 3, 0);
    boss->groundFlag = 1;
    boss->CheckKnockUp();
    EXPECT_EQ(boss->step, 6);
}

// ---- strands and prop

TEST_F(Em0500Made, StrandsFollowTheBody)
{
    em0501* s = AsEm0501(boss->Part(0));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->clothLoaded, 1);
    boss->Activate();
    cEm0500World::Frame(*boss);
    EXPECT_EQ(s->IsActive(), 1);
    // Mesh flag 2 off on the body: the strand in the same post-update.
    boss->SetMeshFlag2(0);
    s->PostUpdate();
    EXPECT_EQ(s->GetFlag2Switch(), boss->GetFlag2Switch());
    // The strand's own switch wins over the body: it goes inactive while the body stays active.
    // Once the switch is off, the next post-update copies the body's state again, so nothing has
    // to be restored by hand.
    s->forceInactive = 1;
    s->PostUpdate();
    EXPECT_EQ(s->IsActive(), 0);
    s->forceInactive = 0;
    s->PostUpdate();
    EXPECT_EQ(s->IsActive(), boss->IsActive());
}

TEST(Em0500Strands, AnIdOutsideTheStrandsFailsAndNoClothRuns)
{
    cEm0500World world(true, false);
    ASSERT_TRUE(world.packReady);
    // The class em0501 accepts only the strands' ids; 0x20508 and 0x20510 lie beyond them and the
    // creation fails, although the same class is asked for as with 0x20501.
    EXPECT_EQ(world.Make(0x20508, ObjSpawnInfo{}, false, em0501::kId), nullptr);
    EXPECT_EQ(world.Make(0x20510, ObjSpawnInfo{}, false, em0501::kId), nullptr);
    auto* s = AsEm0501(world.Make(0x20501, ObjSpawnInfo{}, false, em0501::kId));
    ASSERT_NE(s, nullptr) << "a missing .clp does not fail";
    EXPECT_EQ(s->clothLoaded, 0);
    for (int f = 0; f < 5; ++f)
        enemytest::cSoldierWorld::Step(*s);
    // The part still answers 1 although no cloth was loaded, and the five steps before it have to
    // get by without one.
    EXPECT_EQ(s->GetEventPart(0), 1);
}

TEST_F(Em0500Made, TheStopBitFreezesStrandsAndBody)
{
    em0501* s = AsEm0501(boss->Part(0));
    ASSERT_NE(s, nullptr);
    // The strand is put well away from its bone, so a single follow in the stopped frame would
    // show as a changed position.
    s->Position() = D3DXVECTOR4(5.0f, 5.0f, 5.0f, 1.0f);
    GameFlags::SetBits(6, 0x20000000u);
    const std::int32_t step = boss->step;
    cEm0500World::Frame(*boss);
    EXPECT_FLOAT_EQ(s->Position().x, 5.0f) << "the strand did not follow the bone";
    EXPECT_EQ(boss->step, step);
    // The flag word is shared by all tests, so the bit is taken back here; left set, it would
    // freeze the enemies of the tests that run after this one.
    GameFlags::ClearBits(6, 0x20000000u);
}

TEST_F(Em0500Made, EventHideResetsTheCloths)
{
    boss->EventHide();
    // The two kinds of cloth are reset in different ways: the strand notes it in its own
    // clothReset, the body's cloth gets a reset request.
    EXPECT_EQ(AsEm0501(boss->Part(0))->clothReset, 1);
    ASSERT_NE(boss->cloth(0), nullptr);
    EXPECT_EQ(boss->cloth(0)->resetRequest, 1u);
}

TEST(Em0508Prop, RetiresAfterItsMotionAnd121Frames)
{
    cEm0500World world;
    ASSERT_TRUE(world.packReady);
    ASSERT_TRUE(world.AddPack(demodata::Em0508Pack(), "em0508.dat"));
    // The second run makes a new prop in the same world and must give the same lengths, so nothing
    // of the first one's timing may carry over.
    for (int run = 0; run < 2; ++run) {
        auto* prop = AsEm0508(world.Make(em0508::kId, ObjSpawnInfo{}, false));
        ASSERT_NE(prop, nullptr);
        prop->Activate();
        int frames = 0;
        while (prop->step < 2 && frames < 200) {
            prop->Update();
            ++frames;
        }
        EXPECT_EQ(prop->step, 2);
        EXPECT_GE(frames, demodata::kEm0508Frames - 1);
        int after = 0;
        // From step 2 on the prop is hidden but not yet gone: it must be inactive in each of the
        // 121 updates, and it retires in the last of them.
        while (!prop->IsRetired() && after < 400) {
            prop->Update();
            EXPECT_EQ(prop->IsActive(), 0);
            ++after;
        }
        EXPECT_TRUE(prop->IsRetired());
        EXPECT_EQ(after, 121) << run;
    }
}

TEST(Em0508Prop, FlagSevenHidesItEarlyAndTheStopBitFreezesIt)
{
    cEm0500World world;
    ASSERT_TRUE(world.packReady);
    ASSERT_TRUE(world.AddPack(demodata::Em0508Pack(10.0f), "em0508.dat"));
    auto* prop = AsEm0508(world.Make(em0508::kId, ObjSpawnInfo{}, false));
    ASSERT_NE(prop, nullptr);
    prop->Activate();
    for (int f = 0; f < 5; ++f)
        prop->Update();
    EXPECT_EQ(prop->IsActive(), 1);
    GameFlags::SetBits(6, 0x20000000u);
    const float frame = prop->motion.GetFrame();
    // Twenty updates after the first five would run well past the value 10 that the pack was built
    // with, so the prop would be hidden by now if the stop bit did not hold its motion.
    for (int f = 0; f < 20; ++f)
        prop->Update();
    EXPECT_FLOAT_EQ(prop->motion.GetFrame(), frame) << "no motion while the enemies stop";
    GameFlags::ClearBits(6, 0x20000000u);
    for (int f = 0; f < 10 && prop->IsActive() != 0; ++f)
        prop->Update();
    EXPECT_EQ(prop->IsActive(), 0) << "hidden by its sequence";
    // The prop reaches step 2 when its motion ends, so step 1 shows that the sequence flag hid it
    // earlier and did not cut the motion short.
    EXPECT_EQ(prop->step, 1) << "while its motion goes on";
}

TEST(Em0508Prop, NoModelNoProp)
{
    // This world holds the boss's packs but not the prop's, so the prop cannot borrow a model from
    // the body and its creation returns null.
    cEm0500World world;
    ASSERT_TRUE(world.packReady);
    EXPECT_EQ(world.Make(em0508::kId, ObjSpawnInfo{}, false), nullptr);
}

} // namespace
