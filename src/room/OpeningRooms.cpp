#include "room/OpeningRooms.h"

#include "camera/CameraManager.h"
#include "enemy/em0000.h"
#include "hw/app/GameFlags.h"
#include "obj/cGameObj.h"

namespace OpeningRooms {

std::int32_t gSpawnState = 0;

void MarkOpeningEnemy(cGameObj* object)
{
    if (object == nullptr)
        return;
    object->currencyDropped = 1;
    object->noCurrencyDrop = 1;
    object->itemDropped = 1;
    if (object->objId == kEm0000)
        if (auto* e = dynamic_cast<em0000*>(object)) {
            e->noWeaponDrop = 1;
            e->scriptNoGuard = 1;
            e->holdAttacks = 1;
            e->noPowerUpScript = 1;
        }
    const int third = object->maxHp / 3;
    object->SetHp(third, third);
}

void SetCameraRange(float nearClip)
{
    cCamera& camera = CameraManager::MainCamera();
    camera.SetNear(nearClip);
    camera.SetFar(kFar);
    camera.cCameraFrustum::SetFar(kFar);
}

void CameraBackToFollow(float blend)
{
    cCamera& camera = CameraManager::MainCamera();
    camera.ClearOffsets();
    camera.SetBlendValues(blend);
    camera.SyncFromView();
    camera.SyncAnglesFromView();
    camera.SetControlMode(1);
}

int ScriptControlTaken()
{
    return GameFlags::Test(kSceneWord, kScriptControl) ? 1 : 0;
}

} // namespace OpeningRooms
