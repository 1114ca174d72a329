// The moving frame gm0179 with its parts gm017a, made by the object manager
// on their packs: the frame's motions and its shake when a part is
// destroyed from the open pose only, the parts each variant carries, the
// two actions a part takes damage from, and the spent part let go.

#include "GimmickPackWorld.h"
#include "SmallGimmickWorld.h"

#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "gimmick/gm01/gm0179.h"
#include "hit/cDmgWk.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The frame makes its own parts, so both classes need packs in the object manager's world before a
// frame is created. The tests then reach the parts through the frame's slots and do not make them.
struct Gm0179Test : SmallGimmickTest {
    gimmicktest::cGimmickPackWorld packs;

    static fixtures::Bytes Motion(int frames)
    {
        fixtures::MotSpec mot;
        mot.frameCount = static_cast<std::uint16_t>(frames);
        for (int c = 0; c < 3; ++c)
            mot.curves.push_back(fixtures::MotFloatCurve(1, c, std::vector<float>(static_cast<std::size_t>(frames), 0.5f)));
        return fixtures::WriteMot(mot);
    }
    // Builds the least a class here is given: a model, a texture bank and one collision file, with
    // file names made from the tag. Motions come in through `extra`, which the parts leave empty.
    fixtures::Bytes Pack(const std::string& tag, int bones, std::vector<fixtures::DatMember> extra = {})
    {
        std::vector<fixtures::DatMember> members = {
            {tag + ".wmb", "wmb", fixtures::WriteWmb(fixtures::MotionTestModel(bones)).bytes, false},
            {tag + ".wtb", "wtb", bank.bytes, false},
            {"c0", "col", collision, false}};
        members.insert(members.end(), extra.begin(), extra.end());
        return fixtures::BuildDat(members);
    }
    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        const std::vector<std::uint32_t> ids = {gm0179::kId, gm017a::kId};
        ASSERT_TRUE(packs.Start(ids, {{gm0179::kId, Pack("gm0179", 4,
                                                         {{"gm0179_000.mot", "mot", Motion(10), false},
                                                          {"gm0179_001.mot", "mot", Motion(8), false},
                                                          {"gm0179_002.mot", "mot", Motion(6), false}})},
                                      {gm017a::kId, Pack("gm017a", 31)}}));
    }
    // The queue goes first because its commands can still name objects of this test. The packs are
    // stopped after their objects and before the base teardown, as the call still uses the heap of
    // the base's world.
    void TearDown() override
    {
        ObjCommandQueue::Clear();
        packs.StopAfterObjects({gm0179::kId, gm017a::kId}, &env.heap);
        SmallGimmickTest::TearDown();
    }
    static gm0179* MakeFrame(int variant)
    {
        ObjSpawnInfo spawn;
        spawn.Init();
        spawn.variant = variant;
        spawn.position = D3DXVECTOR4(0.0f, 0.0f, 10.0f, 1.0f);
        return dynamic_cast<gm0179*>(ObjManager::Create(gm0179::kId, &spawn, -1));
    }
    // An empty slot and an object of another class both give null, because a dynamic_cast of null
    // is null.
    static gm017a* Part(cObjRef& slot) { return dynamic_cast<gm017a*>(slot.Get()); }
    // Frames until the frame's action is no longer `action` (at most 100).
    static int RunOut(gm0179& f, int action)
    {
        int n = 0;
        while (f.action == action && n < 100) {
            Frame(f);
            ++n;
        }
        return n;
    }
    // Sets the hit and runs one frame of the part, so its hit points can be read as soon as this
    // returns.
    static void Hit(gm017a& p, int type, int power)
    {
        p.Hurt()->SetHit(type, power, D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f), p.Position());
        Frame(p);
    }
};

