// The stage devices: gm0304's start frame by placement, gm0306's range,
// gm0303's motion cycle, the lift gm0325 (also as the ruins room's water),
// gm0328's effect and gm032b's jump ahead.

#include "GimmickFixture.h"
#include "GimmickTestPlayer.h"

#include "gimmick/GimmickClassMakes.h"
#include "gimmick/RuinsGimmicks.h"
#include "gimmick/gm03/gm03Devices.h"
#include "hw/app/GameFlags.h"
#include "hw/input/InputPoll.h"
#include "model/cModelMesh.h"
#include "obj/ObjFlags.h"
#include "obj/Player.h"

#include <vector>

namespace {

// Stage devices are made with a model and a placement parameter, stepped through their three
// update phases, and checked for range, looping, gliding, effects and sound cues. Some of them
// read global state, namely the player pointer, the pressed pad bits and the game flags, so
// whatever a test sets there must be cleared again before the next one. Where a motion has to pass
// its end, the test runs more frames than the length given to MakeDevice.
struct Gm03Devices : GimmickFixture {
    cGimmickTestPlayer player;

    void SetUp() override
    {
        GimmickFixture::SetUp();
        InstallGimmickClassMakes();
    }
    void TearDown() override
    {
        // gPlayer may point at this fixture's own player, which dies with the test, so it must not
        // stay set.
        gPlayer = nullptr;
        gPadCombined.pressed = 0;
        GimmickFixture::TearDown();
    }
    // The model and the parameter are both given before Init, since Init already uses them: gm0304
    // has its start frame ready without a single update. A result other than 1 from Init is
    // reported as null.
    template <class T>
    T* MakeDevice(std::uint32_t id, int frames, std::uint32_t parameter = 0)
    {
        T* d = Make<T>(id);
        if (d == nullptr)
            return nullptr;
        GiveModel(*d, frames);
        d->spawnWordA = parameter;
        return d->Init() == 1 ? d : nullptr;
    }
    // One game frame for a device, in the order PreUpdate, Update, PostUpdate. Tests that count
    // frames count calls of this.
    template <class T>
    static void Frame(T& d)
    {
        d.PreUpdate();
        d.Update();
        d.PostUpdate();
    }
};

TEST_F(Gm03Devices, Gm0304StartsAtTheFrameOfItsPlacementParameterAndNeverEnds)
{
    struct Case {
        std::uint32_t parameter;
        float start;
    };
    // The start is 120 times the parameter's remainder by 4: 5 leaves 1 and starts at 120, 7
    // leaves 3 and starts at 360. The motion has 600 frames, so even the latest start lies well
    // inside it.
    for (const Case c : {Case{0, 0.0f}, Case{1, 120.0f}, Case{5, 120.0f}, Case{2, 240.0f}, Case{7, 360.0f}}) {
        auto* d = MakeDevice<gm0304>(0x50304, 600, c.parameter);
        ASSERT_NE(d, nullptr);
        EXPECT_FLOAT_EQ(d->startFrame, c.start) << c.parameter;
        EXPECT_EQ(d->action, cGimmickObj::kActionOperate);
        Frame(*d);
        EXPECT_GE(d->motion.GetFrame(), c.start) << c.parameter;
        // One update has already run, so the frame may have moved on from the start, but by no
        // more than 2.
        EXPECT_LE(d->motion.GetFrame(), c.start + 2.0f) << c.parameter;
    }
    // A motion of 10 frames stepped 40 times passes its end several times over, and the action
    // must still be the operating one.
    auto* d = MakeDevice<gm0304>(0x50304, 10, 0);
    ASSERT_NE(d, nullptr);
    for (int i = 0; i < 40; ++i)
        Frame(*d);
    EXPECT_EQ(d->action, cGimmickObj::kActionOperate) << "kept operating";
}

TEST_F(Gm03Devices, Gm0306IsActiveOnlyWithinAThousandUnitsOfThePlayer)
{
    auto* d = MakeDevice<gm0306>(0x50306, 10);
    ASSERT_NE(d, nullptr);
    gPlayer = &player;
    struct Case {
        float x;
        int active;
    };
    // The limit itself is outside: 999 is active and 1000 is not. The same device goes through all
    // the cases, so the last one also shows that it wakes again when the player returns.
    for (const Case c : {Case{0.0f, 1}, Case{999.0f, 1}, Case{1000.0f, 0}, Case{1500.0f, 0}, Case{10.0f, 1}}) {
        player.centre = D3DXVECTOR4(c.x, 0.0f, 0.0f, 1.0f);
        Frame(*d);
        EXPECT_EQ(d->IsActive(), c.active) << c.x;
    }
}

TEST_F(Gm03Devices, Gm0303NeverEndsAndItsDevelopmentControlStepsTheSelectorRound)
{
    auto* d = MakeDevice<gm0303>(0x50303, 10);
    ASSERT_NE(d, nullptr);
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        // The bit is held for a single frame and then cleared, so the selector moves one step per
        // press. The 20 frames that follow run past the 10-frame motion and must not move it
        // further, or the recorded 1, 2, 0 would come out differently.
        gPadCombined.pressed = gm0303::kCycleBit;
        Frame(*d);
        gPadCombined.pressed = 0;
        seen.push_back(d->motionSelector);
        for (int f = 0; f < 20; ++f)
            Frame(*d);
        EXPECT_EQ(d->action, cGimmickObj::kActionOperate);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));
}

