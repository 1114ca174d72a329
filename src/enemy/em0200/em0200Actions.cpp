// em0200's 61 actions on one table (every check empty), the handler frame
// they share (motion start, arm poses, platform motion, spin with the
// platform, the throw-off, the slow-motion window), and the idle, recovery,
// entrance and defeated bodies.

#include "enemy/em0200.h"
#include "enemy/em0200/em0200Shared.h"

#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwAngle.h"
#include "model/cMotion.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "state/TimeScale.h"


using E = em0200;

// Five rows a line.
constinit const em0200::Handler em0200::ActionCheckTable[kActionCount] = {
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone,
};

// Indexed by action number in step with ActionCheckTable, so a new action needs a row in both
// tables. A row left out at the end would be a null member pointer. Many numbers share one body,
// which must then tell its cases apart itself, as ActAppear does by testing action.
constinit const em0200::Handler em0200::ActionExecTable[kActionCount] = {
    // 0-4
    &E::ActIdle, &E::ActRecover, &E::ActArmAttack, &E::ActArmAttack, &E::ActPlatformSmash,
    // 5-9
    &E::ActPlatformSmash, &E::ActArmAttack, &E::ActArmAttack, &E::ActArmAttack, &E::ActArmAttack,
    // 10-14
    &E::ActArmAttack, &E::ActArmAttack, &E::ActArmAttack, &E::ActArmAttack, &E::ActArmAttack,
    // 15-19
    &E::ActArmAttack, &E::ActArmAttack, &E::ActArmAttack, &E::ActPlatformSmash, &E::ActPlatformSmash,
    // 20-24
    &E::ActTwoArmSmash, &E::ActWrist, &E::ActWrist, &E::ActWrist, &E::ActWrist,
    // 25-29
    &E::ActWrist, &E::ActWrist, &E::ActWrist, &E::ActWrist, &E::ActWrist,
    // 30-34
    &E::ActWrist, &E::ActWrist, &E::ActWrist, &E::ActWrist, &E::ActWrist,
    // 35-39
    &E::ActCollapseStart, &E::ActCollapsed, &E::ActWeakPointBreak, &E::ActCoreExpose, &E::ActCoreExposed,
    // 40-44
    &E::ActSummon, &E::ActSummon, &E::ActSummonRecover, &E::ActPhaseBreak, &E::ActPhaseBreak,
    // 45-49
    &E::ActPhaseBreak, &E::ActPhaseBreak, &E::ActPhaseBreak, &E::ActPhaseBreak, &E::ActStaggered,
    // 50-54
    &E::ActStaggered, &E::ActTearOff, &E::ActTearOff, &E::ActTearOff, &E::ActTearOff,
    // 55-59
    &E::ActFinale, &E::ActPlatformCounter, &E::ActPlatformCounter, &E::ActAppear, &E::ActAppear,
    // 60
    &E::ActDefeated,
};

namespace em0200Act {

constexpr float kOneDegree = 0.017453292f;
// The distance limit is a square, 200 * 200, so it compares with playerDistSq without a root.
constexpr float kExitHeight = 30.0f, kExitDistSq = 40000.0f;
constexpr std::int32_t kAnyOwner = 0x7fffffff;
constexpr int kSlowChannels[3] = {7, 2, 3};
constexpr float kSlowScale = 0.1f;
constexpr float kSlowThird = 60.0f;

// One row sets the body, both arms and the platform together, so their motions have to be changed
// as a set.
struct cRecoverRow {
    int body;
    bool mirrored;
    int pose, platform;
};
// By parameter 0-11 (0, 4 and any other: 00e).
constexpr cRecoverRow kRecoverRows[12] = {
    {0x00e, false, 1, 2}, {0x003, false, 1, 2}, {0x00f, false, 1, 2}, {0x00f, true, 1, 2},
    {0x00e, false, 1, 2}, {0x003, false, 1, 2}, {0x00f, false, 1, 2}, {0x00f, true, 1, 2},
    {0x004, false, 4, 4}, {0x004, true, 6, 7},  {0x008, false, 5, 5}, {0x008, true, 7, 8},
};

} // namespace em0200Act

