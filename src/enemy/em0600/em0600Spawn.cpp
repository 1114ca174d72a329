// em0600's entry for the captive the player's 338 asks for, the limbs' hit
// points and the body's side of its command queue (what its limbs ask after
// their motions).

#include "enemy/em0600.h"

#include "enemy/LinkedPartnerRules.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cObjRef.h"
#include "hw/debug/HwDebug.h"

#include <cmath>

// em0600::SpawnEm0612: the player's 338 asks for the captive.
cGameObj* em0600::SpawnEm0612(cGameObj* boss, int gameMode)
{
    static_cast<void>(gameMode);
    if (boss == nullptr || boss->IsRetired())
        return nullptr;
    if (cLinkedPartnerOps* ops = LinkedPartnerOps(boss))
        return ops->SpawnEm0612();
    em0600* e = AsEm0600(boss);
    return e != nullptr ? e->SpawnCaptive() : nullptr;
}

void em0600::SetPartHp(int k, int n)
{
    if (static_cast<unsigned>(k) >= static_cast<unsigned>(kLimbs))
        return;
    partHp[k] = partHpMax[k] = n;
    PushLimb(k, Em0600Commands::kSetPartHp, n);
}

void em0600::ApplyCommand(std::int32_t command, std::int32_t value)
{
    if (command != kLimbAsks)
        return;
    if (value < kAskDropA || value > kAskRimFlare)
        return;
    ++limbAsks[value];
    switch (value) {
    case kAskDropA: SpawnDropA(1); break;
    case kAskDropB: SpawnDropB(1); break;
    case kAskGroundBurst: SpawnGroundBurst(); break;
    default: SpawnRimFlare(1); break;
    }
}