TEST_F(Gm03Devices, TheRunningDevicesSwitchTheirMeshCullingOff)
{
    std::vector<cGimmickObj*> devices = {MakeDevice<gm0303>(0x50303, 10), MakeDevice<gm0304>(0x50304, 10),
                                         MakeDevice<gm0305>(0x50305, 10)};
    for (cGimmickObj* d : devices) {
        ASSERT_NE(d, nullptr);
        // No frame has been run yet, so culling must already be off when Init returns.
        EXPECT_EQ(d->GetMeshFlag8(), 0) << std::hex << d->objId;
        for (int i = 0; i < d->GetMeshCount(); ++i)
            EXPECT_EQ(d->GetMesh(i)->GetFlags() & cModelMesh::kCulled, 0u) << std::hex << d->objId << " mesh " << i;
    }
}

TEST_F(Gm03Devices, TheLiftGlidesToItsTargetAndStopsAtBasePlusItsRange)
{
    auto* lift = MakeDevice<gm0325>(0x50325, 0);
    ASSERT_NE(lift, nullptr);
    // The height is set after Init, so the lift starts exactly at its base and the later heights
    // can be given as offsets from it.
    lift->Position().y = gm0325::kBase;
    EXPECT_EQ(lift->IsActive(), 0);
    RuinsGimmicks::RaiseWaterTarget(lift, 1.0f);
    EXPECT_FLOAT_EQ(lift->targetHeight, gm0325::kBase + 1.0f);
    int frames = 0;
    // A glide step of 0 is the sign that the lift has arrived. A raise of 1.0 takes about 100
    // frames, which is 0.01 a frame; one frame either way is allowed for rounding.
    while (lift->glideStep != 0.0f && frames < 1000) {
        Frame(*lift);
        ++frames;
    }
    EXPECT_NEAR(frames, 100, 1);
    EXPECT_FLOAT_EQ(RuinsGimmicks::WaterHeight(lift), gm0325::kBase + 1.0f);
    // Past the top: clamped, and it stops there.
    lift->Raise(50.0f);
    // The clamp is applied to the target as soon as Raise is called, before any frame moves the
    // lift.
    EXPECT_FLOAT_EQ(lift->targetHeight, gm0325::kBase + gm0325::kRange);
    for (int i = 0; i < 1000; ++i)
        Frame(*lift);
    EXPECT_FLOAT_EQ(lift->Height(), gm0325::kBase + gm0325::kRange);
    EXPECT_NEAR(lift->GetRaiseRatio(), 1.0f, 1e-5f);
    // Down below the base: clamped at the base, gliding down.
    lift->Raise(-50.0f);
    EXPECT_FLOAT_EQ(lift->targetHeight, gm0325::kBase);
    // The step's sign gives the direction, and Raise sets it at once. The count of 3 includes the
    // raise made through RuinsGimmicks and both clamped ones.
    EXPECT_FLOAT_EQ(lift->glideStep, -gm0325::kGlide);
    EXPECT_EQ(lift->raiseCount, 3);
}

