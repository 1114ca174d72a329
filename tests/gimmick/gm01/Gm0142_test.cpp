// The collapsing floor gm0142 on its own pack: standing drops the piece
// and the lower ones in order, attributes outside 1-13 drop nothing, the
// hit on piece 16 throws 14 and 15, the collapse before arming waits, and
// pieces 0-2 start no fall effect.

#include "SmallGimmickWorld.h"

#include "fixtures/motion/GimmickPackWriter.h"
#include "gimmick/TowerGimmicks.h"
#include "gimmick/gm01/gm0142.h"
#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "hw/debug/HwDebug.h"
#include "state/GameProgress.h"

#include <cstdio>
#include <string>

namespace {

// Runs the floor gm0142 on a generated pack and checks which pieces start, in what order and when
// they fall. A test arms the floor, then triggers it by StandOn, by a hit on a piece's volume or
// by a direct call, and reads the per-piece arrays started, timer, velocity and fallBegun. Where
// order or effects matter it reads the debug log instead. Unarmed, the floor ignores hits and
// holds its countdowns, so most tests set armed themselves.
struct CollapsingFloor : SmallGimmickTest {
    cHitScr ground;
    std::int32_t savedDifficulty = 0;

    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        savedDifficulty = gGameProgress.difficulty;
        gGameProgress.difficulty = 2;
        // Far from the origin, so that standing on a piece comes from the two ground pointers
        // StandOn sets and not from where the player happens to be.
        player.Position() = D3DXVECTOR4(5000.0f, 0.0f, 5000.0f, 1.0f);
    }
    void TearDown() override
    {
        // The ground mesh is a member of this fixture and is destroyed before the player in the
        // base class, so the player must not keep pointing at it.
        player.groundMesh = nullptr;
        player.groundObject = nullptr;
        gGameProgress.difficulty = savedDifficulty;
        SmallGimmickTest::TearDown();
    }
    gm0142* MakeFloor(int bones = gm0142::kPieces)
    {
        auto* g = Make<gm0142>(gm0142::kId);
        if (g == nullptr)
            return nullptr;
        fixtures::cGimmickPackSpec spec("gm0142", bones);
        spec.withCollision = true;
        // The mesh names cover every piece whatever the bone count, so a floor of 4 bones still
        // has all its meshes.
        for (int p = 0; p < gm0142::kPieces; ++p) {
            char text[8];
            std::snprintf(text, sizeof text, "N%02d", p);
            spec.meshNames.push_back(text);
        }
        // The pack is stored first, so that the address and size handed over are those of the kept
        // bytes and not of a temporary.
        packs.push_back(fixtures::GimmickPack(spec));
        g->ownPack.Set(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()));
        return g->Init() == 1 ? g : nullptr;
    }
    void StandOn(gm0142* g, std::uint32_t attribute)
    {
        // Both pointers are needed: the mesh carries the attribute that names the piece, and the
        // object says whose mesh it is.
        ground.SetAttrWordAChain(attribute);
        player.groundMesh = &ground;
        player.groundObject = g;
    }
    static std::vector<int> StartOrder(const std::string& log)
    {
        std::vector<int> order;
        // The 6 is the length of "piece ", so atoi starts at the number and stops at the first
        // character that is no digit. The result depends on the wording of the log lines.
        for (std::size_t at = log.find("piece "); at != std::string::npos; at = log.find("piece ", at + 1))
            order.push_back(std::atoi(log.c_str() + at + 6));
        return order;
    }
};

TEST_F(CollapsingFloor, StandingOnPieceFiveStartsFiveThenOneToFourInOneFrame)
{
    gm0142* g = MakeFloor();
    ASSERT_NE(g, nullptr);
    // This call is what arms the floor, as the next check shows; without it standing on a piece
    // would do nothing.
    TowerGimmicks::Gm0142SetCollapseDone(g);
    EXPECT_EQ(g->armed, 1u);
    StandOn(g, 5);
    Hw::cDebugCapture log;
    Frame(*g);
    EXPECT_EQ(StartOrder(log.Text()), (std::vector<int>{5, 1, 2, 3, 4}));
    EXPECT_EQ(TowerGimmicks::Gm0142Collapsing(g), 1);
}

