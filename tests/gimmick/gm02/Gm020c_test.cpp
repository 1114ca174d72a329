// The falling rocks: gm020c's drop and break (without its bank for the
// other ids), one hurt sphere a frame, the state byte that keeps a fallen
// rock gone; gm021a's push-out, roll set-up, hits high in the shaft, the
// script's calls on a gone boulder and room 0x200's rules.

#include "hw/memory/HwHeapOs.h"

#include "GimmickPackWorld.h"
#include "SmallGimmickWorld.h"

#include "fixtures/ObiWriter.h"
#include "fixtures/RoomPackWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "gimmick/gm02/gm020c.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjSet.h"
#include "obj/ObjSetManager.h"
#include "obj/objset/ObjSetStage.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The id that the first test gives a gm020c object. The class then runs under an id other than its
// own, with no effect bank loaded for gm020c::kId.
constexpr std::uint32_t kGm020d = 0x5020d;

// Shared by the gm020c and gm021a tests. A test makes its object with MakeSmall, sets the player
// and the object by hand, and steps it with Frame or a direct call. The packs start after the base
// SetUp and stop before the base TearDown, so they live inside the world the base provides.
struct Gm020cTest : SmallGimmickTest {
    gimmicktest::cNamedPacks named;

    // Builds a motion from a single curve of zeros on bone 1: it has a length to play through but
    // moves nothing, so a change in position comes from the object's own code. The count is stored
    // in 16 bits, so frames must fit there.
    static fixtures::Bytes Motion(int frames)
    {
        fixtures::MotSpec mot;
        mot.frameCount = static_cast<std::uint16_t>(frames);
        mot.curves.push_back(fixtures::MotFloatCurve(1, 0, std::vector<float>(static_cast<std::size_t>(frames), 0.0f)));
        return fixtures::WriteMot(mot);
    }
    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        named.Start();
        named.Add("gm020c.dat", {{"gm020c_000.mot", "mot", Motion(20), false},
                                 {"gm020c_001.mot", "mot", Motion(200), false}});
    }
    void TearDown() override
    {
        // Both values are global. The room 0x200 test sets them, and without this they would carry
        // over into the next test.
        GameFlags::ClearBits(2, 0x1000);
        gGameProgress.checkpoint.areaRoom = 0;
        named.Stop();
        SmallGimmickTest::TearDown();
    }
    // Writes a hit straight into a hurt volume, with no attack object or collision pass. It takes
    // effect when the owner next reads its volumes, in Frame or PreUpdate.
    static void Hit(cDmgWk* v, int type, int power)
    {
        v->SetHit(type, power, D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f), D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    }
};

TEST_F(Gm020cTest, AGm020dWithoutAGm020cDropsWhenThePlayerIsBelowAndBreaksWithoutEffects)
{
    auto* r = MakeSmall<gm020c>(kGm020d);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->hp, gm020c::kHp);
    EXPECT_EQ(ObjHasEffectBank(gm020c::kId), 0);
    // High enough that the 600 frames run out before it reaches height 0.
    r->Position() = D3DXVECTOR4(0.0f, 500.0f, 0.0f, 1.0f);
    // 10 below the rock and 3 across, inside both limits of the drop.
    player.Position() = D3DXVECTOR4(3.0f, 490.0f, 0.0f, 1.0f);
    Frame(*r);
    Frame(*r);
    ASSERT_EQ(r->action, gm020c::kActionDrop) << "within 20 in height and 6 across";
    // Moved 300 across once the drop has begun, so the rest of the fall has to run without the
    // player near. The loop allows 700 frames, which leaves room beyond the 600 being measured.
    player.Position() = D3DXVECTOR4(300.0f, 0.0f, 0.0f, 1.0f);
    int broken = -1;
    for (int f = 0; f < 700 && broken < 0; ++f) {
        Frame(*r);
        if (r->action == gm020c::kActionBroken)
            broken = f;
    }
    ASSERT_GE(broken, 0);
    // f starts at 0, so a value above 600 means the rock broke on the 602nd pass or later.
    EXPECT_GT(broken, 600) << "the 600 frames ran out";
    EXPECT_LT(r->Position().y, 500.0f - 100.0f) << "it fell past frame 30 of the drop";
    // The break needs a few more frames before the fallen mark and the inactive state can be
    // checked.
    for (int f = 0; f < 3; ++f)
        Frame(*r);
    EXPECT_EQ(r->fallen, 1u);
    EXPECT_EQ(r->effects, 0) << "bank gm020c is missing";
    EXPECT_EQ(r->IsActive(), 0);
}

