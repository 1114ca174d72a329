// The ambient figure on a pack of our writer: the idle's second motion at
// one chance in four (0.75 itself keeps the idle), the performance's pause
// of 120-240 frames before motion 004 and its restart at step 2, the two
// effect frames of 004, the place at the scene's origin, the prop states.

#include "demodata/DemoData.h"
#include "demodata/DemoMotionRows.h"
#include "demodata/DemoWeapons.h"
#include "model/cCloth.h"
#include "player/side/SummonedBodies.h"
#include "player/side/pl0047/pl0047.h"
#include "prop/FigureProps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Motion lengths in frames. The long one has to pass 53, because the performance test counts two
// effects at frames 23 and 53 of motion 004. The short one keeps an idle cycle cheap enough to run
// about two thousand of them.
constexpr int kAmbientFigureShort = 10, kAmbientFigureLong = 60;

fixtures::Bytes AmbientFigurePack()
{
    const std::vector<demodata::cWeaponMesh> boxes = {{0, {}}, {12, {0.0f, 0.5f, 0.0f}}};
    std::vector<fixtures::DatMember> members = {
        {"pl0047.wmb", "wmb", demodata::WeaponPiecesModel(20, boxes)},
        {"pl0047.wtb", "wtb", demodata::TextureImage()},
    };
    // Only 004 gets the long length. These four are short, so reaching the pause at step 3 takes
    // few dispatches.
    for (const char* n : {"000", "001", "002", "003"})
        members.push_back({std::string("pl0047_") + n + ".mot", "mot", demodata::BareMotion(kAmbientFigureShort, false)});
    members.push_back({"pl0047_004.mot", "mot", demodata::BareMotion(kAmbientFigureLong, false)});
    return fixtures::BuildDat(members);
}

// The pack is a member because SetUp registers it by pointer and size, so its bytes have to stay
// in place while a test body runs.
struct AmbientFigureTest : ::testing::Test {
    body_test::cBodyWorld w;
    fixtures::Bytes pack = AmbientFigurePack();

    void SetUp() override
    {
        ASSERT_TRUE(w.ready);
        ASSERT_EQ(FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "pl0047.dat"), 1);
    }
    // The parameter must be in spawnWordA before Init: the tests get the idle loop with 0 and the
    // performance with 1. A figure whose Init fails is destroyed here and never enters w.made, and
    // the caller gets null.
    pl0047* Make(std::uint32_t parameter)
    {
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), pl0047::kId);
        if (o == nullptr)
            return nullptr;
        o->objId = pl0047::kId;
        o->spawnWordA = parameter;
        o->buildContext = &ObjManager::BuildContext();
        // A start well away from the origin, so that the idle test's check for x and z of 0 proves
        // the figure was moved and did not merely keep a default.
        o->Position() = D3DXVECTOR4(40.0f, 3.0f, -7.0f, 1.0f);
        if (o->Init() == 0) {
            o->Destroy(true);
            return nullptr;
        }
        w.made.push_back(o);
        o->CreateChildren();
        auto* f = dynamic_cast<pl0047*>(o);
        f->timeScale = 1.0f;
        f->motion.SetSpeed(1.0f);
        return f;
    }
};

TEST(AmbientFigureRules, TheDrawsOfTheIdleAndThePause)
{
    struct cCase {
        float r;
        bool second;
    };
    // The comparison is strict: 0.75 still keeps the idle and 0.7501 leaves it, so an even draw
    // from 0 to 1 takes the second motion a quarter of the time.
    for (const cCase& k : {cCase{0.0f, false}, cCase{0.5f, false}, cCase{0.75f, false}, cCase{0.7501f, true},
                           cCase{0.999f, true}})
        EXPECT_EQ(pl0047::TakesSecondMotion(k.r), k.second) << k.r;
    // The values fit 120 + 120 * r: 0.5 gives 180, and 0.9999 gives about 239.99, just short of
    // 240.
    EXPECT_FLOAT_EQ(pl0047::PauseFrames(0.0f), 120.0f);
    EXPECT_FLOAT_EQ(pl0047::PauseFrames(0.5f), 180.0f);
    EXPECT_LT(pl0047::PauseFrames(0.9999f), 240.0f);
    // The span leaves out its start and takes in its end. A step from 22.5 to 23 crosses 23, the
    // next one from 23 to 24 does not, so a motion landing exactly on the mark counts once.
    EXPECT_TRUE(pl0047::Crossed(22.5f, 23.0f, 23.0f));
    EXPECT_FALSE(pl0047::Crossed(23.0f, 24.0f, 23.0f));
    EXPECT_FALSE(pl0047::Crossed(21.0f, 22.9f, 23.0f));
}

