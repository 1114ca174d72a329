// The em0020 brought down: the knock-down slide, the fall (bounded: a fall
// that never lands dies), the crash landing, the downed state with its
// revival, the stand-up, the heavy flinches and drops, the two death
// motions, the defeat with its glow and drops, and the silent vanish.

#include "enemy/em0020.h"

#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "model/cMotion.h"
#include "obj/Player.h"
#include "obj/RetireAfter.h"
#include "obj/RoomScriptFlags.h"
#include "obj/SlowMotionManager.h"
#include "sound/SoundApi.h"
#include "state/TimeScale.h"
#include "ui/hud/HudFacade.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kDownFlags = 32;
constexpr ColMask kGround = 2;
// As a share of the offset still left, 0.03 at time scale 1 keeps 97 % per frame, so about half is
// gone after 23 frames. ActFalling also uses it as the step by which that share grows.
constexpr float kSlide = 0.03f;
constexpr int kDefeatFrames = 242;
constexpr int kRevivalPrompt = 15;
constexpr int kWorldChannel = 2;
// em0021's defeat sounds come from the shared table 6.
constexpr int kSecondDefeatTable = 6;

} // namespace

// Where the knock-down slides the body by placement (horizontally).
D3DXVECTOR4 em0020::KnockDownTarget()
{
    switch (placement) {
    case 1:
        return D3DXVECTOR4(-283.0f, 253.75f, -166.0f, 1.0f);
    case 5:
        return D3DXVECTOR4(-405.0f, 303.9f, -164.0f, 1.0f);
    case 2:
    case 3: {
        // With this flag set FixedSurfacingPoint would return its single point. It is cleared for
        // the call, so the nearest of the eight points to the player is chosen, and put back
        // afterwards; the yaw is not used.
        const int kept = placementFlags[3];
        placementFlags[3] = 0;
        float yaw = 0.0f;
        const D3DXVECTOR4 p = FixedSurfacingPoint(&yaw);
        placementFlags[3] = kept;
        return p;
    }
    case 7:
    case 8:
        return D3DXVECTOR4(339.0f, -59.8f, 188.5f, 1.0f);
    case 10:
        return D3DXVECTOR4(-6.1f, 0.0f, -1.36f, 1.0f);
    case 11:
        return D3DXVECTOR4(6.1f, 0.0f, 0.35f, 1.0f);
    default:
        return Position();
    }
}

// The share of the slide left this frame: position and offset.
void em0020::Slide(float fraction)
{
    // What is added to the position is taken off moveOffset, so the sum of the two stays at the
    // target whatever fractions the callers use.
    const D3DXVECTOR4 part = moveOffset * (fraction * timeScale);
    Position() = Position() + part;
    moveOffset = moveOffset - part;
}

// ---- 35: knocked out of the air; 36: the fall; 37: the landing

void em0020::ActKnockedDown()
{
    // OnHit reads this word on the next frame: while it is set, a lethal hit with a revival left
    // holds the creature at 1 hit point without starting the knock-down again.
    busy = 1;
    if (step == 0) {
        // With w 0 only the root's axes turn this offset, not its translation. Taken off the
        // target below, it makes the body stop short by that much, so the point at this offset
        // comes to lie on the target.
        const D3DXVECTOR4 local(-1.3071f, 0.0f, -4.4793f, 0.0f);
        D3DXVECTOR4 turned;
        D3DXVec4Transform(&turned, &local, &Root().world);
        moveOffset = KnockDownTarget() - turned - Position();
        // The slide is horizontal: the heights in KnockDownTarget have no effect. w goes to 0 so
        // that adding the offset leaves the position's w alone.
        moveOffset.y = moveOffset.w = 0.0f;
        // BeginFrame counts this down from here on, so the slide, the fall and the landing use up
        // part of the time the creature stays down.
        downTimer = 600.0f;
        PlayBody(0x114, 3.0f, 0, kDownFlags);
        step = 1;
    }
    Slide(kSlide);
    if (StepBody() != 0)
        SetAction(kModeNormal, kActFalling, 0, 0);
}