namespace ac = em0200Act;

// Returns 0 when the motion number is not found, and the motion already playing is then left
// alone. A negative k plays without a sequence, and so does a k for which FindSequence returns
// null.
int em0200::PlayBody(int number, int k, float blend, std::uint32_t playFlags)
{
    const MotFile m = Motions().FindMotion(number);
    if (!m)
        return 0;
    std::uint32_t size = 0;
    const void* seq = k >= 0 ? Motions().FindSequence(number, k, &size) : nullptr;
    if (seq != nullptr)
        motion.PlaySeq(m, seq, size, blend, 0.0f, timeScale, playFlags, 0);
    else
        motion.Play(m, blend, 0.0f, timeScale, playFlags, 0);
    return 1;
}

void em0200::StartAction(int n, int param)
{
    SetAction(kModeNormal, n, 0, param);
}

// ---- the handler frame

void em0200::ArmPose(int a, int b)
{
    // A negative pose leaves that arm as it is, so one arm can be posed alone; a missing arm is
    // skipped.
    if (a >= 0)
        if (em0200Arm* arm = Arm(0))
            ObjCommandQueue::Push(arm, em0200Arm::kCommandMotion, a);
    if (b >= 0)
        if (em0200Arm* arm = Arm(1))
            ObjCommandQueue::Push(arm, em0200Arm::kCommandMotion, b);
}

void em0200::DefaultPoseTargets()
{
    for (int side = 0; side < 2; ++side)
        if (em0200Arm* arm = Arm(side))
            ObjCommandQueue::Push(arm, em0200Arm::kCommandPoseTarget, 0);
}

void em0200::SetArmTargetable(int which)
{
    // The body's flag went with the frame reset, the arms clear their own.
    if (which == 1 || which == 2)
        if (em0200Arm* arm = Arm(which - 1))
            ObjCommandQueue::Push(arm, em0200Arm::kCommandTargetable, 1);
}

void em0200::StartEffect(int effect, cObj* on)
{
    if (on != nullptr)
        EspManager::CallEffectOnObject(kOwner, effect, &timeScaleHandle, on, -1, nullptr, 0);
}

void em0200::StartMotionEffect(int effect, cObj* on)
{
    // Unlike StartEffect, this hands over motionEffects.effectA as the handle for the effect.
    if (on != nullptr)
        EspManager::CallEffectOnHandle(&motionEffects.effectA, kOwner, effect, &timeScaleHandle, on, -1, nullptr, 0);
}

// Runs one frame of a row-driven action. False means the motion has ended and r.next is already
// started, so the caller must do no more work for the old action in that frame.
bool em0200::RunFrame(const cFrameRow& r)
{
    // Targetable arm, tag and collision set are applied on each call, not just at the start, and
    // before the motion can end.
    SetArmTargetable(r.targetable);
    stateTag = r.tag;
    SetCollisionSet(r.collisionSet < 0 ? 0 : r.collisionSet);
    if (step == 0) {
        // Must come before the Update below: the first frame falls through to it, and it has to
        // advance the new motion, not the previous action's finished one.
        PlayBody(r.body, r.seq, r.blend, r.mirrored ? 2u : 0u);
        ArmPose(r.poseA, r.poseB);
        if (r.platformMotion >= 0)
            PlatformCommand(Platform(), kPlatformPlayMotion, r.platformMotion);
        step = 1;
    }
    if (motion.Update() != 0) {
        StartAction(r.next);
        return false;
    }
    if (r.defaultPoses)
        DefaultPoseTargets();
    return true;
}

// With flagTest the turn happens only while SeqFlagB(8) is set; without it, whenever the player is
// aboard. The step scales with time: one degree a call at timeScale 1, a tenth of a degree at 0.1.
void em0200::PlatformSpin(bool flagTest)
{
    if (!PlayerOnPlatform() || (flagTest && SeqFlagB(8) == 0))
        return;
    // The platform turns with it by the same angle (its queue).
    platformTurn += ac::kOneDegree * timeScale;
    Angles().y = WrapAngle(Angles().y + ac::kOneDegree * timeScale);
}

