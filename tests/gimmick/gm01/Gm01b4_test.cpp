// The breakable walls and pillars gm01b4/gm01bb, gm01b6 with gm01b7,
// gm01b9 and gm01ba: their grids, banks and bits by the tables, gm01b4's
// motions by break side, gm01b9's loop bit, gm01b7's hits and solidity,
// gm01b6's fade and what it passes to its part; the base's glow line and
// silence on gm01b4.

#include "BreakWallsFixture.h"
#include "GimmickPackWorld.h"

#include "gimmick/gm01/gm01b4.h"
#include "model/MotFile.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/ObjOcclusionFade.h"

#include <cmath>
#include <set>
#include <string>

namespace {

using Mot = BreakWallsTest::cMot;

const std::vector<Mot> kWallMotions = {{0x000, 10}, {0x100, 20}, {0x101, 20}, {0x200, 20}, {0x201, 20}, {0x300, 20}};

struct BreakWalls_ : BreakWallsTest {
    template <class T>
    T* Wall(std::uint32_t id, const char* text, int parts = 40)
    {
        return MakeWall<T>(id, text, kWallMotions, parts);
    }
    // Frames of the break (action 1) with the motion number seen first in
    // each step.
    static std::vector<std::pair<int, const std::uint8_t*>> RunBreak(cBrPartsObj& o)
    {
        std::vector<std::pair<int, const std::uint8_t*>> seen;
        for (int f = 0; f < 400 && o.action == cBrPartsObj::kActionBreak; ++f) {
            o.Update();
            if (seen.empty() || seen.back().first != o.step)
                seen.push_back({o.step, o.motion.GetMotion().Data()});
        }
        return seen;
    }
};

TEST(BreakWallTables, EachClassTakesItsGridBankAndBits)
{
    const struct {
        std::uint32_t id;
        int volumes;
        std::uint32_t owner;
        const char* bank;
        std::uint32_t bits;
    } rows[] = {{0x501b4, 15, 0x501bb, "gm01b4", 0x40000000u}, {0x501bb, 15, 0x501bb, "gm01bb", 0x40000000u},
                {0x501b6, 18, 0x501b6, "gm01b6", 0x11000000u}, {0x501b7, 0, 0x501b7, "gm01b7", 0x9f000000u},
                {0x501b9, 10, 0x501bb, "gm01b9", 0x41800000u}, {0x501ba, 30, 0x501ba, "gm01ba", 0x41800000u},
                {0x501bc, 8, 0x501bc, "gm01bc", 0x1000000u}};
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << r.id);
        const cBreakGrid* g = BreakWalls::FindGrid(r.id);
        EXPECT_EQ(g != nullptr ? g->rows * g->columnCount : 0, r.volumes);
        const cBreakBank* b = BreakWalls::FindBank(r.id);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->owner, r.owner);
        EXPECT_STREQ(b->name, r.bank);
        EXPECT_EQ(b->bits, r.bits);
    }
}

