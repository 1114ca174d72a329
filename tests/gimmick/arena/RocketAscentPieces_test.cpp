// Room 0x5a0's tower and collapsing structures on packs of their own: a
// tower piece breaks once however many attacks touch it in a frame, hiding
// its mesh; debris effects match sizes strictly; a second collapse starts
// over; the structures' stage flags behave as the room reads them.

#include "SmallGimmickWorld.h"

#include "fixtures/motion/GimmickPackWriter.h"
#include "gimmick/RocketAscentGimmicks.h"
#include "gimmick/gm05/gm0501.h"
#include "gimmick/gm05/gm0502.h"
#include "gimmick/gm05/gm0503.h"
#include "gimmick/gm05/gm0504.h"
#include "gimmick/gm05/RocketStructures.h"
#include "hit/HitPhases.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/EspHandle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace pieces = gm0501_pieces;

// Builds the tower and the three collapsing structures from generated packs and drives them
// through RocketAscentGimmicks as the room would. Tower tests place attack spheres at a piece's
// bone, call UpdateHitVolumes and then Frame, in that order, and count the broken pieces.
// Structure tests write the shared words, which stand for fields of the object, and watch the
// motion frame to see whether time runs, is held or is boosted. The fixture fills ownPack before
// Init and returns null when Init fails.
struct RocketAscentPieces : SmallGimmickTest {
    template <class T>
    T* MakeFrom(std::uint32_t id, fixtures::cGimmickPackSpec spec)
    {
        auto* g = Make<T>(id);
        if (g == nullptr)
            return nullptr;
        spec.withCollision = true;
        spec.withBank = true;
        packs.push_back(fixtures::GimmickPack(spec));
        g->ownPack.Set(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()));
        return g->Init() == 1 ? g : nullptr;
    }
    gm0501* MakeTower()
    {
        // Piece bones run from 36 to 113, so the pack needs 114 bones for the last piece to have
        // one.
        fixtures::cGimmickPackSpec spec("gm0501", 114);
        for (int bone = pieces::kFirstMeshBone; bone <= pieces::kLastMeshBone; ++bone)
            if (!pieces::MeshOfBone(bone).empty())
                spec.meshNames.emplace_back(pieces::MeshOfBone(bone));
        spec.motions = {0, 1};
        spec.frames = 4;
        return MakeFrom<gm0501>(gm0501::kId, spec);
    }
    template <class T>
    T* MakeStructure(std::uint32_t id, const char* tag, int frames)
    {
        fixtures::cGimmickPackSpec spec(tag, 48, 26);
        spec.motions = {0, 1, 2, 3, 4, 5};
        spec.frames = frames;
        return MakeFrom<T>(id, spec);
    }
    static bool Shown(cObj& o, const char* mesh)
    {
        const cModelMesh* m = o.FindMesh(mesh);
        return m != nullptr && (m->GetFlags() & cModelMesh::kShown) != 0;
    }
};


TEST_F(RocketAscentPieces, DebrisEffectsMatchTheirSizeStrictlyAndBeamsHaveNone)
{
    struct Case {
        float size;
        int effect;
    };
    // A size matches within about 0.01 either way: 16.009 and 15.995 still give effect 10, 16.011
    // gives none. Sizes between two entries, such as 40, are not rounded to the nearest, and NaN
    // matches nothing.
    for (const Case c : {Case{16, 10}, Case{32, 11}, Case{48, 12}, Case{64, 13}, Case{96, 14}, Case{128, 15},
                         Case{160, 16}, Case{16.009f, 10}, Case{15.995f, 10}, Case{16.011f, -1}, Case{40, -1},
                         Case{1, -1}, Case{0, -1}, Case{200, -1}, Case{std::nanf(""), -1}})
        EXPECT_EQ(pieces::DebrisEffectOf(c.size), c.effect) << c.size;
    // Pieces from kStones on are the beams, whose sizes must miss the whole table; those before it
    // must all hit it.
    for (int i = pieces::kStones; i < pieces::kPieces; ++i)
        EXPECT_EQ(pieces::DebrisEffectOf(pieces::SizeOf(i)), -1) << i;
    for (int i = 0; i < pieces::kStones; ++i)
        EXPECT_GE(pieces::DebrisEffectOf(pieces::SizeOf(i)), 10) << i;
    EXPECT_EQ(pieces::BoneOf(0), 36);
    EXPECT_EQ(pieces::BoneOf(76), 113);
    EXPECT_TRUE(pieces::MeshOfBone(37).empty());
    EXPECT_EQ(pieces::MeshOfBone(113), "polymsh696");
}

