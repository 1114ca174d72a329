/*
 * Checks how cBoneCtrlSet turns a model's controller table into controllers and then drives them.
 * The tests write entries into an eight-bone model, build it through the motion player fixture and
 * call Setup with that model and the fixture's heap. From there they compare kinds, bits and node
 * marks, and address controllers by the id taken from an entry's key. A failed Setup must leave
 * the set empty and the heap as full as before.
 */
#include "model/MotionPlayerFixture.h"

#include "model/cBoneCtrlSet.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct cBoneCtrlSetTest : motion_test::cMotionPlayerTest {
    cBoneCtrlSet set;
    void TearDown() override
    {
        // The controllers come from the fixture's heap and refer to the model's nodes, so the set
        // is emptied before the base class takes its turn.
        set.Destroy();
        motion_test::cMotionPlayerTest::TearDown();
    }
    void BuildWith(std::vector<fixtures::WmbController> controllers)
    {
        fixtures::WmbModel m = fixtures::MotionTestModel(8);
        m.controllers = std::move(controllers);
        Build(m);
    }
};

// A reference of -1 names no bone, and the controller then uses its end bone as reference.
fixtures::WmbController Entry(int end, int key, std::uint16_t flags, int chain, int reference = -1)
{
    fixtures::WmbController c;
    c.endBone = static_cast<std::int16_t>(end);
    c.key = static_cast<std::int16_t>(key);
    c.flags = flags;
    c.chain = static_cast<std::uint8_t>(chain);
    c.referenceBone = static_cast<std::int16_t>(reference);
    return c;
}

TEST_F(cBoneCtrlSetTest, NoTableAnswersZeroAndUpdateDoesNothing)
{
    Build(4);
    EXPECT_EQ(set.Setup(&model, &env.heap), 0);
    EXPECT_EQ(set.GetCount(), 0);
    EXPECT_EQ(set.Update(), 0);
    EXPECT_EQ(set.FindById(0), nullptr);
}

TEST_F(cBoneCtrlSetTest, EntriesPickTheirKindAndMarkTheirChains)
{
    // Of the flags 0x8, 0x4 and 0x2 the highest one present decides the kind, so 0x8 | 0x4 gives
    // the first kind and 0x4 | 0x2 the second. The entry with 0x1 alone gets the fourth.
    BuildWith({Entry(4, 0xF01, 0x8 | 0x4, 2), Entry(6, 0xF02, 0x4 | 0x2, 1, 2), Entry(7, 0xF03, 0x2 | 0x10, 0),
               Entry(1, 0xF04, 0x1, 1)});
    ASSERT_EQ(set.Setup(&model, &env.heap), 1);
    ASSERT_EQ(set.GetCount(), 4);
    const eBoneCtrlKind kinds[] = {eBoneCtrlFirst, eBoneCtrlSecond, eBoneCtrlThird, eBoneCtrlFourth};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(set.GetController(i)->Kind(), kinds[i]) << i;
        // Key 0xF01 becomes id 1, 0xF02 id 2, and so on.
        EXPECT_EQ(set.GetController(i)->id, i + 1) << i;
    }
    cBoneChainCtrl* first = set.GetController(0);
    EXPECT_EQ(first->EndNode(), &Bone(4));
    // The chain length counts steps to the parent: two steps from bone 4 lead to bone 2.
    EXPECT_EQ(first->TopNode(), &Bone(2));
    EXPECT_EQ(first->ReferenceNode(), &Bone(4));
    EXPECT_EQ(set.GetController(1)->ReferenceNode(), &Bone(2));
    // The kinds' own bits, and 0x10 in the entry turning into bending the
    // other way.
    const std::uint32_t bits[4] = {0, 0x10000014, 0x10000020, 0};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(set.GetController(i)->bits, bits[i]) << i;
    // Chains 4-3-2, 6-5, 7 alone and 1-0: 0x100 on each, 0x400 on the tops.
    const std::uint32_t marks[8] = {0x500, 0x100, 0x500, 0x100, 0x100, 0x500, 0x100, 0x500};
    for (int bone = 0; bone < 8; ++bone)
        EXPECT_EQ(Bone(bone).flags & 0x500u, marks[bone]) << bone;

    EXPECT_EQ(set.Update(), 1);
    set.flags = cBoneCtrlSet::kDisabled;
    EXPECT_EQ(set.Update(), 0);
    set.flags = 0;
    // This switch is static and shared by all sets, so it has to be put back for the tests that
    // follow.
    cBoneCtrlSet::sEnabled = false;
    EXPECT_EQ(set.Update(), 0);
    cBoneCtrlSet::sEnabled = true;
}

TEST_F(cBoneCtrlSetTest, AFailedSetupDeletesWhatWasBuilt)
{
    // The third entry's end bone is missing.
    BuildWith({Entry(4, 0xF01, 0x8, 1), Entry(5, 0xF02, 0x4, 1), Entry(50, 0xF03, 0x2, 1), Entry(6, 0xF04, 0, 1)});
    // Taken after the model is built, so the later comparison covers only what Setup allocated for
    // the first two controllers.
    const std::size_t used = env.heap.GetUsedSize();
    EXPECT_EQ(set.Setup(&model, &env.heap), 0);
    EXPECT_EQ(set.GetCount(), 0);
    EXPECT_EQ(set.FindById(1), nullptr);
    EXPECT_EQ(env.heap.GetUsedSize(), used);
    EXPECT_EQ(set.Update(), 0);
    // A chain longer than the bones above the end bone fails too.
    model.Release();
    BuildWith({Entry(2, 0xF01, 0x8, 9)});
    EXPECT_EQ(set.Setup(&model, &env.heap), 0);
}

TEST_F(cBoneCtrlSetTest, BitsAndParamsById)
{
    BuildWith({Entry(4, 0xF01, 0x8, 1), Entry(5, 0xF02, 0x4, 1), Entry(6, 0xF01, 0x2, 1)});
    ASSERT_EQ(set.Setup(&model, &env.heap), 1);
    // Controller 0 starts with no bits, gets 0x5 and loses 0x1, which leaves 0x4. Id 9 belongs to
    // no controller, so those calls must change nothing.
    set.SetBits(1, 0x5);
    set.SetBits(9, 0xFF);
    set.ClearBits(1, 0x1);
    set.ClearBits(9, 0xFF);
    EXPECT_EQ(set.GetController(0)->bits, 0x4u);
    EXPECT_EQ(set.GetController(1)->bits, 0x10000014u);
    EXPECT_EQ(set.GetController(2)->bits, 0x10000000u) << "only the first controller of an id";
    EXPECT_EQ(set.FindById(2), set.GetController(1));
    set.SetParams(1.0f, 2.0f);
    // Overrides the pair just given to all controllers, for id 2 only; controller 2 has id 1 and
    // keeps 2.0.
    set.SetParamsById(2, 3.0f, 4.0f);
    set.SetParamsById(9, 5.0f, 6.0f);
    EXPECT_EQ(set.GetController(0)->ParamA(), 1.0f);
    EXPECT_EQ(set.GetController(1)->ParamB(), 4.0f);
    EXPECT_EQ(set.GetController(2)->ParamB(), 2.0f);
}

} // namespace
