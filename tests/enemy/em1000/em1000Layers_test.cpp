// em1000's looks and summons on its demo packs: the hand and face groups,
// the voice cues that drive the mouth, em1003's texture animation with and
// without pl004e, the camera focus's end, the strike rings and groups, room
// 0x510's corner; em100c's active path and the turn lean.

#include "enemy/em1000/Em1000World.h"

#include "enemy/em100c.h"
#include "demodata/DemoEm1000.h"
#include "effectobj/et0011.h"
#include "model/cBoneMask.h"
#include "model/cMeshCtrl.h"
#include "model/cModelMesh.h"
#include "model/cMotion.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjectSoundTable.h"
#include "obj/Player.h"
#include "obj/TurnLean.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using em1000test::At;
using em1000test::cEm1000World;

TEST(Em1000Layers, TheHandsShowTheirPosesGroupThreeOrTwoWithTheSwordAndZeroWhenHidden)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    em1000* e = world.Enemy(em1000::kId, 1, 1);
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->meshCtrls(em1000::kMeshHandA), nullptr);
    EXPECT_EQ(e->meshCtrls(em1000::kMeshHandA)->GetCurrent(), 2) << "group 2 at the start";
    struct Case {
        int pose, sword, hidden, group;
    };
    // A pose from 1 to 4 picks group pose - 1 whatever the sword says, so pose 4 with the sword
    // still gives 3. Poses outside that range, such as 0 and 7, fall back to group 3, or 2 with
    // the sword. Hidden beats both: pose 3 would give 2 but gives 0.
    const Case cases[] = {{1, 0, 0, 0}, {2, 0, 0, 1}, {3, 0, 0, 2}, {4, 1, 0, 3}, {0, 0, 0, 3},
                          {0, 1, 0, 2}, {7, 1, 0, 2}, {3, 0, 1, 0}, {0, 1, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pose " << c.pose << " sword " << c.sword << " hidden " << c.hidden);
        // Both hands take the same pose so that one expected group serves for both hand meshes.
        e->leftHandPose = e->rightHandPose = c.pose;
        e->wp0132Shown = c.sword;
        e->gunsHidden = c.hidden;
        e->UpdateMeshGroups();
        EXPECT_EQ(e->meshCtrls(em1000::kMeshHandA)->GetCurrent(), c.group);
        EXPECT_EQ(e->meshCtrls(em1000::kMeshHandB)->GetCurrent(), c.group);
        EXPECT_EQ(e->meshCtrls(em1000::kMeshFace)->GetCurrent(), 0);
    }
    // The hidden flag is still 1 from the last case, so this also shows that the face group
    // follows mouthBusy and not the flag that blanks the hands.
    e->mouthBusy = 1;
    e->UpdateMeshGroups();
    EXPECT_EQ(e->meshCtrls(em1000::kMeshFace)->GetCurrent(), 1) << "the talking face while the mouth moves";
}

TEST(Em1000Layers, TheFourPartialLayersShareOneMaskOfTheHeadAndHandsAndTheBodyMotionHasNone)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    em1000* e = world.Enemy(em1000::kId, 1, 1);
    ASSERT_NE(e, nullptr);
    const cMotion* layers[] = {e->layerMotion(), e->handMotion(), e->mouthMotion(), e->poseMotion()};
    ASSERT_NE(layers[0], nullptr);
    for (const cMotion* m : layers) {
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->LayerFlags() & cMotion::kLayerPartial, cMotion::kLayerPartial);
        // Pointers are compared, not contents: four equal but separate masks would fail here.
        EXPECT_EQ(m->BoneMask(), layers[0]->BoneMask()) << "one mask for the four";
    }
    // Since the four pointers were just compared as equal, looking into the first layer's mask
    // covers the other three.
    const cBoneMask& mask = *layers[0]->BoneMask();
    for (int bone : {em1000::kHeadBone, 5, 12, 18, 120})
        EXPECT_TRUE(mask.Has(bone)) << bone;
    for (int bone : {0, 1, 2, 21, 25, 145})
        EXPECT_FALSE(mask.Has(bone)) << bone;
    // The body motion goes without a mask and without the partial flag, so it is not limited to
    // the bones that the four layers share.
    EXPECT_EQ(e->motion.BoneMask(), nullptr);
    EXPECT_EQ(e->motion.LayerFlags() & cMotion::kLayerPartial, 0u);
}