// Throws the player off unless he is both high enough and near enough. At height 35 and 150 units
// away (22500 squared) he stays; at height 29, or with a squared distance of 40001, he is thrown.
// A return of 1 means Recover has already been started.
int em0200::PlatformExitCheck()
{
    if (gPlayer == nullptr)
        return 0;
    if (gPlayer->Position().y >= ac::kExitHeight && playerDistSq <= ac::kExitDistSq)
        return 0;
    PlayerCommand(kPlayerThrowByEnemy, 3);
    StartAction(Act::Recover, 4);
    return 1;
}

void em0200::StartSlowMotion(float frames)
{
    SlowMotionManager::StartSound();
    SlowMotionManager::Start(0, ac::kAnyOwner, 0);
    // Truncated to whole frames; SlowWindow counts this copy down.
    ActionScratch.slowFrames = static_cast<std::int32_t>(frames);
    SlowMotionManager::SetWindow(static_cast<std::int32_t>(frames), static_cast<std::int32_t>(frames),
                                 static_cast<std::int32_t>(ac::kSlowThird));
    for (int channel : ac::kSlowChannels)
        TimeScaleManager::SetChannelScale(channel, ac::kSlowScale);
}

void em0200::StopSlowMotion()
{
    // With nothing running, the channel scales are left untouched.
    if (SlowMotionManager::primaryRunning.load() == 0)
        return;
    SlowMotionManager::Stop(1, ac::kAnyOwner, 0);
    TimeScaleManager::SetChannelScale(2, 1.0f);
    TimeScaleManager::SetChannelScale(3, 1.0f);
}

// Opens the window, counts it down, then ends it early if the player gets aboard. Returns 1 once
// the player is thrown and Recover started.
int em0200::SlowWindow(float frames)
{
    // flagWord bit 0: the window opened in this action.
    if (SeqFlagA(5) != 0 && (ActionScratch.flagWord & 1) == 0) {
        // Without this bit, a sequence flag held over several frames would restart the slow motion
        // and shatter again.
        ActionScratch.flagWord |= 1;
        StartSlowMotion(frames);
        Shatter(em0200Shared::LiveGameObj(oldPlatform));
    }
    // The opening call counts too, so 60 frames stand at 59 after it. The decrement comes before
    // the player tests, so the count runs on even without a player. It reaches zero once, and a
    // player aboard at that moment is not thrown here.
    if (ActionScratch.slowFrames >= 1 && --ActionScratch.slowFrames == 0 && gPlayer != nullptr &&
        !PlayerOnPlatform()) {
        PlayerCommand(kPlayerThrowByEnemy, 3);
        StartAction(Act::Recover, 4);
        return 1;
    }
    if (SlowMotionManager::IsRunning() == 0 || gPlayer == nullptr)
        return 0;
    if (PlayerOnPlatform()) {
        PlayerCommand(kPlayerEndSlowState, 0);
        StopSlowMotion();
    }
    // Still checked while the window runs, so a player who falls too low or drifts too far is
    // thrown before the count ends.
    return PlatformExitCheck();
}

void em0200::SequenceVibration()
{
    em0200Shared::SequenceBuzz(motion.seq);
}

// ---- 0, 1, 58, 59, 60

