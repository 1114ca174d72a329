// The twin-piece family: every id's layout, links, locks and meshes; the
// twirl, the recoil and the shots; the follow of the holder.

#include "WeaponWorld.h"

#include "esp/EspBankTable.h"
#include "hw/app/GameFlags.h"
#include "obj/ObjFlags.h"
#include "model/cCloth.h"
#include "model/cModelMesh.h"
#include "weapon/wp0000.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using weapon_world::cWeaponWorld;
using weapon_world::CountLive;

using weapon_world::Wp;

// gtest builds a new fixture for each test, so no piece or pack carries over. The fatal assert in
// SetUp keeps a test body from running on a world that is not ready.
struct Wp0000Test : ::testing::Test {
    cWeaponWorld w;
    void SetUp() override { ASSERT_TRUE(w.ready); }
    // Adds the id's pack before it asks for the piece. The result is null both when the pack is
    // refused and when the object made is not a wp0000.
    wp0000* Piece(std::uint32_t id, int piece, int bone = -1)
    {
        if (!w.AddWeaponPack(id))
            return nullptr;
        return dynamic_cast<wp0000*>(w.Piece(id, piece, bone));
    }
    // One whole frame of one object. Tests that must see a single phase call PreUpdate, PostUpdate
    // or UpdateCloth themselves instead.
    static void Frame(cObj& o) { enemytest::cSoldierMaker::Step(o); }
};

// Each id: its layout (first bones of the pieces, their holder bones, the
// last bone), its layout word and its bank.
TEST_F(Wp0000Test, EveryIdTakesItsLayoutLinksLocksAndMeshes)
{
    // The arrays are indexed by piece, and first to last is an inclusive range. In kA, piece 1
    // owns bones 7 to 12 and its first bone hangs from holder bone 18.
    struct cLayout {
        int first[4], last[4], holder[4], lastBone;
    };
    constexpr cLayout kA = {{1, 7, 13, 18}, {6, 12, 17, 22}, {12, 18, 22, 26}, 22};
    constexpr cLayout kB = {{1, 9, 17, 25}, {8, 16, 24, 32}, {12, 18, 21, 25}, 32};
    constexpr cLayout kC = {{1, 6, 11, 16}, {5, 10, 15, 20}, {12, 18, 21, 25}, 20};
    // The variant is checked against gunKind and goes with the layout: 0 with kA, 1 with kB, 9
    // with kC. The owner is the id itself except for 0x181, which has none.
    struct cCase {
        std::uint32_t id;
        const cLayout* layout;
        int variant;
        std::uint32_t owner;
        bool extraMeshes;
    };
    const cCase cases[] = {
        {Wp(0x00), &kA, 0, Wp(0x00), false}, {Wp(0x01), &kB, 1, Wp(0x01), false},
        {Wp(0x20), &kA, 0, Wp(0x20), true},  {Wp(0x21), &kB, 1, Wp(0x21), false},
        {Wp(0x30), &kA, 0, Wp(0x30), false}, {Wp(0x31), &kA, 0, Wp(0x31), false},
        {Wp(0x3b), &kA, 0, Wp(0x3b), false}, {Wp(0x32), &kC, 9, Wp(0x32), false},
        {Wp(0x35), &kB, 1, Wp(0x35), false}, {Wp(0x38), &kB, 1, Wp(0x38), false},
        {Wp(0x130), &kA, 0, Wp(0x130), true}, {Wp(0x131), &kB, 1, Wp(0x131), false},
        {Wp(0x181), &kA, 0, cPlayerWeapon::kNoEffectOwner, false},
    };
    for (const cCase& c : cases) {
        ASSERT_TRUE(w.AddWeaponPack(c.id));
        for (int piece = 0; piece < 4; ++piece) {
            SCOPED_TRACE(testing::Message() << std::hex << c.id << " piece " << piece);
            auto* p = dynamic_cast<wp0000*>(w.Piece(c.id, piece));
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->gunKind, c.variant);
            EXPECT_EQ(p->effectOwner, c.owner);
            ASSERT_NE(p->timeScaleHandle.GetNode(), nullptr);
            EXPECT_EQ(p->timeScaleHandle.GetNode()->channel, cPlayerWeapon::kTimeChannel);
            // Must be fatal, because the next two lines read entry 0.
            ASSERT_EQ(p->boneLinkCount, 1);
            EXPECT_EQ(p->boneLinks[0].ownBone, c.layout->first[piece]);
            EXPECT_EQ(p->boneLinks[0].parentBone, c.layout->holder[piece]);
            // A piece leaves its own bones free and locks the rest up to lastBone; anything beyond
            // that stays unlocked. For kA and piece 1, bones 1 to 6 and 13 to 22 are locked, while
            // 7 to 12 and 23 to 32 are not. The comparison is with the whole mask, so a locked
            // bone needs every bit of it.
            for (int b = 1; b <= 32; ++b) {
                const bool own = b >= c.layout->first[piece] && b <= c.layout->last[piece];
                const bool locked = !own && b <= c.layout->lastBone;
                EXPECT_EQ((p->GetBone(b)->flags & cPlayerWeapon::kLockedBone) == cPlayerWeapon::kLockedBone, locked)
                    << "bone " << b;
            }
            for (int m = 0; m < p->GetMeshCount(); ++m) {
                // Each piece shows the mesh of its own number. With extra meshes, pieces 0 and 1
                // also show 4 and 5, so piece 1 of wp0020 shows meshes 1 and 5.
                const bool shown = m == piece || (c.extraMeshes && piece < 2 && m == 4 + piece);
                EXPECT_EQ((p->GetMesh(m)->GetFlags() & cModelMesh::kShown) != 0, shown) << "mesh " << m;
            }
            const bool held = c.id == Wp(0x130) || c.id == Wp(0x131) || c.id == Wp(0x181);
            EXPECT_EQ(p->GetDrawLayer(), held ? 8 : 7);
        }
    }
}

