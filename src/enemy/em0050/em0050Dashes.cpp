// The em0050's appearance (0, 1), the side dash (5), the quick dash (11),
// the dash advance (12) and its lead-in (13).

#include "enemy/em0050.h"

#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "obj/Player.h"
#include "state/GameProgress.h"
#include "weapon/cHeldWeapon.h"

#include <algorithm>

namespace {

// A bit of spawnWordB that makes ActAppear start its motion through PlayMotionNoSeq.
constexpr std::uint32_t kNoSeqEvents = 0x80000000u;
// The back piece hangs on this bone only while the entrance motion of ActAppear plays, then moves
// to kBackBone.
constexpr int kBackPieceEntranceBone = 157;

} // namespace

void em0050::HandleEffect(EspHandle& handle, int effect)
{
    EspManager::CallEffectOnHandle(&handle, kOwner, effect, &timeScaleHandle, this, static_cast<int>(kEffectKey),
                                   nullptr, 0);
}

// The flag is tested before the cast because a piece is held as a plain cObj, and the static_cast
// is valid only for one that really is a cGameObj. An empty piece is passed over.
void em0050::AttachBackPiece(int bone)
{
    if (cObj* back = pieces[kBackPiece].Get(); back != nullptr && (back->flags.load() & kFlagGameObj) != 0)
        cHeldWeapon::AttachTo(static_cast<cGameObj*>(back), this, bone);
}

// ---- 0 and 1, the appearance