void em0020::ActFalling()
{
    busy = 1;
    switch (step) {
    case 0:
        PlayBody(0x11c, 0.0f, -1, kDownFlags);
        // workTimer holds the share of the slide here. It is raised before use, so the first frame
        // slides 0.06, the next 0.09, and the 33rd reaches the cap of 1, which at time scale 1
        // spends the rest of the offset.
        workTimer = kSlide;
        step = 1;
        break;
    case 2:
        PlayBody(0x11d, 0.0f, -1, kDownFlags);
        // CheckFalling ends this step when it finds ground. The timer is the bound for a fall that
        // finds none: 300 frames at time scale 1, then the defeat.
        actionTimer = 300.0f;
        step = 3;
        break;
    default:
        break;
    }
    if (step <= 1) {
        workTimer = std::min(1.0f, workTimer + kSlide);
        Slide(workTimer);
    }
    const int ended = StepBody();
    if (step == 1 && ended != 0) {
        step = 2;
    } else if (step == 3) {
        actionTimer -= timeScale;
        if (actionTimer <= 0.0f) {
            HwDebugPrint("[em0020] the fall met no ground: defeated\n");
            SetAction(kModeNormal, kActDefeat, 0, 0);
        }
    }
}

void em0020::ActCrashLanding()
{
    // While downed is set OnHit answers with the downed flinches, and AlignUpAxis turns the body
    // toward groundUp instead of its spawn axis.
    busy = downed = 1;
    if (step == 0) {
        PlayBody(0x116, 1.0f, 0, kDownFlags);
        // Damage dealt before the landing must not count toward the threshold that makes ActDowned
        // cut the down time short.
        damageAccumulator = 0;
        step = 1;
    }
    if (StepBody() != 0) {
        SetAction(kModeNormal, kActDowned, 0, 0);
        HwDebugPrint("[em0020] downed (hp %d)\n", static_cast<int>(hp));
    }
}

// ---- 3: downed; 11: standing up

// Getting up at 1 hit point with a revival left (and no other serpent
// near the player): a quarter of the maximum back, the prompt, one
// revival used.
void em0020::RevivalCheck()
{
    if (nearCount > 1 || reviveAllowed == 0 || hp > 1)
        return;
    // This has to run before ActStandUp ends, which sends a creature with more than 1 hit point
    // into a hover and the others back to the perch.
    hp = maxHp / 4;
    HudShowActionPrompt(0, kRevivalPrompt);
    // Counting from 0, the first revival gives 1 and leaves another; the second gives 2 and clears
    // the permission, after which OnHit lets a lethal hit kill.
    if (++reviveCount > 1)
        reviveAllowed = 0;
}

void em0020::ActDowned()
{
    busy = downed = timedStateEnable = 1;
    // Enough damage while down makes it get up early. At 1 hit point this does not apply, so a
    // creature held for its revival stays down for the full time.
    if (damageAccumulator >= knockDownThreshold && hp > 1)
        downTimer = 0.0f;
    switch (step) {
    case 0:
        PlayBody(0x117, 10.0f, -1, kDownFlags);
        actionTimer = 240.0f;
        step = 1;
        break;
    case 1:
        // This step moves the motion itself and returns, so the shared StepBody below does not
        // advance it a second time in the frame.
        StepBody();
        if (downTimer <= 0.0f) {
            RevivalCheck();
            SetAction(kModeNormal, kActStandUp, 0, 0);
            return;
        }
        // After 240 the creature still waits for the player to come within 10 units (100 squared)
        // before it plays 0x11e; until then downTimer can end the step.
        if (actionTimer > 0.0f)
            actionTimer -= timeScale;
        else if (playerDistSq < 100.0f)
            step = 2;
        return;
    case 2:
        PlayBody(0x11e, 10.0f, 0, kDownFlags);
        if (IsOverSurface() != 0)
            EspManager::CallEffectOnObject(kOwner, 9, &timeScaleHandle, this, -1, nullptr, 0);
        step = 3;
        break;
    default:
        break;
    }
    if (StepBody() != 0 && step == 3) {
        // downTimer is not looked at while 0x11e plays. If time is left at its end, step 0 starts
        // another wait of 240.
        if (downTimer <= 0.0f) {
            RevivalCheck();
            SetAction(kModeNormal, kActStandUp, 0, 0);
        } else {
            step = 0;
        }
    }
}

void em0020::ActStandUp()
{
    timedStateEnable = 1;
    if (step == 0) {
        // The choice is kept to the end of the motion, because it also decides the hover: 0x128
        // leads to the low one, 0x118 to the high one.
        workWord = random.RangeInt(0, 1);
        PlayBody(workWord == 1 ? 0x128 : 0x118, 3.0f, 0, kDownFlags);
        damageAccumulator = 0;
        step = 1;
        return;
    }
    if (motion.seq.TestFlagA(3) != 0 || step > 1) {
        Aim();
        TurnToTargetAngle(0.05f, 0.17453292f);
    }
    if (StepBody() == 0)
        return;
    // BeginFrame counts this down during the hover; at zero CheckHighHover and CheckLowHover send
    // the creature back to its perch.
    phaseTimer = 900.0f;
    if (hp > 1) {
        SetAction(kModeNormal, workWord == 1 ? kActLowHover : kActHighHover, 0, 0);
        return;
    }
    // Reached when RevivalCheck refused, for instance because nearCount was above 1. The creature
    // gets 1000 hit points and goes to its perch without a hover phase.
    hp = 1000;
    phaseTimer = 0.0f;
    damageAccumulator = 0;
    SetAction(kModeNormal, kActReturnToPerch, 0, 0);
}

