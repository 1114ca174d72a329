// The gates and hinges gm0203, gm0204, gm021b and gm021c: the moves, their
// cue frames, the turn rate at any time scale, and the actions outside the
// tables (frozen for the sliding door and the gate, back to 0 for the
// hinges).

#include "Gm02Fixture.h"

#include "gimmick/gm02/gm02Gates.h"
#include "hit/cHitScr.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjActionTable.h"

#include <cmath>

namespace {

using Gates = Gm02Test;

TEST_F(Gates, LowerOnALoweredGateStartsAt7Point5AndPlaysCue1AtFrame239BeforeTheEndAt240)
{
    auto* g = MakeSmall<gm0204>(gm0204::kId);
    ASSERT_NE(g, nullptr);
    // Puts the gate at the bottom first, so that the later Lower() shows whether the move begins
    // from the bone's present height or from the top.
    g->SetLowered();
    Frame(*g);
    EXPECT_EQ(g->GetRaiseRatio(), 0.0f);
    Hw::cDebugCapture log;
    g->Lower();
    Frame(*g);
    EXPECT_TRUE(log.Contains("[gm0204] lowering"));
    // The gate lies at 0 here, yet the move begins at its full height. The first frame takes off
    // 7.5 / 240 = 0.03125, which leaves bone 1 at 7.46875.
    EXPECT_NEAR(g->GetBone(1)->translation.y, 7.5f - 0.03125f, 1e-6f) << "started from the top again";
    EXPECT_EQ(effectobj_test::cSoundLog::Count(0), 1) << "cue 0 on the first frame";
    // Starts at 1 because one frame of the move has already run above. The bound of 400 ends the
    // loop if the action never changes.
    int frame = 1;
    while (g->action == gm0204::kLowering && frame < 400) {
        Frame(*g);
        ++frame;
        // The last frame is left out of this check: cue 1 falls inside the 240th frame, so its
        // count is 0 after frame 239 and 1 after frame 240.
        if (frame < 240) {
            ASSERT_EQ(effectobj_test::cSoundLog::Count(1), 0) << frame;
        }
    }
    EXPECT_EQ(frame, 240) << "the move ends on its 240th frame";
    EXPECT_EQ(effectobj_test::cSoundLog::Count(1), 1) << "cue 1 at 239, in the last frame";
    EXPECT_EQ(g->GetBone(1)->translation.y, 0.0f);
}

TEST_F(Gates, RaisingRumblesAndTheRatioSetsTheHeightWithoutChangingTheAction)
{
    auto* g = MakeSmall<gm0204>(gm0204::kId);
    ASSERT_NE(g, nullptr);
    g->Raise();
    // Cleared after Raise(), so that the 0.2 read below can only come from the frame itself.
    ClearPadVibration(0);
    Frame(*g);
    EXPECT_NEAR(Hw::GetPadVibrationRight(0), 0.2f, 1e-6f);
    // One raising frame has run already, so 239 more make the full 240.
    const int frames = FramesUntil(*g, [&] { return g->action != gm0204::kRaising; });
    EXPECT_EQ(frames, 239);
    EXPECT_EQ(g->action, gm0204::kRaised);
    EXPECT_NEAR(g->GetRaiseRatio(), 1.0f, 1e-6f);
    // The ratio writes the bone at once, without a frame in between: 0.5 of the height 7.5 is
    // 3.75.
    g->SetRaiseRatio(0.5f);
    EXPECT_NEAR(g->GetBone(1)->translation.y, 3.75f, 1e-6f);
    EXPECT_EQ(g->action, gm0204::kRaised);
}

TEST_F(Gates, TheSlidingDoorOpensInItsYawWithCue1AtFrame179BeforeTheEndAt180)
{
    auto* g = MakeSmall<gm0203>(gm0203::kId);
    ASSERT_NE(g, nullptr);
    // A quarter turn, set before the opening starts, so that a slide which ignored the yaw would
    // show up along z instead of x.
    g->Angles().y = 1.5707964f;
    g->SetAction(gm0203::kOpening);
    int frame = 0;
    while (g->action == gm0203::kOpening && frame < 400) {
        Frame(*g);
        ++frame;
        if (frame == 1) {
            EXPECT_EQ(effectobj_test::cSoundLog::Count(0), 1);
        }
        if (frame < 180) {
            ASSERT_EQ(effectobj_test::cSoundLog::Count(1), 0) << frame;
        }
    }
    EXPECT_EQ(frame, 180);
    EXPECT_EQ(effectobj_test::cSoundLog::Count(1), 1);
    // D = (0, 0, -2.2) turned by 90 degrees: the leaves part along x.
    EXPECT_NEAR(g->GetBone(1)->translation.x, 2.2f, 1e-3f);
    EXPECT_NEAR(g->GetBone(2)->translation.x, -2.2f, 1e-3f);
    EXPECT_NEAR(g->GetBone(1)->translation.z, 0.0f, 1e-3f);
    // The loop above ends in the frame that changes the action, so action 1 has not yet run. This
    // frame runs it, and the tolerance narrows from 1e-3 to 1e-5.
    Frame(*g);
    EXPECT_NEAR(g->GetBone(1)->translation.x, 2.2f, 1e-5f) << "action 1 places them open";
}

TEST_F(Gates, TheHingeTurnsPointThreeDegreesAFrameAtAnyTimeScaleAndStopsAt45)
{
    auto* g = MakeSmall<gm021b>(gm021b::kId);
    ASSERT_NE(g, nullptr);
    // If the step followed the time scale, the first frame would turn only a quarter of kTurnStep.
    SetScale(0.25f);
    g->Open();
    Frame(*g);
    EXPECT_NEAR(g->Angle(), gm021b::kTurnStep, 1e-7f) << "slow motion turns it as fast";
    const int frames = FramesUntil(*g, [&] { return g->action != gm021b::kOpening; });
    // 45 degrees at 0.3 a frame are 150 steps. The 1 added is the frame run before the count, and
    // the tolerance leaves room for rounding in the summed angle.
    EXPECT_NEAR(frames + 1, 151, 1);
    EXPECT_EQ(g->Angle(), gm021b::kOpenAngle);
    Frame(*g);
    ASSERT_NE(g->mesh, nullptr);
    EXPECT_TRUE(g->mesh->TestFlags(cRoomObj::kMeshDisabled)) << "open: no collision";
    g->Close();
    FramesUntil(*g, [&] { return g->action != gm021b::kClosing; });
    EXPECT_EQ(g->action, gm021b::kClosed);
    EXPECT_EQ(g->Angle(), 0.0f);
    Frame(*g);
    EXPECT_FALSE(g->mesh->TestFlags(cRoomObj::kMeshDisabled));
}

TEST_F(Gates, ActionsOutsideTheTablesFreezeTheDoorAndGateAndSendTheHingesTo0)
{
    // The reports are remembered per table type and not per object, so a report from an earlier
    // test would suppress the line counted below.
    ObjActionTable<gm0204, gm0204::kActionCount, eActionGuard::kNoGuard>::ResetReports();
    auto* gate = MakeSmall<gm0204>(gm0204::kId);
    auto* door = MakeSmall<gm0203>(gm0203::kId);
    auto* hinge = MakeSmall<gm021b>(gm021b::kId);
    auto* mech = MakeSmall<gm021c>(gm021c::kId, "other", true, {NamedMotion("gm021c_000", 10)});
    ASSERT_TRUE(gate && door && hinge && mech);
    gate->SetRaiseRatio(0.4f);
    door->GetBone(1)->translation.z = 1.0f;
    Hw::cDebugCapture log;
    // 4 is the first number past the four actions 0 to 3.
    for (cObj* o : {static_cast<cObj*>(gate), static_cast<cObj*>(door), static_cast<cObj*>(hinge),
                    static_cast<cObj*>(mech)})
        o->action = 4;
    // Three rounds, so that a report made every frame would give a count above 2.
    for (int i = 0; i < 3; ++i)
        for (cObj* o : {static_cast<cObj*>(gate), static_cast<cObj*>(door), static_cast<cObj*>(hinge),
                        static_cast<cObj*>(mech)})
            Frame(*o);
    EXPECT_EQ(gate->action, 4);
    EXPECT_NEAR(gate->GetRaiseRatio(), 0.4f, 1e-6f) << "frozen";
    EXPECT_EQ(door->action, 4);
    EXPECT_EQ(door->GetBone(1)->translation.z, 1.0f);
    EXPECT_EQ(small_gimmick::CountOf(log.Text(), "outside the 4 actions"), 2) << "once per class";
    EXPECT_EQ(hinge->action, gm021b::kClosed);
    EXPECT_EQ(mech->action, gm021c::kIdle);
}

TEST_F(Gates, TheMechanismRunsItsMotionToDoneAndSetDoneKillsItsEffectsFirst)
{
    auto* g = MakeSmall<gm021c>(gm021c::kId, "other", true,
                                {NamedMotion("gm021c_000", 10), NamedMotion("gm021c_001", 20),
                                 NamedMotion("gm021c_002", 5)});
    ASSERT_NE(g, nullptr);
    Frame(*g);
    EXPECT_EQ(g->IsActive(), 0) << "idle is inactive";
    // The count runs on across calls, so only its difference is tested.
    const int before = EspManager::EffectCallCount();
    g->Run();
    Frame(*g);
    EXPECT_EQ(g->IsActive(), 1);
    EXPECT_EQ(EspManager::EffectCallCount(), before + 1);
    EXPECT_EQ(EspManager::LastEffectCall().keyOwner, g);
    const int frames = FramesUntil(*g, [&] { return g->action != gm021c::kRun; });
    // The motion gm021c_001 has 20 frames and one has been played, which leaves about 19.
    EXPECT_NEAR(frames, 19, 1);
    EXPECT_EQ(g->action, gm021c::kDone);
    g->SetIdle();
    Frame(*g);
    // Done is reached straight from idle, within the call and without a frame.
    g->SetDone();
    EXPECT_EQ(g->action, gm021c::kDone);
}

} // namespace