TEST_F(RocketAscentPieces, APieceBreaksOnceUnderThreeAttacksInOneFrameAndHidesItsMesh)
{
    gm0501* tower = MakeTower();
    ASSERT_NE(tower, nullptr);
    Frame(*tower);
    const int piece = 5, bone = pieces::BoneOf(piece);
    const cModelNode* node = tower->GetBone(bone);
    ASSERT_NE(node, nullptr);
    // The spheres sit 10 below the bone's world position, with a radius of 1.5, so that they touch
    // this piece and not its neighbours.
    const D3DXVECTOR4 at(node->world._41, node->world._42 - 10.0f, node->world._43, 1.0f);
    std::vector<std::unique_ptr<cAtHit>> attacks;
    for (int n = 0; n < 3; ++n) {
        attacks.push_back(std::make_unique<cAtHit>());
        attacks.back()->SetSphere(1, &player.hitOwner, at, 1.5f);
        attacks.back()->SetTypePower(1, 10, 0.0f);
    }
    const std::string mesh(pieces::MeshOfBone(bone));
    ASSERT_TRUE(Shown(*tower, mesh.c_str()));
    // Three frames for three attacks: if the piece could still be hit after breaking, the other
    // two would get their turn and raise the hit total above 1.
    for (int frame = 0; frame < 3; ++frame) {
        UpdateHitVolumes();
        Frame(*tower);
    }
    int broken = 0;
    for (int i = 0; i < pieces::kPieces; ++i)
        broken += tower->pieceBroken[i];
    EXPECT_EQ(broken, 1);
    EXPECT_EQ(tower->pieceBroken[piece], 1);
    // The excluded flag takes the volume out of later hit tests, which keeps the total at one hit.
    EXPECT_NE(tower->PieceVolume(piece)->flags & cDmgWk::kFlagExcluded, 0u);
    EXPECT_FALSE(Shown(*tower, mesh.c_str()));
    EXPECT_TRUE(Shown(*tower, std::string(pieces::MeshOfBone(pieces::BoneOf(6))).c_str()));
    int hits = 0;
    for (auto& a : attacks)
        hits += a->hitCount.load();
    EXPECT_EQ(hits, 1) << "the broken piece takes no more hits";
    // A second break of the same piece does nothing.
    tower->BreakPiece(piece, tower->PieceVolume(piece));
    // Indices just below and just past the valid range are ignored, the second even with a null
    // volume. Piece 0 must stay whole, so -1 is not clamped to it.
    tower->BreakPiece(-1, tower->PieceVolume(0));
    tower->BreakPiece(pieces::kPieces, nullptr);
    EXPECT_EQ(tower->pieceBroken[0], 0);
}

TEST_F(RocketAscentPieces, EveryPieceBreaksOnceInTurn)
{
    gm0501* tower = MakeTower();
    ASSERT_NE(tower, nullptr);
    Frame(*tower);
    cAtHit attacks[3];
    for (int i = 0; i < pieces::kPieces; ++i) {
        const cModelNode* node = tower->GetBone(pieces::BoneOf(i));
        ASSERT_NE(node, nullptr);
        const D3DXVECTOR4 at(node->world._41, node->world._42 - 1.0f, node->world._43, 1.0f);
        // The same three attacks are set up again for each piece, so every piece meets fresh
        // spheres at its own bone.
        for (cAtHit& a : attacks) {
            a.SetSphere(1, &player.hitOwner, at, 1.5f);
            a.SetTypePower(1, 10, 0.0f);
        }
        UpdateHitVolumes();
        Frame(*tower);
        int broken = 0;
        for (int n = 0; n < pieces::kPieces; ++n)
            broken += tower->pieceBroken[n];
        // The exact running total catches a neighbour broken by accident as well as a piece that
        // did not break. The assertion ends the test at the first wrong piece, since all later
        // totals would be off too.
        ASSERT_EQ(broken, i + 1) << "piece " << i;
        ASSERT_EQ(tower->pieceBroken[i], 1);
        const std::string mesh(pieces::MeshOfBone(pieces::BoneOf(i)));
        EXPECT_FALSE(Shown(*tower, mesh.c_str())) << i;
    }
}

TEST_F(RocketAscentPieces, WithoutItsBonesATowerBreaksItsPiecesWithNoOffsetOrTurn)
{
    // Three bones are far fewer than the first piece's bone index of 36, so the lookup finds no
    // bone for any piece.
    fixtures::cGimmickPackSpec spec("gm0501", 3);
    spec.motions = {0, 1};
    gm0501* tower = MakeFrom<gm0501>(gm0501::kId, spec);
    ASSERT_NE(tower, nullptr);
    for (int i = 0; i < pieces::kPieces; ++i) {
        const EspHandle* h = tower->PieceEffect(i);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->offset[0], 0.0f);
        EXPECT_EQ(h->offset[2], 0.0f);
        // The effect keeps the bone number it was meant for even though the model lacks that bone.
        EXPECT_EQ(h->partNo, pieces::BoneOf(i));
    }
    cDmgWk* v = tower->PieceVolume(3);
    // Gives the volume a hit by hand, because no attack runs here and BreakPiece is called
    // directly.
    v->SetHit(1, 10, D3DXVECTOR4(0, 0, -1, 0), D3DXVECTOR4(0, 1, 0, 1));
    tower->BreakPiece(3, v);
    EXPECT_EQ(tower->pieceBroken[3], 1);
}

