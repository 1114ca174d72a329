// em1000's heavier outcomes: blown away and getting up (49), the fall that
// costs its frames in hit points (50), caught by the player (51), held and
// swung (52) and the two deaths (65 at the end of a fight, 66 forced).
// While it flies or is swung its body is an attack volume.

#include "enemy/em1000.h"
#include "enemy/em1000/em1000ActionRules.h"
#include "enemy/em1000/em1000Shared.h"

#include "enemy/common/TurnAboutBone0.h"
#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/GroundHelpers.h"
#include "obj/Player.h"
#include "obj/RetireAfter.h"
#include "obj/SlowMotionManager.h"
#include "obj/cPlayerView.h"
#include "state/TimeScale.h"

#include <algorithm>
#include <cmath>

namespace em1000KnockDown {

constexpr int kHitCue = 40, kDeathCue = 132, kDeathEffect = 8;
constexpr float kCooldown = 30.0f;
constexpr int kClock = 10;
constexpr float kFallLimit = 360.0f;
constexpr float kDeathFrames = 242.0f, kDropFrames = 30.0f;
constexpr float kGlowStep = 0.5f, kGlowMost = 20.0f;
constexpr int kGetUpStep = 4;
constexpr int kWorldHandle = 0;
constexpr std::uint32_t kBodyPushFlag = cObj::kFlagBodyPush;
// The swung body's wall test.
constexpr std::uint32_t kSwingMask = 0x400000u;

float WorldScale()
{
    return GlobalTimeScaleHandles[kWorldHandle].GetScale();
}

} // namespace em1000KnockDown

namespace kd = em1000KnockDown;

int em1000::burstRecoil() const
{
    return burstHit().hit.load() != 0 ? 1 : 0;
}

// Without hit points it is a defeated body that glows as it flies.
void em1000::DeadFlight()
{
    if (hp >= 1)
        return;
    defeatedWord = 1;
    deadGlow = std::min(kd::kGlowMost, deadGlow + kd::kGlowStep);
}

// The flying body: stopped by what it hit (the juggled reaction), else an
// attack volume this frame. 1 when it stopped.
int em1000::FlightTail()
{
    if (burstRecoil() != 0) {
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        Start(kActAirFlinch);
        return 1;
    }
    OpenBurstHit();
    return 0;
}

void em1000::CheckBlown()
{
    if (timeScale <= 0.0f || step != 3)
        return;
    if (hp < 1)
        Start(kActDeath);
    else if (groundFlag != 0)
        Start(kActBlown, parameter, kd::kGetUpStep);
}

void em1000::ActBlown()
{
    reactingWord = reactBlock = hurtWord = 1;
    if (timeScale <= 0.0f)
        return;
    switch (step) {
    case 0:
        if (hp > 0 && gRandom.RangeInt(0, 1) == 1)
            Play("pl0010_408.mot", 3.0f, cMotion::kPlayKillEffectA, parameter != 0 ? 10.0f : 7.0f);
        else
            Play("pl0010_40b.mot", 3.0f, cMotion::kPlayKillEffectA);
        Cue(kd::kHitCue);
        Angles().y = hitAngle;
        UpdateMatrices();
        flinchCooldown = kd::kCooldown;
        actionTimer = 15.0f;
        burstHit().hit.store(0);
        attackLanded = kd::kClock;
        step = 1;
        [[fallthrough]];
    case 1:
        ClockHandOver();
        // The player's frame taken about bone 0, which keeps its place.
        if (gPlayer != nullptr)
            ChangeFrameAboutBone0(*this, [this] {
                SetRotationMatrix(gPlayer->RotationMatrix());
                RebuildInverseRotation();
            });
        if (Advance() != 0)
            step = 2;
        physicsOn = 0;
        motion.ApplyRootMotion(parameter != 0 ? 3.0f : 2.0f, 1.0f);
        break;
    case 2:
        velocity = D3DXVECTOR4(0.0f, gravity * -20.0f, -0.2f, 1.0f);
        timer2 = kd::kFallLimit;
        step = 3;
        [[fallthrough]];
    case 3:
        Advance();
        timer2 -= timeScale;
        if (timer2 <= 0.0f) {
            hp = 0;
            Start(kActDeath);
            return;
        }
        break;
    case 4:
        Play("pl0010_410.mot", 3.0f);
        if (parameter == 1)
            SetPadVibration(0, 0.7f, 0.7f, 8, 0);
        step = 5;
        [[fallthrough]];
    default:
        if (EndAtMotionEnd())
            return;
        RootMotion();
        break;
    }
    if (step < kd::kGetUpStep && FlightTail() != 0)
        return;
    DeadFlight();
}