TEST_F(Wp0000Test, AnIdOutsideTheTableOrAMissingModelFailsInit)
{
    // The pack is there, so the refusal below comes from the id and not from missing data.
    ASSERT_TRUE(w.AddWeaponPack(Wp(0x02)));
    ObjSpawnInfo spawn;
    spawn.Init();
    // wp0002 is no piece of this class: made as one, it refuses.
    EXPECT_EQ(w.Make(Wp(0x02), spawn, false, Wp(0x00)), nullptr);
    // The false leaves the model out of the pack, which separates this failure from the one for
    // 0x21, whose pack is never added here.
    ASSERT_TRUE(w.AddWeaponPack(Wp(0x01), false));
    EXPECT_EQ(w.Make(Wp(0x01), spawn), nullptr) << "no model in the pack";
    EXPECT_EQ(w.Make(Wp(0x21), spawn), nullptr) << "no pack";
}

TEST_F(Wp0000Test, ATwirlAtTimeScaleOneRunsTwentyFourFramesAndEndsStraight)
{
    for (int piece : {0, 1}) {
        wp0000* p = Piece(Wp(0x00), piece, piece == 0 ? 12 : 18);
        ASSERT_NE(p, nullptr);
        // The count of 24 frames holds only at scale 1, so another scale must stop the test here.
        ASSERT_FLOAT_EQ(p->timeScaleHandle.GetScale(), 1.0f);
        cModelNode* bone = p->GetBone(p->TwirlBone());
        ASSERT_NE(bone, nullptr);
        // The twirl bone is the second bone of the piece: 1 + 1 = 2 for piece 0 and 7 + 1 = 8 for
        // piece 1.
        EXPECT_EQ(p->TwirlBone(), piece == 0 ? 2 : 8);
        p->StartSpin();
        EXPECT_EQ(p->spinOn, 1u);
        // StartSpin starts the effect itself, before any frame runs: 20 for piece 0, 21 for piece
        // 1.
        EXPECT_EQ(CountLive(Wp(0x00), 20 + piece), 1);
        int frames = 0;
        float first = 0.0f;
        // The limit of 100 turns a twirl that never ends into a failed count instead of a hang.
        while (p->spinOn != 0 && frames < 100) {
            Frame(*p);
            if (++frames == 1)
                first = bone->rotation.y;
        }
        EXPECT_EQ(frames, 24);
        // The two hand pieces turn in opposite directions by the same step.
        EXPECT_NEAR(first, piece == 0 ? wp0000::kTwirlStep : -wp0000::kTwirlStep, 1e-6f);
        // Compared exactly: the end has to set the angle to zero, not leave the rounding rest of
        // 24 added steps.
        EXPECT_EQ(bone->rotation.y, 0.0f);
    }
    // The feet do not twirl; StopSpin straightens a running twirl at once.
    wp0000* foot = Piece(Wp(0x00), 2, 22);
    foot->StartSpin();
    EXPECT_EQ(foot->spinOn, 0u);
    // wp0001 uses kB, where piece 1 starts at bone 9, hence twirl bone 10.
    wp0000* hand = Piece(Wp(0x01), 1, 18);
    EXPECT_EQ(hand->TwirlBone(), 10);
    hand->StartSpin();
    // One frame gives the bone an angle first; otherwise the zero after StopSpin would prove
    // nothing.
    Frame(*hand);
    EXPECT_NE(hand->GetBone(10)->rotation.y, 0.0f);
    hand->StopSpin();
    EXPECT_EQ(hand->GetBone(10)->rotation.y, 0.0f);
    EXPECT_EQ(hand->spinOn, 0u);
}