TEST_F(Gm020cTest, TheRockHangsWhileThePlayerIsAboveAndFarAcross)
{
    auto* r = MakeSmall<gm020c>(gm020c::kId);
    ASSERT_NE(r, nullptr);
    r->Position() = D3DXVECTOR4(0.0f, 50.0f, 0.0f, 1.0f);
    // The rock is at height 50. The limit of 20 counts downwards only: a player 40 below leaves it
    // hanging, while one 30 above makes it drop. The limit of 6 across applies as well, so 10
    // across keeps it hanging although the player is just 5 below.
    const struct {
        D3DXVECTOR4 at;
        int drops;
    } cases[] = {
        {{10.0f, 45.0f, 0.0f, 1.0f}, 0}, // near in height, 10 across
        {{0.0f, 10.0f, 0.0f, 1.0f}, 0},  // 40 below: the rock is not below the player
        {{0.0f, 80.0f, 0.0f, 1.0f}, 1},  // 30 above it
        {{4.0f, 55.0f, 0.0f, 1.0f}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at.y);
        // Puts the rock back to hanging, since a case that dropped it would otherwise decide the
        // next one.
        r->SetAction(0, gm020c::kActionHang, 0, 0);
        player.Position() = c.at;
        Frame(*r);
        Frame(*r);
        EXPECT_EQ(r->action == gm020c::kActionDrop ? 1 : 0, c.drops);
    }
}

TEST_F(Gm020cTest, TwoSpheresHitInOneFrameTakeOnlyTheFirstAndGunsDoTheirDamage)
{
    auto* r = MakeSmall<gm020c>(gm020c::kId);
    ASSERT_NE(r, nullptr);
    // Far across, so the rock keeps hanging and the hits alone change its state.
    player.Position() = D3DXVECTOR4(100.0f, 0.0f, 100.0f, 1.0f);
    // Sphere 3 is hit before sphere 1, yet the 70 of sphere 1 is what counts. The spheres are
    // therefore taken in index order, not in the order in which they were hit.
    Hit(r->Hurt(3), 0, 50);
    Hit(r->Hurt(1), 5, 70);
    Frame(*r);
    EXPECT_EQ(r->hitsTaken, 1);
    EXPECT_EQ(r->hp, gm020c::kHp - 70) << "sphere 1 comes first";
    // No new hit is set here. If the 50 on sphere 3 had been left waiting, this frame would take
    // it and the count would be 2.
    Frame(*r);
    EXPECT_EQ(r->hitsTaken, 1) << "the second hit of that frame is gone";
    // Any kind other than 0-7 breaks it at once.
    Hit(r->Hurt(0), 20, 1);
    Frame(*r);
    // The hit had a power of 1, so damage alone could not have brought hp below 0; the kind did
    // it.
    EXPECT_LT(r->hp, 0);
    EXPECT_EQ(r->action, gm020c::kActionBroken);
    Hit(r->Hurt(0), 0, 10);
    Frame(*r);
    // The count went from 1 to 2 with the breaking hit, and the hit of 10 after it adds nothing.
    EXPECT_EQ(r->hitsTaken, 2) << "a fallen rock takes no hit";
}