TEST(Em1000Layers, VoiceCuesDriveTheMouthAndEm1003SpeaksFromItsOwnBank)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    // The two tables differ in owner: the first carries em1000's own, the second a foreign one,
    // which must leave both the index and the mouth alone.
    const ObjectSoundTable family{em1000::kOwner, "em1000", nullptr, 0};
    const ObjectSoundTable other{0x20000, "em0000", nullptr, 0};
    struct Case {
        std::uint32_t id;
        const ObjectSoundTable* table;
        int cue, mapped, mouth;
    };
    // For the family table, em1000 keeps its cue number while em1003 gets -1. The mouth is decided
    // apart from that: cue 45 sets em1003's mouth although its index maps to -1, and cue 36 moves
    // em1000's mouth but not em1003's. Cues 41 and 112 sit right after talking cues 40 and 111 and
    // leave the mouth still.
    const Case cases[] = {
        {em1000::kId, &family, 36, 36, em1000::kMouthTalkA},
        {em1000::kId1003, &family, 36, -1, 0},
        {em1000::kId, &family, 111, 111, em1000::kMouthTalkA},
        {em1000::kId, &family, 40, 40, em1000::kMouthTalkB},
        {em1000::kId1003, &family, 45, -1, em1000::kMouthTalkB},
        {em1000::kId, &family, 41, 41, 0},
        {em1000::kId, &family, 112, 112, 0},
        {em1000::kId1003, &other, 36, 36, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << (c.id & 3) << " cue " << c.cue);
        em1000* e = world.Enemy(c.id, 1, 1);
        ASSERT_NE(e, nullptr);
        // MapSoundIndex sets the mouth as a side effect of the lookup. Clearing it first means
        // that a 0 afterwards shows this cue did not start it.
        e->mouthState = 0;
        EXPECT_EQ(e->MapSoundIndex(c.table, c.cue), c.mapped);
        EXPECT_EQ(e->mouthState, c.mouth);
    }
}

// The first entry's bone faded out switches the texture set; the second
// entry then shows mesh 0 by its own bone, never with pl004e.
TEST(Em1000Layers, WithPl004eTheSecondTextureEntryNeverShows)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    for (bool withPl004e : {false, true}) {
        SCOPED_TRACE(withPl004e ? "with pl004e" : "without");
        em1000* e = world.Enemy(em1000::kId1003, 1, 1);
        ASSERT_NE(e, nullptr);
        // An et0011 object fills the reference here, which is enough to make the texture update
        // take its pl004e path; in the first pass the reference is set to null.
        cObj* stand = withPl004e ? ObjManager::Create(et0011::kId, nullptr, -1) : nullptr;
        e->pl004eObj.Set(stand);
        cModelNode* first = e->GetBone(145);
        cModelNode* second = e->GetBone(146);
        cModelMesh* mesh = e->GetMesh(0);
        ASSERT_TRUE(first != nullptr && second != nullptr && mesh != nullptr);
        // The z translation of each bone carries its fade: 0 on the first bone switches the
        // texture set, and 1 on the second lets its entry show mesh 0 when pl004e is absent.
        first->translation.z = 0.0f;
        second->translation.z = 1.0f;
        e->UpdateTextureAnim();
        EXPECT_EQ(e->textureSwitched, 1);
        EXPECT_EQ((mesh->GetFlags() & cModelMesh::kShown) != 0, !withPl004e);
        EXPECT_NE(first->flags & 0x10000u, 0u) << "the bone is driven by code";
        // With the first bone back at 1 the set switches back and mesh 0 shows in both passes, so
        // pl004e matters only while the set is switched.
        first->translation.z = 1.0f;
        e->UpdateTextureAnim();
        EXPECT_EQ(e->textureSwitched, 0);
        EXPECT_NE(mesh->GetFlags() & cModelMesh::kShown, 0u);
        e->pl004eObj.Clear();
    }
}