// The grid on the class's own volumes: rows 1.5 apart from 0.8 up, the
// columns in table order, every volume flagged; the count is the row's.
TEST_F(BreakWalls_, TheGridSitsOnTheClassVolumesRowByRow)
{
    // Volume 4 of each: its row and column by the class's column count.
    const struct {
        std::uint32_t id;
        int parts, count;
        float x4, y4, radius;
    } cases[] = {{0x501b4, 40, 15, -1.6f, 2.3f, 0.8f},
                 {0x501b6, 40, 18, -1.0f, 2.3f, 1.2f},
                 {0x501b9, 24, 10, 0.8f, 3.8f, 0.8f},
                 {0x501ba, 40, 30, 3.2f, 0.8f, 0.8f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id);
        char text[8];
        std::snprintf(text, sizeof text, "gm%04x", static_cast<unsigned>(c.id & 0xffff));
        cBrPartsObj* o = nullptr;
        if (c.id == 0x501b4)
            o = Wall<gm01b4>(c.id, "gm01bb", c.parts);
        else if (c.id == 0x501b6)
            o = Wall<gm01b6>(c.id, text, c.parts);
        else if (c.id == 0x501b9)
            o = Wall<gm01b9>(c.id, text, c.parts);
        else
            o = Wall<gm01ba>(c.id, text, c.parts);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(static_cast<int>(o->partCount), c.parts);
        ASSERT_EQ(o->hitCount, c.count);
        ASSERT_EQ(o->hitList, ObjClassMember(*o, ObjMem::DmgWk, 0));
        for (int i = 0; i < c.count; ++i) {
            EXPECT_NE(o->hitList[i].flags & BreakWalls::kVolumeFlag, 0u) << i;
            EXPECT_EQ(o->hitList[i].side, 1) << i;
            EXPECT_EQ(o->hitList[i].owner, &o->hitOwner) << i;
        }
        EXPECT_FLOAT_EQ(o->hitList[4].localA.x, c.x4);
        EXPECT_FLOAT_EQ(o->hitList[4].localA.y, c.y4);
        EXPECT_FLOAT_EQ(o->hitList[4].localA.z, 0.0f);
        EXPECT_FLOAT_EQ(o->hitList[4].baseRadius, c.radius);
        const std::uint32_t bits = BreakWalls::FindBank(c.id)->bits;
        EXPECT_EQ(o->BrFlags & bits, bits);
    }
}

TEST_F(BreakWalls_, BothIdsOfGm01b4LookTheirMotionsUpAsGm01bb)
{
    for (std::uint32_t id : {0x501b4u, 0x501bbu}) {
        SCOPED_TRACE(testing::Message() << std::hex << id);
        gm01b4* o = Wall<gm01b4>(id, "gm01bb");
        ASSERT_NE(o, nullptr);
        EXPECT_STREQ(o->motionName, "gm01bb");
        EXPECT_TRUE(o->FindMotion(0x101));
        EXPECT_NE(o->BrFlags & cBrPartsObj::kBrSkipCollapse, 0u);
    }
}

// Struck down by the player in front: "_100" then "_200" (side 0); a
// direct break from side 1 plays "_101" and "_201"; the collapse is a
// 30-frame pause, and the rest plays cue 5.
TEST_F(BreakWalls_, Gm01b4PlaysItsMotionsByTheBreakSide)
{
    for (int side : {0, 1}) {
        SCOPED_TRACE(side);
        gm01b4* o = Wall<gm01b4>(0x501b4, "gm01bb");
        ASSERT_NE(o, nullptr);
        o->timeScale = 1.0f;
        if (side == 0) {
            Strike(*o, 7, cBrPartsObj::kMaxHp);
            ASSERT_EQ(o->action, cBrPartsObj::kActionBreak) << "broken by the hit";
        } else {
            o->HitFromBehind = 1;
            o->BeginBreak();
        }
        EXPECT_EQ(o->BreakSide(), side);
        int pause = 0;
        bool breakSeen = false, restSeen = false;
        for (int f = 0; f < 400 && o->action == cBrPartsObj::kActionBreak; ++f) {
            o->Update();
            if (o->step == 1)
                breakSeen = breakSeen || Playing(*o, 0x100 + side);
            if (o->step == 3)
                ++pause;
            if (o->step == 5 && !restSeen) {
                restSeen = Playing(*o, 0x200 + side);
                EXPECT_EQ(o->lastCue, 5);
            }
            EXPECT_FALSE(Playing(*o, 0x100 + (1 - side)));
            EXPECT_FALSE(Playing(*o, 0x200 + (1 - side)));
        }
        EXPECT_TRUE(breakSeen);
        EXPECT_TRUE(restSeen);
        EXPECT_EQ(o->action, cBrPartsObj::kActionRecover);
        EXPECT_GE(pause, 29);
        EXPECT_LE(pause, 31);
    }
}

