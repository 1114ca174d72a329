// em1000's sword strings with the wp0132 weapon: the string with its
// summoned finisher (26), the long string that hands over to a finisher
// when the player moves off (27) and the finisher by its parameter (28).
// While they run the hand guns hide and the weapon shows.

#include "enemy/em1000.h"
#include "enemy/em1000/em1000ActionRules.h"
#include "enemy/em1000/em1000Shared.h"

#include "esp/EspCallEffect.h"
#include "hw/math/cRandom.h"
#include "obj/cGameObj.h"

namespace em1000Sword {

constexpr int kFinisherBit = 6;
// Squared, like playerDistSq: the player counts as far beyond 6 units.
constexpr float kFar = 36.0f;
constexpr int kOwnSub = 0, kWeaponSub = 3;

// Any parameter other than 1, 2 or 3, including 0, takes the default motion.
const char* FinisherMotion(int parameter)
{
    switch (parameter) {
    case 1: return "pl0010_1F3.mot";
    case 2: return "pl0010_27F.mot";
    case 3: return "pl0010_28B.mot";
    default: return "pl0010_1F2.mot";
    }
}

// A roll above 0.5 comes up about half the time.
float Roll()
{
    return gRandom.RangeFloat(0.0f, 1.0f);
}

} // namespace em1000Sword

namespace sw = em1000Sword;
namespace ru = em1000Rules;

// Effect n on em1000 and on the weapon, only with the weapon.
void em1000::SwordEffect(int n, EspHandle* handle)
{
    cObj* weapon = wp0132Obj.Get();
    if (weapon == nullptr)
        return;
    lastEffect = n;
    ++swordEffects;
    // A null handle means the effect goes to keepEffects(); the finisher passes fadeEffects() for
    // its first two motions instead.
    EspHandle* h = handle != nullptr ? handle : keepEffects();
    EspManager::CallEffectOnHandleSub(h, kOwner, n, sw::kOwnSub, &timeScaleHandle, this, -1, nullptr, 0);
    TimeScaleHandle* scale = &timeScaleHandle;
    // Only an object flagged as a game object may be cast to reach its own time scale; any other
    // weapon runs its effect on em1000's.
    if ((weapon->flags.load() & kFlagGameObj) != 0)
        scale = &static_cast<cGameObj*>(weapon)->timeScaleHandle;
    EspManager::CallEffectOnHandleSub(h, kOwner, n, sw::kWeaponSub, scale, weapon, -1, nullptr, 0);
}

void em1000::SwordFrame()
{
    handGunsShown = 0;
    wp0132Shown = 1;
}

// Four motions in a row: each even step starts one and falls through, so that it is already run in
// the same update, and the odd step after it waits for the end or for a window.
void em1000::ActSword()
{
    SwordFrame();
    switch (step) {
    case 0:
        Play("pl0010_160.mot", 6.0f);
        SwordEffect(60);
        actionTimer = 15.0f;
        step = 1;
        [[fallthrough]];
    case 1:
        AttackStep();
        // The chain window lets the next cut begin before this motion has finished; the second cut
        // has no such shortcut.
        if (Advance() != 0 || WindowA(ru::kChainBit) != 0)
            step = 2;
        break;
    case 2:
        // No step is written here: the switch relies on OpenStep to leave step at the odd number
        // that follows.
        OpenStep("pl0010_1c0.mot", 6.0f, 11, 20.0f);
        [[fallthrough]];
    case 3:
        AttackStep();
        if (Advance() != 0)
            step = 4;
        break;
    case 4:
        OpenStep("pl0010_1c1.mot", 6.0f);
        [[fallthrough]];
    case 5:
        // The end is tested before the chain window, so a motion that ends first closes the action
        // without the finisher.
        if (EndAtMotionEnd())
            return;
        if (WindowA(ru::kChainBit) != 0)
            step = 6;
        break;
    case 6:
        Play("pl0010_288.mot", 6.0f);
        actionTimer = 20.0f;
        // Arms one SpawnEt007c; the window test below clears it on its first hit.
        onceFlag = 1;
        step = 7;
        [[fallthrough]];
    default:
        AttackLandedStep();
        if (EndAtMotionEnd())
            return;
        if (WindowA(sw::kFinisherBit) != 0 && onceFlag != 0) {
            onceFlag = 0;
            SpawnEt007c(0);
        }
        break;
    }
    TurningTail();
    RootMotion();
}