TEST_F(CollapsingFloor, AttributesOutsideOneToThirteenStartNothing)
{
    // Each value gets a new floor, so no earlier start can leak into the check. 14 to 16 are real
    // pieces, yet standing on them must not drop them.
    for (std::uint32_t attribute : {0u, 14u, 15u, 16u, 17u, 1000u, 0xffffffffu}) {
        gm0142* g = MakeFloor();
        ASSERT_NE(g, nullptr);
        g->armed = 1;
        StandOn(g, attribute);
        Frame(*g);
        EXPECT_EQ(TowerGimmicks::Gm0142Collapsing(g), 0) << attribute;
    }
    // Another object's mesh drops nothing.
    gm0142* g = MakeFloor();
    ASSERT_NE(g, nullptr);
    g->armed = 1;
    StandOn(g, 5);
    // Attribute 5 would drop pieces on this floor; only the owner of the mesh is changed.
    player.groundObject = &player;
    Frame(*g);
    EXPECT_EQ(TowerGimmicks::Gm0142Collapsing(g), 0);
}

TEST_F(CollapsingFloor, ACrackedPieceStillDropsLater)
{
    gm0142* g = MakeFloor();
    ASSERT_NE(g, nullptr);
    g->armed = 1;
    // The crack is a flag apart from started, so it must not make the floor take the piece for one
    // already dropped.
    g->cracked[5] = 1;
    StandOn(g, 5);
    Frame(*g);
    EXPECT_EQ(g->started[5], 1u);
}

