// Motions the rooms play by name on their objects: the file is found among
// the loaded packs, played from its first or its last frame, and the
// object's own step advances it until it ends; a missing file plays
// nothing and says so.

#include "file/FileRegistry.h"
#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "hw/debug/HwDebug.h"
#include "model/MotFile.h"
#include "obj/cRoomObj.h"
#include "room/cR110.h"
#include "room/cR140.h"
#include "room/cR310.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace fixtures;

// Registers small built packs under the names the room hooks look up, so a hook called on a bare
// cRoomObj finds its motion without a room being loaded. The file registry and the progress flags
// are shared by the whole program, so SetUp starts both afresh and TearDown drops both again.
class RoomMotionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MotInitHalfTable();
        cGameProgress::Clear();
        ASSERT_EQ(FileRegistry::Create(FileRegistry::kStartupEntries), 1);
    }
    void TearDown() override
    {
        FileRegistry::Destroy();
        cGameProgress::Clear();
    }
    // A pack of one motion of `frames` frames, registered under its name.
    void Pack(const char* pack, const char* member, int frames)
    {
        MotSpec spec;
        spec.frameCount = static_cast<std::uint16_t>(frames);
        Bytes& kept = packs_.emplace_back(BuildDat({{member, "mot", WriteMot(spec), false}}));
        ASSERT_EQ(FileRegistry::Add(kept.data(), static_cast<std::uint32_t>(kept.size()), pack), 1);
    }
    // Holds the bytes that FileRegistry::Add receives by pointer; as a fixture member it is freed
    // only after TearDown has destroyed the registry.
    std::vector<Bytes> packs_;
};

TEST_F(RoomMotionsTest, AHookPlaysTheNamedMotionAndTheObjectsStepAdvancesItToItsEnd)
{
    Pack("gm01bd.dat", "gm01bd_005.mot", 12);
    Pack("gm012d.dat", "gm012d_000.mot", 30);
    Pack("gm016b.dat", "gm016b_001.mot", 40);
    struct cCase {
        const char* what;
        // Progress flag set before the hook runs; -1 sets none.
        int flag;
        std::function<void(cObj*)> hook;
        // For a motion shown at its end this is the frame count less one: 30 frames give 29, 40
        // give 39.
        float first;  // the frame shown at the play
        bool advances;
    } cases[] = {
        {"0x310's gear lamp from frame 0", -1, cR310::OnGearLamp, 0.0f, true},
        {"0x110's key pole from its last frame", cR110::kSetKey, cR110::KeyPoleHook, 29.0f, false},
        {"0x140's sand clock from its last frame at speed 0", cR140::kGetSandClock, cR140::ClockGimmickHook, 39.0f,
         false},
    };
    for (const cCase& c : cases) {
        // A flag set for the previous case would otherwise still stand when this hook runs.
        cGameProgress::Clear();
        if (c.flag >= 0)
            SetProgressFlag(c.flag);
        cRoomObj object;
        c.hook(&object);
        ASSERT_TRUE(object.motion.GetMotion().IsValid()) << c.what;
        const float start = object.motion.GetFrame();
        // The start may be off by up to a frame, so the advance below is measured from the frame
        // read, not from c.first.
        EXPECT_NEAR(start, c.first, 1.0f) << c.what;
        for (int i = 0; i < 5; ++i)
            object.Update();
        if (c.advances) {
            EXPECT_FLOAT_EQ(object.motion.GetFrame(), start + 5.0f) << c.what << ": one frame a step";
            // With the five steps above this makes 25, well past the motion's 12 frames.
            for (int i = 0; i < 20; ++i)
                object.Update();
            EXPECT_EQ(object.scriptMotion, 0) << c.what << ": ended";
            const float last = object.motion.GetFrame();
            object.Update();
            EXPECT_FLOAT_EQ(object.motion.GetFrame(), last) << c.what << ": the end pose stays";
        } else {
            EXPECT_NEAR(object.motion.GetFrame(), c.first, 1.0f) << c.what << ": held on its last frame";
        }
    }
}

TEST_F(RoomMotionsTest, AMissingMotionPlaysNothingAndSaysSo)
{
    // The capture must exist before the hook runs to catch its message; no pack is registered in
    // this test, so the lookup fails.
    Hw::cDebugCapture log;
    cRoomObj object;
    // The id appears in the expected message as hex digits without a prefix.
    object.objId = 0x501bd;
    cR310::OnGearLamp(&object);
    EXPECT_FALSE(object.motion.GetMotion().IsValid());
    EXPECT_EQ(object.scriptMotion, 0);
    EXPECT_TRUE(log.Contains("501bd: no motion gm01bd.dat\\gm01bd_005.mot")) << log.Text();
    object.Update();
    EXPECT_FLOAT_EQ(object.motion.GetFrame(), 0.0f);
}

} // namespace
