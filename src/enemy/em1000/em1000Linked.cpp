// em1000's halves of the player's linked actions: the grab that can turn
// into a struggle (25, the player's 349), the exchange after the low-health
// special's prompt (63, the player's 348) and the exchange of the player's
// 350 (64). The player drives them: its paired-action record holds the
// linked word, the outcome, the damage and the speed em1000's checks follow.

#include "enemy/em1000.h"
#include "enemy/em1000/em1000ActionRules.h"

#include "hw/input/HwPad.h"
#include "obj/ObjCommandQueue.h"
#include "state/GameProgress.h"
#include "hw/math/HwAngle.h"
#include "model/cMotion.h"
#include "obj/Player.h"
#include "obj/PlayerPairedHold.h"
#include "obj/cPlayerView.h"

namespace em1000Linked {

constexpr std::uint32_t kOpenFlags = cMotion::kPlayKillEffectA | cMotion::kPlayNoCamera;
constexpr std::uint32_t kNextFlags = cMotion::kPlayKillEffectA;
constexpr int kStrikeEffect = 46;
constexpr int kFinishDamage = 3000;
// The windows of action 64 that shake the pad for 2 frames, and how hard.
struct cShake {
    int bit;
    float strength;
};
constexpr cShake kShakes[] = {{30, 0.7f}, {31, 1.0f}, {20, 0.2f}, {21, 0.5f}};
// The grab: its turn, its windows, its effects, the presses that break the
// hold, the player's action button those presses count.
constexpr float kGrabTurnRate = 0.1f, kGrabTurnStep = 0.2617994f;
constexpr int kOfferBit = 6, kSlowBit = 5;
constexpr int kGrabEffect = 32, kHoldEffect = 33;
constexpr std::int32_t kHoldPresses = 2;
constexpr int kPressButton = 1;

} // namespace em1000Linked

namespace li = em1000Linked;

// The player's record of the linked action; null without a player (or one
// that publishes none).
const cPlayerPairedHold* em1000::PlayerHold() const
{
    if (gPlayer == nullptr)
        return nullptr;
    cPlayerView* view = MainPlayerView();
    return view != nullptr ? view->PairedHold() : nullptr;
}

void em1000::CheckLinked348()
{
    const cPlayerPairedHold* hold = PlayerHold();
    if (hold == nullptr)
        return;
    const std::int32_t outcome = hold->linkState;
    if (step <= 1) {
        if (hold->linkedFrame == 0)
            Start(kActStand);
        else if (outcome == 1)
            step = 4;
        else if (outcome == 2)
            step = 6;
        else if (outcome == 3)
            step = 2;
    } else if (step == 3) {
        if (hold->linkedFrame == 0)
            Start(kActStand);
        else if (outcome == 1)
            step = 4;
        else if (outcome == 2)
            step = 6;
    }
}

// 63: each stage opens with its motion and a strike set; the knock-away
// (4) costs the player's linked damage, the escape (6) ends in the pose.
void em1000::ActLinked348()
{
    leftHandPose = rightHandPose = 4;
    pairedWord = 1;
    physicsOn = 0;
    handGunsShown = wp0132Shown = 0;
    switch (step) {
    case 0:
        Play("pl0010_471.mot", 3.0f, li::kOpenFlags);
        SpawnStrikeSet(0);
        step = 1;
        [[fallthrough]];
    case 1:
        useOwnClock = 1;
        noDamageTimer = 2.0f;
        UpdateTransformBlend();
        break;
    case 2:
        Play("pl0010_476.mot", 0.0f, li::kNextFlags);
        SpawnStrikeSet(1);
        step = 3;
        [[fallthrough]];
    case 3:
        noDamageTimer = 2.0f;
        Advance();
        break;
    case 4:
        Play("pl0010_473.mot", 3.0f, li::kNextFlags);
        SpawnStrikeSet(2);
        step = 5;
        [[fallthrough]];
    case 5:
        if (Advance() != 0) {
            if (const cPlayerPairedHold* hold = PlayerHold())
                ApplyDamage(hold->linkDamage, 0, 0);
            hitAngle = Angles().y;
            Start(kActBlown, 1);
        }
        break;
    case 6:
        Play("pl0010_475.mot", 3.0f, li::kNextFlags);
        SpawnStrikeSet(3);
        step = 7;
        [[fallthrough]];
    default:
        if (Advance() != 0)
            Start(kActPose);
        break;
    }
}

void em1000::CheckLinked350()
{
    const cPlayerPairedHold* hold = PlayerHold();
    if (hold == nullptr)
        return;
    const std::int32_t outcome = hold->linkState;
    if (step == 1 || step == 7) {
        if (outcome == 1) {
            step = 4;
        } else if (outcome == 3) {
            hitAngle = WrapAngle(Angles().y + em1000Rules::kHalfTurn);
            ApplyDamage(li::kFinishDamage, 0, 0);
            Start(kActBlown, 1);
            SetPadVibration(0, 1.0f, 1.0f, 15, 0);
            camFocusFrames = 60.0f;
            camFocusWait = 5.0f;
        }
    } else if (step == 5) {
        if (outcome == 2)
            step = 6;
        else if (outcome == 4)
            Start(kActPose);
    }
}