// A strike from behind the wall leaves it whole whatever its power: the
// player's hits only ever break it on side 0.
TEST_F(BreakWalls_, Gm01b4IgnoresHitsFromBehind)
{
    gm01b4* o = Wall<gm01b4>(0x501b4, "gm01bb");
    ASSERT_NE(o, nullptr);
    cGimmickTestPlayer behind;
    behind.Position() = D3DXVECTOR4(0.0f, 0.0f, -3.0f, 1.0f);
    behind.Root().world._43 = -3.0f;
    cDmgWk& v = o->hitList[0];
    v.SetHit(8, cBrPartsObj::kMaxHp, D3DXVECTOR4(0, 0, 1, 0), D3DXVECTOR4(0, 1, -0.5f, 1));
    v.attacker = &behind.hitOwner;
    o->PreUpdate();
    EXPECT_EQ(o->hp, cBrPartsObj::kMaxHp);
    EXPECT_EQ(o->action, cBrPartsObj::kActionIdle);
}

// The base's rules hold on gm01b4: no glow above 1550 hit points, and with
// the silent bit a strike plays no cue.
TEST_F(BreakWalls_, Gm01b4KeepsTheBaseGlowLineAndSilence)
{
    gm01b4* o = Wall<gm01b4>(0x501b4, "gm01bb");
    ASSERT_NE(o, nullptr);
    o->timeScale = 1.0f;
    Strike(*o, 0, 50);
    EXPECT_EQ(o->hp, 1550);
    EXPECT_EQ(o->GlowThreshold(1551), -1);
    EXPECT_GE(o->GlowThreshold(1550), 0);
    o->hp = 1551;
    o->SetPartGlow(1.0f);
    for (int f = 0; f < 30; ++f)
        o->UpdatePartGlow(o->GlowThreshold(o->hp));
    for (int i = 0; i < 40; ++i)
        EXPECT_FLOAT_EQ(o->partRecords[i].glow, 1.0f) << i;
    const std::uint32_t cues = o->cuesPlayed;
    o->BrFlags |= cBrPartsObj::kBrSilent;
    Strike(*o, 1, 100);
    EXPECT_EQ(o->hp, 1451);
    EXPECT_EQ(o->cuesPlayed, cues);
}

// gm01b9 clears the loop bit of its "_100" as it plays it; gm01ba does the
// same; neither plays a collapse motion.
TEST_F(BreakWalls_, ThePillarsClearTheLoopBitOfTheirBreakMotion)
{
    const std::vector<Mot> looping = {{0x000, 10}, {0x100, 20, 1}, {0x200, 20}, {0x300, 20}};
    // Out of the band before and behind them their break pause waits on.
    player.Position() = D3DXVECTOR4(0.0f, 0.0f, 5.0f, 1.0f);
    for (std::uint32_t id : {0x501b9u, 0x501bau}) {
        SCOPED_TRACE(testing::Message() << std::hex << id);
        cBrPartsObj* o = id == 0x501b9u ? static_cast<cBrPartsObj*>(MakeWall<gm01b9>(id, "gm01b9", looping, 24))
                                        : MakeWall<gm01ba>(id, "gm01ba", looping, 40);
        ASSERT_NE(o, nullptr);
        ASSERT_NE(o->FindMotion(0x100).Flags() & MotLayout::kFlagLoop, 0);
        o->BeginBreak();
        o->Update();
        EXPECT_TRUE(Playing(*o, 0x100));
        EXPECT_EQ(o->FindMotion(0x100).Flags() & MotLayout::kFlagLoop, 0);
        EXPECT_EQ(o->breaking, 1);
        // The break motion ends (looping it would not), then the rest.
        const auto steps = RunBreak(*o);
        EXPECT_EQ(o->action, cBrPartsObj::kActionRecover);
        bool rest = false;
        for (const auto& s : steps)
            rest = rest || (s.first == 5 && s.second == o->FindMotion(0x200).Data());
        EXPECT_TRUE(rest);
    }
}

struct Gm01b6Test : BreakWalls_ {
    gm01b6* wall = nullptr;
    gm01b7* part = nullptr;
    void SetUp() override
    {
        BreakWalls_::SetUp();
        wall = Wall<gm01b6>(0x501b6, "gm01b6");
        part = Wall<gm01b7>(0x501b7, "gm01b7");
        ASSERT_NE(wall, nullptr);
        ASSERT_NE(part, nullptr);
        wall->part.Set(part);
        ASSERT_EQ(part->AttachToBone(wall, -1), 1);
    }
};

