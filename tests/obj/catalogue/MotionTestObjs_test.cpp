// The motion test objects under the first pad: et00fe with an empty and a
// one-motion table, its frame steps and IK switch; et00ff's three states;
// et00fc's empty slots.

#include "model/ModelFixture.h"

#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "model/cBoneChain.h"
#include "hw/input/InputPoll.h"
#include "hw/memory/HwHeap.h"
#include "model/MotFile.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjHeap.h"
#include "obj/catalogue/MotionTestObjs.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace MotionTest;

// Runs pad-driven motion objects one update at a time and compares their action number, current
// motion and frame with expected values. SetUp builds one pack holding a three-bone model, its
// texture and a 20-frame motion, and Make hands that pack to an object created through the factory
// table. Tests steer the objects through two pieces of shared state, the first pad and Globals(),
// so both must be set before the Update that reads them. SetUp and TearDown reset both, which
// keeps one test's input out of the next.
struct MotionTestObjs : ::testing::Test {
    model_test::cModelEnvironment env;
    fixtures::WtbWriter bank = model_test::TextureBank({0});
    fixtures::WmbImage wmb = fixtures::WriteWmb(fixtures::MotionTestModel(3));
    fixtures::Bytes mot;
    fixtures::Bytes pack;
    MotFile motFile;
    // Holds the address of the member, not a copy, so the array can be set up here while SetUp
    // fills motFile in later.
    const MotFile* table[1] = {&motFile};
    std::vector<cObj*> objects;

    void SetUp() override
    {
        ASSERT_TRUE(env.ready);
        // The motion layers come from the default heap, as in the program.
        Hw::SetDefaultHeap(ObjManager::Heap().GetHeap());
        fixtures::MotSpec spec;
        spec.frameCount = 20;
        std::vector<float> values(20);
        for (int i = 0; i < 20; ++i)
            values[i] = float(i);
        spec.curves.push_back(fixtures::MotFloatCurve(0, 0, values));
        mot = fixtures::WriteMot(spec);
        motFile = MotFile::Make(mot.data(), mot.size());
        pack = fixtures::BuildDat({{"m", "wmb", wmb.bytes, false}, {"m", "wtb", bank.bytes, false},
                                   {"m", "mot", mot, false}});
        Globals() = cGlobals{};
        Pad(0, 0);
    }
    void TearDown() override
    {
        // The objects go first, while the heap that supplies their motion layers is still the
        // default one.
        for (cObj* o : objects)
            o->Destroy(true);
        Hw::ClearDefaultHeap();
        // A test may have left pointers here to the fixture's table or to a local blend array, and
        // they must not reach the next test.
        Globals() = cGlobals{};
        Pad(0, 0);
    }
    static void Pad(std::uint32_t down, std::uint32_t pressed)
    {
        gPadState[0].down = down;
        gPadState[0].pressed = pressed;
    }
    template <class T>
    T* Make(std::uint32_t id)
    {
        EXPECT_EQ(ObjFactoryCategory(id), 9);
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), id);
        if (o == nullptr)
            return nullptr;
        o->objId = id;
        o->buildContext = &ObjManager::BuildContext();
        o->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
        // Recorded before the cast, so an object of an unexpected class is still destroyed in
        // TearDown although the caller gets null.
        objects.push_back(o);
        return dynamic_cast<T*>(o);
    }
};

TEST_F(MotionTestObjs, ThePlaceholderDoesNothing)
{
    auto* o = Make<et00fc>(0x600FC);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->Init(), 1);
    o->PreUpdate();
    o->Update();
    o->PostUpdate();
    EXPECT_EQ(o->action, 0);
}

TEST_F(MotionTestObjs, AnEmptyTablePlaysNoMotionAndShowsIndexZero)
{
    auto* o = Make<et00fe>(0x600FE);
    ASSERT_NE(o, nullptr);
    // An index past the end of the empty table, which Init has to bring back to 0.
    Globals().index = 3;
    ASSERT_EQ(o->Init(), 1);
    EXPECT_EQ(Globals().index, 0);
    EXPECT_FLOAT_EQ(o->Scale().x, 0.25f);
    EXPECT_FLOAT_EQ(o->Scale().z, 0.25f);
    EXPECT_EQ(o->shownBone, 0);
    // The step button is pressed in every pass, on top of the held ones, yet with no motion the
    // frame stays at 0 and the action at 1.
    for (std::uint32_t down : {0u, kForward, kBack | kForward, kRestart}) {
        Pad(down, kStepForward);
        o->Update();
        EXPECT_EQ(o->action, 1);
        EXPECT_TRUE(o->motion.GetMotion() == MotFile()) << down;
        EXPECT_EQ(o->motion.GetFrame(), 0.0f) << down;
    }
}