// 64: three motions at the player's linked speed, each waiting for the
// check; the strike windows start the effect and shake the pad.
void em1000::ActLinked350()
{
    pairedWord = 1;
    physicsOn = 0;
    noDamageTimer = 2.0f;
    const cPlayerPairedHold* hold = PlayerHold();
    const auto play = [this, hold](const char* name, std::uint32_t flags) {
        Play(name, 0.0f, flags);
        if (hold != nullptr)
            motion.SetSpeed(hold->motionSpeedFactor * timeScale);
    };
    if (hold != nullptr)
        motion.SetSpeed(hold->motionSpeedFactor * timeScale);
    switch (step) {
    case 0:
        play("pl0010_7a7.mot", li::kOpenFlags);
        step = 1;
        break;
    case 4:
        play("pl0010_7a9.mot", 0);
        step = 5;
        break;
    case 6:
        play("pl0010_7aa.mot", li::kNextFlags);
        step = 7;
        break;
    default:
        break;
    }
    if (step == 1 || step == 5 || step == 7)
        Advance();
    if (WindowA(6) != 0) {
        FullEffect(li::kStrikeEffect);
        SetPadVibration(0, 1.0f, 1.0f, 10, 0);
    }
    for (const li::cShake& s : li::kShakes)
        if (WindowA(s.bit) != 0)
            SetPadVibration(0, s.strength, s.strength, 2, 0);
}

// Within 7 units and level with the player: the grab's windows may act.
bool em1000::GrabWindowsNear() const
{
    return playerDistSq < 49.0f && playerDyAbs < 0.5f;
}

void em1000::TurnInGrab()
{
    if (gPlayer == nullptr)
        return;
    SetTargetAngleToPos(gPlayer->centre);
    TurnToTargetAngle(li::kGrabTurnRate, li::kGrabTurnStep);
}

void em1000::CheckGrab()
{
    if (step != 11)
        return;
    const cPlayerPairedHold* hold = PlayerHold();
    if (hold == nullptr)
        return;
    if (hold->linkedFrame == 0)
        step = 2;
    else if (hold->linkState == 1)
        step = 14;
    else if (hold->linkState == 2)
        step = 12;
}

// 25: the grab (0-1) misses (2-3) or holds (4-5) and kicks away (6-7);
// two presses in the hold, or the player's answer to its prompt, turn it
// into the struggle (8-11) that em1000 wins (12-13) or loses (14-15).
void em1000::ActGrab()
{
    attackingWord = attackActive = noCounter = 1;
    switch (step) {
    case 0:
        Play("pl0010_477.mot", 6.0f);
        Effect(li::kGrabEffect);
        attackLanded = 0;
        step = 1;
        [[fallthrough]];
    case 1:
        if (SeqHitLanded() != 0)
            attackLanded = 1;
        if (Advance() != 0) {
            step = attackLanded != 0 ? 4 : 2;
            if (step == 4)
                break;
        }
        TurnInGrab();
        if (gPlayer != nullptr && GrabWindowsNear()) {
            if (WindowA(li::kOfferBit) != 0)
                OfferPromptAction349();
            if (WindowA(li::kSlowBit) != 0)
                SlowPlayerWorld(Difficulty() >= 3 ? 40 : 80);
        }
        break;
    case 2:
        Play("pl0010_3ec.mot", 2.0f);
        step = 3;
        [[fallthrough]];
    case 3:
        if (EndAtMotionEnd())
            return;
        break;
    case 4:
        Play("pl0010_478.mot", 6.0f, 0, 5.0f);
        Effect(li::kHoldEffect);
        attackLanded = li::kHoldPresses;
        step = 5;
        [[fallthrough]];
    case 5:
        if (Advance() != 0) {
            step = 6;
            break;
        }
        if (gPlayer == nullptr)
            break;
        TurnInGrab();
        // The player reacts to the hold while its forced reaction runs.
        if (const cPlayerView* view = MainPlayerView(); view != nullptr && view->InForcedAction() != 0) {
            ObjCommandQueue::Push(gPlayer, kPlayerShowPrompt63, 1);
            const std::uint32_t pressed = view->PressedButtons();
            if ((pressed & cGameProgress::GetActionButtons(li::kPressButton)) != 0 && attackLanded > 0 &&
                --attackLanded == 0)
                ObjCommandQueue::Push(gPlayer, kPlayerEnterLinked349, static_cast<std::int32_t>(serial));
        }
        break;
    case 6:
        // The kick's normal sequence, whatever form the last string left.
        Play("pl0010_116.mot", 2.0f, 0, 0.0f, "em1000_116_0.seq");
        step = 7;
        [[fallthrough]];
    case 7:
        TurnInGrab();
        if (EndAtMotionEnd())
            return;
        break;
    case 8:
        Play("pl0010_47c.mot", 0.0f);
        step = 9;
        [[fallthrough]];
    case 9:
        pairedWord = useOwnClock = 1;
        noDamageTimer = 2.0f;
        physicsOn = 0;
        UpdateTransformBlend();
        if (Advance() != 0)
            step = 10;
        return;
    case 10:
        Play("pl0010_479.mot", 0.0f);
        step = 11;
        [[fallthrough]];
    case 11:
        pairedWord = 1;
        physicsOn = 0;
        noDamageTimer = 2.0f;
        UpdateTransformBlend();
        Advance();
        return;
    case 12:
    case 14:
        Play(step == 12 ? "pl0010_47a.mot" : "pl0010_47b.mot", 0.0f);
        ++step;
        [[fallthrough]];
    default:
        physicsOn = 0;
        pairedWord = 1;
        TurnInGrab();
        if (EndAtMotionEnd())
            return;
        break;
    }
    RootMotion();
}
