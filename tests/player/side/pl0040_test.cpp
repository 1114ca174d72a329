// The carried figure on a pack of our writer: the script entries, the
// carrier's retire before its defeat, the drop's landing on ground contact,
// the frame that follows a carrier standing still, the event palettes and
// the dispatcher's range.

#include "demodata/DemoAmbient.h"
#include "demodata/DemoMotionRows.h"
#include "demodata/DemoWeapons.h"
#include "demodata/DemoData.h"
#include "hw/debug/HwDebug.h"
#include "model/cCloth.h"
#include "model/cModelMesh.h"
#include "model/cPaletteTexturePool.h"
#include "player/pl0040.h"
#include "player/side/SummonedBodies.h"
#include "player/side/pl0101/pl0101.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The length of each motion, also used below to limit how long the loops wait for one to end.
constexpr int kFigureFrames = 20;

// Seven boxes on an 8-bone body and every motion the figure plays.
fixtures::Bytes CarriedFigurePack()
{
    // Seven boxes give meshes 0 to 6, and mesh 6 is the highest one the event test reads.
    const std::vector<demodata::cWeaponMesh> boxes(7, demodata::cWeaponMesh{});
    std::vector<fixtures::DatMember> members = {
        {"pl0040.wmb", "wmb", demodata::WeaponPiecesModel(8, boxes)},
        {"pl0040.wtb", "wtb", demodata::TextureImage()},
    };
    for (const char* n : {"850", "852", "853", "855", "856", "999"})
        members.push_back({std::string("pl0040_") + n + ".mot", "mot", demodata::BareMotion(kFigureFrames, false)});
    return fixtures::BuildDat(members);
}

// The palette pool is started and the packs are registered before the figure is made, and the pool
// is shut down after each test. Tests then drive the figure through its script entries, Dispatch
// for the action alone, or Update for a whole step.
struct FigureTest : ::testing::Test {
    body_test::cBodyWorld w;
    fixtures::Bytes figure = CarriedFigurePack();
    fixtures::Bytes creature = demodata::AmbientCreaturePack("pl0101");
    fixtures::Bytes holder = demodata::AmbientHolderPack();
    pl0040* f = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(w.ready);
        ASSERT_EQ(cPaletteTexturePool::Startup(), 1);
        ASSERT_EQ(FileRegistry::Add(figure.data(), static_cast<std::uint32_t>(figure.size()), "pl0040.dat"), 1);
        ASSERT_EQ(FileRegistry::Add(creature.data(), static_cast<std::uint32_t>(creature.size()), "pl0101.dat"), 1);
        ASSERT_EQ(FileRegistry::Add(holder.data(), static_cast<std::uint32_t>(holder.size()), "pl0100.dat"), 1);
        f = w.Make<pl0040>(pl0040::kId);
        ASSERT_NE(f, nullptr);
        // The time scale is set by hand so that the motions advance at their full rate.
        f->timeScale = 1.0f;
    }
    void TearDown() override { cPaletteTexturePool::Shutdown(); }
    // A carrier with a motion and a defeat word of its own.
    pl0101* Carrier()
    {
        // A failed creation is passed on as null, and each caller asserts it before use.
        auto* c = w.Make<pl0101>(0x10101);
        if (c != nullptr)
            c->motion.SetSpeed(1.0f);
        return c;
    }
};

TEST_F(FigureTest, TheScriptEntriesStartTheCarriedActionAndKeepTheirLogLine)
{
    pl0101* c = Carrier();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(f->IsAction(0, pl0040::kIdle));
    // The capture has to exist before the first entry is called, or its log line would be missed.
    Hw::cDebugCapture log;
    pl0040::FollowTarget(f, c);
    EXPECT_TRUE(f->IsActionStep(0, pl0040::kCarried, 0));
    EXPECT_EQ(f->parameter, 0);
    EXPECT_EQ(f->Carrier(), c);
    // The figure is put back to idle so that the alternate entry also starts from there and not
    // from the action the first one left.
    f->SetAction(0, pl0040::kIdle, 0, 0);
    // The alternate entry differs in two ways: it sets the parameter to 1, and its null target
    // does not replace the carrier already held.
    pl0040::FollowTargetAlt(f, nullptr);
    EXPECT_EQ(f->parameter, 1);
    EXPECT_EQ(f->Carrier(), c) << "the alternate entry keeps the carrier";
    EXPECT_NE(log.Text().find("[pl0040] follows"), std::string::npos);
    // A null figure has to be accepted, and nothing is expected to happen.
    pl0040::FollowTarget(nullptr, c);
}

TEST_F(FigureTest, TheCarriersRetireComesBeforeItsDefeat)
{
    struct cCase {
        bool retired, defeated;
        std::int32_t action;
        bool kept;
    };
    // The first row decides the order: a carrier both retired and defeated leads to idle, not to
    // the drop. The drop needs a defeat alone, and the carrier is kept only when neither holds.
    const cCase cases[] = {
        {true, true, pl0040::kIdle, false}, {true, false, pl0040::kIdle, false},
        {false, true, pl0040::kDrop, false}, {false, false, pl0040::kCarried, true},
    };
    for (const cCase& k : cases) {
        SCOPED_TRACE(k.action);
        pl0101* c = Carrier();
        ASSERT_NE(c, nullptr);
        // Each case starts the carried action anew, so what the case before it left does not
        // matter.
        f->AttachTo(c);
        c->vanishing = k.defeated ? 1 : 0;
        if (k.retired)
            c->Retire();
        // One Dispatch is enough to see the carrier's state, change the action and let go of the
        // carrier.
        f->Dispatch();
        EXPECT_EQ(f->action, k.action);
        EXPECT_EQ(f->Carrier() != nullptr, k.kept);
    }
}