// ---- 38-40: the heavy flinches; 41, 42: the drops

void em0020::ActDownedHeavyHit()
{
    busy = downed = 1;
    if (damageAccumulator >= knockDownThreshold && hp > 1)
        downTimer = 0.0f;
    if (step == 0) {
        PlayBody(0x202, 10.0f, -1, kDownFlags);
        step = 1;
    }
    if (StepBody() == 0)
        return;
    // downTimer ran on through the flinch, and ActDowned does not reset it, so going back there
    // continues the same down time.
    if (downTimer <= 0.0f) {
        RevivalCheck();
        SetAction(kModeNormal, kActStandUp, 0, 0);
    } else {
        SetAction(kModeNormal, kActDowned, 0, 0);
    }
}

void em0020::HoverHeavyHit(bool high)
{
    // The hover word is set again but the heavy-flinch permission is not, so a further heavy hit
    // during this motion plays the small flinch layer instead of starting the action over.
    busy = 1;
    (high ? hoverHigh : hoverLow) = 1;
    if (step == 0) {
        PlayBody(high ? 0x204 : 0x203, 10.0f, -1, kDownFlags);
        step = 1;
    }
    if (StepBody() != 0)
        SetAction(kModeNormal, high ? kActHighHover : kActLowHover, 0, 0);
}

void em0020::ActHighHoverHeavyHit()
{
    HoverHeavyHit(true);
}

void em0020::ActLowHoverHeavyHit()
{
    HoverHeavyHit(false);
}

void em0020::Drop(int number)
{
    busy = downed = 1;
    if (step == 0) {
        PlayBody(number, 10.0f, 0, kDownFlags);
        downTimer = 600.0f;
        step = 1;
    }
    const D3DXMATRIX& root = Root().world;
    // The segment starts one root up axis above the previous position, so ground level with that
    // position is still met. A hit puts the body on the ground before the motion moves on.
    const D3DXVECTOR4 up(root._21, root._22, root._23, 0.0f);
    D3DXVECTOR4 ground;
    if (ColQueryThreadSegmentPos(&ground, previousPosition + up, Position(), 0, kGround, nullptr) != 0) {
        ground.w = 1.0f;
        Position() = ground;
    }
    if (StepBody() != 0)
        SetAction(kModeNormal, kActDowned, 0, 0);
}

void em0020::ActDropA()
{
    Drop(0x14e);
}

void em0020::ActDropB()
{
    Drop(0x14d);
}

// ---- 46, 47: the deaths; 48: the defeat; 49: the vanish

void em0020::StartGlow()
{
    // Death starts the glow before ActDefeat asks for it again; the test keeps that second call
    // from setting it back to 1.
    if (glowRunning != 0)
        return;
    glowRunning = 1;
    glow = 1.0f;
}

D3DXVECTOR3 em0020::HeadOrBody()
{
    const cModelNode* head = GetBone(0);
    return head != nullptr ? D3DXVECTOR3(head->world._41, head->world._42, head->world._43)
                           : D3DXVECTOR3(Position().x, Position().y, Position().z);
}

void em0020::Death(bool second)
{
    busy = 1;
    if (step == 0) {
        PlayBody(second ? 0x208 : 0x11f, 3.0f, -1, kDownFlags);
        EspManager::CallEffectOnObject(kOwner, second ? 24 : 11, &timeScaleHandle, this, -1, nullptr, 0);
        PlaySe(64, static_cast<int>(kOwner), 1, 0);
        StartGlow();
        actionTimer = 45.0f;
        step = 1;
    }
    StepBody();
    // At time scale 1 this takes 45 frames, longer than the roughly 27 in which Update brings the
    // glow from 1 to 10. The first death then passes ActDefeat's glow test as soon as it gets
    // there.
    actionTimer -= timeScale;
    if (actionTimer > 0.0f)
        return;
    if (second) {
        const D3DXVECTOR3 at = HeadOrBody();
        EspManager::CallEffectAt(kOwner, 0, &timeScaleHandle, &at, nullptr, -1, nullptr, 0);
    }
    SetAction(kModeNormal, kActDefeat, 0, second ? 1 : 0);
}

void em0020::ActDeathA()
{
    Death(false);
}

