// em1000's companion form: the change into its companion and the run
// toward the player while it is hidden (11), and the change back with the
// companion's strike (12). em1000 steps the companion's dispatcher itself,
// with its own time scale; PostUpdate swaps the two from swapVisible.

#include "enemy/em1000.h"
#include "enemy/em1000/em1000ActionRules.h"
#include "enemy/em1000/em1000Shared.h"

#include "enemy/em100c.h"
#include "esp/EspCallEffect.h"

namespace em1000CompanionForm {

// Runs em1000's two companion actions as state machines on step. The run plays the change, shows
// the companion, then chases on a timer and starts the change back, which hands the strike to the
// companion and ends with em1000's own motion. Both ask for the swap through swapVisible, which
// BeginFrame clears, so the companion stays shown only while an action keeps asking.
constexpr std::uint32_t kCommonBank = 0x10000;
constexpr int kChangeEffect = 178, kCompanionSub = 4;
constexpr int kHiddenCue = 130;
constexpr int kSwapBit = 1;
constexpr float kRunFrames = 60.0f, kRunSpeed = 0.2666667f;
constexpr float kChangeHitStop = 10.0f, kArmour = 2.0f;

} // namespace em1000CompanionForm

namespace cf = em1000CompanionForm;
namespace ru = em1000Rules;
namespace sh = em1000Shared;

void em1000::StepCompanion()
{
    if (em100c* c = AsEm100c(companion.Get()))
        c->Step(timeScale);
}

void em1000::ActCompanionRun()
{
    switch (step) {
    case 0:
        Play("pl0010_704.mot", 3.0f, 0, 10.0f);
        lastEffect = cf::kChangeEffect;
        EspManager::CallEffect(fadeEffects(), cf::kCommonBank, cf::kChangeEffect, &timeScaleHandle, this, nullptr,
                               nullptr, -1, nullptr, 0);
        if (em100c* c = AsEm100c(companion.Get())) {
            EspManager::CallEffectOnObjectSub(cf::kCommonBank, cf::kChangeEffect, cf::kCompanionSub,
                                              &c->timeScaleHandle, c, -1, nullptr, 0);
            c->Appear();
        }
        step = 1;
        // Loses 1 per Update whatever the time scale, so slow motion does not lengthen it.
        noDamageTimer = cf::kChangeHitStop;
        onceFlag = 1;
        [[fallthrough]];
    case 1:
        armorTimer = cf::kArmour;
        attackActive = 1;
        StepCompanion();
        if (Advance() != 0)
            step = 2;
        RootMotion();
        FacePlayer(ru::kTurnRate);
        break;
    case 2:
        Play(sh::kWalkMotion, 10.0f, cMotion::kPlayKeepEffectC);
        if (em100c* c = AsEm100c(companion.Get()))
            c->AppearLooping();
        step = 3;
        actionTimer = cf::kRunFrames;
        [[fallthrough]];
    default:
        armorTimer = cf::kArmour;
        attackActive = 1;
        FacePlayer(ru::kTurnRate);
        Advance();
        StepCompanion();
        actionTimer -= timeScale;
        // At time scale 1 the timer reaches 0 on the 60th pass, so 59 passes move it, about 15.7
        // units.
        if (actionTimer <= 0.0f)
            Start(kActCompanionBack);
        else
            MoveAlongAngle(cf::kRunSpeed * timeScale, Angles().y);
        break;
    }
    // The action test covers the pass that has just started the change back, when step no longer
    // tells that the run was on. Without it em1000 would flash up for a frame.
    if (WindowB(cf::kSwapBit) != 0 || step > 2 || action != kActCompanionRun) {
        swapVisible = 1;
        // onceFlag was armed at step 0, so the cue sounds once per change though this branch runs
        // on many passes.
        if (onceFlag != 0) {
            onceFlag = 0;
            PlaySe(cf::kHiddenCue, static_cast<int>(kOwner), 1, 0);
            lastCue = cf::kHiddenCue;
            ++hiddenCues;
        }
    }
}

void em1000::ActCompanionBack()
{
    if (step == 0) {
        Play(parameter != 0 ? "pl0010_705.mot" : "pl0010_708.mot", 10.0f);
        if (em100c* c = AsEm100c(companion.Get()))
            c->Strike(parameter);
        step = 1;
        attackLanded = 0;
    }
    StepCompanion();
    // Leaving here skips the swap request, so PostUpdate shows em1000 again in the same frame.
    if (EndAtMotionEnd())
        return;
    RootMotion();
    if (WindowB(cf::kSwapBit) != 0)
        swapVisible = 1;
}
