/*
 * Plays et002c through two struggles with a linking motion between them, then a finish and a tail
 * that ends in the break. Both struggles follow the player's mash values and are left only through
 * the player's words, tested at the top of Appearance before the switch. This prop takes no hits,
 * so apart from its own tail and a player reset, End is the way to break it early.
 */
#include "effectobj/et0024Family.h"

namespace et002c_rows {

constexpr int kEnemyEffectStart = 48, kEnemyEffectFinish = 49;

et002c* AsEt002c(cGameObj* prop)
{
    return prop != nullptr && prop->objId == et002c::kId ? dynamic_cast<et002c*>(prop) : nullptr;
}

} // namespace et002c_rows

void et002c::End(cGameObj* prop)
{
    using namespace et002c_rows;
    if (et002c* p = AsEt002c(prop))
        p->Break();
}

void et002c::Appearance()
{
    using namespace et002c_rows;
    if (step > 0)
        if (const cPairedPropWords* w = PlayerWords()) {
            if (w->PairedActionActive == 0 && step == 3)
                step = 4;
            if (step == 3 && w->PairedActionEnd == 1)
                step = 4;
            // The second struggle waits for end 2, so an end word still at 1 from the first does
            // not cut it short.
            if (step == 7 && w->PairedActionEnd == 2)
                step = 8;
        }
    if (CheckReset())
        return;
    switch (step) {
    case 0:
        PlayOwnMotion(0, true);
        StartOwnEffect(&motionEffects.effectA, kId, 0, kObjEffectAnyVariant);
        StartOwnEffect(&motionEffects.effectB, kEnemyBank, kEnemyEffectStart, kEnemyEffectSub);
        step = 1;
        actionTimer = kAppearFrames;
        [[fallthrough]];
    case 1:
        // The fade waits 15 frames and then takes 25 updates at 0.04 each, about 40 in all at
        // scale 1, and stops where it is if the entrance ends sooner.
        if (motion.Update() != 0)
            step = 2;
        else
            FadeIn(kFadeStep);
        break;
    case 2:
    case 6:
        // Both struggles start here: step 2 takes motion 1 with layer 2, and step 6 takes motion 4
        // with layer 5. The step may only be raised after both choices have read it.
        PlayOwnMotion(step == 2 ? 1 : 4, false, kStruggleFlags);
        AddOwnLayer(step == 2 ? 2 : 5);
        ++step;
        [[fallthrough]];
    case 3:
    case 7: FollowMash(); break;
    case 4:
        PlayOwnMotion(3, true, kStruggleFlags);
        step = 5;
        [[fallthrough]];
    case 5:
        if (motion.Update() != 0)
            step = 6;
        break;
    case 8:
        PlayOwnMotion(6, true);
        StartOwnEffect(&motionEffects.effectA, kEnemyBank, kEnemyEffectFinish, kEnemyEffectSub);
        step = 9;
        [[fallthrough]];
    case 9:
        damageFree[1] = 1;
        if (motion.Update() != 0) {
            step = 10;
            damageFree[1] = 0;
        }
        break;
    case 10:
        actionTimer = kTailFrames;
        occlusionFadeOn = 1;
        step = 11;
        [[fallthrough]];
    case 11:
        if (RunTail())
            return;
        break;
    default: break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}