void em0020::ActDeathB()
{
    Death(true);
}

// What the defeat and the vanish do every frame, and their first frame.
void em0020::EndFrame()
{
    flags.fetch_and(~kFlagBodyPush);
    timeScale = 1.0f;
    motion.SetSpeed(1.0f);
    channel1Request = 1;
    // BeginFrame takes 1 off per frame and this sets 2 again, so PreUpdate finds it above zero and
    // takes no hit for as long as the action runs.
    noDamageTimer = 2.0f;
    // The clean-up below depends on the caller's step, so ActDefeat and ActVanish must call this
    // before they leave step 0.
    if (step != 0)
        return;
    setWords.lockOn = 0;
    motionEffects.effectA.KillAll(0);
    motionEffects.effectB.KillAll(0);
    motion.seq.Reset();
    if (loopSound != 0) {
        SoundStop(static_cast<std::uint32_t>(loopSound), 3.0f);
        loopSound = 0;
    }
    EspManager::KillByKey(0, this, 0);
}

// em0020::ActDefeat. In: the parameter (1: its effects and glow were
// shown, drop at once), the placement, the glow. Out: the defeat reported,
// its effects, the glow to white, the drops, and after 242 frames of the
// world's channel its retirement with its children.
void em0020::ActDefeat()
{
    EndFrame();
    defeated = 1;
    switch (step) {
    case 0: {
        // The forced defeat can arrive with hit points left. At zero, PreUpdate takes no hits and
        // PostUpdate places no attacks.
        hp = 0;
        AddComboBonusOnce();
        if (SlowMotionManager::IsRunning() != 0)
            TargetManager::QueueKillTally(1, 0, 0);
        if (parameter == 0) {
            if (placementFlags[5] != 0) {
                EspManager::CallEffectOnObject(kOwner, 25, &timeScaleHandle, this, -1, nullptr, 0);
            } else {
                const D3DXVECTOR3 at = HeadOrBody();
                EspManager::CallEffectAt(kOwner, IsSecond() ? 21 : 0, &timeScaleHandle, &at, nullptr, -1, nullptr, 0);
                if (IsSecond())
                    PlaySe(1, kSecondDefeatTable, 1, 0);
            }
            StartGlow();
        }
        // This must follow StartGlow, which sets 1. At 10 the next step passes without waiting for
        // the glow to build up.
        if (placementFlags[5] != 0)
            glow = 10.0f;
        if (placement == 7 || placement == 8)
            ArenaReportDefeat(Root().world);
        HwDebugPrint("[em0020] defeated\n");
        step = 1;
        break;
    }
    case 1:
        // Parameter 1 is both the skip sent by ActDeathB and the mark set here once the glow is
        // full; either one ends the wait.
        if (glow >= 10.0f)
            parameter = 1;
        if (parameter == 1) {
            if (IsSecond())
                PlaySe(1, kSecondDefeatTable, 1, 0);
            else
                PlaySe(5, static_cast<int>(kOwner), 1, 0);
            Deactivate();
            glow = 0.0f;
            step = 2;
        }
        break;
    case 2:
        DropDefaultCurrency();
        DropItem(0);
        actionTimer = static_cast<float>(kDefeatFrames);
        step = 3;
        break;
    default:
        Deactivate();
        // Retirement counts in the world channel's time, not in timeScale, which EndFrame holds at
        // 1.
        if (RetireAfter::Tick(actionTimer, GlobalTimeScaleHandles[kWorldChannel].GetScale()) && ReturnTrue() != 0) {
            RetireAfter::Finish(*this);
            RetireChildren();
        }
        break;
    }
}

void em0020::ActVanish()
{
    // Unlike ActDefeat, this leaves the hit points alone and adds no bonus, drop or defeat report.
    EndFrame();
    if (step == 0) {
        gaugeEnabled = 0;
        actionTimer = RetireAfter::kFrames;
        step = 1;
    }
    Deactivate();
    glow = 0.0f;
    if (RetireAfter::Tick(actionTimer, GlobalTimeScaleHandles[kWorldChannel].GetScale()) && ReturnTrue() != 0) {
        RetireAfter::Finish(*this);
        RetireChildren();
    }
}

// A segment from 1 above to 1 below the body meets water.
int em0020::IsOverSurface()
{
    cColInfo info;
    const D3DXVECTOR4 p = Position();
    if (ColQueryThreadSegment(&info, p + D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f), p - D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f),
                              0, 0, nullptr) == 0)
        return 0;
    return info.MatchSurface(0x20000000u) != 0 || info.MatchSurface(2) != 0 ? 1 : 0;
}
