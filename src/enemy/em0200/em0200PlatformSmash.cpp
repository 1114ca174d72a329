// em0200's platform smashes (4, 5, 18, 19, 20): the platform struck, the
// next one laid, the debris and the slow-motion window the player must
// land in; and the platform counters (56, 57), where the player strikes
// the boss and both arms with a platform.

#include "enemy/em0200.h"
#include "enemy/em0200/em0200Shared.h"

#include "hw/debug/HwDebug.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"

#include <bit>

namespace em0200Smash {

struct cSmashRow {
    int number, body, seq;
    bool mirrored;
    // poseA and poseB go to ArmPose as they stand, -1 included; platform is the motion of the
    // struck platform, newPlatform that of the one laid next. tagOn and tagOff replace tag when
    // sequence flag 3 is up, by whether the player stands on the platform.
    int tag, targetable, poseA, poseB, platform, newPlatform, debris, effect, tagOn, tagOff, recover;
};

// The one-arm rows run opposite to their letter: OneArmSmashA is mirrored and has the tags 14 and
// 12 and the recover 3 of PlatformSmashB, OneArmSmashB the 13, 11 and 2 of PlatformSmashA.
constexpr cSmashRow kRows[] = {
    {em0200::Act::PlatformSmashA, 0x02d, 0, false, 9, 0, 16, 16, 17, 19, 0, 117, 13, 11, 2},
    {em0200::Act::PlatformSmashB, 0x02d, 1, true, 10, 0, 17, 17, 18, 20, 1, 118, 14, 12, 3},
    {em0200::Act::OneArmSmashA, 0x02c, 0, true, 23, 0, 30, -1, 35, 36, 4, 107, 14, 12, 3},
    {em0200::Act::OneArmSmashB, 0x02c, 1, false, 24, 2, -1, 30, 37, 38, 5, 108, 13, 11, 2},
};

constexpr int kCounterDamage = 1000;

} // namespace em0200Smash

namespace sm = em0200Smash;

void em0200::ActPlatformSmash()
{
    const sm::cSmashRow* row = em0200Shared::RowOfAction(sm::kRows, action);
    if (row == nullptr) {
        StartAction(Act::Idle);
        return;
    }
    const bool first = step == 0;
    cFrameRow frame;
    em0200Shared::FillFrame(frame, *row);
    frame.seq = row->seq;
    frame.defaultPoses = row->number == Act::PlatformSmashA || row->number == Act::PlatformSmashB;
    if (first) {
        ActionScratch.flagWord = 0;
        ActionScratch.slowFrames = 0;
    }
    // The next platform is laid in the first frame, after the struck one
    // took its motion (RunFrame's step 0) and before the motion runs on.
    if (first) {
        SetArmTargetable(row->targetable);
        stateTag = row->tag;
        SetCollisionSet(0);
        PlayBody(row->body, row->seq, 20.0f, row->mirrored ? 2u : 0u);
        ArmPose(row->poseA, row->poseB);
        PlatformCommand(Platform(), kPlatformPlayMotion, row->platform);
        // Platform() is asked again after the spawn: the command before it is for the struck
        // platform (motion 17 in PlatformSmashA), the one after it for the new platform (19).
        // Another order would hand a motion to the wrong one.
        SpawnNextPlatform();
        PlatformCommand(Platform(), kPlatformPlayMotion, row->newPlatform);
        SpawnDebris(row->debris);
        StartMotionEffect(row->effect, this);
        step = 1;
        if (motion.Update() != 0) {
            StartAction(Act::Idle);
            return;
        }
        if (frame.defaultPoses)
            DefaultPoseTargets();
    } else if (!RunFrame(frame)) {
        // When RunFrame returns false the frame is over: no tag change, throw or slow window.
        return;
    }
    if (SeqFlagA(3) != 0)
        stateTag = PlayerOnPlatform() ? row->tagOn : row->tagOff;
    // The smash caught the player (its reaction holds it): thrown off.
    if (SeqFlagA(6) != 0 && PlayerReactionLocked()) {
        PlayerCommand(kPlayerThrowByEnemy, 2);
        StartAction(Act::Recover, row->recover);
        return;
    }
    SlowWindow(kSlowFrames);
}

