// em0600's end of each part of the fight: the stagger (26) that clears the
// stages and opens the slow window with the finisher's prompt at 1 hit
// point, its hit (27), the phase drop (28) that lowers the phase, seals a
// limb and starts the next stage or the summon, and the finale (30) whose
// end is the defeat.

#include "enemy/em0600.h"
#include "enemy/em0600/Em0600Shared.h"

#include "camera/CameraObjectRequests.h"
#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/PlayerBossFinished.h"
#include "obj/SlowMotionManager.h"
#include "player/PlayerOffers.h"
#include "scene/BossCheckpoint.h"
#include "sound/SoundApi.h"
#include "state/TimeScale.h"
#include "ui/hud/HudFacade.h"

#include <algorithm>

namespace em0600Finale {

// Given to the body's three axes at step 4 of the finale: a length of 40 comes out as 1.
constexpr float kFinaleScale = 0.025f;
// The stagger hands out the first when its slow window runs out on a beaten phase; the phase drop
// hands out the second under flag 31 at 1 hit point or less.
constexpr std::int32_t kRecoverHp = 12666, kLastHp = 2500;

// The test lets callers ask on each frame: the stagger and its hit do so for as long as slowWindow
// stands at zero.
void StopSlowMotion()
{
    if (SlowMotionManager::IsRunning() != 0)
        SlowMotionManager::Stop(1, 0x7fffffff, 0);
}

// The fight is over: the player's boss-finished word (its queue).
void ReportFinished()
{
    if (gPlayer != nullptr)
        ObjCommandQueue::Push(gPlayer, kPlayerBossFinished, 1);
}

} // namespace em0600Finale

namespace fn = em0600Finale;

// Returns 0 and plays nothing when the catalogue gave no overlay layer, so an action can call it
// without a test of its own.
int em0600::PlayOverlay(int number)
{
    if (overlay_ == nullptr)
        return 0;
    return Motions().Play(*overlay_, number, -1, 0.0f, timeScale);
}

// Called anew on each frame of the offer, because ResetFrameState hides the gauge at the start of
// every frame. prompts[2] therefore counts frames offered, not prompts taken.
void em0600::OfferFinisher()
{
    finisherPrompt = 1;
    ShowHealthGauge();
    OfferAction347(this);
    ++prompts[2];
}

// ---- action 26: the stagger

void em0600::ActStagger()
{
    // ResetFrameState clears staggerWord each frame, so it is raised on each pass. Holding the
    // damage count at zero keeps hits taken here from counting towards the next stagger.
    staggerWord = 1;
    damageSinceStagger = 0;
    switch (step) {
    case 0:
        PlayBody(0x200, 0, 0.0f);
        PlayLimbMotion(34);
        PlayOverlay(0x900);
        EspManager::CallEffectOnObject(kOwner, 36, &timeScaleHandle, this, em0600Shared::kNoKey, nullptr, 0x80000000u);
        // Has to be read before the next line clears stageC, or the arena word would not be set.
        if (stageC != 0)
            BossCheckpoint::SetArenaWord(4);
        stageA = stageB = stageC = 0;
        RetireSetPieces();
        RetireSetPiecePair();
        EspManager::KillByKey(1, this, 0);
        step = 1;
        break;
    case 1:
        // The motion is advanced at the foot of this method, so its end is seen here on the
        // following pass.
        if (motion.GetEnded() != 0) {
            // ResetFrameState takes 1 off this per frame, not timeScale, so the slow motion does
            // not stretch its own window: 120 means 120 frames.
            slowWindow = Difficulty() >= 3 ? 120.0f : 180.0f;
            SlowMotionManager::StartSound();
            SlowMotionManager::Start(0, 0x7fffffff, 0);
            SlowMotionManager::SetWindow(static_cast<int>(slowWindow), static_cast<int>(slowWindow), 60);
            TimeScaleManager::SetChannelScale(7, 0.1f);
            ++staggerSlow;
            step = 2;
        }
        break;
    case 2:
        PlayBody(0x201, -1, 0.0f);
        PlayLimbMotion(35);
        PlayOverlay(0x901);
        step = 3;
        break;
    case 3:
        // The end of the window is tested before the hit points: on the frame it reaches zero no
        // finisher is offered, even at 1 hit point.
        if (slowWindow <= 0.0f) {
            fn::StopSlowMotion();
            step = 4;
        } else if (hp <= 1) {
            OfferFinisher();
        }
        break;
    case 4:
        PlayBody(0x202, -1, 0.0f);
        PlayLimbMotion(36);
        PlayOverlay(0x902);
        // The window closed with the boss at 1 hit point or out of phases, so it stands up again
        // with 12666 hit points in phase 1, and limb 0 loses its seal if it had one.
        if (hp < 2 || phase <= 0) {
            phase = 1;
            hp = fn::kRecoverHp;
            lastHpWord = hp;
            if (partSealed[0] != 0) {
                partSealed[0] = 0;
                PushLimb(0, Em0600Commands::kSeal, 2);
            }
            HudShowActionPrompt(41, 15);
        }
        musicSwitched = 0;
        recoverTimer = 180.0f;
        step = 5;
        break;
    case 5:
        // ResetFrameState raises this flag again each frame, so it must be dropped on each pass of
        // the step.
        flags.fetch_and(~kFlagTargetable);
        if (motion.GetEnded() != 0) {
            StartAction(kActIdle);
        } else {
            // Once the timer is below zero the boss may leave the motion early; at a timeScale of
            // 1 that is the 181st pass, as the 180th gives exactly zero. The return skips the
            // motion update because ChooseAction has already picked what follows.
            recoverTimer -= timeScale;
            if (recoverTimer < 0.0f && stageProgress < 3 && ChooseAction() != 0)
                return;
        }
        break;
    default: break;
    }
    // StartAction above may have moved on to idle, whose motion must not be advanced from here.
    if (action != kActStagger)
        return;
    motion.Update();
    // Before step 3 a slowWindow of zero can simply mean that the window has not opened yet.
    if (step > 2 && slowWindow <= 0.0f)
        fn::StopSlowMotion();
    em0600Shared::Rumble(*this);
}