TEST(Em1000Layers, TheFocusEndResetsThePlayersCameraReferenceThroughItsQueue)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    em1000* e = world.Enemy(em1000::kId, 1, 1);
    ASSERT_NE(e, nullptr);
    cGameObj* player = world.Player(At(0.0f, 20.0f));
    ASSERT_NE(player, nullptr);
    // Draining empties the player's queue as it counts, so each call reports the resets queued
    // since the call before it.
    const auto resets = [player] {
        int n = 0;
        // The callback captures nothing and gets its counter through the void pointer, the last
        // argument of Drain.
        ObjCommandQueue::Drain(
            *player,
            [](cObj&, const ObjCommandQueue::cCommand& c, void* count) {
                if (c.command == kPlayerResetCameraReference)
                    ++*static_cast<int*>(count);
            },
            &n);
        return n;
    };
    // This call throws away whatever the set-up queued, so that the counts below come from
    // UpdateCameraFocus alone.
    resets();
    // Two frames need two updates: the first leaves the counter at 1 and queues nothing, the
    // second brings it to 0 and queues the reset, and a third finds nothing left to end.
    e->camFocusFrames = 2.0f;
    e->UpdateCameraFocus();
    EXPECT_EQ(e->CameraRecord()->counter, 1);
    EXPECT_EQ(resets(), 0);
    e->UpdateCameraFocus();
    EXPECT_EQ(e->CameraRecord()->counter, 0);
    EXPECT_EQ(resets(), 1) << "once, at the end";
    e->UpdateCameraFocus();
    EXPECT_EQ(resets(), 0);
}

// ---- summons

// The test world has no packs for the strike objects: the ring is filled
// with a pack-less object.
TEST(Em1000Summons, ARingsFirstObjectRetiresAtTheThirdSummon)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    em1000* e = world.Enemy(em1000::kId, 0, 1);
    ASSERT_NE(e, nullptr);
    // This must run before the player is made, because it checks that a summon without a player
    // leaves the count at 0.
    e->SpawnEt0079();
    EXPECT_EQ(e->summons, 0) << "no player: nothing";
    ASSERT_NE(world.Player(At(0.0f, 6.0f)), nullptr);
    const D3DXVECTOR4 none(0.0f, 0.0f, 0.0f, 0.0f);
    // Held by reference, so the checks below see the slots and index as each summon changes them.
    const em1000::cStrikeRing& ring = e->rings[em1000::kRingEt0079];
    cObj* first = e->SummonInRing(em1000::kRingEt0079, et0011::kId, false, none, true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ring.slots[0].Get(), first);
    cObj* second = e->SummonInRing(em1000::kRingEt0079, et0011::kId, false, none, true);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(first->IsRetired()) << "the second takes the other slot";
    // The ring has two slots and the index wraps: summons one and two fill slots 0 and 1, and the
    // third comes back to slot 0, retiring its holder before taking the place.
    e->SummonInRing(em1000::kRingEt0079, et0011::kId, false, none, true);
    EXPECT_TRUE(first->IsRetired());
    EXPECT_FALSE(second->IsRetired());
    EXPECT_NE(ring.slots[0].Get(), first);
    // A failed creation leaves the slot empty; only some rings move on.
    e->SummonInRing(em1000::kRingEt0079, em1000::kId1002, false, none, false);
    // The index stood at 1 after three summons, so the failed one aimed at slot 1. Its old holder
    // is retired even though nothing replaces it, and the false last argument leaves the index
    // where it was.
    EXPECT_EQ(ring.slots[1].Get(), nullptr);
    EXPECT_TRUE(second->IsRetired());
    EXPECT_EQ(ring.index, 1) << "not moved on";
    e->ReleaseStrikes();
    for (const cObjRef& r : ring.slots)
        EXPECT_EQ(r.Get(), nullptr);
}