TEST_F(RocketAscentPieces, TheTowerStandsForHighActionsCollapsesOnceAndRetires)
{
    gm0501* tower = MakeTower();
    ASSERT_NE(tower, nullptr);
    // An action the tower does not know falls back to standing, and the same frame already runs
    // its first step.
    tower->action = 7;
    Frame(*tower);
    EXPECT_EQ(tower->action, gm0501::kActionStand);
    EXPECT_EQ(tower->step, 1);
    RocketAscentGimmicks::Action(tower, 1);
    Frame(*tower);
    Frame(*tower);
    RocketAscentGimmicks::Action(tower, 1);
    EXPECT_EQ(tower->step, 0) << "the second call starts over";
    // The motion is only four frames long, so twelve frames leave ample room for the restarted
    // collapse to finish.
    for (int frame = 0; frame < 12 && !tower->IsRetired(); ++frame)
        Frame(*tower);
    EXPECT_TRUE(tower->IsRetired());
    EXPECT_EQ(tower->IsActive(), 0);
}

TEST_F(RocketAscentPieces, Gm0502HoldsItsFlagsWithinTheFrameAndStandsStillWithADeadPlayer)
{
    gm0502* r = MakeStructure<gm0502>(gm0502::kId, "gm0502", 1200);
    ASSERT_NE(r, nullptr);
    player.SetHp(100, 100);
    cRocketGimmickWords& w = RocketAscentGimmicks::Words(r);
    RocketAscentGimmicks::Action(r, 3);
    // The words are views of the object's fields, and their meaning depends on the class:
    // control[1] is boost here but release in gm0504, and control[0] is holdSignal here but
    // holdMotion in gm0503.
    w.control[1] = 1;
    EXPECT_EQ(r->boost, 1);
    int frames = 0;
    while (w.control[0] == 0 && frames < 700) {
        Frame(*r);
        ++frames;
    }
    // Boosted, it passes frame 600 in about 300 frames.
    EXPECT_LT(frames, 320);
    EXPECT_EQ(r->holdSignal, 1);
    EXPECT_EQ(int(w.trigger), 1);
    // The flags last a frame: cleared before the body runs.
    r->action = 0;
    Frame(*r);
    EXPECT_EQ(r->holdSignal, 0);
    EXPECT_EQ(r->atOrPast600, 0);
    // A dead player: time stands still but the flags are refreshed.
    w.control[1] = 0;
    RocketAscentGimmicks::Action(r, 3);
    Frame(*r);
    const float frame = r->motion.GetFrame();
    // Both flags are set by hand so that finding them at 0 afterwards proves the frame cleared
    // them, although time stood still.
    r->holdSignal = 1;
    r->atOrPast600 = 1;
    player.hp = 0;
    Frame(*r);
    player.hp = 100;
    EXPECT_EQ(r->timeScale, 0.0f);
    EXPECT_EQ(r->motion.GetFrame(), frame);
    EXPECT_EQ(r->holdSignal, 0);
    EXPECT_EQ(r->atOrPast600, 0);
    // Frozen by the room's run word.
    w.run = 1;
    Frame(*r);
    EXPECT_EQ(r->motion.GetFrame(), frame);
}

TEST_F(RocketAscentPieces, Gm0503HoldStopsTheMotionButNotTheTurnOfBoneOne)
{
    gm0503* r = MakeStructure<gm0503>(gm0503::kId, "gm0503", 50);
    ASSERT_NE(r, nullptr);
    player.Position() = D3DXVECTOR4(30.0f, 0.0f, 0.0f, 1.0f);
    player.contact.SetContactPoint(D3DXVECTOR4(25.0f, 0.0f, 0.0f, 1.0f));
    RocketAscentGimmicks::Action(r, 5);
    Frame(*r);
    // Holds the motion only. Bone 1 is turned separately and must go on moving in each of the next
    // frames.
    RocketAscentGimmicks::Words(r).control[0] = 1;
    EXPECT_EQ(r->holdMotion, 1);
    const float frame = r->motion.GetFrame();
    float turn = r->GetBone(1)->rotation.y;
    for (int i = 0; i < 5; ++i) {
        Frame(*r);
        const float now = r->GetBone(1)->rotation.y;
        EXPECT_NE(now, turn);
        // The turn per frame is limited in proportion to the time scale; the small extra absorbs
        // float rounding.
        EXPECT_LE(std::fabs(now - turn), RocketStructures::kTurnLimit * r->timeScale + 1e-6f);
        turn = now;
    }
    EXPECT_EQ(r->motion.GetFrame(), frame);
    r->holdMotion = 0;
    Frame(*r);
    EXPECT_GT(r->motion.GetFrame(), frame);
    r->action = 9;
    Frame(*r);
    EXPECT_EQ(r->action, 0);
}

