// The gm036x scenery and traps: gm0360's zones only break once breaking
// is enabled, gm0362's mesh sets, its drop to exactly 0 and its pace by
// the player's speed, and gm0364's one burst with its box kept.

#include "SmallGimmickWorld.h"

#include "gimmick/gm03/gm0360.h"
#include "gimmick/gm03/gm0362.h"
#include "gimmick/gm03/gm0364.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "model/cModelMesh.h"
#include "obj/catalogue/ObjClass.h"
#include "scene/RoomSetNumber.h"
#include "state/GameProgress.h"

namespace {

struct Gm036xTest : SmallGimmickTest {
    std::int32_t difficulty = 0;
    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        difficulty = gGameProgress.difficulty;
    }
    void TearDown() override
    {
        // The room's set number is global as well. It is left at -1, one of the numbers the blade
        // does not respond to.
        SetRoomSetNumber(-1);
        gGameProgress.difficulty = difficulty;
        SmallGimmickTest::TearDown();
    }
    static bool Shown(const cModel& m, int i) { return (m.GetMesh(i)->GetFlags() & cModelMesh::kShown) != 0; }
};

TEST_F(Gm036xTest, TheGreatPiecesZonesBreakOnlyOnceBreakingIsEnabled)
{
    auto* g = MakeSmall<gm0360>(gm0360::kId, "x_break01");
    ASSERT_NE(g, nullptr);
    cDmgWk* zone = g->ZoneVolume(0);
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(g->breakEnabled, 0);
    // The same blow is struck before and after EnableBreak, so the enabling is the only difference
    // between the two results.
    Strike(*g, zone, 403, 10);
    EXPECT_EQ(g->zones[0].broken, 0);
    EXPECT_EQ(g->breakState, 0);
    g->EnableBreak();
    Strike(*g, zone, 403, 10);
    EXPECT_EQ(g->zones[0].broken, 1);
    EXPECT_EQ(g->breakState, 1);
    EXPECT_TRUE(Shown(*g, 1)) << "the broken set";

    auto* other = MakeSmall<gm0360>(gm0360::kId, "x_break01");
    ASSERT_NE(other, nullptr);
    // This object never had breaking enabled. Command 1 leaves it whole, while command 0 breaks it
    // past that condition and past the zones, which stay unbroken.
    other->OnEventCommand(1);
    EXPECT_EQ(other->breakState, 0);
    other->OnEventCommand(0);
    EXPECT_EQ(other->breakState, 1) << "the command breaks it without the zones";
    EXPECT_EQ(other->zones[0].broken, 0);
    other->ResetOnRoad();
    EXPECT_EQ(other->breakState, 0);
}

TEST_F(Gm036xTest, TheBladeFollowsTheRoomsSetNumberOnlyForSetsZeroToSeven)
{
    auto* b = MakeSmall<gm0362>(gm0362::kId, "blade_N02_x", true, {}, "blade_N00_x");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->currentSet, 0);
    EXPECT_TRUE(Shown(*b, 0));
    EXPECT_FALSE(Shown(*b, 1));
    // The current number again changes nothing (a mesh hidden stays hidden).
    b->HideMesh(0);
    b->SelectMeshSet(0);
    EXPECT_FALSE(Shown(*b, 0));
    player.Position() = player.centre = D3DXVECTOR4(0.0f, 0.0f, 5000.0f, 1.0f);
    // The room's number is mapped to a mesh set and not used as it is: 3 selects set 2, which
    // shows mesh 1.
    SetRoomSetNumber(3);
    Frame(*b);
    EXPECT_EQ(b->currentSet, 2);
    EXPECT_TRUE(Shown(*b, 1));
    EXPECT_FALSE(Shown(*b, 0));
    // Tried after a valid number, so the blade has something to keep: a fall back to set 0 would
    // be caught as well.
    for (const int n : {8, 9, 100, -1}) {
        SetRoomSetNumber(n);
        Frame(*b);
        EXPECT_EQ(b->currentSet, 2) << n;
    }
}

