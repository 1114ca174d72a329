// The em0030's ends: the split death into two halves, the half piece's fall
// (22), death (23) and the vanish of a dismissed one (24).

#include "enemy/em0030.h"
#include "enemy/em0030/em0030Shared.h"

#include "esp/EspCallEffect.h"
#include "model/PoseCopy.h"
#include "obj/EspHandle.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "model/cMotion.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/RetireAfter.h"
#include "obj/TargetManager.h"
#include "obj/SlowMotionManager.h"
#include "state/TimeScale.h"

namespace {

// Counted down by the scale of global handle 5: at 1 the drops come on the 25th pass, at 0.5 on
// the 50th.
constexpr float kDropFrames = 25.0f;
constexpr std::uint32_t kCoreBank = 1;

} // namespace

using namespace em0030Shared;

// em0030::SplitInTwo. first = 1: this one becomes the half of bit 28 and
// the other the half of bit 29; first = 0: bits 30 and 31. The drops come
// now; the other half is made in this pose.
void em0030::SplitInTwo(int first)
{
    DropDefaultCurrency();
    DropItem(0);
    const std::uint32_t own = first != 0 ? kHalfBits[3] : kHalfBits[1];
    const std::uint32_t other = first != 0 ? kHalfBits[2] : kHalfBits[0];
    spawnWordC |= own;
    // The parameter is the index of this half's own bit in kHalfBits, 3 for bit 28 and 1 for bit
    // 30, and ActHalf picks its piece by it.
    SetAction(kModeNormal, kActHalf, 0, first != 0 ? 3 : 1);
    if (const cModelNode* bone = GetBone(0)) {
        D3DXMATRIX at = bone->world;
        // Placed by a copy of the bone's matrix with no object given, and run on a global time
        // scale instead of this one's own.
        EspManager::CallEffectMatrix(nullptr, kCoreBank, first != 0 ? 15 : 14, &GlobalTimeScaleHandles[5], nullptr, &at,
                                     nullptr, -1, nullptr, 0);
    }
    ObjSpawnInfo record;
    record.spawnWordA = spawnWordA;
    record.position = Position();
    // The new one gets its half bit alone, not the other bits this one carries in the word.
    record.spawnWordC = other;
    record.angles[1] = Angles().y;
    record.rotation = RotationMatrix();
    HwDebugPrint("[em0030] split %d %d\n", first != 0 ? 28 : 30, first != 0 ? 29 : 31);
    // Position, heading and rotation travel in the record, but the bones can be copied only once
    // the object exists. When none is made, this half goes on falling alone.
    cObj* made = ObjManager::Create(objId, &record, -1);
    if (made == nullptr)
        return;
    CopyBonePose(*this, *made);
}

// ---- 22: a half piece falls along its own down axis and dies at its end

void em0030::ActHalf()
{
    flags.fetch_and(~kFlagBodyPush);
    defeated = 1;
    useChannel1 = 1;
    // Forced back to 1 on every pass, so the timers below count whole passes whatever scale the
    // enemy had before.
    timeScaleHandle.SetOwnScale(1.0f);
    timeScale = 1.0f;
    motion.SetSpeed(1.0f);
    switch (step) {
    case 0: {
        struct cPiece {
            int motion, effect, sub;
        };
        // Pieces 0 and 1 share effect 43, pieces 2 and 3 effect 44; the sub number tells the two
        // halves of a pair apart.
        constexpr cPiece kPieces[4] = {{0x01a, 43, 0}, {0x01b, 43, 1}, {0x01c, 44, 0}, {0x01d, 44, 1}};
        // A parameter outside 1 to 3 falls back to piece 0, which keeps the index inside the
        // table.
        const cPiece& p = kPieces[parameter >= 1 && parameter <= 3 ? parameter : 0];
        PlayMotion(p.motion, 3.0f, cMotion::kPlayKillEffectA, true);
        motion.SetSpeed(1.0f);
        EspManager::CallEffectOnObjectSub(kOwner, p.effect, p.sub, &timeScaleHandle, this, -1, nullptr, 0);
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        step = 1;
        workTimer = 30.0f;
        break;
    }
    case 1:
        motion.Update();
        workTimer -= timeScale;
        if (workTimer <= 0.0f)
            step = 2;
        break;
    case 2:
        // From here workTimer2 is the fall speed along the up axis, starting at rest.
        workTimer2 = 0.0f;
        workTimer = 60.0f;
        bodySweep().StopAttackSweep();
        step = 3;
        [[fallthrough]];
    case 3: {
        D3DXVECTOR4& p = Position();
        if (GameFlags::Test(kAppWord, kRoomIntro)) {
            p.y += workTimer2 * timeScale;
        } else {
            const D3DXMATRIX& r = RotationMatrix();
            // The second row of the rotation is the object's up axis in the world, so a negative
            // speed moves it toward the surface it was on. During the room intro the fall follows
            // the world's y instead.
            p.x += r._21 * workTimer2 * timeScale;
            p.y += r._22 * workTimer2 * timeScale;
            p.z += r._23 * workTimer2 * timeScale;
        }
        // The speed changes after the move: with gravity 0.005 the first passes move it by 0,
        // -0.005 and -0.01.
        workTimer2 -= gravity * timeScale;
        if (motion.Update() != 0)
            SetAction(kModeNormal, kActDeath, 0, 0);
        break;
    }
    default:
        break;
    }
    // The fall is worked out by hand above, with gravityOn held at 0 on every pass.
    gravityOn = 0;
}