TEST_F(CollapsingFloor, PieceSixteensHitThrowsFourteenAndFifteenWithDriftFromDifficultyTwo)
{
    struct Case {
        int difficulty;
        bool drift;
        float timer14;
    };
    for (const Case c : {Case{2, true, 60.0f}, Case{1, false, 150.0f}}) {
        gGameProgress.difficulty = c.difficulty;
        gm0142* g = MakeFloor();
        ASSERT_NE(g, nullptr);
        Strike(*g, g->PieceVolume(16), 1, 1);
        EXPECT_EQ(g->started[16], 0u) << "unarmed: ignored";
        // Pieces 14 and 15 go only with the hit on 16, so a direct drop has to leave 14 alone.
        g->DropPiece(14);
        EXPECT_EQ(g->started[14], 0u) << "never by a drop of its own";
        g->armed = 1;
        // Only PreUpdate runs after this hit. It is enough to start the pieces, and without Update
        // no countdown has begun, so the timer still holds its first value: 60 at difficulty 2,
        // 150 at difficulty 1.
        g->PieceVolume(16)->SetHit(1, 1, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
        g->PreUpdate();
        EXPECT_EQ(g->started[16], 1u);
        EXPECT_EQ(g->started[14], 1u);
        EXPECT_EQ(g->started[15], 1u);
        EXPECT_EQ(g->timer[14], c.timer14) << c.difficulty;
        EXPECT_EQ(g->velocity[14].x != 0.0f || g->velocity[14].z != 0.0f, c.drift) << c.difficulty;
    }
}

// A started piece drifts by its velocity, which decays by 0.9 a frame down
// to a least length of 0.02 and stays put at zero (also when the decayed
// length underflows).
TEST_F(CollapsingFloor, APiecesDriftDecaysToTheLeastLengthAndNoneStaysNone)
{
    struct Case {
        // The speed is a length over x and z: (0.3, -0.4) has length 0.5 and becomes 0.45, so
        // (0.27, -0.36). 0.01 would fall to 0.009 and is stretched to 0.02 with its direction
        // kept. The square of 1e-30 is zero in a float, so that velocity has no usable length and
        // stays as it is.
        float x, z;      // velocity before
        float wantX, wantZ;
    } cases[] = {{0.0f, 0.0f, 0.0f, 0.0f},           {0.1f, 0.0f, 0.1f * 0.9f, 0.0f},
                 {0.3f, -0.4f, 0.3f * 0.9f, -0.4f * 0.9f}, {0.01f, 0.0f, 0.02f, 0.0f},
                 {0.0f, -0.005f, 0.0f, -0.02f},       {1e-30f, 0.0f, 1e-30f, 0.0f}};
    gm0142* g = MakeFloor();
    ASSERT_NE(g, nullptr);
    g->armed = 1;
    const int p = 7;
    cModelNode* bone = g->GetBone(p);
    ASSERT_NE(bone, nullptr);
    for (const Case& c : cases) {
        g->started[p] = 1;
        g->timer[p] = 50.0f;
        g->velocity[p] = D3DXVECTOR4(c.x, 0.0f, c.z, 0.0f);
        // The cases share one bone and its offsets add up, so each is measured from where the last
        // one left it. The move uses the velocity from before the decay.
        const D3DXVECTOR4 before = bone->translation;
        g->Update();
        EXPECT_FLOAT_EQ(bone->translation.x, before.x + c.x) << c.x << " " << c.z;
        EXPECT_FLOAT_EQ(bone->translation.z, before.z + c.z) << c.x << " " << c.z;
        EXPECT_FLOAT_EQ(g->velocity[p].x, c.wantX) << c.x << " " << c.z;
        EXPECT_FLOAT_EQ(g->velocity[p].z, c.wantZ) << c.x << " " << c.z;
        EXPECT_EQ(g->PieceWorld(p).x, bone->world._41);
    }
}

TEST_F(CollapsingFloor, TheCollapseBeforeArmingWaitsThenFallsEightyFramesAfterTheFlag)
{
    gm0142* g = MakeFloor();
    ASSERT_NE(g, nullptr);
    Hw::cDebugCapture log;
    TowerGimmicks::Gm0142StartCollapse(g);
    EXPECT_EQ(g->started[1], 1u);
    EXPECT_EQ(g->started[2], 1u);
    for (int f = 0; f < 50; ++f)
        Frame(*g);
    EXPECT_EQ(g->timer[1], gm0142::kStartTimer) << "no countdown while unarmed";
    g->armed = 1;
    int frames = 0;
    // The frame in which the fall begins is counted as well, which makes 81 out of a wait of 80.
    while (g->fallBegun[1] == 0 && frames < 200) {
        Frame(*g);
        ++frames;
    }
    EXPECT_EQ(frames, 81);
    for (int f = 0; f < 40; ++f)
        Frame(*g);
    EXPECT_EQ(g->fallBegun[2], 1u);
    // The capture holds everything logged since the top of the test, so these two checks have to
    // come before piece 3 is dropped.
    EXPECT_FALSE(log.Contains("effect 36")) << "pieces 1 and 2 start no fall effect";
    EXPECT_FALSE(log.Contains("cue 2"));
    // Piece 3, dropped, does.
    g->DropPiece(3);
    for (int f = 0; f < 320; ++f)
        Frame(*g);
    EXPECT_TRUE(log.Contains("effect 36"));
    EXPECT_TRUE(log.Contains("cue 2"));
}

TEST_F(CollapsingFloor, TheHideOperationAndAMissingModel)
{
    gm0142* g = MakeFloor();
    ASSERT_NE(g, nullptr);
    TowerGimmicks::StateOperation(g, 1);
    for (int i = 1; i < gm0142::kPieces; ++i)
        EXPECT_EQ(g->GetMesh(i)->GetFlags() & 0x1, 0u) << i;
    EXPECT_NE(g->GetMesh(0)->GetFlags() & 0x1, 0u);
    // Without a pack there is no model, and Init answers 0.
    auto* bare = Make<gm0142>(gm0142::kId);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->Init(), 0);
    // Piece 13 has no bone in a model of 4. It must still be marked as started, and the 300 frames
    // take it through its countdown without one.
    gm0142* few = MakeFloor(4);
    ASSERT_NE(few, nullptr);
    few->armed = 1;
    StandOn(few, 13);
    for (int f = 0; f < 300; ++f)
        Frame(*few);
    EXPECT_EQ(few->started[13], 1u);
}

} // namespace