TEST_F(Wp0000Test, FireRecoilsTheRecoilBoneOfWp0031AlongItsAxis)
{
    // Axis 0 is x and 1 is y; sign is the direction of the kick along it.
    struct cCase {
        int piece, bone, axis;
        float sign;
    };
    // The hands recoil on their third bone, along x with opposite signs; the feet on their second,
    // both towards positive y. Piece 1 starts at 7 and uses 9, piece 2 starts at 13 and uses 14.
    for (const cCase& c : {cCase{0, 3, 0, 1.0f}, cCase{1, 9, 0, -1.0f}, cCase{2, 14, 1, 1.0f}, cCase{3, 19, 1, 1.0f}}) {
        SCOPED_TRACE(c.piece);
        wp0000* p = Piece(Wp(0x31), c.piece, 12);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->recoilBone, c.bone);
        cModelNode* bone = p->GetBone(c.bone);
        // A copy taken before the shot, since the recoil is measured as the distance from this
        // pose.
        const D3DXVECTOR4 rest = bone->translation;
        p->Fire(0);
        // A shot of kind 0 starts two effects, 2 * piece and 40 + piece; for piece 3 these are 6
        // and 43.
        EXPECT_EQ(CountLive(Wp(0x31), 2 * c.piece), 1);
        EXPECT_EQ(CountLive(Wp(0x31), 40 + c.piece), 1);
        // Two frames of 0.33 each put the recoil at 0.66 of its reach, still on the way out.
        Frame(*p);
        Frame(*p);
        const float moved[2] = {bone->translation.x - rest.x, bone->translation.y - rest.y};
        EXPECT_NEAR(moved[c.axis], c.sign * 0.66f * wp0000::kRecoilReach, 1e-5f);
        EXPECT_EQ(moved[1 - c.axis], 0.0f);
        // Over 2 / 0.33 frames the recoil runs out, back at rest.
        for (int i = 0; i < 6; ++i)
            Frame(*p);
        // Two frames above and six here make eight, more than the roughly 6.1 that 2 / 0.33 asks
        // for.
        EXPECT_EQ(p->recoilOn, 0u);
        EXPECT_NEAR(bone->translation.x, rest.x, 1e-6f);
        EXPECT_NEAR(bone->translation.y, rest.y, 1e-6f);
    }
}