TEST_F(Gm020cTest, TheDropArmsItsFiveVolumesAndARegisteredHitCoolsThem)
{
    auto* r = MakeSmall<gm020c>(gm020c::kId);
    ASSERT_NE(r, nullptr);
    r->Position() = D3DXVECTOR4(0.0f, 50.0f, 0.0f, 1.0f);
    player.Position() = D3DXVECTOR4(0.0f, 45.0f, 0.0f, 1.0f);
    // Enters the drop directly instead of waiting for the hang to notice the player. The 33 frames
    // that follow take it just past frame 30, when the fall is under way and the volumes are set.
    r->SetAction(0, gm020c::kActionDrop, 0, 0);
    for (int f = 0; f < 33; ++f)
        Frame(*r);
    ASSERT_EQ(r->action, gm020c::kActionDrop);
    for (int k = 0; k < gm020c::kVolumes; ++k) {
        EXPECT_EQ(r->Attack(k)->attackType, 331) << k;
        EXPECT_EQ(r->Attack(k)->power, 300) << k;
    }
    EXPECT_LT(r->fallSpeed, 0.0f);
    // Marks volume 2 as having touched something, as a collision pass would. One marked volume is
    // enough to start the cooldown shared by all five.
    r->Attack(2)->hit.store(1);
    Frame(*r);
    // The frame that sees the hit starts the cooldown and already takes 1 off it, hence kCooldown
    // - 1. It also clears the mark, so one contact is not counted again.
    EXPECT_EQ(r->cooldown, gm020c::kCooldown - 1.0f) << "a registered hit cools the attacks";
    EXPECT_EQ(r->Attack(2)->hit.load(), 0);
    // An armed frame would write 300 back here, so a power that stays 0 shows that the volumes
    // were left alone.
    r->Attack(0)->power = 0;
    Frame(*r);
    EXPECT_EQ(r->Attack(0)->power, 0) << "no attack is set while cooling down";
}

TEST_F(Gm020cTest, AFallenRockOrBoulderStaysGoneOnReEntryThroughItsPlacementsStateByte)
{
    // Declared before the stage that allocates from it, so it is destroyed after the stage.
    Hw::cHeapSystem heap;
    ASSERT_EQ(heap.Create(8u << 20), 1);
    objsetstage::cLoadAreas stage;
    ASSERT_TRUE(stage.Create(1u << 20, &heap));
    ASSERT_EQ(ObjSetStart(), 1);
    objsetstage::gAreaRoom = 0x200;
    fixtures::ObiRecordSpec record;
    record.id = gm020c::kId;
    record.number = 0;
    record.position[1] = 5000.0f;
    fixtures::ObiRecordSpec boulderRecord = record;
    boulderRecord.id = gm021a::kId;
    // Both records sit in one room pack. Find tells them apart by id and number, so the test has
    // to ask for 23 to get the boulder's entry.
    boulderRecord.number = 23;
    const fixtures::Bytes room = fixtures::BuildRoomPack({0x200, fixtures::BuildObi({record, boulderRecord}), {}});
    ObjSetLoadRoom(0x200, &stage.areas[kAreaCommonRoom0], cDatPack(room.data(), static_cast<std::uint32_t>(room.size())));
    ObjSetEntry* entry = ObjSetManager::Find(gm020c::kId, 0, 0x200);
    ASSERT_NE(entry, nullptr);
    // Made without Init, because Init reads the state byte through the placement link and the link
    // has to be set first.
    auto* first = MakeSmall<gm020c>(gm020c::kId, "other", false);
    ASSERT_NE(first, nullptr);
    first->placementLink.Set(nullptr, entry);
    ASSERT_EQ(first->Init(), 1);
    EXPECT_EQ(first->action, gm020c::kActionHang);
    EXPECT_EQ(first->placementLink.GetStateByte(), 0);
    first->SetAction(0, gm020c::kActionDrop, 0, 0);
    Frame(*first);
    EXPECT_EQ(first->placementLink.GetStateByte(), 1) << "the drop marks it";
    auto* again = MakeSmall<gm020c>(gm020c::kId, "other", false);
    ASSERT_NE(again, nullptr);
    // Activated beforehand, so that finding it inactive after Init shows that Init switched it
    // off.
    again->Activate();
    again->placementLink.Set(nullptr, entry);
    ASSERT_EQ(again->Init(), 1);
    EXPECT_EQ(again->action, gm020c::kActionGone);
    EXPECT_EQ(again->fallen, 1u);
    EXPECT_EQ(again->IsActive(), 0);
    for (int f = 0; f < 3; ++f)
        Frame(*again);
    EXPECT_EQ(again->action, gm020c::kActionGone) << "it never hangs again";
    // The boulder the same way: dropped once, gone on the next visit.
    ObjSetEntry* boulderEntry = ObjSetManager::Find(gm021a::kId, 23, 0x200);
    ASSERT_NE(boulderEntry, nullptr);
    auto* boulder = MakeSmall<gm021a>(gm021a::kId, "other", false);
    ASSERT_NE(boulder, nullptr);
    boulder->placementLink.Set(nullptr, boulderEntry);
    ASSERT_EQ(boulder->Init(), 1);
    gm021a::Drop(boulder);
    Frame(*boulder);
    EXPECT_EQ(boulder->placementLink.GetStateByte(), 1);
    auto* later = MakeSmall<gm021a>(gm021a::kId, "other", false);
    ASSERT_NE(later, nullptr);
    later->placementLink.Set(nullptr, boulderEntry);
    ASSERT_EQ(later->Init(), 1);
    EXPECT_EQ(later->action, gm021a::kActionGone);
    EXPECT_EQ(later->done, 1u);
    // A throw moves a boulder that is not gone, so this checks that the state byte also shuts out
    // the script.
    gm021a::Throw(later, D3DXVECTOR4(0.0f, 200.0f, 0.0f, 1.0f));
    EXPECT_EQ(later->action, gm021a::kActionGone);
    // The links point at entries held by the object set, so they are cleared before ObjSetShutdown
    // takes those entries away.
    for (cGameObj* g : std::initializer_list<cGameObj*>{first, again, boulder, later})
        g->placementLink.Clear();
    ObjSetShutdown();
    stage.Remove();
}