TEST(Em1000Summons, AStrikeAtThePlayerStandsBetweenThePlayerAndTheDoubleTurnedAway)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    em1000* e = world.Enemy(em1000::kId, 1, 1, At(0.0f, 0.0f));
    ASSERT_NE(e, nullptr);
    ASSERT_NE(world.Player(At(0.0f, 10.0f)), nullptr);
    ObjSpawnInfo record;
    // The offset is taken in a frame at the player that faces away from the double. With the
    // double at z 0 and the player at z 10, that frame looks along +z, so -2 gives 10 - 2 = 8,
    // between the two.
    e->PlaceSummon(record, true, D3DXVECTOR4(0.0f, -1.0f, -2.0f, 0.0f));
    EXPECT_NEAR(record.position.z, 8.0f, 1.0e-4f) << "2 behind the player as it faces away from the double";
    EXPECT_NEAR(record.position.y, -1.0f, 1.0e-4f);
    EXPECT_NEAR(std::fabs(record.angles[1]), 0.0f, 1.0e-4f) << "facing away from the double";
}

TEST(Em1000Summons, AStrikeSetFirstRetiresTheStrikesItHolds)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    em1000* e = world.Enemy(em1000::kId, 1, 1);
    ASSERT_NE(e, nullptr);
    ASSERT_NE(world.Player(At(0.0f, 6.0f)), nullptr);
    cObj* a = ObjManager::Create(et0011::kId, nullptr, -1);
    cObj* b = ObjManager::Create(et0011::kId, nullptr, -1);
    ASSERT_TRUE(a != nullptr && b != nullptr);
    // The strikes are put by hand into slot 1 of a group and of a ring, so the set has to clear
    // both kinds of holder and look past their first slots.
    e->strikeGroupA[1].Set(a);
    e->rings[em1000::kRingEt007d].slots[1].Set(b);
    // The player made above is needed for the summon. No strike packs are loaded in this world, so
    // the emptied slots stay empty and can be checked for null.
    e->SpawnStrikeSet(2);
    EXPECT_TRUE(a->IsRetired());
    EXPECT_TRUE(b->IsRetired());
    EXPECT_EQ(e->strikeGroupA[1].Get(), nullptr);
    EXPECT_EQ(e->rings[em1000::kRingEt007d].slots[1].Get(), nullptr);
}

TEST(Em1000Movement, Room510sCornerCountsOnlyThereAndOutOfSight)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    em1000* e = world.Enemy(em1000::kId, 1, 1);
    ASSERT_NE(e, nullptr);
    cGameObj* player = world.Player(At(0.0f, 6.0f));
    ASSERT_NE(player, nullptr);
    // The room lives in global progress that outlasts this test, so it is kept here and put back
    // at the end.
    const int room = gGameProgress.checkpoint.areaRoom;
    struct Case {
        int room;
        float x, z;
        int visible, inside;
    };
    // At x -446 both z 201 and z 174 count but 190 between them does not, so the corner is two
    // stretches of z with a gap. Moving x to -444 leaves it, and so does a visible player or
    // another room.
    const Case cases[] = {{0x510, -446.0f, 201.0f, 0, 1}, {0x510, -446.0f, 174.0f, 0, 1},
                          {0x510, -446.0f, 190.0f, 0, 0}, {0x510, -444.0f, 201.0f, 0, 0},
                          {0x510, -446.0f, 201.0f, 1, 0}, {0x500, -446.0f, 201.0f, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "room " << c.room << " at " << c.x << ", " << c.z);
        gGameProgress.checkpoint.areaRoom = c.room;
        e->playerVisible = c.visible;
        e->Position() = At(c.x, c.z);
        // With the player at the origin and the double at the tested place, the two checks must
        // each read their own object's position; the player is moved there afterwards.
        player->Position() = At(0.0f, 0.0f);
        EXPECT_EQ(e->InRoom510Corner(), c.inside);
        EXPECT_EQ(e->PlayerInRoom510Corner(), 0);
        player->Position() = At(c.x, c.z);
        EXPECT_EQ(e->PlayerInRoom510Corner(), c.inside);
    }
    gGameProgress.checkpoint.areaRoom = room;
}

