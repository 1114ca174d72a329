/*
 * Plays et0029 from an entrance into a waiting motion that lasts until the player's words report
 * end 2, then an outcome motion and a loop with repeating cues. The loop is held up by the enemy
 * in sourceEnemy: once that enemy is gone or no longer held in the pair, the prop breaks. A reset
 * of the player cuts the chain short with a silent break.
 */
#include "effectobj/et0024Family.h"

#include "obj/ObjEffectPort.h"
#include "obj/cLinkedPartnerOps.h"

namespace et0029_rows {

constexpr int kEntranceEffect = 136, kWaitEffect = 137, kOutcomeEffect = 138;
constexpr std::uint32_t kLoopFlags = 0x40;
constexpr int kLoopCues = 3;

} // namespace et0029_rows

void et0029::Appearance()
{
    using namespace et0029_rows;
    const cPairedPropWords* w = PlayerWords();
    // Leaves the update at once, so the outcome motion starts on the next one and neither the
    // motion nor root motion advances now.
    if ((step == 2 || step == 3) && w != nullptr && w->PairedActionEnd == 2) {
        step = 4;
        return;
    }
    // A retired enemy reads as none at once.
    if (sourceEnemy.Get() != nullptr && cLinkedPartnerOps::LiveObject(sourceEnemy) == nullptr)
        sourceEnemy.Set(nullptr);
    if (CheckReset())
        return;
    switch (step) {
    case 0:
        PlayOwnMotion(0, true);
        StartOwnEffect(nullptr, kEnemyBank, kEntranceEffect, kEnemyEffectSub);
        step = 1;
        [[fallthrough]];
    case 1:
    // Steps 1 and 5 share this code: each waits for its motion to end and moves on by one, to 2 or
    // to 6.
    case 5:
        damageFree[1] = 1;
        if (motion.Update() != 0)
            ++step;
        break;
    case 2:
        PlayOwnMotion(1, false);
        StartOwnEffect(nullptr, kEnemyBank, kWaitEffect, kEnemyEffectSub);
        step = 3;
        [[fallthrough]];
    case 3:
        damageFree[1] = 1;
        motion.Update();
        break;
    case 4:
        PlayOwnMotion(2, true);
        StartOwnEffect(&motionEffects.effectB, kEnemyBank, kOutcomeEffect, kEnemyEffectSub);
        step = 5;
        damageFree[1] = 1;
        if (motion.Update() != 0)
            step = 6;
        break;
    case 6:
        PlayOwnMotion(3, false, kLoopFlags);
        // Zero makes the first cue sound on the first pass through the loop that reaches the
        // count.
        actionTimer = 0.0f;
        attackLanded = 0;
        step = 7;
        [[fallthrough]];
    case 7: {
        damageFree[1] = 1;
        if (motion.Update() != 0)
            break;
        const cGameObj* enemy = cLinkedPartnerOps::LiveObject(sourceEnemy);
        if (enemy == nullptr || enemy->pairHeld == 0) {
            SetAction(0, kBreakAction, 0, 0);
            break;
        }
        actionTimer -= timeScale;
        if (actionTimer <= 0.0f) {
            actionTimer = kCueFrames;
            PlaySe(kFirstLoopCue + attackLanded, static_cast<int>(kId), 0, 0);
            // The counter wraps at 3, so cues 8, 9, 10 and then 8 again play, 20 frames of the
            // prop's time apart.
            attackLanded = (attackLanded + 1) % kLoopCues;
        }
        break;
    }
    default: break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}