TEST_F(Wp0000Test, Wp0032FiresItsEffectsWithoutRecoilAndPulses)
{
    wp0000* p = Piece(Wp(0x32), 0, 12);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->recoilBone, wp0000::kNoBone);
    const D3DXVECTOR4 rest = p->GetBone(3)->translation;
    p->Fire(1);
    EXPECT_EQ(CountLive(Wp(0x32), 30), 1) << "kind 1: effect 30 + piece";
    EXPECT_EQ(CountLive(Wp(0x32), 40), 1);
    for (int i = 0; i < 3; ++i)
        Frame(*p);
    EXPECT_EQ(p->GetBone(3)->translation, rest);
    // The scale swings around 0.9 by 0.1 and runs one step behind the turn of bone 4: after three
    // frames it uses the sine of two steps, while the turn has added three.
    EXPECT_NEAR(p->GetBone(3)->scale.x, 0.9f + 0.1f * std::sin(2.0f * wp0000::kPulseStep), 1e-5f);
    EXPECT_NEAR(p->GetBone(4)->rotation.x, 3.0f * wp0000::kPulseStep, 1e-5f);
}

TEST_F(Wp0000Test, ADeactivatedHolderStopsItsPiecesInTheSamePostUpdateAndFollowOnceFollowsOnce)
{
    wp0000* p = Piece(Wp(0x00), 0, 12);
    ASSERT_NE(p, nullptr);
    Frame(*p);
    EXPECT_EQ(p->GetBone(1)->world, w.holder->GetBone(12)->world) << "the first bone takes the holder's";
    w.holder->Deactivate();
    cModelNode* hand = w.holder->GetBone(12);
    // The hand must move and its matrix be rebuilt before PostUpdate. With the old matrix, a piece
    // that still followed would look the same as one that stopped.
    hand->translation.z = 2.0f;
    w.holder->UpdateMatrices();
    p->PostUpdate();
    EXPECT_EQ(p->IsActive(), 0);
    EXPECT_NE(p->GetBone(1)->world, hand->world) << "no follow once stopped";
    // The request lets an inactive piece follow. PostUpdate serves it and UpdateCloth clears it,
    // so the two must run in that order.
    p->followOnce = 1;
    p->PostUpdate();
    EXPECT_EQ(p->GetBone(1)->world, hand->world);
    p->UpdateCloth();
    EXPECT_EQ(p->followOnce, 0u) << "the cloth step clears the requests";
    hand->translation.z = 4.0f;
    w.holder->UpdateMatrices();
    p->PostUpdate();
    EXPECT_NE(p->GetBone(1)->world, hand->world);
    // The requests of the player's show and hide.
    w.holder->Activate();
    // With the holder active again, one PostUpdate both activates the piece and makes it follow.
    p->activateRequest = 1;
    p->PostUpdate();
    EXPECT_EQ(p->IsActive(), 1);
    EXPECT_EQ(p->GetBone(1)->world, hand->world);
}

TEST_F(Wp0000Test, TheGlowRunsWhileActiveAndTheSpecialEffectNeedsActivity)
{
    wp0000* p = Piece(Wp(0x00), 3, 26);
    ASSERT_NE(p, nullptr);
    p->PreUpdate();
    // The glow is effect 7 for piece 3 and effect 1 for piece 0, which fits 2 * piece + 1.
    EXPECT_EQ(CountLive(Wp(0x00), 7), 1);
    p->PreUpdate();
    EXPECT_EQ(CountLive(Wp(0x00), 7), 1) << "started once";
    p->Deactivate();
    p->PreUpdate();
    EXPECT_EQ(CountLive(Wp(0x00), 7), 0);
    // Called while the piece is inactive, so it must add nothing; the count of one below belongs
    // to the call after Activate.
    p->PlaySpecialEffect();
    p->Activate();
    p->OnFireHoldEnd();
    EXPECT_EQ(CountLive(Wp(0x00), 13), 1);
    // wp0020 has no glow.
    wp0000* q = Piece(Wp(0x20), 0, 12);
    q->PreUpdate();
    EXPECT_EQ(CountLive(Wp(0x20), 1), 0);
    EXPECT_EQ(q->effectFlag, 0u);
}