void em0200::ActIdle()
{
    SetCollisionSet(0);
    if (step == 0) {
        // armGoneA wins when both are set, and the stateTag tests below keep the same precedence
        // by testing it last.
        parameter = armGoneA != 0 ? 2 : armGoneB != 0 ? 1 : 0;
        if (parameter == 1) {
            PlayBody(0x007, -1, 20.0f);
            ArmPose(2, 2);
            PlatformCommand(Platform(), kPlatformPlayMotion, 3);
        } else if (parameter == 2) {
            PlayBody(0x007, -1, 0.0f, 2u);
            ArmPose(3, 3);
            PlatformCommand(Platform(), kPlatformPlayMotion, 6);
        } else {
            PlayBody(0x001, -1, 20.0f);
            ArmPose(0, 0);
            PlatformCommand(Platform(), kPlatformPlayMotion, 1);
        }
        motion.SetLoop();
        EnableFloor(Platform());
        // A platform still left over is removed on entering idle; the handle is cleared whether or
        // not it was alive.
        if (cGameObj* old = em0200Shared::LiveGameObj(oldPlatform)) {
            old->Deactivate();
            old->Retire();
        }
        oldPlatform.Clear();
        step = 1;
    }
    if (armGoneB != 0)
        stateTag = 1;
    if (armGoneA != 0)
        stateTag = 2;
    // The loop's last frame waits while the player is held in a reaction.
    const bool ended = motion.Update() != 0;
    // On that held frame ChooseAttack is not even called. Otherwise a nonzero result ends this
    // handler's work at once.
    if (!(ended && PlayerReactionLocked()) && ChooseAttack() != 0)
        return;
    DefaultPoseTargets();
    if (PlayerOnPlatform()) {
        PlatformSpin(false);
        // Latches the first boarding. Before it, the exit check is skipped, so a player still
        // below the height limit is not thrown off a platform he never reached.
        boardWord = 1;
    }
    if (boardWord != 0)
        PlatformExitCheck();
}

void em0200::ActRecover()
{
    SetCollisionSet(0);
    if (step == 0) {
        // A lost arm replaces the row, keeping only whether the parameter was below 4. With
        // armGoneB, 0 becomes 8 (motion 004), while the 4 sent by PlatformExitCheck becomes 10
        // (motion 008). With both gone, p is already 8 or more at the second test, so it ends as
        // 11.
        int p = parameter;
        if (armGoneB != 0)
            p = p < 4 ? 8 : 10;
        if (armGoneA != 0)
            p = p < 4 ? 9 : 11;
        parameter = p;
        // The unsigned cast turns negative values into large ones, so they fall back to row 0 as
        // well.
        const ac::cRecoverRow& row = ac::kRecoverRows[static_cast<unsigned>(p) < 12u ? p : 0];
        PlayBody(row.body, -1, 0.0f, row.mirrored ? 2u : 0u);
        ArmPose(row.pose, row.pose);
        // Comes before the platform motion and floor calls, which act on whatever Platform()
        // returns by then.
        SpawnRandomPlatform();
        PlatformCommand(Platform(), kPlatformPlayMotion, row.platform);
        EnableFloor(Platform());
        lossTotal = 0;
        step = 1;
    }
    if (motion.Update() != 0) {
        StartAction(Act::Idle);
        return;
    }
    DefaultPoseTargets();
    PlatformSpin(true);
    // Bit 0 stands for armGoneB and bit 1 for armGoneA, so both gone gives 3.
    platformPush = (armGoneB != 0 ? 1 : 0) | (armGoneA != 0 ? 2 : 0);
}

void em0200::ActAppear()
{
    SetCollisionSet(0);
    // Two actions share this body: Appear plays 010 and leads to AppearEnd, which plays 011 and
    // leads to Idle.
    const bool first = action == Act::Appear;
    if (step == 0) {
        PlayBody(first ? 0x010 : 0x011, 0, 20.0f);
        step = 1;
    }
    if (motion.Update() != 0) {
        StartAction(first ? Act::AppearEnd : Act::Idle);
        return;
    }
    // Within one unit the direction to the player is next to meaningless, so no turn is made. The
    // last argument below is a tenth of a degree in radians.
    if (gPlayer != nullptr && playerDistSq > 1.0f) {
        SetTargetAngleToPos(gPlayer->Position());
        TurnToTargetAngle(0.01f, 0.0017453292f);
    }
}

void em0200::ActDefeated()
{
    flags.fetch_and(~kFlagTargetable);
    hp = 0;
    SetCollisionSet(0);
    if (step == 0) {
        PlayBody(0x002, -1, 0.0f);
        ArmPose(53, 53);
        step = 1;
    }
    // The result is ignored on purpose of staying: no follow-up action is started when the motion
    // ends.
    motion.Update();
    motion.ApplyRootMotion(1.0f, 1.0f);
}

