// The pad-stepped test objects: et00f2 raises and lowers bone 1 under two
// pad bits and steps its pack's motion with the stepping buttons, binding
// no expression data; et00fa plays the motion test table's motion (none for
// an empty table), steps it, switches its two solvers' IK and keeps the
// readout of its part.

#include "EffectFixture.h"

#include "effectobj/et00f2.h"
#include "effectobj/et00fa.h"
#include "fixtures/motion/MotWriter.h"
#include "hw/input/InputPoll.h"
#include "hw/memory/HwHeap.h"
#include "model/MotFile.h"
#include "model/cBoneChain.h"
#include "model/node/cModelNode.h"
#include "obj/ObjHeap.h"
#include "obj/catalogue/MotionTestObjs.h"

#include <gtest/gtest.h>

#include <vector>

namespace pad_test_objects_test {

using namespace MotionTest;

// Objects here are made outside the manager with a pack set by hand, so the fixture keeps them in
// a list and destroys them itself.
struct PadTestObjects : effectobj_test::cCoreFixture {
    fixtures::Bytes mot;
    fixtures::Bytes pack;
    MotFile motFile;
    // Holds the address of the member motFile, which SetUp fills later; a test sees the motion
    // only once it puts this table into Globals().
    const MotFile* table[1] = {&motFile};
    std::vector<cObj*> objects;

    void SetUp() override
    {
        effectobj_test::cCoreFixture::SetUp();
        // Needs the object heap, so it follows the base SetUp. TearDown clears it after the
        // objects are destroyed and before the base takes the heaps down.
        Hw::SetDefaultHeap(ObjManager::Heap().GetHeap());
        fixtures::MotSpec spec;
        spec.frameCount = 20;
        std::vector<float> values(20);
        // The curve's value equals its frame number, 7 at frame 7, so a readout of x can be
        // compared directly with the motion's frame.
        for (int i = 0; i < 20; ++i)
            values[i] = float(i);
        spec.curves.push_back(fixtures::MotFloatCurve(0, 0, values));
        mot = fixtures::WriteMot(spec);
        motFile = MotFile::Make(mot.data(), mot.size());
        pack = fixtures::BuildDat({{"m", "wmb", wmb.bytes, false}, {"m", "wtb", bank.bytes, false}});
        // Globals() and the pad state are shared between tests, so both are reset here and again
        // in TearDown.
        Globals() = cGlobals{};
        Pad(0, 0);
    }
    void TearDown() override
    {
        for (cObj* o : objects)
            o->Destroy(true);
        objects.clear();
        Hw::ClearDefaultHeap();
        Globals() = cGlobals{};
        Pad(0, 0);
        effectobj_test::cCoreFixture::TearDown();
    }
    static void Pad(std::uint32_t down, std::uint32_t pressed)
    {
        gPadState[0].down = down;
        gPadState[0].pressed = pressed;
    }
    template <class T>
    T* MakeWithPack(std::uint32_t id)
    {
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), id);
        if (o == nullptr)
            return nullptr;
        o->objId = id;
        o->buildContext = &ObjManager::BuildContext();
        o->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
        // Listed before the cast and Init, so an object that fails either is still destroyed in
        // TearDown. The id, build context and pack are all in place before Init runs.
        objects.push_back(o);
        T* t = dynamic_cast<T*>(o);
        return t != nullptr && t->Init() != 0 ? t : nullptr;
    }
};

