// The breakable pillar gm0150 and its top gm0151 on named packs in the far
// room (floor 200 below the centre): light hits, the hit stop, the break
// that drops the top onto the floor through the command queue, the fall
// without a floor, the variants' models and capsules, the release.

#include "GimmickPackWorld.h"
#include "SmallGimmickWorld.h"

#include "fixtures/motion/MotionModel.h"
#include "gimmick/gm01/gm0150.h"
#include "hit/HitPhases.h"
#include "hit/cDmgWk.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "room/ArenaPool.h"
#include "room/SmallDebugRooms.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs pillars and tops through the object manager on packs of their own. Tests step each object
// by hand, so the order of the Frame calls decides when a queued command or a hit takes effect.
struct Gm0150Test : SmallGimmickTest {
    gimmicktest::cGimmickPackWorld packs;

    // A pack of these model pairs (three bones each) and two collision files.
    fixtures::Bytes Pack(std::initializer_list<const char*> models)
    {
        // One three-bone model serves under each name, and both collision members share the same
        // bytes. The tests can tell variants apart by their offsets and fields, not by their
        // shapes.
        const fixtures::Bytes wmb = fixtures::WriteWmb(fixtures::MotionTestModel(3)).bytes;
        std::vector<fixtures::DatMember> members;
        for (const char* m : models) {
            members.push_back({std::string(m) + ".wmb", "wmb", wmb, false});
            members.push_back({std::string(m) + ".wtb", "wtb", bank.bytes, false});
        }
        members.push_back({"c0", "col", collision, false});
        members.push_back({"c1", "col", collision, false});
        return fixtures::BuildDat(members);
    }
    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        const std::vector<std::uint32_t> ids = {gm0150::kId, gm0151::kId};
        // Each pack carries two model pairs, its own and a second one for the variants: gm0152
        // lies in the pillar's pack and gm0153 in the top's.
        ASSERT_TRUE(packs.Start(ids, {{gm0150::kId, Pack({"gm0150", "gm0152"})},
                                      {gm0151::kId, Pack({"gm0151", "gm0153"})}}));
    }
    // The queue is emptied first, because a fall that is still waiting names its top by pointer
    // and the objects go next. The packs are stopped before the base fixture takes down the heap
    // they are given.
    void TearDown() override
    {
        ObjCommandQueue::Clear();
        packs.StopAfterObjects({gm0150::kId, gm0151::kId}, &env.heap);
        SmallGimmickTest::TearDown();
    }
    // The variant and the place travel in the spawn info, so they are known while the pillar is
    // being made, when it also makes its top. Null means that nothing was created or that the
    // object is of another class.
    static gm0150* MakePillar(int variant, const D3DXVECTOR4& at)
    {
        ObjSpawnInfo spawn;
        spawn.Init();
        spawn.variant = variant;
        spawn.position = at;
        return dynamic_cast<gm0150*>(ObjManager::Create(gm0150::kId, &spawn, -1));
    }
    // Lays one hit on the capsule and steps the pillar once to take it. Every call therefore costs
    // a frame, which the hit stop test counts on.
    static void Hit(gm0150& p, int type, int power)
    {
        p.Capsule()->SetHit(type, power, D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f), p.Position());
        Frame(p);
    }
};

TEST_F(Gm0150Test, LightHitsNeverHurtAndAHitInTheHitStopIsDropped)
{
    gm0150* p = MakePillar(0, D3DXVECTOR4(0.0f, -190.0f, 0.0f, 1.0f));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->hp, gm0150::kHitPoints);
    // The loss depends on type and power together. At type 7 a power of 2 costs nothing and 3
    // costs 3, while at type 8 even a power of 1 counts. The losses add up to 44 and the last hit
    // of the test takes 40 more, so kHitPoints must be at least 84 for the differences to come out
    // exact.
    const struct {
        int type, power, loss;
    } hits[] = {{0, 0, 0}, {7, 2, 0}, {7, 3, 3}, {8, 1, 1}, {-1, 2, 0}, {100, 40, 40}};
    for (const auto& h : hits) {
        const int before = p->hp;
        Hit(*p, h.type, h.power);
        EXPECT_EQ(before - p->hp, h.loss) << "action " << h.type << " power " << h.power;
    }
    // At one a frame, 2.5 goes to 1.5 and then 0.5, and both of those hits are dropped. The third
    // frame ends the stop at exactly 0, not at -0.5, and its hit counts.
    p->hitStopLength = 2.5f;
    const int before = p->hp;
    Hit(*p, 100, 40);
    Hit(*p, 100, 40);
    EXPECT_EQ(p->hp, before) << "two hits in the stop";
    Hit(*p, 100, 40);
    EXPECT_EQ(p->hp, before - 40) << "the stop is over";
    EXPECT_FLOAT_EQ(p->hitStopLength, 0.0f);
}