void em1000::CheckFallDamage()
{
    if (timeScale <= 0.0f || step < 1 || groundFlag == 0)
        return;
    ApplyDamage(static_cast<int>(actionTimer), 0, 0);
    Start(kActBlown, 0, kd::kGetUpStep);
}

void em1000::ActFallDamage()
{
    reactingWord = reactBlock = hurtWord = 1;
    if (timeScale <= 0.0f)
        return;
    if (step == 0) {
        Play("pl0010_409.mot", 3.0f, cMotion::kPlayKillEffectA);
        Cue(kd::kHitCue);
        flinchCooldown = kd::kCooldown;
        StandUpright();
        velocity = D3DXVECTOR4(0.0f, gravity * -5.0f, 0.0f, 1.0f);
        actionTimer = 0.0f;
        attackLanded = kd::kClock;
        step = 1;
    }
    ClockHandOver();
    actionTimer += timeScale;
    Advance();
    DeadFlight();
}

void em1000::DeathFrame()
{
    flags.fetch_and(~kd::kBodyPushFlag);
    timeScale = 1.0f;
    motion.SetSpeed(1.0f);
    defeatedWord = busyWord = 1;
    physicsOn = 0;
    useOwnClock = 1;
}

// 65: the death effect and cue, the drop 30 frames in (whole frames), the
// retirement after 242 frames of the world's clock (the children go with
// its Release).
void em1000::ActDeath()
{
    DeathFrame();
    if (step == 0) {
        keepEffects()->KillAll(0);
        killEffects()->KillAll(0);
        fadeEffects()->EndAll(10.0f, 0);
        hp = 0;
        motion.sounds.StopAll();
        motion.seq.Reset();
        AddComboBonusOnce();
        if (SlowMotionManager::IsRunning() != 0)
            SlowMotionManager::slowMotionKillCount.fetch_add(1, std::memory_order_relaxed);
        actionTimer = 30.0f;
        timer2 = 1.0f;
        FullEffect(kd::kDeathEffect);
        Cue(kd::kDeathCue);
        timer4 = kd::kDeathFrames;
        timer5 = kd::kDropFrames;
        HwDebugPrint("[em1000] defeated\n");
        step = 1;
        return;
    }
    if (timer5 <= 0.0f) {
        Deactivate();
    } else {
        timer5 -= 1.0f;
        if (timer5 <= 0.0f) {
            DropDefaultCurrency();
            DropItem(0);
            ++drops;
        }
    }
    if (RetireAfter::Tick(timer4, kd::WorldScale()))
        RetireAfter::Finish(*this);
}

// 66: hidden at once; after the kit's wait on the world's clock the
// children are released first, then it retires.
void em1000::ActForcedDeath()
{
    DeathFrame();
    if (step == 0) {
        keepEffects()->KillAll(0);
        killEffects()->KillAll(0);
        hp = 0;
        timer4 = RetireAfter::kFrames;
        HwDebugPrint("[em1000] defeated\n");
        step = 1;
        return;
    }
    Deactivate();
    if (RetireAfter::Tick(timer4, kd::WorldScale())) {
        finishedWord = 1;
        ReleaseChildren();
        RetireAfter::Finish(*this);
    }
}