TEST_F(MotionTestObjs, TheTableMotionStepsUnderThePad)
{
    auto* o = Make<et00fe>(0x600FE);
    ASSERT_NE(o, nullptr);
    ASSERT_EQ(o->Init(), 1);
    // Set after Init, so the motion can only be picked up by the Update below.
    Globals().motions = table;
    Globals().motionCount = 1;
    o->Update(); // plays the motion and runs one running frame
    ASSERT_TRUE(o->motion.GetMotion() == motFile);
    const float start = o->motion.GetFrame();
    struct cStep {
        std::uint32_t down, pressed;
        float delta; // frames from the last step
    };
    // Held and pressed buttons add up: forward held with a forward step gives 1 + 1 = 2, and
    // opposite buttons cancel. The running offsets from start are 1, 2, 2, 1, 2, 2, 4 and 4, well
    // inside the 20 frames, so the end of the motion plays no part.
    const cStep steps[] = {
        {kForward, 0, 1.0f},
        {kForward, 0, 1.0f},
        {kForward | kBack, 0, 0.0f}, // forward and back in one frame
        {kBack, 0, -1.0f},
        {0, kStepForward, 1.0f},
        {0, kStepForward | kStepBack, 0.0f},
        {kForward, kStepForward, 2.0f},
        {0, 0, 0.0f},
    };
    float frame = start;
    for (const cStep& s : steps) {
        Pad(s.down, s.pressed);
        o->Update();
        frame += s.delta;
        EXPECT_FLOAT_EQ(o->motion.GetFrame(), frame) << s.down << " " << s.pressed;
    }
    // IK on and off in both probes.
    Pad(0, kIkOn);
    o->Update();
    for (int i = 0; i < et00fe::kProbes; ++i)
        EXPECT_NE(o->Probe(i)->bits & kIkBit, 0u) << i;
    Pad(0, kIkOff);
    o->Update();
    for (int i = 0; i < et00fe::kProbes; ++i)
        EXPECT_EQ(o->Probe(i)->bits & kIkBit, 0u) << i;
    // A restart button replays from the start.
    Pad(0x2000, 0);
    o->Update();
    EXPECT_EQ(o->action, 1);
    // The start value was read after the first playing update, so a replay that also runs one
    // frame within its update lands on it again.
    EXPECT_FLOAT_EQ(o->motion.GetFrame(), start);
}

TEST_F(MotionTestObjs, TheHeldStateWaitsForTheForwardButtonAlone)
{
    auto* o = Make<et00ff>(0x600FF);
    ASSERT_NE(o, nullptr);
    ASSERT_EQ(o->Init(), 1);
    o->motion.Play(motFile, 0.0f, 0.0f, 1.0f, 0, 0);
    const float blend[2] = {0.0f, 0.5f};
    Globals().blendRecord = blend;
    struct cStep {
        std::uint32_t down, pressed;
        int action;
        float delta;
    };
    // Action 1 is running, 2 is held and 0 is the start state. Release takes one update of its
    // own: the fifth row goes from 2 to 0 without moving, and the sixth goes to 1 and advances.
    // The total movement over the table is 2 frames.
    const cStep steps[] = {
        {0, 0, 1, 1.0f},     // the start runs as running
        {kBack, 0, 1, 0.0f}, // one on at the speed, one back
        {kForward, 0, 2, 0.0f}, // one back at the kept speed, one on: held
        {kBack | kRestart, kStepForward | kStepBack, 2, 0.0f}, // held ignores them
        {kForward | kBack, 0, 0, 0.0f}, // forward alone releases
        {0, 0, 1, 1.0f},
    };
    // Read before any Update, so the first row's delta covers the very first frame.
    float frame = o->motion.GetFrame();
    for (const cStep& s : steps) {
        Pad(s.down, s.pressed);
        o->Update();
        frame += s.delta;
        EXPECT_EQ(o->action, s.action) << s.down << " " << s.pressed;
        EXPECT_FLOAT_EQ(o->motion.GetFrame(), frame) << s.down << " " << s.pressed;
    }
}

} // namespace