// The part takes no hits of its own and breaks only when the wall does,
// the same frame (through its queue as its Update starts); the wall's hit
// stop reaches it the same way.
TEST_F(Gm01b6Test, ThePartBreaksAndFreezesOnlyThroughTheWall)
{
    EXPECT_EQ(part->hitCount, 0);
    EXPECT_EQ(part->hitList, nullptr);
    EXPECT_NE(part->TestStateBits(cBrPartsObj::kStateCollide), 0) << "its mesh starts off";
    part->PreUpdate();
    part->Update();
    EXPECT_EQ(part->action, cBrPartsObj::kActionIdle);
    Strike(*wall, 3, cBrPartsObj::kMaxHp);
    ASSERT_EQ(wall->action, cBrPartsObj::kActionBreak);
    EXPECT_EQ(part->action, cBrPartsObj::kActionIdle) << "not before its own Update";
    EXPECT_GT(ObjCommandQueue::Pending(), 0);
    part->Update();
    EXPECT_EQ(part->action, cBrPartsObj::kActionBreak);
    const auto frozen = [](cGameObj& o) {
        const TimeScaleNode* n = o.timeScaleHandle.GetNode();
        return n != nullptr ? n->ownFrames : -1.0f;
    };
    // The strike's own hit stop came with the break.
    EXPECT_FLOAT_EQ(frozen(*part), frozen(*wall));
    const float before = frozen(*part);
    wall->SetFreeze(6.0f);
    EXPECT_FLOAT_EQ(frozen(*wall), 6.0f);
    EXPECT_FLOAT_EQ(frozen(*part), before);
    part->Update();
    EXPECT_FLOAT_EQ(frozen(*part), 6.0f);
}

// The part's mesh is on only in slow motion during its fall: never with
// slow motion off, and with it on from frame 1 of the break motion through
// the pause; each break ends in the restore.
TEST_F(Gm01b6Test, ThePartIsSolidOnlyInSlowMotionDuringItsFall)
{
    for (bool slow : {false, true}) {
        SCOPED_TRACE(slow ? "slow motion" : "no slow motion");
        part->SetAction(cObj::kModeNormal, cBrPartsObj::kActionIdle, 0, 0);
        SlowMotionManager::primaryRunning.store(slow ? 1 : 0);
        part->BeginBreak();
        std::set<int> solidSteps;
        for (int f = 0; f < 600 && part->action == cBrPartsObj::kActionBreak; ++f) {
            if (f == 200)
                SlowMotionManager::primaryRunning.store(0);
            part->ExecBreak();
            if (part->TestStateBits(cBrPartsObj::kStateCollide) == 0)
                solidSteps.insert(part->step);
        }
        EXPECT_EQ(part->action, cBrPartsObj::kActionRecover);
        if (slow) {
            EXPECT_TRUE(solidSteps.count(1) == 1 && solidSteps.count(3) == 1);
        } else {
            EXPECT_TRUE(solidSteps.empty());
        }
        EXPECT_NE(part->TestStateBits(cBrPartsObj::kStateCollide), 0) << "off once it ends";
    }
}

TEST_F(Gm01b6Test, TheWallGrowsItsBoundsAndKeepsTheUnscaledBox)
{
    const D3DXVECTOR3 size = wall->savedBounds.max - wall->savedBounds.min;
    const D3DXVECTOR3 grown = wall->GetBoundsMax() - wall->GetBoundsMin();
    ASSERT_GT(size.x, 0.0f);
    EXPECT_NEAR(grown.x, 15.0f * size.x, 1e-3f * grown.x);
    EXPECT_FLOAT_EQ(wall->cameraDistance, 8.0f);
    EXPECT_FLOAT_EQ(wall->cameraZone, 6.0f);
    EXPECT_FLOAT_EQ(wall->GetFadeStep(), 0.025f);
    EXPECT_EQ(wall->Part(), part);
    wall->Release();
    EXPECT_EQ(wall->Part(), nullptr);
    EXPECT_TRUE(part->IsRetired());
}