TEST_F(Gm0150Test, TheBreakDropsTheTopOntoTheFloorAndThePillarStaysDeactivatedNotRetired)
{
    gm0150* p = MakePillar(0, D3DXVECTOR4(0.0f, -190.0f, 0.0f, 1.0f));
    ASSERT_NE(p, nullptr);
    gm0151* top = p->Top();
    ASSERT_NE(top, nullptr) << "made on the pillar";
    // The top hangs on the pillar, so its own offset must not repeat the pillar's position. If it
    // did, the height would read -380.
    EXPECT_NEAR(top->Root().world._42, -190.0f, 1e-4f) << "at the pillar's bone 0, not twice its place";
    EXPECT_EQ(top->IsLanded(), 0);
    Frame(*top);
    EXPECT_EQ(top->action, gm0151::kActionRest);

    // A hit of 40 against 30 points shows that the points stop at 0 and do not reach -10.
    p->hp = 30;
    Hw::cDebugCapture log;
    Hit(*p, 100, 40);
    EXPECT_EQ(p->hp, 0);
    EXPECT_EQ(small_gimmick::CountOf(log.Text(), "[gm0150] broken\n"), 1);
    EXPECT_EQ(p->action, gm0150::kActionIdle) << "the break goes back to idle at once";
    EXPECT_EQ(top->action, gm0151::kActionRest) << "the fall waits in the queue";
    // The pillar does not change the top directly. It pushes a command, and the top takes it in
    // its own next frame, which is why the top still rests here.
    EXPECT_EQ(ObjCommandQueue::Pending(), 1);

    int frames = 0, crushes = 0;
    Frame(*top);
    EXPECT_EQ(top->action, gm0151::kActionFall);
    // The limit of 400 frames ends the loop if the top never lands; the assertion below then fails
    // and prints the count.
    while (top->action == gm0151::kActionFall && frames < 400) {
        // Read before the top's frame, so this counts the frames that begin in the fall. The sum
        // equals the frame count only if the sphere was on in each of them.
        crushes += top->crushOn;
        Frame(*p);
        EXPECT_EQ(p->IsActive(), 0) << "deactivated while the top falls";
        Frame(*top);
        ++frames;
    }
    ASSERT_EQ(top->action, gm0151::kActionLanded) << frames;
    EXPECT_EQ(crushes, frames) << "the crush sphere in every falling frame";
    EXPECT_EQ(small_gimmick::CountOf(log.Text(), "[gm0151] landed\n"), 1);
    EXPECT_NEAR(top->GetBone(1)->world._42, -200.0f, 0.6f);
    // A strike on the broken pillar and five more frames must not bring it back or retire it. It
    // has to outlast the fall because it still owns the top, which its release retires.
    Hit(*p, 100, 40);
    for (int i = 0; i < 5; ++i) {
        Frame(*top);
        Frame(*p);
    }
    EXPECT_EQ(p->IsActive(), 0);
    EXPECT_FALSE(p->IsRetired());
    EXPECT_EQ(top->velocity.y, 0.0f);
    EXPECT_EQ(top->flags.load() & cObj::kFlagTargetable, 0u);

    // The command is accepted by the queue but has no effect on a landed top, so a repeated push
    // cannot lift it off the floor or replay the landing.
    ObjCommandQueue::Push(top, gm0151::kFallCommand, 0);
    Frame(*top);
    EXPECT_EQ(top->action, gm0151::kActionLanded) << "a lying top does not fall again";

    p->Release();
    EXPECT_TRUE(top->IsRetired()) << "the pillar's release retires its top";
}

