// em00e0's nine actions on one table: the opening, the idle and its
// decision by the front distance, the close attacks, the counterable
// attack and its recoil, the long attack, the stagger and the defeat.

#include "enemy/em00e0.h"

#include "esp/EspCallEffect.h"
#include "hw/math/cRandom.h"
#include "model/cMotion.h"
#include "obj/Player.h"
#include "state/GameProgress.h"

using E = em00e0;

// Both tables are indexed by the action number, so their order must follow eAction. Just two
// actions have a check that does anything: the idle decides its next attack, and the counterable
// attack looks for the player's counter.
constinit const em00e0::Handler em00e0::ActionCheckTable[kActionCount] = {
    &E::CheckNone, &E::Decide, &E::CheckNone, &E::CheckNone, &E::CheckCounter,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
};

constinit const em00e0::Handler em00e0::ActionExecTable[kActionCount] = {
    &E::ActOpening, &E::ActIdle,   &E::ActAttack,  &E::ActAttack, &E::ActAttack,
    &E::ActRecoil,  &E::ActAttack, &E::ActStagger, &E::ActDefeat,
};

namespace em00e0Actions {

constexpr float kAttackBlend = 20.0f;
constexpr int kEffectKey = static_cast<int>(0x80000000u);

// An attack: its motion, its effect and the strong form's, its play flags.
struct cAttackRow {
    int action, motion, effect, strongEffect;
    std::uint32_t flags;
};
// The strong form keeps the row's motion but plays sequence 1 instead of 0, with its own effect:
// action 2 plays 0x503 with effect 2, or with effect 20 when strong.
constexpr cAttackRow kAttacks[] = {
    {2, 0x503, 2, 20, 0}, {3, 0x504, 3, 21, 0}, {4, 0x505, 4, 22, 0}, {6, 0x507, 6, 23, 8}};

} // namespace em00e0Actions

namespace ac = em00e0Actions;

void em00e0::RunActions()
{
    ObjActionTable<em00e0, kActionCount>::Run(*this, ActionCheckTable, ActionExecTable, [](em00e0& e) {
        ObjLogFirstEntry("em00e0", e.enteredActions, static_cast<int>(e.serial), e.action);
    });
}

// A negative effect starts nothing and leaves lastEffect as it was. Effects go onto actionEffects
// so that ActDefeat can kill them together.
void em00e0::StartMotion(int number, int seq, float blend, std::uint32_t playFlags, int effect)
{
    Motions().Play(motion, number, seq, blend, timeScale, playFlags);
    if (effect >= 0) {
        lastEffect = effect;
        EspManager::CallEffectOnHandle(&actionEffects, kOwner, effect, &timeScaleHandle, this, ac::kEffectKey, nullptr,
                                       0);
    }
}

// Callers raise step to 1 first, so a motion gets its first update in the call that starts it. A
// nonzero Update result sends it back to the idle.
void em00e0::StepAndReturn()
{
    if (step == 1 && motion.Update() != 0)
        SetAction(kModeNormal, kActIdle, 0, 0);
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// The limits are squares of 20 and 40 units. At 15 units (225) a draw of 0.5 gives kActCloseB; at
// 30 units (900) nothing is chosen and the idle goes on.
int em00e0::DecisionFor(float front2, float draw)
{
    if (front2 < 400.0f)
        return draw > 0.66f ? kActCounterable : draw > 0.33f ? kActCloseB : kActCloseA;
    if (front2 > 1600.0f)
        return kActLong;
    return -1;
}

void em00e0::Decide()
{
    if (gPlayer == nullptr || hp <= 0 || !BattleOn())
        return;
    const float draw = frontDistance2 < 400.0f ? gRandom.RangeFloat(0.0f, 1.0f) : 0.0f;
    if (const int next = DecisionFor(frontDistance2, draw); next >= 0)
        SetAction(kModeNormal, next, 0, 0);
}

void em00e0::CheckCounter()
{
    // With step still 0 this attack's motion has not started, so the sequence flag would not be
    // its own.
    if (step > 0 && motion.seq.TestFlagA(6) != 0 && countered != 0)
        SetAction(kModeNormal, kActRecoil, 0, 0);
}

void em00e0::ActOpening()
{
    if (step == 0) {
        StartMotion(0x500, 0, 0.0f, 0, 1);
        step = 1;
    }
    StepAndReturn();
}

void em00e0::ActIdle()
{
    if (step == 0) {
        StartMotion(0x502, -1, ac::kAttackBlend, 0, -1);
        step = 1;
    }
    // The end of the motion is ignored here; the idle is left through Decide or a stagger.
    motion.Update();
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void em00e0::ActAttack()
{
    const ac::cAttackRow* row = nullptr;
    for (const ac::cAttackRow& r : ac::kAttacks)
        if (r.action == action)
            row = &r;
    if (row == nullptr)
        return;
    // TickTimers clears the window before the actions run, so it has to be raised again on every
    // frame.
    if (action == kActCounterable)
        counterWindow = 1;
    else
        LookAtPlayer();
    if (step == 0) {
        const int d = gGameProgress.difficulty;
        // Chosen once at the start; a timed state that begins or ends mid-attack does not change
        // the form.
        strong = d == 3 || d == 4 || timedStateActive != 0 ? 1 : 0;
        StartMotion(row->motion, strong != 0 ? 1 : 0, ac::kAttackBlend, row->flags,
                    strong != 0 ? row->strongEffect : row->effect);
        step = 1;
    }
    StepAndReturn();
}

void em00e0::ActRecoil()
{
    // Update drops countered whenever the window is 0, so holding it open keeps the word until
    // this motion's sequence raises flag 6.
    counterWindow = 1;
    if (step == 0) {
        StartMotion(0x506, 0, ac::kAttackBlend, 0, 5);
        step = 1;
    }
    StepAndReturn();
    if (motion.seq.TestFlagA(6) != 0)
        countered = 0;
}

void em00e0::ActStagger()
{
    // Zeroed each frame so hits during the stagger do not add up; one hit above 1500 can still
    // restart it.
    staggerDamage = 0;
    offerWord = 1;
    if (step == 0) {
        StartMotion(0x508, 0, 3.0f, 0x20, 7);
        step = 1;
    }
    StepAndReturn();
}

void em00e0::ActDefeat()
{
    // TickTimers sets this flag again each frame, so it is cleared on each run, not just in step
    // 0.
    flags.fetch_and(~kFlagBodyPush);
    defeated = 1;
    timeScale = 1.0f;
    motion.SetSpeed(1.0f);
    channelRequest = 1;
    if (step == 0) {
        // Its own effects only: the key is every unkeyed caller's.
        actionEffects.KillAll(0);
        motionEffects.effectA.KillAll(0);
        motionEffects.effectB.EndAll(10.0f, 0);
        // Zero hit points turn off the hit intake, the attack volumes and the arena push.
        hp = 0;
        motion.sounds.StopAll();
        motion.seq.Reset();
        AddComboBonusOnce();
        deathTimer = 121.0f;
        step = 1;
        return;
    }
    Deactivate();
    // At scale 1 the countdown from 121 ends on the 121st call after step 0; slower time stretches
    // it.
    deathTimer -= timeScaleHandle.GetScale();
    if (deathTimer <= 0.0f) {
        Deactivate();
        Retire();
        ReleaseChildren();
    }
}