TEST_F(Gm03Devices, Gm0328RunsItsEffectOneWhileActiveAndShown)
{
    auto* d = MakeDevice<gm0328>(0x50328, 0);
    ASSERT_NE(d, nullptr);
    struct Case {
        int active;
        int shown;
        int running;
    };
    // One device passes through the whole list, and each case that stops the effect is followed by
    // one with both switches on. That way the effect must also start again, whether it was stopped
    // by Deactivate or by Hide.
    for (const Case c : {Case{1, 1, 1}, Case{0, 1, 0}, Case{1, 1, 1}, Case{1, 0, 0}, Case{1, 1, 1}}) {
        if (c.active != 0)
            d->Activate();
        else
            d->Deactivate();
        if (c.shown != 0)
            d->Show();
        else
            d->Hide();
        Frame(*d);
        EXPECT_EQ(d->effect1Running, c.running) << c.active << c.shown;
    }
}

TEST_F(Gm03Devices, Gm032bJumpedTo850SoundsAt1100OnceAndNeverReplays)
{
    auto* d = MakeDevice<gm032b>(0x5032b, 1200);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->action, 1);
    // The first frame takes the device to step 1; the jump is made from there.
    Frame(*d);
    EXPECT_EQ(d->step, 1);
    d->JumpAhead();
    EXPECT_EQ(d->jumped, 1);
    EXPECT_FLOAT_EQ(d->motion.GetFrame(), gm032b::kJumpFrame);
    float cueFrame = -1.0f;
    // 600 frames from the jump run past the motion's 1200. The step must stay 2 throughout, which
    // means the jumped device holds at the end and does not begin again.
    for (int i = 0; i < 600; ++i) {
        // The count is compared across the frame to find when the cue played. The motion frame is
        // read after the update, which is why the upper bounds allow 2 frames more.
        const int before = d->cuesPlayed;
        Frame(*d);
        if (d->cuesPlayed != before)
            cueFrame = d->motion.GetFrame();
        EXPECT_EQ(d->step, 2);
    }
    EXPECT_EQ(d->cuesPlayed, 1);
    EXPECT_GE(cueFrame, gm032b::kJumpedCueFrame);
    EXPECT_LT(cueFrame, gm032b::kJumpedCueFrame + 2.0f);
    // The stop flag parks it in step 3, deactivated.
    GameFlags::SetBits(ObjFlags::kAppWord, gm032b::kStopFlag);
    Frame(*d);
    Frame(*d);
    GameFlags::ClearBits(ObjFlags::kAppWord, gm032b::kStopFlag);
    EXPECT_EQ(d->step, 3);
    EXPECT_EQ(d->IsActive(), 0);
}

TEST_F(Gm03Devices, Gm032bUnjumpedSoundsAt1160AndReplaysItsMotion)
{
    auto* d = MakeDevice<gm032b>(0x5032b, 1200);
    ASSERT_NE(d, nullptr);
    float cueFrame = -1.0f;
    int replays = 0;
    // 1300 frames cover the 1200-frame motion and about 100 of its second run, which is too short
    // to reach the cue again. Hence one replay and still one cue.
    for (int i = 0; i < 1300; ++i) {
        const int before = d->cuesPlayed;
        const int stepBefore = d->step;
        Frame(*d);
        if (d->cuesPlayed != before)
            cueFrame = d->motion.GetFrame();
        // Going from step 2 back to 0 within one frame is how the replay shows itself.
        if (stepBefore == 2 && d->step == 0)
            ++replays;
    }
    EXPECT_EQ(d->cuesPlayed, 1);
    EXPECT_GE(cueFrame, gm032b::kCueFrame);
    EXPECT_LT(cueFrame, gm032b::kCueFrame + 2.0f);
    EXPECT_EQ(replays, 1);
}

} // namespace