// 52: held and swung by the player. Its bone 0 follows the player's hold
// point, blended in over 18 frames and kept out of walls by a segment from
// above the player's root; the hold's end or the throw (outcome 1) blows
// it away, else its swung body hits others.
void em1000::ActSwung()
{
    finishReady = 0;
    reactingWord = useOwnClock = sweepMaskHold = 1;
    timeScaleHandle.SetOwnScale(1.0f);
    if (step == 0) {
        Play("pl0010_42c.mot", 3.0f, cMotion::kPlayKillEffectA);
        Cue(39);
        armorTimer = 0.0f;
        timer2 = 0.1f;
        step = 1;
    }
    noDamageTimer = 2.0f;
    cPlayerView* view = gPlayer != nullptr ? MainPlayerView() : nullptr;
    const cPlayerPairedHold* hold = view != nullptr ? view->PairedHold() : nullptr;
    if (gPlayer != nullptr) {
        AlignToPlayerUp();
        SetTargetAngleToPos(gPlayer->Position());
        TurnToTargetAngle(1.0f, em1000Rules::kHalfTurn);
    }
    if (hold != nullptr) {
        const cModelNode* root = GetBone(0);
        const D3DXVECTOR4 b = root != nullptr ? D3DXVECTOR4(root->world._41, root->world._42, root->world._43, 1.0f)
                                              : Position();
        const D3DXVECTOR4& h = hold->handPoint;
        const float w = timer2;
        const D3DXVECTOR4 want(h.x * w + b.x * (1.0f - w), h.y * w + b.y * (1.0f - w), h.z * w + b.z * (1.0f - w),
                               1.0f);
        timer2 = std::min(1.0f, timer2 + timeScale * 0.05f);
        const D3DXVECTOR4 from =
            gPlayer->Position() + em1000Shared::Through(D3DXVECTOR4(0.0f, 1.5f, 0.0f, 0.0f), gPlayer->RotationMatrix());
        D3DXVECTOR4 at = want;
        if (ColQueryThreadSegmentPos(&at, D3DXVECTOR4(from.x, from.y, from.z, 1.0f), want, kd::kSwingMask, 2,
                                     nullptr) == 0)
            at = want;
        Position().x += at.x - b.x;
        Position().y += at.y - b.y;
        Position().z += at.z - b.z;
        UpdateMatrices();
    }
    physicsOn = 0;
    Advance();
    if (hold != nullptr) {
        if (hold->linkedFrame == 0) {
            thrownWord = 1;
            hitAngle = Angles().y;
            Start(kActBlown);
            return;
        }
        if (hold->linkState == 1) {
            thrownWord = 1;
            hitAngle = WrapAngle(gPlayer->Angles().y + em1000Rules::kHalfTurn);
            Start(kActBlown);
            return;
        }
    }
    FlightTail();
}

void em1000::AlignToPlayerUp()
{
    if (gPlayer == nullptr)
        return;
    TurnUpAboutBone0(em1000Shared::UpAxis(gPlayer->RotationMatrix()));
}

// 51: caught by the player; close by (parameter 0) it is pulled in to 1.5
// units in front of the player, from afar it plays the catch to its end.
void em1000::ActCaught()
{
    reactingWord = useOwnClock = sweepMaskHold = 1;
    switch (step) {
    case 0:
        drift = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        if (gPlayer != nullptr) {
            AlignToPlayerUp();
            SetTargetAngleToPos(gPlayer->centre);
            TurnToTargetAngle(1.0f, em1000Rules::kHalfTurn);
            const D3DXVECTOR4 front =
                gPlayer->Position() + em1000Shared::ForwardAxis(gPlayer->RotationMatrix()) * 1.5f;
            drift = front - Position();
            drift.w = 1.0f;
        }
        Play(gRandom.RangeInt(0, 1) == 1 ? "pl0010_401.mot" : "pl0010_400.mot", 3.0f, cMotion::kPlayKillEffectA);
        Cue(39);
        actionTimer = 10.0f;
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        step = 1;
        [[fallthrough]];
    case 1:
        physicsOn = 0;
        if (EndAtMotionEnd())
            return;
        if (parameter == 0) {
            actionTimer -= timeScale;
            if (actionTimer <= 0.0f)
                step = 2;
        }
        RootMotion();
        break;
    case 2:
        Play("pl0010_405.mot", 3.0f);
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        attackLanded = 1;
        step = 3;
        [[fallthrough]];
    default: {
        if (gPlayer != nullptr && attackLanded != 0) {
            physicsOn = 0;
            const float length = std::sqrt(drift.x * drift.x + drift.y * drift.y + drift.z * drift.z);
            if (length < 0.1f)
                attackLanded = 0;
            if (length > 0.0f) {
                const D3DXVECTOR4 move = drift * (0.3f * timeScale);
                Position() = Position() + move;
                Position().w = 1.0f;
                drift = drift - move;
            }
        } else {
            RootMotion();
        }
        if (EndAtMotionEnd())
            return;
        break;
    }
    }
}
