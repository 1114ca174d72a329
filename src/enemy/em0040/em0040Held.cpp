// The em0040 in the player's hands: pinned on the ground during a link
// (45), caught and pulled in (46), swung and thrown (47).

#include "enemy/em0040.h"
#include "enemy/em0040/em0040Shared.h"

#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "obj/Player.h"
#include "obj/PlayerPairedHold.h"
#include "obj/cPlayerView.h"

#include <cmath>

namespace sh = em0040Shared;

namespace {

constexpr std::uint32_t kHeldPlay = 0x20;
constexpr int kHeldCue = 85;

// The player's paired-hold record, or null without a player that has one.
const cPlayerPairedHold* PlayerHold()
{
    if (gPlayer == nullptr)
        return nullptr;
    cPlayerView* view = MainPlayerView();
    return view != nullptr ? view->PairedHold() : nullptr;
}

} // namespace

// ---- 45, pinned while the player's link runs

void em0040::ActPinned()
{
    flags.fetch_and(~kFlagBodyPush);
    inReaction = playerLinked = fullSpeed = 1;
    gravityOn = 0;
    downFlag = 1;
    const cPlayerPairedHold* hold = PlayerHold();
    // Raised again each frame of the link (the frame reset clears it), so
    // the next hit of the link plays the pinned pose and none after it.
    if (hold != nullptr && hold->linkedFrame == 1)
        pinnedHit = 1;
    switch (step) {
    case 0:
        ResetBoneScales();
        PlayMotion(poseFlag != 0 ? 0x213 : 0x216, 3.0f, kHeldPlay);
        PlayWeapons(0);
        step = 1;
        break;
    case 1:
        motion.Update();
        if (hold != nullptr && hold->linkedFrame == 0) {
            pinnedHit = 0;
            SetAction(kModeNormal, kActGetUp, 0, 0);
        }
        break;
    case 2:
        PlayMotion(poseFlag != 0 ? 0x214 : 0x217, 3.0f);
        PlaySe(kHeldCue, static_cast<int>(kOwner), 1, 0);
        step = 3;
        break;
    default:
        if (motion.Update() != 0)
            step = 0;
        break;
    }
}

// ---- 46, caught: pulled before the player, or the missed catch

void em0040::ActCaught()
{
    inReaction = fullSpeed = 1;
    const auto end = [this]() { SetAction(kModeNormal, stunTimer > 0.0f ? kActStunned : kActIdle, 0, 0); };
    switch (step) {
    case 0: {
        ResetBoneScales();
        if (gPlayer != nullptr) {
            AlignBaseToPlayer();
            TurnToPlayer(1.0f, sh::kPi);
        }
        PlayMotion(gRandom.RangeInt(0, 1) == 1 ? 0x201 : 0x200, 3.0f, kHeldPlay);
        PlaySe(kHeldCue, static_cast<int>(kOwner), 1, 0);
        workTimer = 10.0f;
        // Before the player, a unit higher while it is in the air.
        D3DXVECTOR4 target = Position();
        if (gPlayer != nullptr)
            target = sh::PointOf(gPlayer->Root().world, 0.0f, MainPlayerGrounded() ? 0.0f : 1.0f, 1.5f);
        PlayWeapons(0);
        const D3DXVECTOR4& p = Position();
        workVec = D3DXVECTOR4(target.x - p.x, target.y - p.y, target.z - p.z, 0.0f);
        step = 1;
        break;
    }
    case 1:
        gravityOn = 0;
        if (motion.Update() != 0) {
            end();
            return;
        }
        if (parameter == 0) {
            workTimer -= timeScale;
            if (workTimer <= 0.0f)
                step = 2;
        }
        motion.ApplyRootMotion(1.0f, 1.0f);
        break;
    case 2:
    case 4:
        if (step == 2)
            PlayMotion(0x207, 3.0f);
        else
            PlayMotion(0x230, 3.0f, 0, true);
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        workCount = 1;
        ++step;
        break;
    case 3:
        if (gPlayer != nullptr && workCount != 0) {
            gravityOn = 0;
            const float length = std::sqrt(workVec.x * workVec.x + workVec.y * workVec.y + workVec.z * workVec.z);
            if (length < 0.1f)
                workCount = 0;
            // A 0.3 share of what is left a frame (the direction times the
            // length, so none for a zero pull).
            const float k = 0.3f * timeScale;
            const D3DXVECTOR4 move(workVec.x * k, workVec.y * k, workVec.z * k, 0.0f);
            D3DXVECTOR4& p = Position();
            p.x += move.x;
            p.y += move.y;
            p.z += move.z;
            workVec.x -= move.x;
            workVec.y -= move.y;
            workVec.z -= move.z;
        } else {
            motion.ApplyRootMotion(1.0f, 1.0f);
        }
        if (motion.Update() != 0)
            end();
        break;
    default:
        gravityOn = 0;
        motion.ApplyRootMotion(1.0f, 1.0f);
        if (motion.Update() != 0) {
            end();
            return;
        }
        if (motion.seq.TestFlagA(4) != 0)
            SetAction(kModeNormal, kActIdle, 0, 0);
        break;
    }
}

