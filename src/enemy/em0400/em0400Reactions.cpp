// The small form's attacks (56-60, one motion each) and em0400's damage
// reactions: the heavy reaction of the ground stage (62), which gives the
// first two pods back or tops the exposed body up and may offer the ride,
// the stagger (63) and the small form's stagger (64).

#include "enemy/em0400.h"

#include "esp/EspCallEffect.h"
#include "model/cMotion.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "player/PlayerOffers.h"
#include "ui/hud/HudFacade.h"

#include <algorithm>

namespace em0400Reactions {

constexpr float kTurnFrames = 30.0f;
constexpr int kNoEffect = -1;
constexpr std::int32_t kExposedTopUp = 55000, kRideOfferHp = 45000;
constexpr int kPromptType = 15;
constexpr float kEffectFade = 30.0f;

using Row = em0400::cOneMotionRow;
constexpr Row kSmallRows[] = {
    {em0400::kActSmallAttack100, 0x100, false, kNoEffect, kNoEffect, true, false, 0.0f},
    {em0400::kActSmallAttack101, 0x101, false, kNoEffect, kNoEffect, true, false, 0.0f},
    {em0400::kActSmallCatch, 0x102, false, kNoEffect, kNoEffect, false, false, kTurnFrames},
    {em0400::kActSmallCatchHold, 0x103, false, kNoEffect, kNoEffect, false, false, kTurnFrames},
    {em0400::kActSmallAttack113, 0x113, false, kNoEffect, kNoEffect, true, false, 0.0f, 8},
};

} // namespace em0400Reactions

namespace re = em0400Reactions;

void em0400::ActSmallAttack()
{
    for (const re::Row& r : re::kSmallRows)
        if (r.action == action) {
            RunOneMotion(r);
            return;
        }
    ReturnToBase();
}

bool em0400::RunFallLieRise(const cFallRow& r, bool* rising)
{
    *rising = false;
    switch (step) {
    case 0:
        PlayBody(r.fall, 0, r.fallBlend, r.fallFlags);
        BodyEffect(r.fallEffect);
        step = 1;
        [[fallthrough]];
    case 1:
        if (motion.Update() != 0)
            step = 2;
        return false;
    case 2:
        PlayBody(r.lie, -1, r.lieBlend);
        step = 3;
        [[fallthrough]];
    case 3:
        if (motion.Update() != 0)
            step = 4;
        return false;
    case 4:
        PlayBody(r.rise, r.riseSeq ? 0 : -1, r.riseBlend, r.riseFlags);
        *rising = true;
        step = 5;
        [[fallthrough]];
    case 5: return motion.Update() != 0;
    default: return true;
    }
}

int em0400::PodHpSum() const
{
    int sum = 0;
    for (int k = 0; k < kParts; ++k)
        if (const em0404* p = Part(k))
            sum += p->hp;
    return sum;
}

bool em0400::DamageOffersRide(int exposed, int podHpSum, int floorOff, int hpNow)
{
    if (exposed == 0 && podHpSum <= 0)
        return true;
    return floorOff == 0 && hpNow <= re::kRideOfferHp;
}

// Action 62: 200 (fall), 201 (lie), 202 (rise, the parts back or the hit
// points set); the ride is offered through the fall while its rule holds.
void em0400::ActDamage()
{
    staggerDamage = 0;
    downWord = 1;
    timeSinceDive = 0.0f;
    if (step <= 3)
        reactionLock = 1;
    static constexpr cFallRow kFall{0x200, 0x201, 0x202, 3.0f, 20.0f, 20.0f, 0, 0, 50, false};
    bool rising = false;
    const bool ended = RunFallLieRise(kFall, &rising);
    if (rising) {
        if (bodyExposed == 0) {
            for (int k = 0; k < 2; ++k)
                if (em0404* p = Part(k))
                    ObjCommandQueue::Push(p, Em0400Commands::kRevive, 0);
            EspManager::EndByKey(re::kEffectFade, 4, this, 0);
            EspManager::EndByKey(re::kEffectFade, 5, this, 0);
            partFlags &= ~(kPartBroken0 | (kPartBroken0 >> 1));
        } else {
            hp = std::min(re::kExposedTopUp, maxHp);
        }
        HudShowActionPrompt(0, re::kPromptType);
    }
    if (ended) {
        ReturnToBase();
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (step <= 3 && DamageOffersRide(bodyExposed, PodHpSum(), noHpFloor, hp)) {
        // The hit points' branch also stops the body's hits counting.
        if (bodyExposed != 0 || PodHpSum() > 0)
            bodyHitsUncounted = 1;
        OfferAction336(this);
        ++rideOffers;
    }
}

// Action 63: the stagger, carried twice the motion's travel.
void em0400::ActStagger()
{
    staggerDamage = 0;
    downWord = 1;
    timeSinceDive = 0.0f;
    if (step == 0) {
        PlayBody(0x209, 0, 3.0f);
        BodyEffect(51);
        step = 1;
    }
    if (motion.Update() != 0) {
        ReturnToBase();
        return;
    }
    motion.ApplyRootMotion(2.0f, 1.0f);
}

// Action 64: the small form's stagger, no effect.
void em0400::ActSmallStagger()
{
    staggerDamage = 0;
    downWord = 1;
    timeSinceDive = 0.0f;
    if (step == 0) {
        PlayBody(0x508, -1, 20.0f);
        step = 1;
    }
    if (motion.Update() != 0) {
        ReturnToBase();
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}