TEST_F(Gm036xTest, TheBladeDropsToExactlyZeroAndChangesItsCueOnce)
{
    small_gimmick::cDebugLines log;
    gGameProgress.difficulty = 1;
    auto* b = MakeSmall<gm0362>(gm0362::kId);
    ASSERT_NE(b, nullptr);
    player.Position() = player.centre = D3DXVECTOR4(0.0f, 0.0f, 5000.0f, 1.0f);
    Frame(*b);
    Frame(*b);
    EXPECT_EQ(b->action, gm0362::kActIdle) << "the player is far along its axis";
    // From 5000 to 100 along z brings the player into the blade's range, and the drop starts in
    // the same frame.
    player.Position() = player.centre = D3DXVECTOR4(0.0f, 0.0f, 100.0f, 1.0f);
    Frame(*b);
    EXPECT_EQ(b->action, gm0362::kActDrop);
    int n = 0;
    while (b->GetBone(1)->translation.y > 0.0f && n < 1000) {
        Frame(*b);
        // The cue changes in the very frame in which the height reaches 0, neither earlier nor one
        // frame late.
        EXPECT_EQ(b->lastCue, b->GetBone(1)->translation.y > 0.0f ? 0 : 2);
        ++n;
    }
    // The steps do not divide the height evenly: 246 x 0.13 = 31.98 leaves 0.02, and one more full
    // step would end at -0.11. An exact 0 shows that the last step is cut short.
    EXPECT_EQ(b->GetBone(1)->translation.y, 0.0f);
    EXPECT_NEAR(n, 32.0f / 0.13f, 2.0f) << "the factor 1 while the player's speeds agree";
    for (int i = 0; i < 10; ++i)
        Frame(*b);
    EXPECT_EQ(b->GetBone(1)->translation.y, 0.0f);
    EXPECT_EQ(log.Count("[gm0362] down"), 1);
    EXPECT_EQ(static_cast<cAtHit*>(ObjClassMember(*b, ObjMem::AtHit, 0))->attackType, 410);
}

TEST_F(Gm036xTest, TheBladesPaceFollowsThePlayersSpeedByDifficulty)
{
    struct Case {
        int difficulty;
        float speed;
        float velocity;
        float factor;
    };
    // Each row is difficulty, speed, velocity and factor. At 3 and 4 the factor is 1.2 for both
    // speed pairs tried. Below that the two are compared: a gap of 0.1 still gives 1, a larger
    // velocity slows the blade and a larger speed quickens it. A speed ahead by 1.0 gives 1.5, and
    // by 0.5 gives 1.25.
    const Case cases[] = {
        {3, 0.0f, 5.0f, 1.2f},  {4, 9.0f, 0.0f, 1.2f},  {1, 1.0f, 1.1f, 1.0f},   {1, 1.0f, 2.0f, 0.75f},
        {2, 1.0f, 2.0f, 0.3f},  {1, 1.0f, 1.4f, 0.7f}, {2, 1.0f, 1.4f, 0.88f}, {0, 2.0f, 1.0f, 1.5f},
        {1, 1.5f, 1.0f, 1.25f},
    };
    for (const Case& c : cases) {
        gGameProgress.difficulty = c.difficulty;
        player.speedValue = c.speed;
        player.velocityLength = c.velocity;
        EXPECT_NEAR(gm0362::PlayerSpeedFactor(), c.factor, 1e-4f) << c.difficulty << " " << c.speed << " " << c.velocity;
    }
    // The drop test counts on the two speeds being equal, so they are not left apart here.
    player.speedValue = player.velocityLength = 0.0f;
}

TEST_F(Gm036xTest, TheTrapBurstsOnceAndKeepsItsBox)
{
    auto* t = MakeSmall<gm0364>(gm0364::kId);
    ASSERT_NE(t, nullptr);
    // Far from the trap nothing bursts, yet its attack is already set: the box does not wait for
    // the player.
    player.centre = D3DXVECTOR4(50.0f, 0.0f, 0.0f, 1.0f);
    Frame(*t);
    EXPECT_EQ(t->action, gm0364::kActIdle);
    EXPECT_EQ(t->Attack()->attackType, 393) << "set from the first frame";
    player.centre = t->centre;
    for (int i = 0; i < 20; ++i)
        Frame(*t);
    EXPECT_EQ(t->bursts, 1);
    EXPECT_FALSE(Shown(*t, 0));
    // Wiped by hand to show that the trap sets its attack again on the next frame, even after the
    // burst. The player is still inside, and the burst count stays at 1.
    t->Attack()->SetTypePower(0, 0, 0.0f);
    Frame(*t);
    EXPECT_EQ(t->Attack()->attackType, 393);
    EXPECT_EQ(t->bursts, 1);
}

} // namespace