TEST_F(RocketAscentPieces, Gm0504StopsAtFrameThousandUntilReleasedAndAsksForSlowTime)
{
    gm0504* r = MakeStructure<gm0504>(gm0504::kId, "gm0504", 1300);
    ASSERT_NE(r, nullptr);
    cRocketGimmickWords& w = RocketAscentGimmicks::Words(r);
    RocketAscentGimmicks::Action(r, 5);
    w.start = 1;
    int frames = 0;
    // The cap exceeds the thousand or so frames an unboosted run would need, so a lost boost shows
    // up as a failed count below rather than as a missing stop.
    while (w.done == 0 && frames < 1200) {
        Frame(*r);
        EXPECT_TRUE(float(w.slowFactor) == 1.0f || float(w.slowFactor) == 0.1f);
        ++frames;
    }
    EXPECT_LT(frames, 300) << "boosted by 3";
    EXPECT_EQ(float(w.slowFactor), gm0504::kSlowScale);
    EXPECT_EQ(r->holdMotion, 1);
    const float held = r->motion.GetFrame();
    for (int i = 0; i < 3; ++i)
        Frame(*r);
    EXPECT_EQ(r->motion.GetFrame(), held);
    // Release works as a level, not a pulse: the motion runs while the word is 1 and stops again
    // once it is cleared.
    w.control[1] = 1;
    Frame(*r);
    Frame(*r);
    EXPECT_GT(r->motion.GetFrame(), held);
    w.control[1] = 0;
    Frame(*r);
    const float again = r->motion.GetFrame();
    Frame(*r);
    EXPECT_EQ(r->motion.GetFrame(), again) << "cleared, it stops again";
    // Frozen, nothing advances even released.
    w.control[1] = 1;
    // Freezing wins over release, so with both words set the motion frame stays put.
    w.control[0] = 1;
    Frame(*r);
    EXPECT_EQ(r->motion.GetFrame(), again);
    RocketAscentGimmicks::FinalPose(r);
    EXPECT_EQ(r->action, gm0504::kActionFinal);
    EXPECT_EQ(r->step, gm0504::kStepSkipped);
    // The last frame of a 1300 frame motion, counted from 0.
    EXPECT_FLOAT_EQ(r->motion.GetFrame(), 1299.0f);
    EXPECT_EQ(r->GetMesh(20)->GetFlags() & cModelMesh::kShown, 0u);
    EXPECT_EQ(r->GetMesh(0)->GetFlags() & cModelMesh::kShown, 0u);
    EXPECT_NE(r->GetMesh(2)->GetFlags() & cModelMesh::kShown, 0u);
}

TEST_F(RocketAscentPieces, ThePlainObjectsOfTheRoomKeepTheirWords)
{
    cGameObj plain;
    // Carries a structure's id without being one, so its words have to live in the record and not
    // in fields that this object does not have.
    plain.objId = gm0502::kId;
    cRocketGimmickWords& w = RocketAscentGimmicks::Words(&plain);
    w.control[0] = 3;
    RocketAscentGimmicks::Action(&plain, 3);
    EXPECT_EQ(int(RocketAscentGimmicks::Words(&plain).control[0]), 3);
    EXPECT_EQ(RocketAscentGimmicks::Words(&plain).lastAction, 3);
    // Called while the object still exists, because records are found by address and a later
    // object may be given the same one.
    RocketAscentGimmicks::Reset();
}

TEST_F(RocketAscentPieces, AWordBoundToAStructureIsLetGoForAnotherClassAtItsAddress)
{
    gm0504* r = MakeStructure<gm0504>(gm0504::kId, "gm0504", 10);
    ASSERT_NE(r, nullptr);
    RocketAscentGimmicks::Words(r).control[1] = 1;
    EXPECT_EQ(r->release, 1);
    // The same address seen as an object of no structure class: the record's
    // own words answer, the fields stay untouched.
    r->objId = 0x50605;
    cRocketGimmickWords& w = RocketAscentGimmicks::Words(r);
    w.control[1] = 0;
    w.slowFactor = 5.0f;
    // The 0 and the 5.0 written above went to the record: release keeps its 1 and slowScale its
    // 1.0.
    EXPECT_EQ(r->release, 1);
    EXPECT_EQ(r->slowScale, 1.0f);
    // Puts the real id back, so that the object is a gm0504 again for whatever handles it after
    // the test.
    r->objId = gm0504::kId;
    RocketAscentGimmicks::Reset();
}

} // namespace