TEST_F(Gm0150Test, ATopWithoutAFloorFallsOnAtHalfAUnitAFrameAndSaysSoOnce)
{
    // Outside the far room's box: nothing under it.
    gm0150* p = MakePillar(0, D3DXVECTOR4(1000.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_NE(p, nullptr);
    gm0151* top = p->Top();
    ASSERT_NE(top, nullptr);
    p->hp = 1;
    Hw::cDebugCapture log;
    Hit(*p, 100, 5);
    // Only the top is stepped, since its fall no longer depends on the pillar. The run is long
    // enough for the speed to reach its limit, and the missing floor is reported once and not in
    // each of the 700 frames.
    for (int i = 0; i < 700; ++i)
        Frame(*top);
    EXPECT_EQ(top->action, gm0151::kActionFall);
    EXPECT_FLOAT_EQ(top->velocity.y, -gm0151::kMaxFall);
    EXPECT_EQ(top->crushOn, 1);
    EXPECT_EQ(small_gimmick::CountOf(log.Text(), "[gm0151] no floor"), 1);
}

TEST_F(Gm0150Test, EachVariantTakesItsCapsuleAndLockOnPointAndMakesItsTop)
{
    // Variant 0 has its capsule on the axis, while 1 and 2 share one set of offsets with the
    // capsule at z -2.4 and the lock-on point on the other side at 2.4.
    const struct {
        int variant;
        float capsuleZ;
        float lockY, lockZ;
    } cases[] = {{0, 0.0f, -3.0f, 0.0f}, {1, -2.4f, -2.4f, 2.4f}, {2, -2.4f, -2.4f, 2.4f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        gm0150* p = MakePillar(c.variant, D3DXVECTOR4(0.0f, -190.0f, 0.0f, 1.0f));
        ASSERT_NE(p, nullptr);
        EXPECT_FLOAT_EQ(p->lockOnOffset.y, c.lockY);
        EXPECT_FLOAT_EQ(p->lockOnOffset.z, c.lockZ);
        EXPECT_NEAR(p->Capsule()->localA.z, c.capsuleZ, 1e-6f);
        ASSERT_NE(p->Top(), nullptr);
        // The top takes the variant of the pillar that made it, so the two models stay a matching
        // pair.
        EXPECT_EQ(p->Top()->variant, c.variant);
    }
}

// Room 0x020 makes its two pillars through the object manager on their
// packs (every other object refused); a scripted strike breaks the first,
// whose top lands on the far room's floor.
cObj* CreatePillarsOnly(std::uint32_t id, const ObjSpawnInfo* spawn)
{
    return id == gm0150::kId ? ObjManager::Create(id, spawn, -1) : nullptr;
}
// Reports that the segment meets nothing: the result is 0 and the out point is the segment's far
// end, so a caller that reads the point still finds a defined value.
int NoSegment(D3DXVECTOR4* out, const D3DXVECTOR4&, const D3DXVECTOR4& to, std::uint32_t)
{
    *out = to;
    return 0;
}
int NotLiftable(cObj*) { return 0; }
// The hooks are filled by position, in the order create, segment, liftable.
constexpr cArenaHooks kPillarRoomHooks = {CreatePillarsOnly, NoSegment, NotLiftable};

TEST_F(Gm0150Test, RoomTwentysPillarsStandAndAStrikeBreaksOneWhoseTopLands)
{
    // The hooks are needed only while Start places the room's objects. They are taken off right
    // after it, before any assertion can leave the test with them still installed.
    SetArenaHooks(&kPillarRoomHooks);
    cR020 room;
    room.Start();
    SetArenaHooks(nullptr);
    EXPECT_EQ(ObjManager::CountById(gm0150::kId, 1), 2);
    gm0150* first = nullptr;
    gm0150* second = nullptr;
    // The pillars are sorted by variant, so the manager's order does not matter. If both had the
    // same variant, one pointer would stay null and the assertions below would catch it.
    for (int i = 0; i < 2; ++i)
        if (gm0150* p = AsGm0150(ObjManager::FindByIdIndex(gm0150::kId, i)))
            (p->variant == 0 ? first : second) = p;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr) << "variant 1";
    EXPECT_FLOAT_EQ(first->Position().x, 0.0f);
    EXPECT_FLOAT_EQ(second->Position().x, 20.0f);
    EXPECT_FLOAT_EQ(second->Position().y, 20.0f);
    ASSERT_NE(first->Top(), nullptr);
    ASSERT_NE(second->Top(), nullptr);

    Hw::cDebugCapture log;
    Hit(*first, 100, gm0150::kHitPoints);
    EXPECT_EQ(small_gimmick::CountOf(log.Text(), "[gm0150] broken\n"), 1);
    gm0151* top = first->Top();
    // The object frame: the volumes' world points and last frame's attacks
    // first, the attack list emptied after.
    for (int f = 0; f < 1500 && top->action != gm0151::kActionLanded; ++f) {
        HitPhasePre();
        // The casts give the braced list a single element type. Both pillars go before both tops,
        // and all four are stepped so that the falling top has a chance to affect the second pair.
        for (cObj* o : {static_cast<cObj*>(first), static_cast<cObj*>(second), static_cast<cObj*>(top),
                        static_cast<cObj*>(second->Top())})
            Frame(*o);
        HitPhaseMain();
    }
    EXPECT_EQ(top->action, gm0151::kActionLanded);
    EXPECT_EQ(small_gimmick::CountOf(log.Text(), "[gm0151] landed\n"), 1);
    EXPECT_EQ(second->hp, gm0150::kHitPoints) << "the other stands";
    EXPECT_EQ(second->Top()->action, gm0151::kActionRest);
}

} // namespace
