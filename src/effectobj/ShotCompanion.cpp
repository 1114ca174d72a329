/*
 * Pairs a shot with a separate companion object and speaks to it through queued commands: one
 * after creation that names the shot, one when the shot is spent.
 */
#include "effectobj/ShotCompanion.h"

#include "hw/debug/HwDebug.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/ShotCompanionCommands.h"
#include "obj/cGameObj.h"

namespace {

constexpr std::uint32_t kCompanionId = 0x5003e;

} // namespace

cObj* CreateShotCompanion(cGameObj& shot)
{
    ObjSpawnInfo info;
    info.position = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    info.variant = 2;
    cObj* companion = ObjManager::Create(kCompanionId, &info, -1);
    if (companion == nullptr)
        return nullptr;
    // The shot is handed over by serial number, not by pointer.
    ObjCommandQueue::Push(companion, kShotCompanionTake, static_cast<std::int32_t>(shot.serial));
    HwDebugPrint("[et%04x] companion gm003e made\n", static_cast<unsigned>(shot.objId & 0xffffu));
    return companion;
}

void ExpireShot(cGameObj& shot, cObj* companion)
{
    // The mark is set even when there is no companion to tell.
    shot.hp = kShotSpentHp;
    if (companion != nullptr)
        ObjCommandQueue::Push(companion, kShotCompanionSpent, 0);
}