TEST_F(Gm0179Test, EachVariantCarriesItsPartsOnBonesTwoAndThree)
{
    // Variant 1 leaves out part A, variant 2 leaves out part B and variant 3 carries neither.
    const struct {
        int variant;
        bool a, b;
    } cases[] = {{0, true, true}, {1, false, true}, {2, true, false}, {3, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        gm0179* f = MakeFrame(c.variant);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(Part(f->partA) != nullptr, c.a);
        EXPECT_EQ(Part(f->partB) != nullptr, c.b);
        if (gm017a* a = Part(f->partA)) {
            EXPECT_EQ(a->GetAttachParent(), f);
            // The frame stands at z = 10. If its place were applied to the part twice, the part's
            // z would be off by 10, far beyond the tolerance.
            EXPECT_NEAR(a->Root().world._41, f->GetBone(2)->world._41, 1e-4f) << "on bone 2, not twice the frame's place";
            EXPECT_NEAR(a->Root().world._43, f->GetBone(2)->world._43, 1e-4f);
            EXPECT_EQ(a->hp, gm017a::kHitPoints);
        }
    }
}

TEST_F(Gm0179Test, APartTakesOnlyActions232And233AndOnly232DestroysIt)
{
    gm0179* f = MakeFrame(0);
    ASSERT_NE(f, nullptr);
    gm017a* a = Part(f->partA);
    ASSERT_NE(a, nullptr);
    Hit(*a, 100, 500);
    EXPECT_EQ(a->hp, gm017a::kHitPoints) << "other actions leave it";
    Hit(*a, gm017a::kWearAction, 500);
    EXPECT_EQ(a->hp, gm017a::kHitPoints - 500);
    EXPECT_EQ(a->action, gm017a::kHurt);
    Frame(*a);
    EXPECT_EQ(a->action, gm017a::kIdle) << "hurt for one frame";
    // The power is far above the points left, and action 233 stops at 1. Action 232 with a power
    // of 5 then takes that last point, and the part enters its destroyed action one frame after
    // reaching 0.
    Hit(*a, gm017a::kWearAction, 99999);
    EXPECT_EQ(a->hp, 1) << "233 never destroys";
    Hit(*a, gm017a::kBreakAction, 5);
    EXPECT_EQ(a->hp, 0);
    Frame(*a);
    EXPECT_EQ(a->action, gm017a::kDestroyed);
    EXPECT_EQ(a->IsActive(), 0);
    EXPECT_EQ(ObjCommandQueue::Pending(), 1) << "the frame is told";
    Hit(*a, gm017a::kBreakAction, 5);
    EXPECT_EQ(a->action, gm017a::kDestroyed) << "for good";
}

TEST_F(Gm0179Test, TheFrameOpensClosesAndShakesOnlyFromItsOpenPoseWhenAPartIsDestroyed)
{
    gm0179* f = MakeFrame(0);
    ASSERT_NE(f, nullptr);
    // The first frame brings the new object to its shut action. The report is then called directly
    // to show that it is ignored in that state.
    Frame(*f);
    EXPECT_EQ(f->action, gm0179::kShut);
    f->OnPartBroken();
    EXPECT_EQ(f->action, gm0179::kShut) << "shut: no shake";
    f->SetOpen();
    EXPECT_GT(RunOut(*f, gm0179::kOpen), 5);
    EXPECT_EQ(f->action, gm0179::kOpened);

    // One point is left, so a single break hit is enough. The hit's frame takes it, the part's
    // next frame destroys the part and queues the report, and the frame acts on the report in its
    // own next frame. Running these in another order would find the queue empty.
    gm017a* a = Part(f->partA);
    ASSERT_NE(a, nullptr);
    a->hp = 1;
    Hit(*a, gm017a::kBreakAction, 5);
    Frame(*a);
    ASSERT_EQ(a->action, gm017a::kDestroyed);
    Frame(*f);
    EXPECT_EQ(f->action, gm0179::kShake) << "the queued report";
    EXPECT_EQ(f->partA.Get(), nullptr) << "the spent part let go";
    EXPECT_FALSE(a->IsRetired()) << "and not retired";
    RunOut(*f, gm0179::kShake);
    EXPECT_EQ(f->action, gm0179::kOpened);

    f->SetClose();
    RunOut(*f, gm0179::kClose);
    EXPECT_EQ(f->action, gm0179::kClosed);
    f->OnPartBroken();
    EXPECT_EQ(f->action, gm0179::kClosed) << "closed: no shake";
    // Action 9 lies past the end of the action table. It must fall back to the first entry and not
    // index outside the table.
    f->SetAction(cObj::kModeNormal, 9, 0, 0);
    Frame(*f);
    EXPECT_EQ(f->action, gm0179::kShut) << "an action past the table runs the first";
}

} // namespace