TEST_F(FigureTest, CarriedItTakesTheCarriersPlaceAndAStillCarrierFreezesItsFrame)
{
    pl0101* c = Carrier();
    ASSERT_NE(c, nullptr);
    c->Position() = D3DXVECTOR4(3.0f, 1.0f, -2.0f, 1.0f);
    c->Angles().y = 0.5f;
    // The carrier's frame is set once and its motion is not updated here, so it counts as standing
    // still until the test moves it.
    c->motion.SetFrame(5.0f);
    f->AttachTo(c);
    f->Update();
    EXPECT_FLOAT_EQ(f->Position().x, 3.0f);
    EXPECT_FLOAT_EQ(f->Position().z, -2.0f);
    EXPECT_FLOAT_EQ(f->Angles().y, 0.5f);
    EXPECT_EQ(f->moveWord, 0) << "no gravity while carried";
    EXPECT_EQ(f->flags.load() & cObj::kFlagBackground, 0u) << "no ground probe";
    // The frame is taken after one update, when the figure has already taken up the carrier's. Six
    // more updates must not move it, although the figure's own time goes on.
    const float held = f->motion.GetFrame();
    for (int i = 0; i < 6; ++i) {
        f->Update();
        EXPECT_FLOAT_EQ(f->motion.GetFrame(), held) << i;
    }
    // A carrier that moves on carries the frame with it.
    c->motion.SetFrame(9.0f);
    f->Update();
    // The figure may be at 9 or already past it. The small margin only allows for rounding.
    EXPECT_GT(f->motion.GetFrame(), 9.0f - 1e-4f);
}

TEST_F(FigureTest, TouchingGroundWhileFallingSkipsToTheLanding)
{
    f->SetAction(0, pl0040::kDrop, 0, 0);
    // The ground word is set by hand, in place of a real floor, so the test chooses the moment of
    // contact.
    f->groundFlag = 0;
    f->Dispatch();
    // Step 0 only starts the drop and moves on to step 1, which then repeats for as long as there
    // is no ground.
    EXPECT_EQ(f->step, 1);
    f->Dispatch();
    EXPECT_EQ(f->step, 1) << "falling";
    f->groundFlag = 1;
    f->Dispatch();
    EXPECT_EQ(f->step, 3) << "the landing motion plays";
    // The contact is taken away again: once the landing has begun, it has to play to its end
    // without it.
    f->groundFlag = 0;
    int frames = 0;
    // The limit of 60 calls turns an action that never ends into a failed check instead of an
    // endless loop.
    while (f->action == pl0040::kDrop && frames < 3 * kFigureFrames) {
        f->Dispatch();
        ++frames;
    }
    EXPECT_EQ(f->action, pl0040::kRecover);
    // The counter is not reset, so drop and recovery share a limit of 120 calls.
    while (f->action == pl0040::kRecover && frames < 6 * kFigureFrames) {
        f->Dispatch();
        ++frames;
    }
    EXPECT_EQ(f->action, pl0040::kIdle);
}

TEST_F(FigureTest, OnlyEvents29_34_76And226BuildPalettes)
{
    // The first four build palettes, 32 and 133 change only the sorting, and the rest do neither.
    // 0 and -1 stand for numbers that are no listed event.
    const int events[] = {29, 34, 76, 226, 30, 32, 48, 133, 0, -1};
    for (int e : events) {
        SCOPED_TRACE(e);
        Hw::cDebugCapture log;
        f->BeginEvent(0, true, e);
        // Built, or asked of the pool (a run without a device has no
        // textures to give and says so).
        const bool built = (f->GetMesh(0)->GetFlags() & 0x1000000u) != 0 ||
                           log.Text().find("no bone palettes") != std::string::npos;
        EXPECT_EQ(built, e == 29 || e == 34 || e == 76 || e == 226);
        // The sort bias is separate from the palettes: 32 and 133 raise mesh 6 by 30 without
        // building any.
        EXPECT_EQ(f->GetMesh(6)->GetSortBias(), e == 32 || e == 133 ? 30 : 0);
        // The end undoes both the palette flag and the bias, so each pass of the loop starts from
        // the same state.
        f->EndEvent(0, e);
        EXPECT_EQ(f->GetMesh(0)->GetFlags() & 0x1000000u, 0u);
        EXPECT_EQ(f->GetMesh(6)->GetSortBias(), 0);
        EXPECT_NE(f->GetMesh(3)->GetFlags() & 0x40u, 0u);
    }
    Hw::cDebugCapture log;
    f->BeginEvent(1, true, 29);
    EXPECT_EQ(f->GetMesh(0)->GetFlags() & 0x1000000u, 0u) << "mode 1 does nothing";
    // Both signs of a build have to be missing. The flag alone would also be clear when the pool
    // was asked and had nothing to give.
    EXPECT_EQ(log.Text().find("no bone palettes"), std::string::npos);
}

// Hiding only raises the cloths' reset requests: the reset waits for the
// pose of their next step.
TEST_F(FigureTest, HidingAsksEachClothToStartFromItsBonesAtItsNextStep)
{
    f->EventHide();
    // No step runs between the hiding and this check, so the requests are still waiting.
    for (int k = 0; k < pl0040::kCloths; ++k)
        EXPECT_EQ(f->Cloth(k)->resetRequest, 1u) << k;
}

TEST_F(FigureTest, ActionsOutsideTheFiveRunIdle)
{
    // The actions are 0 to 4. The values cover the first one past the end, a negative one and the
    // largest, and the leftover step 3 must not keep the figure from going idle.
    for (std::int32_t a : {5, 6, -1, 0x7fffffff}) {
        f->SetAction(0, a, 3, 0);
        f->Dispatch();
        EXPECT_EQ(f->action, pl0040::kIdle) << a;
    }
}

} // namespace