// ---- action 27: the stagger's hit

void em0600::ActStaggerHit()
{
    staggerWord = 1;
    damageSinceStagger = 0;
    if (step == 0) {
        const bool one = parameter == 1;
        PlayBody(one ? 0x204 : 0x203, -1, 0.0f);
        PlayLimbMotion(one ? 38 : 37);
        PlayOverlay(one ? 0x904 : 0x903);
        step = 1;
    }
    if (hp <= 1)
        OfferFinisher();
    if (slowWindow <= 0.0f)
        fn::StopSlowMotion();
    // Goes back to step 2, not 0: the stagger's hold motion resumes on what is left of slowWindow,
    // which kept falling during the hit. Step 0 would clear the stages again and step 1 would open
    // a fresh window.
    if (motion.Update() != 0)
        SetAction(kModeNormal, kActStagger, 2, 0);
}

// ---- action 28: the phase drop

em0600::cDropRow em0600::PhaseDropRow(int phaseNow)
{
    static constexpr cDropRow kRows[8] = {
        {0, 0, 0, 12}, {0, 0, 0, 12}, {1, 6, 6, 10}, {2, 4, 4, 8},
        {3, 4, 4, 6},  {4, 3, 3, 4},  {5, 1, 1, 2},  {6, 1, 1, 0},
    };
    return kRows[std::clamp(phaseNow, 0, 7)];
}

// A sequence raises flag 30 (the drop) before flag 5 (the branch on the
// lowered phase); one that raises 5 first branches on the phase before the
// drop. The drop is taken once per action, however long its flag lasts.
void em0600::ActPhaseDrop()
{
    phaseDropCue = 1;
    damageSinceStagger = 0;
    hitStopLength = 2.0f;
    // Flag 30 lowers phase in the middle of the action, so later passes use the phase kept at
    // entry. A drop entered at 7 reads row 7 to its end, though phase is 6 by then.
    const cDropRow row = PhaseDropRow(step == 0 ? phase : dropRowPhase);
    if (step == 0) {
        dropRowPhase = phase;
        PlayBody(0x211, 0, 0.0f);
        parameter = row.parameter;
        for (int k = 0; k < kLimbs; ++k)
            PlayLimbMotionOn(k, k == row.breakLimb ? 49 : 48);
        SwapSealsNow(row.sealLimb, 7, 7);
        EspManager::EndByKey(60.0f, 1, this, 0);
        if (gPlayer != nullptr)
            ObjCommandQueue::Push(gPlayer, kPlayerEndSlowState, 0);
        fn::StopSlowMotion();
        PlayOverlay(0x912);
        CameraObjectRequests::AskWords(CameraObjectRequests::kBossView);
        // Taken from the phase at entry: only a drop from phase 1 or lower offers the prompt under
        // flag 2.
        promptMode = phase <= 1 ? 1 : 0;
        promptShown = 0;
        dropModeWord = row.modeWord;
        dropDone = 0;
        phaseDropBranch = -1;
        step = 1;
    }
    motion.SetHoldFlags(row.modeWord);
    const int ended = motion.Update();
    if (motion.seq.TestFlagA(30) != 0 && dropDone == 0) {
        dropDone = 1;
        // From 7 this gives 6. At 0 it stays 0, which step 4 of the stagger turns back into 1.
        phase = std::max(phase - 1, 0);
        SealOnePart(row.sealLimb);
        HwDebugPrint("[em0600] phase drop to %d\n", phase);
    }
    // The refill lifts hp above 1 and so ends its own condition while the flag is still up.
    if (motion.seq.TestFlagA(31) != 0 && hp <= 1) {
        hp = fn::kLastHp;
        lastHpWord = hp;
    }
    if (promptMode != 0) {
        if (motion.seq.TestFlagA(2) != 0) {
            OfferAction338(this);
            ++prompts[0];
            // Remembers that the offer was up, so the HUD prompt is shown once, on the first frame
            // after flag 2 falls.
            promptShown = 1;
        } else if (promptShown != 0) {
            promptShown = 0;
            HudShowActionPrompt(41, 15);
        }
    }
    if (motion.seq.TestFlagA(6) != 0 && gPlayer != nullptr)
        ObjCommandQueue::Push(gPlayer, kPlayerSlowWorld, Difficulty() >= 3 ? 40 : 80);
    if (motion.seq.TestFlagA(20) != 0)
        SetPadVibration(0, 0.7f, 0.7f, 2, 0);
    // phaseDropBranch is -1 until the branch is taken, so a flag that stays up for several frames
    // branches once. Entered at 7 and lowered to 6 by flag 30, the drop starts stage A with
    // stageProgress at 1.
    if (motion.seq.TestFlagA(5) != 0 && phaseDropBranch < 0) {
        if (dropDone == 0)
            HwDebugPrint("[em0600] phase drop: flag 5 before flag 30, branching on phase %d\n", phase);
        phaseDropBranch = phase;
        switch (phase) {
        case 3:
            damageSinceStagger = 0;
            StartAction(kActStageCReturn);
            // Leaves at once, so that the end test at the foot cannot replace the action just
            // started with idle.
            return;
        case 4:
        case 5:
            if (gPlayer != nullptr)
                ObjCommandQueue::Push(gPlayer, kPlayerEm0600Summon, static_cast<std::int32_t>(serial));
            StartAction(kActSummon, phase == 4 ? 1 : 0);
            return;
        case 6:
            stageProgress = 1;
            StartAction(kActStageAEnter);
            return;
        case 1:
        case 2:
        case 7:
            // These phases start no new action: the drop plays on until its motion ends and the
            // last block leads to idle.
            motion.SetPlayFlags(0x10, 1);
            ++bossFinished;
            fn::ReportFinished();
            break;
        default: break;
        }
    }
    if (ended != 0) {
        ++bossFinished;
        fn::ReportFinished();
        StartAction(kActIdle);
    }
}