// ---- the companion body

TEST(Em100c, ActionsKeepTheActivePathWhileHiddenAndTheHiddenPathDropsTheCloth)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    ASSERT_TRUE(world.AddPack(demodata::Em1000BodyPack("pl0001"), "em100c.dat"));
    em100c* c = AsEm100c(world.Make(em100c::kId, ObjSpawnInfo{}, false));
    ASSERT_NE(c, nullptr);
    c->Deactivate();
    c->Strike(0);
    // Step raises the request and PostUpdate consumes it, so the request has to be read between
    // the two calls.
    c->Step(1.0f);
    EXPECT_EQ(c->activeRequest, 1);
    c->PostUpdate();
    EXPECT_EQ(c->wasActive, 1) << "the strike keeps the active path";
    EXPECT_EQ(c->clothReady, 1);
    EXPECT_EQ(c->activeRequest, 0) << "used up";
    // The rest action raises no request, so the next PostUpdate takes the hidden path for a body
    // that is still deactivated.
    c->SetAction(cObj::kModeNormal, em100c::kActRest, 1, 0);
    c->Step(1.0f);
    c->PostUpdate();
    EXPECT_EQ(c->wasActive, 0);
    EXPECT_EQ(c->clothReady, 0) << "put on the bones again at the next showing";
    EXPECT_FLOAT_EQ(c->groundPitch, 0.0f);
    c->Activate();
    c->Appear();
    // The limit of 40 steps ends the loop if the appearance gets stuck, and the assertion after it
    // then reports the failure.
    for (int i = 0; i < 40 && c->step < 3; ++i)
        c->Step(1.0f);
    ASSERT_EQ(c->step, 3);
    c->Step(1.0f);
    EXPECT_EQ(c->auraWanted, 1) << "asked for while shown";
    // Update turns the aura on from the request and clears it. The second Update has no Step
    // before it to ask again, so it turns the aura off: the request must be renewed each frame.
    c->Update();
    EXPECT_EQ(c->auraOn, 1);
    EXPECT_EQ(c->auraWanted, 0);
    c->Update();
    EXPECT_EQ(c->auraOn, 0) << "no longer asked: killed";
}

TEST(TurnLean, ATurnOfOneAndAHalfDegreesLeansFullyAndSmallTurnsEaseBack)
{
    struct Case {
        float lean, delta, expected;
    };
    // The angles are in radians, 0.0261799 being 1.5 degrees. The rows fit a move of one tenth of
    // the way to a target between -1 and 1: a full turn gives 0.1, half of it 0.05, and a larger
    // one is capped. A turn of 0.001 counts as none, so 0.5 goes to 0.5 - 0.05 = 0.45.
    const Case cases[] = {
        {0.0f, 0.0261799f, 0.1f}, {0.0f, -0.0261799f, -0.1f}, {0.0f, 0.1f, 0.1f},
        {0.0f, 0.0130900f, 0.05f}, {0.5f, 0.001f, 0.45f},     {-0.5f, 0.0f, -0.45f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(StepTurnLean(c.lean, c.delta), c.expected, 1.0e-4f) << c.lean << " " << c.delta;
    cMotion::Layer negative{}, positive{};
    SetTurnLeanWeights(&negative, &positive, -0.3f);
    EXPECT_FLOAT_EQ(negative.weight, 0.3f);
    EXPECT_FLOAT_EQ(positive.weight, 0.0f);
    // The sign picks the layer and the other is written to 0. Reusing the same two layers proves
    // it, since the negative one still held 0.3 from the call before.
    SetTurnLeanWeights(&negative, &positive, 0.4f);
    EXPECT_FLOAT_EQ(negative.weight, 0.0f);
    EXPECT_FLOAT_EQ(positive.weight, 0.4f);
}

} // namespace