// Five cuts, and after each of the first four the string may pass to ActSwordFinisher with
// parameter 0 to 3, which selects the motion there. Each Start is followed by a return, so the
// turning and root motion below are not applied to an action that has just been replaced.
void em1000::ActSword2()
{
    SwordFrame();
    const float d = playerDistSq;
    // The cut of an even step and its sword effect.
    const auto cut = [this](const char* name, int effect, float turn) {
        OpenStep(name, 6.0f, -1, turn);
        SwordEffect(effect);
    };
    switch (step) {
    case 0:
        cut("pl0010_160.mot", 60, 15.0f);
        [[fallthrough]];
    case 1:
        AttackStep();
        if (Advance() != 0) {
            // After the first cut distance alone decides: at 7 units d is 49, above 36, and the
            // finisher starts with parameter 0.
            if (d > sw::kFar) {
                Start(kActSwordFinisher, 0);
                return;
            }
            step = 2;
        }
        break;
    case 2:
        cut("pl0010_162.mot", 61, 15.0f);
        [[fallthrough]];
    case 3:
        AttackStep();
        if (Advance() != 0) {
            // Either reason is enough: a far player is handed over every time, a near one about
            // half the time. The roll is drawn only when the player is near.
            if (d > sw::kFar || sw::Roll() > 0.5f) {
                Start(kActSwordFinisher, 1);
                return;
            }
            step = 4;
        }
        break;
    case 4:
    case 6:
        if (step == 4)
            cut("pl0010_276.mot", 62, 15.0f);
        else
            cut("pl0010_277.mot", 63, 15.0f);
        [[fallthrough]];
    case 5:
    case 7:
        // The third and fourth cuts: far and a roll hand over (2, 3).
        AttackStep();
        if (Advance() != 0 || WindowA(ru::kChainBit) != 0) {
            // Both are needed here, so a near player keeps the string going and a far one breaks
            // it about half the time.
            if (d > sw::kFar && sw::Roll() > 0.5f) {
                // step has not been raised yet, so 5 still marks the third cut and 7 the fourth.
                // The third passes 2, which plays pl0010_27F.mot.
                Start(kActSwordFinisher, step == 5 ? 2 : 3);
                return;
            }
            // Takes 5 to 6 for the fourth cut, or 7 to 8 for the last.
            ++step;
        }
        break;
    case 8:
        cut("pl0010_278.mot", 64, 20.0f);
        onceFlag = 1;
        [[fallthrough]];
    default:
        AttackLandedStep();
        if (EndAtMotionEnd())
            return;
        if (WindowA(sw::kFinisherBit) != 0 && onceFlag != 0) {
            onceFlag = 0;
            // Kind 1 is placed by the offset (0, 1, -6), where ActSword's kind 0 uses (0, 1.5,
            // -2).
            SpawnEt007c(1);
        }
        break;
    }
    TurningTail();
    RootMotion();
}

void em1000::ActSwordFinisher()
{
    SwordFrame();
    switch (step) {
    case 0:
        Play(sw::FinisherMotion(parameter), 6.0f);
        SwordEffect(65, fadeEffects());
        step = 1;
        [[fallthrough]];
    case 1:
        AttackStep();
        // Refilled on each update of this step and the next motion's, so the timer cannot run out
        // before the last motion sets it once.
        actionTimer = 15.0f;
        if (Advance() != 0)
            step = 2;
        break;
    case 2:
        Play("pl0010_168.mot", 3.0f);
        SwordEffect(67, fadeEffects());
        step = 3;
        [[fallthrough]];
    // The middle motion makes no AttackStep call, unlike the ones before and after it.
    case 3:
        actionTimer = 15.0f;
        if (Advance() != 0)
            step = 4;
        break;
    case 4:
        Play("pl0010_16a.mot", 6.0f);
        SwordEffect(66);
        actionTimer = 15.0f;
        step = 5;
        [[fallthrough]];
    default:
        AttackStep();
        if (EndAtMotionEnd())
            return;
        break;
    }
    TurningTail();
    RootMotion();
}