TEST_F(AmbientFigureTest, ItStandsAtTheOriginAndItsIdleTakesTheSecondMotionOnceInFour)
{
    pl0047* f = Make(0);
    ASSERT_NE(f, nullptr);
    EXPECT_FLOAT_EQ(f->Position().x, 0.0f) << "its motions place it";
    EXPECT_FLOAT_EQ(f->Position().z, 0.0f);
    EXPECT_TRUE(f->IsAction(0, pl0047::kIdleLoop));
    int cycles = 0;
    // Two limits: 2000 cycles are enough for the share, and 40000 dispatches end the loop if the
    // idle never completes a cycle.
    for (int frame = 0; frame < 4000 * kAmbientFigureShort && cycles < 2000; ++frame) {
        // The step is read before Dispatch, which may change it, so a cycle counts only when the
        // motion ended in a dispatch that began at step 1.
        const std::int32_t before = f->step;
        f->Dispatch();
        if (before == 1 && f->motionEnded != 0)
            ++cycles;
    }
    // Guards the division below against zero and the share against too small a sample.
    ASSERT_GT(cycles, 500);
    const double share = static_cast<double>(f->secondMotions) / static_cast<double>(cycles);
    // The expected share is 0.25. With independent draws the deviation is about 0.019 at 500
    // cycles and 0.01 at 2000, so a margin of 0.07 rarely fails by chance.
    EXPECT_GT(share, 0.18) << f->secondMotions << " of " << cycles;
    EXPECT_LT(share, 0.32) << f->secondMotions << " of " << cycles;
    f->SetAction(0, 2, 0, 0);
    f->Dispatch();
    EXPECT_EQ(f->action, pl0047::kIdleLoop) << "above 1 runs the idle";
}

TEST_F(AmbientFigureTest, ThePerformancePausesOneToTwoHundredFortyFramesAndMotion004RestartsAtStepTwo)
{
    pl0047* f = Make(1);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->IsAction(0, pl0047::kPerformance));
    // Only the first pass has to walk to step 3. Each pass ends there, so in later ones the first
    // while loop does not dispatch at all.
    for (int loop = 0; loop < 6; ++loop) {
        SCOPED_TRACE(loop);
        int guard = 0;
        while (f->step != 3 && guard++ < 400)
            f->Dispatch();
        ASSERT_EQ(f->step, 3);
        EXPECT_EQ(f->handProp.Get(), nullptr) << "the hand prop is gone by motion 003";
        // The lower bound is 119, not 120, which leaves room for one frame already taken off the
        // timer when step 3 is first seen.
        EXPECT_GE(f->timerA, 119.0f);
        EXPECT_LE(f->timerA, 240.0f);
        int pause = 0;
        // Counts the dispatches spent waiting; the cap of 300 lies above the longest accepted
        // pause of 241, so a stuck wait fails the check below instead of hanging.
        while (f->step == 3 && pause < 300) {
            f->Dispatch();
            ++pause;
        }
        EXPECT_GE(pause, 120);
        EXPECT_LE(pause, 241);
        // Step 4 is never seen from here: the dispatch that leaves step 3 already ends at step 5.
        EXPECT_EQ(f->step, 5) << "motion 004 plays";
        // effectCalls keeps adding up over the loops, so each pass compares with its own starting
        // value.
        const int effects = f->effectCalls;
        guard = 0;
        while (f->step == 5 && guard++ < 400)
            f->Dispatch();
        EXPECT_EQ(f->step, 3) << "004 ends back at step 2 (which plays 003 and waits)";
        EXPECT_EQ(f->effectCalls - effects, 2) << "frames 23 and 53";
    }
}

// Hiding only asks each cloth (its own and its cape's) to start from its
// bones at its next step.
TEST_F(AmbientFigureTest, HidingAsksTheClothsToStartFromTheirBonesAtTheirNextStep)
{
    pl0047* f = Make(0);
    ASSERT_NE(f, nullptr);
    f->EventHide();
    // No step runs after the hide, so the requests must still be pending.
    for (int k = 0; k < pl0047::kCloths; ++k)
        EXPECT_EQ(f->Cloth(k)->resetRequest, 1u) << k;
    // The cape's cloths are checked only if a cape was made; without one this part passes
    // unchecked.
    if (auto* cape = dynamic_cast<pl0048*>(f->cape.Get())) {
        for (int k = 0; k < pl0048::kCloths; ++k)
            EXPECT_EQ(cape->Cloth(k)->resetRequest, 1u) << "cape " << k;
    }
}

TEST_F(AmbientFigureTest, ThePropsRecordTheStateMotionsTheyAreGiven)
{
    pl0047* f = Make(0);
    ASSERT_NE(f, nullptr);
    struct cCase {
        int n;
        const char* motion;
        float blend;
    };
    // States -1 and 7 fall back to motion 000 with no blend, yet the record keeps the number as
    // given. Of the states tried, only 1 blends, over 6.
    const cCase cases[] = {{0, "es0022.dat\\es0022_000.mot", 0.0f}, {1, "es0022.dat\\es0022_001.mot", 6.0f},
                           {4, "es0022.dat\\es0022_004.mot", 0.0f}, {-1, "es0022.dat\\es0022_000.mot", 0.0f},
                           {7, "es0022.dat\\es0022_000.mot", 0.0f}};
    for (const cCase& k : cases) {
        es0022::SetState(f, k.n);
        EXPECT_EQ(es0022::Last().prop, f);
        EXPECT_EQ(es0022::Last().state, k.n);
        EXPECT_STREQ(es0022::Last().motion, k.motion);
        EXPECT_FLOAT_EQ(es0022::Last().blend, k.blend);
    }
    // The last case left state 7 in the record, so reading 7 and not 3 shows that the null call
    // wrote nothing.
    es0022::SetState(nullptr, 3);
    EXPECT_EQ(es0022::Last().state, 7) << "nothing for a null prop";
    EXPECT_EQ(es0022::Last().prop, f);
    // es0050 plays one motion for every state.
    es0050::SetState(f, 12);
    EXPECT_STREQ(es0050::Last().motion, "es0050.dat\\es0050_002.mot");
    es0050::SetState(f, 2);
    EXPECT_STREQ(es0050::Last().motion, "es0050.dat\\es0050_002.mot");
}

} // namespace
