// em1000's halves of the player's linked actions: the exchange after the
// low-health special's prompt (63, the player's 348) and the exchange of
// the player's 350 (64). The player drives both: its paired-action record
// holds the linked word, the outcome, the damage and the speed em1000's
// checks follow.

#include "enemy/em1000.h"
#include "enemy/em1000/em1000ActionRules.h"

#include "hw/input/HwPad.h"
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