using Gm021aTest = Gm020cTest;

// PushOut raises x to at least the limit with its sign kept, then makes z follow that sign. For
// (-0.1, 0.3) and 0.2, x becomes -0.2; z has the wrong sign and becomes -0.2, not -0.3. An x of 0
// counts as positive, so (0, -0.4) gives (0.2, 0.2). Values already far enough out with equal
// signs stay as they are.
TEST_F(Gm021aTest, TheSpeedsArePushedOutKeepingTheXSign)
{
    const struct {
        D3DXVECTOR4 in, out;
    } cases[] = {
        {{-0.1f, 0.0f, 0.3f, 0.0f}, {-0.2f, 0.0f, -0.2f, 0.0f}},
        {{0.1f, 0.0f, 0.1f, 0.0f}, {0.2f, 0.0f, 0.2f, 0.0f}},
        {{0.3f, 0.0f, 0.25f, 0.0f}, {0.3f, 0.0f, 0.25f, 0.0f}},
        {{-0.35f, 0.0f, -0.3f, 0.0f}, {-0.35f, 0.0f, -0.3f, 0.0f}},
        {{0.0f, 0.0f, -0.4f, 0.0f}, {0.2f, 0.0f, 0.2f, 0.0f}},
    };
    for (const auto& c : cases) {
        D3DXVECTOR4 v = c.in;
        gm021a::PushOut(v, 0.2f);
        EXPECT_FLOAT_EQ(v.x, c.out.x) << c.in.x << " " << c.in.z;
        EXPECT_FLOAT_EQ(v.z, c.out.z) << c.in.x << " " << c.in.z;
    }
}

TEST_F(Gm021aTest, TheRollRatesFollowTheHeadingOffTheShaftAndAreZeroOnIt)
{
    auto* b = MakeSmall<gm021a>(gm021a::kId);
    ASSERT_NE(b, nullptr);
    // Exactly on the shaft's axis the heading has no length. Dividing by that length would give
    // NaN, so the rates have to come out as plain zeros.
    b->Position() = D3DXVECTOR4(gm021a::kShaftX, 100.0f, gm021a::kShaftZ, 1.0f);
    b->SetUpRoll();
    EXPECT_EQ(b->rollRateX, 0.0f);
    EXPECT_EQ(b->rollRateZ, 0.0f);
    EXPECT_FALSE(std::isnan(b->rollRateX));
    // 3 along x gives a heading of (1, 0), so the roll is about z alone. The rate is kRollRate and
    // not three times it: the distance does not scale it.
    b->Position() = D3DXVECTOR4(gm021a::kShaftX + 3.0f, 100.0f, gm021a::kShaftZ, 1.0f);
    b->SetUpRoll();
    EXPECT_FLOAT_EQ(b->rollRateX, 0.0f);
    EXPECT_FLOAT_EQ(b->rollRateZ, -gm021a::kRollRate);
}

