// The breakable switch gm0538 on its fixture pack: a group-1 hit takes a
// quarter and shakes it back to idle; at 0 hp its pieces go at their
// frames, then every "_BR" mesh; the room's restore breaks it at once.

#include "Gm02Fixture.h"

#include "file/FileRegistry.h"
#include "fixtures/motion/Gm05PackWriter.h"
#include "gimmick/LabTowerGimmicks.h"
#include "gimmick/gm05/gm0538.h"
#include "model/cModelMesh.h"

#include <string>

namespace {

// Strikes a breakable switch with hits chosen by action group and follows its hp, action and
// visible meshes. TypeOfGroup returns the lowest damage type in a group, passing over 258 and 259,
// or -1 if none fits. The fixture registers the pack as a file before Init and removes it
// afterwards. Pieces are checked by mesh name: first at their own frames during the break motion,
// then all together once broken.
int TypeOfGroup(int group)
{
    for (int t = 0; t < cDmgWk::kTypeCount; ++t)
        if (cGameObj::GetPlayerActionGroup(static_cast<std::uint32_t>(t)) == group && t != 258 && t != 259)
            return t;
    return -1;
}

struct BreakableSwitch : Gm02Test {
    fixtures::Bytes pack = fixtures::Gm0538Pack();
    bool ownsRegistry = false;
    gm0538* g = nullptr;

    void SetUp() override
    {
        Gm02Test::SetUp();
        // A result of 1 means this test made the registry and has to destroy it. Otherwise it
        // belongs to someone else and must be left standing.
        ownsRegistry = FileRegistry::Create(FileRegistry::kStartupEntries) == 1;
        ASSERT_EQ(FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "gm0538.dat"), 1);
        g = Make<gm0538>(gm0538::kId);
        ASSERT_NE(g, nullptr);
        g->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
        ASSERT_EQ(g->Init(), 1);
    }
    void TearDown() override
    {
        // The entry is removed by the same address it was added with, and before the registry
        // itself may go.
        FileRegistry::Remove(pack.data());
        if (ownsRegistry)
            FileRegistry::Destroy();
        Gm02Test::TearDown();
    }
    bool Shown(const char* name) const
    {
        const cModelMesh* m = g->FindMesh(name);
        // A mesh that can't be found also reads as not shown.
        return m != nullptr && (m->GetFlags() & cModelMesh::kShown) != 0;
    }
};

TEST_F(BreakableSwitch, AGroupOneHitTakesAQuarterShakesAndGoesBackToIdle)
{
    const int type = TypeOfGroup(1);
    ASSERT_GE(type, 0);
    EXPECT_EQ(g->hp, gm0538::kHp);
    Strike(*g, g->Hurt(), type, 100);
    // The strike carries 100 but only 25 comes off, so for group 1 the loss doesn't follow the
    // strength of the hit.
    EXPECT_EQ(g->hp, gm0538::kHp - 25);
    EXPECT_EQ(g->lastCue, 3);
    EXPECT_TRUE(g->IsAction(0, gm0538::kShake));
    const int frames = FramesUntil(*g, [&] { return g->IsAction(0, gm0538::kIdle); });
    EXPECT_LE(frames, fixtures::kGm0538MotionFrames + 2);
    EXPECT_TRUE(g->IsAction(0, gm0538::kIdle));
    EXPECT_EQ(gm0538::IsBroken(g), 0);
}

TEST_F(BreakableSwitch, AtZeroItHidesItsPiecesAtTheirFramesThenEveryPiece)
{
    Strike(*g, g->Hurt(), TypeOfGroup(0), 1000);
    ASSERT_LE(g->hp, 0);
    EXPECT_EQ(gm0538::IsBroken(g), 1);
    EXPECT_TRUE(g->IsAction(0, gm0538::kBreak));
    Frame(*g);
    EXPECT_FALSE(Shown("_BR00"));
    EXPECT_TRUE(Shown("_BR01"));
    int piece = 0;
    // The extra five frames are slack; if the broken state never comes, the loop still ends and
    // the checks after it fail.
    for (int f = 0; f < fixtures::kGm0538MotionFrames + 5 && !g->IsAction(0, gm0538::kBroken); ++f) {
        Frame(*g);
        const float frame = g->motion.GetFrame();
        // Here piece counts the pieces already gone, so index 0 is mesh _BR01, _BR00 having gone
        // at the start. The loop can step over several pieces that vanish in one update, each of
        // which must have reached its frame.
        for (; piece < gm0538::kPieces && !Shown(("_BR0" + std::to_string(piece + 1)).c_str()); ++piece)
            EXPECT_GE(frame, gm0538::kPieceFrames[piece]) << "piece " << piece + 1 << " not before its frame";
        if (piece < gm0538::kPieces) {
            // The first piece still shown must not be due yet. Together with the check above, this
            // ties each piece to the first update at or past its frame.
            EXPECT_LT(frame, gm0538::kPieceFrames[piece]) << "piece " << piece + 1 << " at its frame";
        }
    }
    EXPECT_EQ(piece, gm0538::kPieces);
    ASSERT_TRUE(g->IsAction(0, gm0538::kBroken));
    Frame(*g);
    for (const char* name : {"_BR00", "_BR03", "blood_BR01", "blood_BR03"})
        EXPECT_FALSE(Shown(name)) << name;
    EXPECT_TRUE(Shown("blood_end"));
    const int hp = g->hp;
    Strike(*g, g->Hurt(), TypeOfGroup(0), 10);
    EXPECT_EQ(g->hp, hp) << "no hit taken once broken";
}

TEST_F(BreakableSwitch, TheRoomsRestoreBreaksItAtOnceAndTheBloodScrollsWrapped)
{
    // The restore goes straight to the broken state, without a hit or the break motion.
    gm0538::SetDestroyed(g);
    EXPECT_TRUE(g->IsAction(0, gm0538::kBroken));
    EXPECT_EQ(g->IsActive(), 0);
    // After 200 updates the scroll offset must still lie from 0 up to but not including 1, so it
    // can't grow without limit.
    for (int f = 0; f < 200; ++f)
        Frame(*g);
    EXPECT_GE(g->bloodV, 0.0f);
    EXPECT_LT(g->bloodV, 1.0f);
    EXPECT_FALSE(Shown("_BR02"));
}

} // namespace