void em0200::ActTwoArmSmash()
{
    const bool first = step == 0;
    if (first) {
        SetArmTargetable(2);
        stateTag = 27;
        SetCollisionSet(0);
        PlayBody(0x022, 0, 20.0f);
        ArmPose(31, 31);
        PlatformCommand(Platform(), kPlatformPlayMotion, 43);
        SpawnNextPlatform();
        PlatformCommand(Platform(), kPlatformPlayMotion, 44);
        // The weight restarts at 0 and goes to arm 1 on each frame until the motion ends, the
        // first included. It travels as the float's bits in an int32 command value.
        bendWeight = 0.0f;
        step = 1;
    } else {
        SetArmTargetable(2);
        stateTag = 27;
        SetCollisionSet(0);
    }
    if (motion.Update() != 0) {
        // The old platform breaks at sequence flag 4 or, if it still stands, at the end of the
        // motion; LiveGameObj turns a retired one into null.
        Shatter(em0200Shared::LiveGameObj(oldPlatform));
        StartAction(Act::Idle);
        return;
    }
    if (em0200Arm* arm = Arm(1))
        ObjCommandQueue::Push(arm, em0200Arm::kCommandLayerWeight, std::bit_cast<std::int32_t>(bendWeight));
    DefaultPoseTargets();
    if (SeqFlagA(4) != 0)
        Shatter(em0200Shared::LiveGameObj(oldPlatform));
    PlatformExitCheck();
}

// Step 1 runs the strike and deals the damage, 2 starts the slow motion, 3 waits for it to stop, 4
// picks the closing motion and 5 plays that out to Idle. One case runs per frame, with step 0
// going on into 1. The tag, the countdown and the throw test follow the switch unless the motion's
// end has already led to Idle.
void em0200::ActPlatformCounter()
{
    const bool b = action == Act::PlatformCounterB;
    const std::uint32_t mirror = b ? 2u : 0u;
    scriptedFrame = 1;
    SetArmTargetable(b ? 1 : 2);
    SetCollisionSet(0);
    armReactionVariant = 1;
    DefaultPoseTargets();
    holdReaction = 1;
    if (step == 0) {
        PlayBody(0x107, 0, 0.0f, mirror);
        ArmPose(b ? 76 : 72, b ? 76 : 72);
        PlatformCommand(Platform(), kPlatformPlayMotion, b ? 55 : 51);
        StartEffect(138, this);
        ObjManager::RetireDebris();
        SpawnDebris(b ? 3 : 2);
        Shatter(em0200Shared::LiveGameObj(oldPlatform));
        // 57 keeps a countdown an earlier action left.
        if (!b)
            ActionScratch.slowFrames = 0;
        ActionScratch.flagWord = 0;
        step = 1;
    }
    switch (step) {
    case 1:
        playerClock = 1;
        if (motion.Update() != 0)
            step = 2;
        // The flag of the frame the motion just reached.
        if (SeqFlagA(6) != 0 && (ActionScratch.flagWord & 1) == 0) {
            // Bit 0 marks the strike as done, so a flag 6 that stays up for several frames deals
            // the 1000 to the body and the arms once.
            ActionScratch.flagWord |= 1;
            for (int side = 0; side < 2; ++side)
                if (em0200Arm* arm = Arm(side))
                    ObjCommandQueue::Push(arm, em0200Arm::kCommandDamage, sm::kCounterDamage);
            ApplyDamage(sm::kCounterDamage, 0, 0);
            RestoreFloors(0);
        }
        break;
    case 2:
        PlayBody(0x108, -1, 0.0f, mirror);
        ArmPose(b ? 77 : 73, b ? 77 : 73);
        PlatformCommand(Platform(), kPlatformPlayMotion, b ? 56 : 52);
        StartSlowMotion(kCounterSlowFrames);
        step = 3;
        break;
    case 3:
        motion.Update();
        if (SlowMotionManager::IsRunning() == 0)
            step = 4;
        break;
    case 4: {
        // With no arm gone, side A closes on body 0x109, pose 74 and platform motion 53; with one
        // gone, on 0x10e, 75 and 54. Side B takes 78 and 57, or 79 and 58.
        const bool gone = ArmsGone() > 0;
        PlayBody(gone ? 0x10e : 0x109, -1, 0.0f, mirror);
        const int pose = gone ? (b ? 79 : 75) : (b ? 78 : 74);
        ArmPose(pose, pose);
        PlatformCommand(Platform(), kPlatformPlayMotion, gone ? (b ? 58 : 54) : (b ? 57 : 53));
        step = 5;
        break;
    }
    default:
        if (motion.Update() != 0) {
            StartAction(Act::Idle);
            return;
        }
        break;
    }
    const bool on = PlayerOnPlatform();
    stateTag = on ? (b ? 22 : 21) : (b ? 12 : 11);
    // A count of 0 is left at 0, so the end is sent once, on the frame that takes 1 to 0.
    if (ActionScratch.slowFrames >= 1 && --ActionScratch.slowFrames == 0) {
        PlayerCommand(kPlayerEndSlowState, 0);
        StopSlowMotion();
    }
    // The player has until the slow motion stops to be on the platform: off it by then means the
    // throw and Recover 4, while on it the closing motion plays out.
    if (step >= 3 && gPlayer != nullptr) {
        if (SlowMotionManager::IsRunning() == 0 && !on) {
            PlayerCommand(kPlayerThrowByEnemy, 3);
            StartAction(Act::Recover, 4);
            return;
        }
        if (SlowMotionManager::IsRunning() != 0)
            PlatformExitCheck();
    }
    SequenceVibration();
}