TEST_F(Gm021aTest, AFirstDropLeavesPushedOutFallsAndBreaksAtTheBottom)
{
    auto* b = MakeSmall<gm021a>(gm021a::kId);
    ASSERT_NE(b, nullptr);
    b->Position() = D3DXVECTOR4(gm021a::kShaftX + 1.0f, 40.0f, gm021a::kShaftZ, 1.0f);
    player.Position() = D3DXVECTOR4(500.0f, 0.0f, 0.0f, 1.0f);
    gm021a::Drop(b);
    EXPECT_EQ(gm021a::IsFalling(b), 1);
    Frame(*b);
    EXPECT_GE(std::fabs(b->velocity.x), 0.08f);
    // The same sign rule as in PushOut, seen here through the first frame of a real drop.
    EXPECT_EQ(b->velocity.x < 0.0f, b->velocity.z < 0.0f) << "z takes x's sign";
    int broken = -1;
    for (int f = 0; f < 700 && broken < 0; ++f) {
        Frame(*b);
        if (gm021a::IsBroken(b) != 0)
            broken = f;
    }
    ASSERT_GE(broken, 0);
    // One more frame after the break, in which done is set and the boulder goes inactive.
    Frame(*b);
    EXPECT_LT(b->Position().y - 4.5f, 6.6f + 0.3f);
    EXPECT_EQ(b->done, 1u);
    EXPECT_EQ(b->IsActive(), 0);
}

TEST_F(Gm021aTest, HighInRoom200TheBoulderIgnoresHits)
{
    auto* b = MakeSmall<gm021a>(gm021a::kId);
    ASSERT_NE(b, nullptr);
    player.Position() = D3DXVECTOR4(500.0f, 0.0f, 0.0f, 1.0f);
    GameFlags::SetBits(2, 0x1000);
    // The limit applies in room 0x200 and lies above 160 and no higher than 170. In room 0x210 a
    // hit at 180 still counts.
    const struct {
        int room;
        float y;
        int taken;
    } cases[] = {{0x200, 180.0f, 0}, {0x200, 170.0f, 0}, {0x200, 160.0f, 1}, {0x210, 180.0f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        gGameProgress.checkpoint.areaRoom = c.room;
        b->SetAction(0, gm021a::kActionIdle, 1, 0);
        b->Position() = D3DXVECTOR4(gm021a::kShaftX, c.y, gm021a::kShaftZ, 1.0f);
        const int before = b->hitsTaken;
        Hit(b->Hurt(), 0, 10);
        // PreUpdate alone takes the hits. A whole Frame could also move the boulder off the height
        // under test.
        b->PreUpdate();
        EXPECT_EQ(b->hitsTaken - before, c.taken);
    }
    // Room 0x210 and height 180 remain from the last case, where a hit was just taken, so the step
    // is the one thing that differs.
    b->SetAction(0, gm021a::kActionIdle, 0, 0);
    const int before = b->hitsTaken;
    Hit(b->Hurt(), 0, 10);
    b->PreUpdate();
    EXPECT_EQ(b->hitsTaken, before) << "nothing is taken in step 0";
}

TEST_F(Gm021aTest, TheScriptsCallsDoNothingOnAGoneBoulderAndAThrowMovesIt)
{
    auto* b = MakeSmall<gm021a>(gm021a::kId);
    ASSERT_NE(b, nullptr);
    b->SetAction(0, gm021a::kActionGone, 0, 0);
    gm021a::Throw(b, D3DXVECTOR4(1.0f, 2.0f, 3.0f, 1.0f));
    gm021a::Drop(b);
    EXPECT_EQ(b->action, gm021a::kActionGone);
    // Still at its starting height: the throw to height 2 was refused before the position was
    // written.
    EXPECT_EQ(b->Position().y, 0.0f);
    gm021a::Throw(nullptr, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(gm021a::IsIdle(nullptr), 0);
    b->SetAction(0, gm021a::kActionBroken, 1, 0);
    gm021a::Throw(b, D3DXVECTOR4(-287.82f, 207.5f, -166.0f, 1.0f));
    EXPECT_EQ(gm021a::IsThrown(b), 1) << "a broken boulder is thrown again";
    // The throw places the boulder at once, before a frame has run. The frames after it bring it
    // down with no speed along x.
    EXPECT_EQ(b->Position().y, 207.5f);
    for (int f = 0; f < 3; ++f)
        Frame(*b);
    EXPECT_EQ(b->IsActive(), 1);
    EXPECT_LT(b->Position().y, 207.5f);
    EXPECT_EQ(b->velocity.x, 0.0f);
}

} // namespace