// ---- action 30: the finale

void em0600::ActFinale()
{
    // Set again each pass because ResetFrameState takes 1 off it per frame.
    hitStopLength = 2.0f;
    // Places the new object with the body's position, heading and rotation; finaleMade counts only
    // those really created.
    const auto atBody = [this](std::uint32_t id) {
        ObjSpawnInfo spawn;
        spawn.position = Position();
        spawn.angles[1] = Angles().y;
        spawn.rotation = RotationMatrix();
        if (ObjManager::Create(id, &spawn, -1) != nullptr)
            ++finaleMade;
    };
    const auto effect = [this](int n) {
        EspManager::CallEffectOnHandleSub(&motionEffects.effectA, kOwner, n, 0, &timeScaleHandle, this,
                                          em0600Shared::kNoKey, nullptr, 0x80000000u);
    };
    int ended = 0;
    switch (step) {
    case 0:
        PlayBody(0x303, -1, 0.0f);
        SoundBeginSpecialBgm(1);
        step = 1;
        // Falls through so that the motion just started is advanced in the same frame. Each even
        // step starts a motion and the odd step after it waits for the end.
        [[fallthrough]];
    case 1:
        finaleCue = 1;
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayBody(0x304, -1, 0.0f);
        step = 3;
        [[fallthrough]];
    case 3:
        if (motion.Update() != 0)
            step = 4;
        break;
    case 4:
        finaleStarted = 1;
        Scale() = D3DXVECTOR4(fn::kFinaleScale, fn::kFinaleScale, fn::kFinaleScale, 1.0f);
        PlayBody(0x300, -1, 0.0f);
        PlayLimbMotion(69);
        atBody(kEt0068);
        effect(57);
        step = 5;
        [[fallthrough]];
    case 5:
        if (motion.Update() != 0)
            step = 6;
        break;
    case 6:
        PlayBody(0x305, -1, 0.0f);
        effect(58);
        step = 7;
        [[fallthrough]];
    case 7:
        if (motion.Update() != 0)
            step = 8;
        break;
    case 8:
        PlayBody(0x302, 0, 0.0f);
        PlayLimbMotion(70);
        atBody(kEm0606);
        atBody(kEs0141);
        effect(59);
        step = 9;
        [[fallthrough]];
    case 9:
        ended = motion.Update();
        // Step 9 is not left again, and finale is the latch that keeps the defeat from being
        // declared on later frames.
        if (ended != 0 && finale == 0) {
            finale = 1;
            HwDebugPrint("[em0600] finale ends: defeated\n");
        }
        break;
    default: motion.Update(); break;
    }
    if (motion.seq.TestFlagA(6) != 0)
        finaleStruck = 1;
    if (motion.seq.TestFlagA(30) != 0)
        SetPadVibration(0, 0.2f, 0.2f, 2, 0);
}
