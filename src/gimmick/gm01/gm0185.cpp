/*
 * A barrier that stays hidden and without collision until it is operated. OnOperateBegin shows it
 * and starts its effects and sound, and ExecOperate brings in the collision and the camera change
 * partway through the motion. ResetToStart and SetToEnd jump to either end.
 */
#include "gimmick/gm01/gm0185.h"

#include "camera/CameraManager.h"
#include "esp/EspCallEffect.h"
#include "obj/ObjSoundPort.h"
#include "scene/RoomObjectParams.h"
#include "scene/SceneManager.h"
#include "state/TimeScale.h"

int gm0185::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    LoadEffectBank(objId, objId == kIdGm0186 ? "gm0186" : "gm0185");
    SetHitMesh(CreateCollisionFromPack(0, -1, 1));
    Deactivate();
    MeshOff();
    DisableCollision();
    return 1;
}

void gm0185::SetColMeshEnabled(int flag)
{
    if (flag == 1)
        MeshOn();
    else
        MeshOff();
}

void gm0185::ResetToStart()
{
    cGimmickObj::ResetToStart();
    Deactivate();
    MeshOff();
}

void gm0185::SetToEnd()
{
    cGimmickObj::SetToEnd();
    Activate();
    MeshOn();
}

void gm0185::ExecOperate()
{
    cGimmickObj::ExecOperate();
    // Comparing the previous frame as well makes this fire once per pass, even when no step lands
    // on 80 exactly: going from 79.4 to 80.6 passes, from 80.6 to 81.8 does not.
    if (motion.GetFrame() >= kCollisionFrame && motion.GetPrevFrame() < kCollisionFrame) {
        EnableCollision();
        SetRoomCameraAreaOn(kCameraArea, kBossRoom);
        CameraManager::MainCamera().Reset(60.0f, 1);
    }
}

void gm0185::OnOperateBegin()
{
    if (effectBank != 0)
        EspManager::CallEffectOnObject(effectBank, 0, &GlobalTimeScaleHandles[1], this, 0, this, 0);
    Activate();
    MeshOn();
    // The room's effect stands in the room, not on the barrier.
    if (SceneManager::GetRoomId() == kBossRoom)
        EspManager::CallEffectOnObject(kRoomBank, kRoomEffect, &GlobalTimeScaleHandles[1], nullptr, 0, this, 0);
    if (objId == kId)
        ObjSoundPlaySeOnObject("gm0185", 0, this, -1);
}