TEST_F(Wp0000Test, TheDemoSetGivesPieceZeroItsClothAndStepsIt)
{
    // The demo pack is added directly and w.Piece used, because the fixture's Piece would add the
    // test pack for the id.
    ASSERT_TRUE(w.AddPack(demodata::WeaponSetPack(), "wp0000.dat"));
    auto* first = dynamic_cast<wp0000*>(w.Piece(Wp(0x00), 0, 12));
    auto* second = dynamic_cast<wp0000*>(w.Piece(Wp(0x00), 1, 18));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->Cloth(0)->GetPointCount(), 5);
    // A piece without a cloth file still has a cloth object to ask, with zero points. It is
    // stepped below as well.
    EXPECT_EQ(second->Cloth(0)->GetPointCount(), 0) << "no file for piece 1";
    EXPECT_EQ(first->clothOn[0], 0u) << "wp0000 sets no cloth switches";
    for (int i = 0; i < 5; ++i) {
        Frame(*first);
        Frame(*second);
    }
    const D3DXMATRIX& tip = first->GetBone(6)->world;
    // Only checks that the simulation does not run off to infinity or NaN; no position is
    // promised.
    EXPECT_TRUE(std::isfinite(tip._41) && std::isfinite(tip._42) && std::isfinite(tip._43));
    // The clearing of followOnce sits behind this switch, so the request stays pending while the
    // cloth is off.
    first->clothEnabled = 0;
    first->followOnce = 1;
    first->UpdateCloth();
    EXPECT_EQ(first->followOnce, 1u) << "nothing while the cloth is off";
}

TEST_F(Wp0000Test, ThePlayerPauseHoldsEveryStep)
{
    wp0000* p = Piece(Wp(0x00), 0, 12);
    ASSERT_NE(p, nullptr);
    p->StartSpin();
    // The twirl is already started, so an unpaused frame would turn bone 2 and start the glow. The
    // pause word is global and Store replaces all of it, hence the store of 0 afterwards.
    GameFlags::Store(ObjFlags::kPauseWord, ObjFlags::kPausePlayer);
    Frame(*p);
    EXPECT_EQ(p->GetBone(2)->rotation.y, 0.0f);
    EXPECT_EQ(CountLive(Wp(0x00), 1), 0);
    GameFlags::Store(ObjFlags::kPauseWord, 0);
    // The held twirl goes on by itself, without a second StartSpin.
    Frame(*p);
    EXPECT_NE(p->GetBone(2)->rotation.y, 0.0f);
}

TEST_F(Wp0000Test, EventModeUnlocksThePieceFirstBoneAndLeavingRestoresItsPose)
{
    wp0000* p = Piece(Wp(0x01), 1, 18);
    ASSERT_NE(p, nullptr);
    // A new piece does not have the full lock on its first bone. After a frame the linked bone
    // must carry lock bits, or their clearing by event mode could not be seen.
    Frame(*p);
    cModelNode* first = p->GetBone(9);
    ASSERT_NE(first->flags & cPlayerWeapon::kLockedBone, 0u) << "linked";
    p->EnterEventMode();
    EXPECT_EQ(first->flags & cPlayerWeapon::kLockedBone, 0u);
    // Stands for a pose set during the event, which LeaveEventMode has to drop.
    p->GetBone(10)->rotation.y = 1.0f;
    p->LeaveEventMode();
    EXPECT_EQ(first->flags & cPlayerWeapon::kLockedBone, cPlayerWeapon::kLockedBone);
    EXPECT_EQ(p->GetBone(10)->rotation.y, 0.0f);
    EXPECT_EQ(p->mode, cObj::kModeNormal);
}

} // namespace