// ---- 23: death. Parameter 0: effect 4 and the brightening, the drops 25
// frames on; 1 (into a wall, effect 40 played): drops in the first frame.
// Retired 121 frames after the start.

void em0030::ActDeath()
{
    flags.fetch_and(~kFlagBodyPush);
    timeScaleHandle.SetOwnScale(1.0f);
    timeScale = 1.0f;
    motion.SetSpeed(1.0f);
    busy = 1;
    useChannel1 = 1;
    defeated = 1;
    // Renewed on every pass, unlike the one-time work under step 0.
    noDamageTimer = 2.0f;
    if (step == 0) {
        markerWord = 0;
        motionEffects.effectA.KillAll(0);
        motionEffects.effectB.KillAll(0);
        motionEffects.effectC.EndAll(10.0f, 0);
        motion.sounds.StopAll();
        motion.seq.Reset();
        EspManager::KillByKey(1, this, 0);
        EspManager::KillByKey(0, this, 0);
        // The action can start with health left; at 0 IsTargetable, CanBeCaught and CanBeFlung all
        // answer no.
        hp = 0;
        AddComboBonusOnce();
        if (SlowMotionManager::IsRunning() != 0)
            TargetManager::QueueKillTally(1, 0, 0);
        PlaySe(24, static_cast<int>(kOwner), 1, 0);
        PlaySe(34, static_cast<int>(kOwner), 1, 0);
        workTimer6 = 1.0f;
        if (parameter == 0) {
            EspManager::CallEffect(nullptr, kOwner, 4, &GlobalTimeScaleHandles[5], this, nullptr, nullptr, -1,
                                   nullptr, 0);
            // A brightening already under way is left to run on instead of starting again from 1.
            if (fadeOut == 0) {
                fadeOut = 1;
                brightness = 1.0f;
            }
            workTimer6 = kDropFrames;
        }
        workTimer5 = RetireAfter::kFrames;
        step = 1;
    }
    // Once the timer has run out this branch is not entered again, so the drops come once and
    // later passes only deactivate. With a parameter other than 0 the timer starts at 1 and, at
    // scale 1, ends in the same pass.
    if (workTimer6 > 0.0f) {
        workTimer6 -= GlobalTimeScaleHandles[5].GetScale();
        if (workTimer6 <= 0.0f) {
            Deactivate();
            DropDefaultCurrency();
            DropItem(0);
        }
    } else {
        Deactivate();
    }
    // Retirement runs on global handle 2 while the drops run on handle 5, so the two waits can
    // stretch differently.
    if (RetireAfter::Tick(workTimer5, GlobalTimeScaleHandles[2].GetScale()) && ReturnTrue() != 0) {
        RetireAfter::Finish(*this);
        ReleaseChildren();
    }
}

// ---- 24: dismissed, gone after 121 frames of channel 2 without drops

void em0030::ActVanish()
{
    // Much the same frame as ActDeath, but defeated and hp are left as they are, no combo bonus is
    // added, and Deactivate runs from the first pass.
    flags.fetch_and(~kFlagBodyPush);
    timeScaleHandle.SetOwnScale(1.0f);
    timeScale = 1.0f;
    motion.SetSpeed(1.0f);
    busy = 1;
    useChannel1 = 1;
    noDamageTimer = 2.0f;
    if (step == 0) {
        markerWord = 0;
        motionEffects.effectA.KillAll(0);
        motion.seq.Reset();
        step = 1;
        effectCooldown = 0.0f;
        workTimer5 = RetireAfter::kFrames;
    }
    Deactivate();
    if (RetireAfter::Tick(workTimer5, GlobalTimeScaleHandles[2].GetScale()) && ReturnTrue() != 0) {
        RetireAfter::Finish(*this);
        ReleaseChildren();
    }
}