TEST_F(PadTestObjects, TheExpressionModelMovesBoneOneAndStepsItsMotion)
{
    fixtures::Bytes motions = fixtures::BuildDat({{"et00f2_001.mot", "mot", mot, false}});
    // Registered before the object is made, under the class's own pack name, so the motion can be
    // found there; the model comes from the separate pack set on the object.
    ASSERT_EQ(FileRegistry::Add(motions.data(), static_cast<std::uint32_t>(motions.size()), "et00f2.dat"), 1);
    auto* o = MakeWithPack<et00f2>(et00f2::kId);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->expressionTest, 1);
    ASSERT_NE(o->Expression(), nullptr);
    EXPECT_FALSE(o->Expression()->GetFile().IsValid()) << "no development loader";
    cModelNode* bone = o->GetBone(et00f2::kMovedBone);
    ASSERT_NE(bone, nullptr);
    o->Update();
    EXPECT_EQ(o->action, 1);
    EXPECT_FALSE(o->motion.GetMotion() == MotFile()) << "the pack's motion plays";
    // Bone 1 up and down, frames that step no motion.
    const float rest = bone->translation.y;
    Pad(et00f2::kRaise, 0);
    o->Update();
    EXPECT_NEAR(bone->translation.y, rest + 0.05f, 1e-6f);
    // With both bits held, +0.05 and -0.05 cancel, so the height from the previous frame stays.
    Pad(et00f2::kLower | et00f2::kRaise, 0);
    o->Update();
    EXPECT_NEAR(bone->translation.y, rest + 0.05f, 1e-6f) << "both bits: up and down";
    Pad(et00f2::kLower, 0);
    o->Update();
    EXPECT_NEAR(bone->translation.y, rest, 1e-6f);
    const float frame = o->motion.GetFrame();
    // Held and pressed forward bits together advance 2 frames. Back held alone then takes 1 off,
    // which leaves the frame at the start plus 1.
    Pad(kForward, kStepForward);
    o->Update();
    EXPECT_FLOAT_EQ(o->motion.GetFrame(), frame + 2.0f);
    Pad(kBack, 0);
    o->Update();
    EXPECT_FLOAT_EQ(o->motion.GetFrame(), frame + 1.0f);
    o->PostUpdate();
    // Without the test word nothing moves.
    o->expressionTest = 0;
    const float y = bone->translation.y;
    Pad(et00f2::kRaise | kForward, 0);
    o->Update();
    o->PostUpdate();
    EXPECT_FLOAT_EQ(o->motion.GetFrame(), frame + 1.0f);
    EXPECT_FLOAT_EQ(bone->translation.y, y);
}

TEST_F(PadTestObjects, TheViewerToleratesAnEmptyTableAndStepsTheTableMotion)
{
    // Stale values are planted first, to show that making the object resets the shared index and
    // readout.
    Globals().index = 4;
    Globals().readoutRotation = D3DXVECTOR3(1.0f, 1.0f, 1.0f);
    auto* o = MakeWithPack<et00fa>(et00fa::kId);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(Globals().index, 0);
    EXPECT_FLOAT_EQ(Globals().readoutRotation.x, 0.0f);
    // No motion has been put in the table yet. Idle, stepping and restarting must each leave the
    // motion unset, and the action still reaches 1.
    for (std::uint32_t down : {0u, kForward, kRestart}) {
        Pad(down, kStepForward | kIkOn);
        o->Update();
        EXPECT_EQ(o->action, 1);
        EXPECT_TRUE(o->motion.GetMotion() == MotFile()) << down;
    }
    Globals().motions = table;
    Globals().motionCount = 1;
    // The table is filled after the object was made, and the restart button is what makes it take
    // the motion up.
    Pad(kRestart, 0);
    o->Update();
    ASSERT_TRUE(o->motion.GetMotion() == motFile);
    const float start = o->motion.GetFrame();
    Pad(kForward, kStepForward);
    o->Update();
    EXPECT_FLOAT_EQ(o->motion.GetFrame(), start + 2.0f);
    EXPECT_NEAR(Globals().readoutTranslation.x, o->motion.GetFrame(), 1e-4f) << "part 0's x curve at the frame";
    Pad(0, kIkOff);
    o->Update();
    // This pass also asserts that each controller exists, which the second loop relies on.
    for (int i = 0; i < et00fa::kControllers; ++i) {
        ASSERT_NE(o->Controller(i), nullptr);
        EXPECT_EQ(o->Controller(i)->bits & kIkBit, 0u) << i;
    }
    Pad(0, kIkOn);
    o->Update();
    for (int i = 0; i < et00fa::kControllers; ++i)
        EXPECT_NE(o->Controller(i)->bits & kIkBit, 0u) << i;
    // Text index 0 selects entry 4 of the readout strings.
    Globals().ikText = 0;
    EXPECT_STREQ(et00fa::IkStateText(), et00fa::kReadout[4]);
}

} // namespace pad_test_objects_test