void em0050::ActAppear()
{
    // Written again on each frame of the action, so the timer stands at 2.0 here until the
    // entrance is over.
    armourTimer = 2.0f;
    activeLook = 1;
    if (step == 0) {
        if ((spawnWordB & kNoSeqEvents) != 0)
            PlayMotionNoSeq("040", 0.0f);
        else
            PlayMotion(0x040, 0.0f);
        // The bit is used up by the first start, so a later entrance plays the motion with its
        // sequence unless the bit is set again.
        spawnWordB &= ~kNoSeqEvents;
        KeptEffect(34, 117);
        AttachBackPiece(kBackPieceEntranceBone);
        workTimer = 0.0f;
        step = 1;
    }
    if (motion.Update() != 0) {
        // The piece has to be moved here, as idle is entered from this point and the entrance bone
        // serves this motion alone.
        AttachBackPiece(kBackBone);
        SetAction(kModeNormal, kActIdle, 0, 0);
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void em0050::ActAppearLate()
{
    armourTimer = 2.0f;
    if (step == 0) {
        PlayMotionName("040", 0.0f, 0, 1);
        // The late form enters the same motion at frame 80, so the part before it is not shown.
        motion.SetFrame(80.0f);
        workTimer = 0.0f;
        step = 1;
    }
    if (motion.Update() != 0)
        SetAction(kModeNormal, kActIdle, 0, 0);
    motion.ApplyRootMotion(1.0f, 1.0f);
    // While the sequence holds flag 6, the body slides a further 0.07 a frame along the root's own
    // z axis, on top of the root motion. The vector's w is 0 because it is a direction and not a
    // place.
    if (motion.seq.TestFlagA(6) != 0) {
        const D3DXVECTOR4 step7 = Through(D3DXVECTOR4(0.0f, 0.0f, 0.07f, 0.0f), Root().world);
        D3DXVECTOR4& at = Position();
        at.x += step7.x * timeScale;
        at.y += step7.y * timeScale;
        at.z += step7.z * timeScale;
    }
}

// ---- 5, the side dash

void em0050::SidewaysTurn()
{
    // Turns the body side-on to the player, by the nearer side. With the body at 0 degrees and the
    // player at 100, d is positive and the target becomes 10; with the player at -100 it becomes
    // -10. Once the player stands a quarter turn off, the target equals the present angle and the
    // turn rests.
    if (gPlayer == nullptr)
        return;
    SetTargetAngleToPos(gPlayer->Position());
    const float d = WrapAngle(targetAngle - Angles().y);
    targetAngle = WrapAngle(d > 0.0f ? targetAngle - kHalfPi : targetAngle + kHalfPi);
    TurnToTargetAngle(0.05f, kTwoDegrees);
}

// The lead-in (steps 0 to 2) can't be interrupted from here. After it, falling and hazard ground
// come first, and a non-zero result ends the check so that the stun or idle below can't replace
// the action just set.
void em0050::CheckSideDash()
{
    if (step <= 2)
        return;
    if (CheckFalling() != 0 || CheckHazardGround() != 0)
        return;
    if (stunTimer > 0.0f)
        SetAction(kModeNormal, kActStun, 0, 0);
    else if (gPlayer != nullptr && gPlayer->hp <= 0)
        SetAction(kModeNormal, kActIdle, 0, 0);
}

// Steps 0 and 1 are the lead-in, 2 and 3 one dash that may repeat, 6 and 7 the ending. When
// PlayerKeepsAway holds at the end of a motion, the dash goes straight to its ending.
void em0050::ActSideDash()
{
    showMesh18 = 1;
    EspHandle& handle = motionEffects.effectB;
    if (step == 0) {
        // The own angle is the default target, so without a player the difference below is 0 and
        // the side is the one for parameter 0.
        targetAngle = Angles().y;
        workTimer = 1.0f;
        if (gPlayer != nullptr)
            SetTargetAngleToPos(gPlayer->Position());
        const bool right = WrapAngle(targetAngle - Angles().y) > 0.0f;
        PlayMotion(right ? 0x257 : 0x253, 10.0f);
        HandleEffect(handle, right ? 48 : 154);
        // The side is chosen once and kept in parameter, since the later motions and effects must
        // match the lead-in even if the player crosses over.
        parameter = right ? 1 : 0;
        workCount = 0;
        step = 1;
    }
    if (step == 1) {
        if (motion.Update() != 0) {
            if (PlayerKeepsAway()) {
                step = 6;
                return;
            }
            step = 2;
        }
    }
    if (step == 2) {
        PlayMotion(parameter == 1 ? 0x259 : 0x255, 3.0f);
        HandleEffect(handle, parameter == 1 ? 50 : 155);
        // The number of dashes to make, drawn again at the start of each one while workCount keeps
        // counting across them.
        workFlag = gRandom.RangeInt(0, 2) + 1;
        step = 3;
    } else if (step == 3) {
        if (motion.seq.TestFlagA(3) != 0)
            SidewaysTurn();
        if (motion.Update() != 0) {
            if (PlayerKeepsAway()) {
                step = 6;
                return;
            }
            // Within 4 units (16 is the square) the dash is broken off for an attack or a step.
            if (playerDistSq < 16.0f) {
                SetAction(kModeNormal, gRandom.RangeInt(0, 100) < 75 ? kActTurnAttack : kActStep, 0, 0);
                return;
            }
            // With workFlag at 2, the first dash brings workCount to 1 and returns to step 2, and
            // a second one with the same draw goes to 6. Step 6 is picked up below in this same
            // call, step 2 only in the next.
            step = ++workCount >= workFlag ? 6 : 2;
        }
    }
    if (step == 6) {
        PlayMotion(parameter == 1 ? 0x25a : 0x256, 3.0f);
        HandleEffect(handle, 51);
        step = 7;
    } else if (step == 7) {
        SidewaysTurn();
        if (motion.Update() != 0) {
            if (PlayerKeepsAway())
                SetAction(kModeNormal, kActQuarterTurn, 0, 0);
            else
                SetAction(kModeNormal, gRandom.RangeInt(0, 100) < 50 ? kActQuarterTurn : kActLeave, 0, 0);
            return;
        }
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    // Flag 6 of the sequence leaves an effect at the bone's place, read from the translation row
    // of its world matrix. Only the point is handed over, and a missing bone gives no effect.
    if (motion.seq.TestFlagA(6) != 0)
        if (const cModelNode* bone = GetBone(154)) {
            const D3DXVECTOR3 at(bone->world._41, bone->world._42, bone->world._43);
            EspManager::CallEffect(nullptr, kOwner, 57, &timeScaleHandle, nullptr, &at, nullptr,
                                   static_cast<int>(kEffectKey), nullptr, 0);
        }
}

// ---- 4, the circling steps: three sideways steps at most, then Think
// close by or the warp out. No routine starts it: a test or script may.

void em0050::ActCircle()
{
    showMesh18 = 1;
    EspHandle& handle = motionEffects.effectB;
    // Difficulties 3 and 4 share one variant: k goes to the named motions as their last argument,
    // and the effects differ too.
    const bool hard = gGameProgress.difficulty == 3 || gGameProgress.difficulty == 4;
    const int k = hard ? 1 : 0;
    if (step == 0) {
        HwDebugPrint("[em0050] the circling steps (4) started\n");
        targetAngle = Angles().y;
        workTimer = 1.0f;
        if (gPlayer != nullptr)
            SetTargetAngleToPos(gPlayer->Position());
        const bool right = WrapAngle(targetAngle - Angles().y) > 0.0f;
        PlayMotionName(right ? "257" : "253", 10.0f, 0, k);
        HandleEffect(handle, hard ? 154 : 48);
        parameter = right ? 1 : 0;
        workCount = 0;
        workFlag = 0;
        step = 1;
    }
    // Step 6 is entered below in the same call, so there is no frame between the lead-in and the
    // first sideways step.
    if (step == 1 && motion.Update() != 0)
        step = 6;
    if (step == 6) {
        PlayMotionName(parameter == 1 ? "259" : "255", 3.0f, 0, k);
        HandleEffect(handle, hard ? 155 : 50);
        step = 7;
    } else if (step == 7 && motion.Update() != 0) {
        // The third step or a player within 4 units ends the circling. With workCount at 1 and the
        // player farther off, step 6 starts another one in the next call.
        step = ++workCount >= 3 || playerDistSq < 16.0f ? 10 : 6;
    }
    if (step == 10) {
        PlayMotion(parameter == 1 ? 0x25a : 0x256, 3.0f);
        HandleEffect(handle, 51);
        step = 11;
    } else if (step == 11 && motion.Update() != 0) {
        // Think is asked only within 6 units. When it returns non-zero it has already set an
        // action, which the leave must not overwrite.
        if (!(playerDistSq < 36.0f && Think(0) != 0))
            SetAction(kModeNormal, kActLeave, 0, 0);
        return;
    }
    if (step >= 3)
        SidewaysTurn();
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (motion.seq.TestFlagA(6) != 0)
        if (const cModelNode* bone = GetBone(154)) {
            const D3DXVECTOR3 at(bone->world._41, bone->world._42, bone->world._43);
            EspManager::CallEffect(nullptr, kOwner, 57, &timeScaleHandle, nullptr, &at, nullptr,
                                   static_cast<int>(kEffectKey), nullptr, 0);
        }
}

// ---- 11 and 12, the dashes; 13 the lead-in

void em0050::LockOff()
{
    // A frozen player keeps its lock-on.
    if (motion.seq.TestFlagA(6) != 0 && !PlayerFrozen()) {
        // At a timeScale of 1 the fade drops from 1.0 to nothing in about five frames, and only
        // then is the targetable flag taken away. The flag is cleared atomically, so a change to
        // another bit of flags at the same time isn't lost.
        targetFade -= 0.2f * timeScale;
        if (targetFade < 0.0f) {
            flags.fetch_and(~kFlagTargetable);
            targetFade = 0.0f;
        }
    } else {
        targetFade = std::min(1.0f, targetFade + 0.2f * timeScale);
    }
}

// Hazard ground is the one thing that breaks off this dash here; stun and falling aren't tested.
void em0050::CheckQuickDash()
{
    CheckHazardGround();
}

void em0050::ActQuickDash()
{
    if (step == 0) {
        hardVariant = HardVariant();
        PlayMotionName("022", 3.0f, 0x20, hardVariant != 0 ? 1 : 0);
        KeptEffect(hardVariant != 0 ? 144 : 9, hardVariant != 0 ? 144 : 111);
        targetFade = 1.0f;
        step = 1;
    }
    // The result is kept until the end so that the last frame still gets its turn, root motion and
    // fade before the next action is chosen.
    const int ended = motion.Update();
    TurnToPlayer(0.2f, 0.349066f);
    motion.ApplyRootMotion(1.0f, 1.0f);
    LockOff();
    // Think(1) lifts the ranged cool-down and its roll, so the dash can lead straight into a
    // ranged attack. Idle is set only when Think started nothing.
    if (ended != 0 && Think(1) == 0)
        SetAction(kModeNormal, kActIdle, 0, 0);
}

void em0050::ActDashAdvance()
{
    if (step == 0) {
        hardVariant = HardVariant();
        // The lowest bit of parameter picks the side. As parameter grows by one with each dash,
        // the two motions and their effects alternate.
        const bool odd = (parameter & 1) != 0;
        PlayMotionName(odd ? "020" : "021", 3.0f, 0x20, hardVariant != 0 ? 1 : 0);
        const int hard = odd ? 142 : 143;
        KeptEffect(hardVariant != 0 ? hard : (odd ? 7 : 8), hardVariant != 0 ? hard : (odd ? 109 : 110));
        targetFade = 1.0f;
        step = 1;
    }
    const int ended = motion.Update();
    // It turns toward the player only while the sequence holds flag 3, unlike the quick dash,
    // which turns on every frame.
    if (motion.seq.TestFlagA(3) != 0)
        TurnToPlayer(0.2f, 0.349066f);
    motion.ApplyRootMotion(1.0f, 1.0f);
    LockOff();
    if (ended == 0)
        return;
    // Within 15 units a roll may end the chain in an attack: the close one under 8 units, the
    // lunge beyond that.
    if (playerDistSq < 225.0f && gRandom.RangeInt(0, 10) >= 5) {
        SetAction(kModeNormal, playerDistSq < 64.0f ? kActCloseAttack : kActLunge, 0, 0);
        return;
    }
    // Started with parameter 0, the chain makes dashes 0, 1, 2 and 3 and ends when 3 + 1 reaches
    // 4. Started with 2, it makes only two.
    if (parameter + 1 >= 4) {
        ReturnToIdle();
        return;
    }
    ++parameter;
    // The action stays the same and only its step goes back, so the next call starts the other
    // side's motion and sets targetFade to 1 again.
    step = 0;
}

// No routine starts it: a test or script may.
void em0050::ActDashStart()
{
    if (step == 0) {
        HwDebugPrint("[em0050] the dash's lead-in (13) started\n");
        PlayMotionNoSeq("220", 10.0f);
        step = 1;
    }
    // The leap is set as soon as the motion ends, and the root motion of this frame is still
    // applied after it.
    if (motion.Update() != 0)
        SetAction(kModeNormal, kActLeap, 0, 0);
    motion.ApplyRootMotion(1.0f, 1.0f);
}
