// em0600's spawn of the captive the player's 338 asks for, and the body's
// side of its command queue (what its limbs ask after their motions).

#include "enemy/em0600.h"

#include "enemy/LinkedPartnerRules.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cObjRef.h"
#include "hw/debug/HwDebug.h"

#include <cmath>

namespace em0600_spawn {

cObjRef& Kept()
{
    static cObjRef kept;
    return kept;
}

} // namespace em0600_spawn

cGameObj* em0600::SpawnEm0612(cGameObj* boss, int gameMode)
{
    if (boss == nullptr || boss->IsRetired())
        return nullptr;
    if (cLinkedPartnerOps* ops = LinkedPartnerOps(boss))
        return ops->SpawnEm0612();
    const D3DXVECTOR4 from = boss->Position();
    D3DXVECTOR4 toward(0.0f, 0.0f, 1.0f, 0.0f);
    if (gPlayer != nullptr) {
        const D3DXVECTOR4& at = gPlayer->Position();
        const float dx = at.x - from.x, dz = at.z - from.z;
        const float length = std::sqrt(dx * dx + dz * dz);
        if (length > 1e-4f)
            toward = D3DXVECTOR4(dx / length, 0.0f, dz / length, 0.0f);
    }
    ObjSpawnInfo spawn;
    spawn.Init();
    spawn.position = D3DXVECTOR4(from.x + toward.x * kSpawnReach, from.y, from.z + toward.z * kSpawnReach, 1.0f);
    spawn.angles[1] = std::atan2(toward.x, toward.z);
    auto* made = dynamic_cast<cGameObj*>(
        ObjManager::Create(gameMode == 1 ? kEm060f : kEm0612, &spawn, ObjManager::kCategoryAsTable));
    em0600_spawn::Kept().Set(made);
    return made;
}

cGameObj* em0600::Spawned()
{
    auto* o = dynamic_cast<cGameObj*>(em0600_spawn::Kept().Get());
    return o != nullptr && !o->IsRetired() ? o : nullptr;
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
    switch (value) {
    case kAskDropA: SpawnDropA(1); break;
    case kAskDropB: SpawnDropB(1); break;
    case kAskGroundBurst: SpawnGroundBurst(); break;
    case kAskRimFlare: SpawnRimFlare(); break;
    default: break;
    }
}

// The drops under the player, the ground burst and the rim flare come with
// the arena stages: counted and logged until then.
void em0600::SpawnDropA(int n)
{
    ++limbAsks[kAskDropA];
    HwDebugPrint("[em0600] drop A %d asked (not built)\n", n);
}

void em0600::SpawnDropB(int n)
{
    ++limbAsks[kAskDropB];
    HwDebugPrint("[em0600] drop B %d asked (not built)\n", n);
}

void em0600::SpawnGroundBurst()
{
    ++limbAsks[kAskGroundBurst];
    HwDebugPrint("[em0600] ground burst asked (not built)\n");
}

void em0600::SpawnRimFlare()
{
    ++limbAsks[kAskRimFlare];
    HwDebugPrint("[em0600] rim flare asked (not built)\n");
}