// ---- 47, swung by the player and let go or thrown

void em0040::ActSwung()
{
    finishReady = 0;
    inReaction = fullSpeed = 1;
    timeScaleHandle.SetOwnScale(1.0f);
    slowBlendIn = 0.0f;
    areaForce = 0;
    if (step == 0) {
        ResetBoneScales();
        PlayMotion(0x258, 3.0f, kHeldPlay);
        PlaySe(kHeldCue, static_cast<int>(kOwner), 1, 0);
        flinchLock = 0.0f;
        // The hold's blend toward the player's hand.
        workTimer2 = 0.1f;
        step = 1;
    } else {
        noDamageTimer = 2.0f;
        const cPlayerPairedHold* hold = PlayerHold();
        if (hold != nullptr) {
            AlignBaseToPlayer();
            TurnToPlayer(1.0f, sh::kPi);
            const D3DXVECTOR4 body = sh::BonePoint(*this, 0);
            const float w = workTimer2;
            const D3DXVECTOR4& h = hold->handPoint;
            D3DXVECTOR4 target(h.x * w + body.x * (1.0f - w), h.y * w + body.y * (1.0f - w),
                               h.z * w + body.z * (1.0f - w), 1.0f);
            workTimer2 = std::fmin(1.0f, workTimer2 + 0.05f * timeScale);
            const D3DXVECTOR4 from = sh::PointOf(gPlayer->Root().world, 0.0f, 1.5f, 0.0f);
            D3DXVECTOR4 wall;
            if (ColQueryThreadSegmentPos(&wall, from, target, 0, 0, &colOwner) != 0)
                target = wall;
            D3DXVECTOR4& p = Position();
            p.x += target.x - body.x;
            p.y += target.y - body.y;
            p.z += target.z - body.z;
        }
        gravityOn = 0;
        motion.Update();
    }
    if (const cPlayerPairedHold* hold = PlayerHold()) {
        if (hold->linkedFrame == 0) {
            hitHeading = Angles().y;
            poseFlag = 1;
            SetAction(kModeNormal, kActBlownAway, 0, 0);
            return;
        }
        if (hold->linkState == 1) {
            poseFlag = 1;
            hitHeading = WrapAngle(gPlayer->Angles().y + sh::kPi);
            SetAction(kModeNormal, kActHurled, 0, 0);
            return;
        }
    }
    if (bodyAttack().hitCount.load(std::memory_order_relaxed) != 0) {
        SetPadVibration(0, 1.0f, 1.0f, 5, 0);
        bodyAttack().hitCount.store(0, std::memory_order_relaxed);
    }
    SetBodyAttack();
}