// The fade moves 0.025 a frame toward 1 (the sight clear of the saved box,
// or no player), 0.2 (hidden, the eye inside the box) or 0.3 (hidden, the
// eye outside), and stops on it; the broken wall shows whole at once.
TEST_F(Gm01b6Test, TheFadeStepsTowardItsTargetByTheSavedBox)
{
    const D3DXVECTOR3 mid = (wall->savedBounds.max + wall->savedBounds.min) * 0.5f;
    const float far = 50.0f;
    const ObjOcclusionFade::cSight clear =
        ObjOcclusionFade::MakeSight(D3DXVECTOR3(mid.x + far, mid.y, mid.z - far), D3DXVECTOR3(mid.x + far, mid.y, mid.z + far));
    const ObjOcclusionFade::cSight inside = ObjOcclusionFade::MakeSight(D3DXVECTOR3(mid.x, mid.y, mid.z - far), mid);
    const ObjOcclusionFade::cSight through =
        ObjOcclusionFade::MakeSight(D3DXVECTOR3(mid.x, mid.y, mid.z - far), D3DXVECTOR3(mid.x, mid.y, mid.z + far));
    const struct {
        const char* name;
        const ObjOcclusionFade::cSight* sight;
        float target;
    } cases[] = {{"clear", &clear, 1.0f}, {"eye inside", &inside, 0.2f}, {"hidden", &through, 0.3f}, {"no player", nullptr, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(wall->FadeTarget(c.sight), c.target);
        wall->fadeAlpha = 0.6f;
        wall->StepFade(c.sight);
        EXPECT_NEAR(wall->fadeAlpha, c.target > 0.6f ? 0.625f : 0.575f, 1e-6f);
        for (int f = 0; f < 40; ++f)
            wall->StepFade(c.sight);
        EXPECT_FLOAT_EQ(wall->fadeAlpha, c.target);
    }
    wall->breaking = 1;
    wall->StepFade(&through);
    EXPECT_FLOAT_EQ(wall->fadeAlpha, 1.0f);
}

// Made by the object manager, the wall makes its part on its root at
// (0, 0, -2.31) turned by pi, and lets it go with itself.
struct Gm01b6MadeTest : BreakWalls_ {
    gimmicktest::cGimmickPackWorld world2;
    void SetUp() override
    {
        BreakWalls_::SetUp();
        const std::vector<std::uint32_t> ids = {0x501b6, 0x501b7};
        ASSERT_TRUE(world2.Start(ids, {{0x501b6, PartsPack("gm01b6", 40, kWallMotions)},
                                       {0x501b7, PartsPack("gm01b7", 40, kWallMotions)}}));
    }
    void TearDown() override
    {
        ObjCommandQueue::Clear();
        world2.StopAfterObjects({0x501b6, 0x501b7}, &env.heap);
        BreakWalls_::TearDown();
    }
};

TEST_F(Gm01b6MadeTest, TheWallMakesItsPartOnItsRoot)
{
    ObjSpawnInfo spawn;
    spawn.Init();
    spawn.position = D3DXVECTOR4(1.0f, 0.0f, 2.0f, 1.0f);
    auto* wall = dynamic_cast<gm01b6*>(ObjManager::Create(0x501b6, &spawn, -1));
    ASSERT_NE(wall, nullptr);
    gm01b7* part = wall->Part();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetAttachParent(), wall);
    EXPECT_FLOAT_EQ(part->Position().z, -2.31f);
    EXPECT_FLOAT_EQ(part->Angles().y, 3.14159265f);
    EXPECT_NEAR(part->Root().world._43, 2.0f - 2.31f, 1e-4f);
    EXPECT_EQ(part->hitCount, 0);
    wall->Release();
    EXPECT_EQ(wall->Part(), nullptr);
    EXPECT_TRUE(part->IsRetired());
}

} // namespace
