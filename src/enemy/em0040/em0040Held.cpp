// The em0040 in the player's hands: its halves of the player's linked
// actions (the timed presses 28, the weapon struggle's strike 29, the
// finisher 51), pinned on the ground during a link (45), caught and pulled
// in (46), swung and thrown (47).

#include "enemy/em0040.h"
#include "enemy/em0040/em0040Shared.h"
#include "effectobj/et0024Family.h"

#include "esp/EspCallEffect.h"

#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "obj/Player.h"
#include "obj/PlayerRecord.h"
#include "obj/TargetManager.h"
#include "obj/PlayerPairedHold.h"
#include "obj/cPlayerView.h"
#include "weapon/wp0126.h"

#include <cmath>

namespace sh = em0040Shared;

namespace {

constexpr std::uint32_t kHeldPlay = 0x20;
// How near the player's struggle prop (et002c) is looked for.
constexpr float kStrugglePropRange = 10.0f;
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
        [[fallthrough]];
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
        [[fallthrough]];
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
    }
    {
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

// ---- 28, 29 and 51, the enemy's halves of the player's linked actions

// The frame of the held halves: no push, no finish, held still.
void em0040::LinkedHoldFrame()
{
    flags.fetch_and(~kFlagBodyPush);
    finishReady = 0;
    inReaction = playerLinked = heldStill = fullSpeed = 1;
    gravityOn = 0;
}

// Action 28: the blows of the player's timed presses, each motion on the
// pair's transform, the last blow (8) and the enemy breaking free after a
// failed press (10, 12, 14); the check moves the steps by the player's
// phases and deals the last blow by the presses when the link ends.
void em0040::ActLinkedStruggle()
{
    LinkedHoldFrame();
    constexpr int kBlowMotion[4] = {0x533, 0x534, 0x535, 0x536};
    constexpr int kFreeMotion[3] = {0x538, 0x539, 0x53a};
    const auto play = [this](int number, int code) {
        PlayMotion(number, 0.0f, kHeldPlay);
        PlayWeapons(code);
        ++step;
    };
    switch (step) {
    case 0:
        ResetBoneScales();
        if (wp0126* w = AsWp0126(LiveObject(weaponA)))
            w->ResetHold();
        play(kBlowMotion[0], 38);
        break;
    case 2:
    case 4:
    case 6:
        play(kBlowMotion[step / 2], 38 + step / 2);
        break;
    case 8:
        // The press count is the player's to clear as the last blow starts.
        play(0x537, 42);
        break;
    case 10:
    case 12:
    case 14:
        play(kFreeMotion[(step - 10) / 2], 43 + (step - 10) / 2);
        break;
    default:
        break;
    }
    noDamageTimer = 2.0f;
    // The last blow and the let-go come with the player's end of the link
    // (the check), not with this side's motion, which may end first.
    UpdateTransformBlendOnParent();
}

void em0040::CheckLinkedStrike()
{
    const cPlayerPairedHold* hold = PlayerHold();
    if (hold == nullptr)
        return;
    if (hold->linkedFrame == 0)
        SetAction(kModeNormal, kActIdle, 0, 0);
    else if (step == 1 && hold->linkState == 1)
        step = 2;
}

// Action 29: held while the player struggles for the weapon, then turned
// away, struck (2000) and left stunned for 300 frames on the strike's
// loop, or dead.
void em0040::ActLinkedStrike()
{
    LinkedHoldFrame();
    cPlayerView* view = gPlayer != nullptr ? MainPlayerView() : nullptr;
    const cPlayerPairedHold* hold = PlayerHold();
    switch (step) {
    case 0:
        ResetBoneScales();
        PlayMotion(0x311, 3.0f, kHeldPlay);
        step = 1;
        [[fallthrough]];
    case 1:
        Deactivate();
        noDamageTimer = 2.0f;
        motion.Update();
        break;
    case 2:
        if (gPlayer != nullptr) {
            SetTargetAngleToPos(gPlayer->Position());
            TurnToTargetAngle(1.0f, sh::kPi);
            Angles().y = WrapAngle(Angles().y + sh::kPi);
        }
        PlayMotion(0x400, 0.0f);
        step = 3;
        break;
    case 3:
        noDamageTimer = 2.0f;
        if (motion.Update() != 0) {
            step = 4;
            // The player's struggle goes on to the throw on this signal.
            if (Hw::cSharedWord<std::int32_t>* signal = view != nullptr ? view->LinkSignal() : nullptr)
                *signal = 2;
        }
        motion.ApplyRootMotion(1.0f, 1.0f);
        break;
    case 4: {
        parameter = hold != nullptr && hold->linkState == 4 ? 1 : 0;
        PlayMotion(parameter == 1 ? 0x402 : 0x401, 0.0f);
        EspManager::CallEffectOnObject(kOwner, parameter == 1 ? 73 : 72, &timeScaleHandle, this, -1, nullptr, 0);
        ApplyDamage(2000, 0, 0);
        step = 5;
        break;
    }
    default: {
        const bool partner = hold != nullptr && hold->linkPartner == this;
        const int ended = partner ? UpdateTransformBlend() : motion.Update();
        if (ended == 0) {
            motion.ApplyRootMotion(1.0f, 1.0f);
            break;
        }
        if (hp < 1) {
            SetAction(kModeNormal, kActDeath, 0, 0);
            break;
        }
        poseFlag = 1;
        stunTimer = 300.0f;
        dizzyAfterStrike = 1;
        SetAction(kModeNormal, kActStunned, 0, 0);
        break;
    }
    }
}

void em0040::CheckLinkedFinisher()
{
    const cPlayerPairedHold* hold = PlayerHold();
    if (step == 0 || hold == nullptr)
        return;
    if (step <= 7 && hold->linkedFrame == 0) {
        if (hp < 1)
            SetAction(kModeNormal, kActDeath, 0, 2);
        else
            SetAction(kModeNormal, kActWallHit, 0, 0);
    } else if (step == 3 && hold->linkState == 1) {
        step = 4;
    } else if (step == 7 && hold->linkState == 2) {
        step = 8;
    }
}

// The finishing damage, dealt on a copy: the hit points drop only at the
// blow's sequence bit 6.
void em0040::FinishingDamage(int value)
{
    workFlag += value;
    workCount2 = hp;
    ApplyDamage(workFlag, 0, 0);
    workFlag2 = hp;
    hp = workCount2;
    parameter = workFlag2 > 0 ? 0 : 1;
    EspManager::CallEffectOnObject(kOwner, parameter == 0 ? 47 : 46, &timeScaleHandle, this, -1, nullptr, 0);
}

// Action 51: the player's finisher. Two struggles whose balance the
// player hands over (the layer's weight and the speed), the blow with the
// damage of the player's result, and the end: alive back on its feet (7),
// or the drops, the weapons, the combo and the long death (54, 2).
void em0040::ActLinkedFinisher()
{
    DisableSlopeAlign();
    finishReady = 0;
    inReaction = playerLinked = fullSpeed = 1;
    timeScaleHandle.SetOwnScale(1.0f);
    flags.fetch_and(~kFlagBodyPush);
    slowBlendIn = 0.0f;
    gravityOn = 0;
    noDamageTimer = 2.0f;
    areaForce = 0;
    const cPlayerPairedHold* hold = PlayerHold();
    const int linkValue = hold != nullptr ? hold->linkDamage : 500;
    const auto struggle = [this](int number, int layer, int code) {
        PlayMotion(number, 3.0f, kHeldPlay);
        finisherLayer = motion.AddLayer(sh::kMotions.FindMotion(layer), 0.0f, 0);
        finisherBlend = 0.0f;
        PlayWeapons(code);
    };
    const auto balance = [this, hold]() {
        if (hold != nullptr) {
            finisherBlend = hold->blendLayerWeight;
            motion.SetSpeed(hold->motionSpeedFactor * gPlayer->timeScale);
        }
        if (finisherLayer != nullptr)
            finisherLayer->weight = finisherBlend;
        motion.Update();
        motion.ApplyRootMotion(1.0f, 1.0f);
        for (cObjRef* slot : {&weaponA, &weaponB})
            if (wp0126* w = AsWp0126(LiveObject(*slot)))
                w->layerWeight = finisherBlend;
    };
    switch (step) {
    case 0:
        ResetBoneScales();
        PlayMotion(0x600, 10.0f, kHeldPlay, true);
        PlayWeapons(46);
        workFlag = 0;
        step = 1;
        [[fallthrough]];
    case 1:
        if (UpdateTransformBlend() != 0)
            step = 2;
        break;
    case 2:
    case 6:
        struggle(step == 2 ? 0x601 : 0x604, step == 2 ? 0x602 : 0x605, step == 2 ? 47 : 50);
        ++step;
        break;
    case 3:
    case 7:
        balance();
        break;
    case 4:
        finisherLayer = nullptr;
        PlayMotion(0x603, 3.0f, kHeldPlay, true);
        workFlag = linkValue;
        PlayWeapons(49);
        step = 5;
        break;
    case 8:
        finisherLayer = nullptr;
        PlayMotion(0x606, 2.0f, kHeldPlay, true);
        PlayWeapons(52);
        FinishingDamage(linkValue);
        step = 9;
        break;
    case 10:
        PlayMotion(0x607, 2.0f, kHeldPlay);
        // The struggle prop of the player's move ends with its effect.
        et002c::End(TargetManager::FindNearestById(et002c::kId, kStrugglePropRange, Position(), 1, nullptr));
        PlayWeapons(53);
        step = 11;
        break;
    default:
        // 5, 9 and 11: the motion to its end, then the next step (7 after
        // the last).
        if (motion.Update() != 0) {
            if (step == 11) {
                SetAction(kModeNormal, kActFall, 0, 0);
                return;
            }
            ++step;
        } else {
            motion.ApplyRootMotion(1.0f, 1.0f);
        }
        break;
    }
    // The blow's result lands at bit 6 of its motion (606) only.
    if (step >= 9 && motion.seq.TestFlagA(6) != 0) {
        hp = parameter == 1 ? 0 : workFlag2;
        if (hp <= 0)
            dyingFlag = 1;
    }
    if (motion.seq.TestFlagA(2) != 0 && hp <= 0) {
        gPlayerRecord.AddComboCount(10);
        DropDefaultCurrency();
        DropItem(0);
        PrepareDropRecord();
        SpawnDropItem(0);
        dropRequested = 1;
        DropWeapons();
        hp = 0;
        if (gPlayer != nullptr)
            TargetManager::QueueKillTally(0, 1, 0);
        SetAction(kModeNormal, kActDeath, 0, 2);
    }
}
