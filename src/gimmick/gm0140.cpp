/*
 * Turns an enemy's queued commands into the bridge's action, camera resets and broken look. Update
 * drains the queue before it looks at the action, so a finish command ends the player's hold in
 * the same call, and the room object's own update comes last.
 */
#include "gimmick/gm0140.h"

#include "camera/CameraManager.h"
#include "esp/EspCallEffect.h"
#include "gimmick/StationGimmicks.h"
#include "hw/debug/HwDebug.h"
#include "obj/DeviceCommands.h"
#include "state/TimeScale.h"

int gm0140::Init()
{
    if (InitModel() == 0)
        return 0;
    LoadEffectBank(objId, "gm0140");
    return 1;
}

void gm0140::ApplyCommand(cObj& target, const ObjCommandQueue::cCommand& command, void*)
{
    auto& self = static_cast<gm0140&>(target);
    if (command.command == DeviceCommands::kAction)
        self.SetDeviceAction(command.value);
    else if (command.command == DeviceCommands::kBreak)
        self.BreakStep();
}

void gm0140::SetDeviceAction(int deviceAction)
{
    if (deviceAction == kFinished)
        CameraManager::MainCamera().Reset(kFinishedCameraBlend, 1);
    else if (deviceAction == kStopped)
        CameraManager::MainCamera().Reset(kStoppedCameraBlend, 1);
    SetAction(kModeNormal, deviceAction, 0, 0);
}

void gm0140::BreakStep()
{
    // Without a bank only the effect is left out; the meshes are still switched and the bridge
    // counts as broken.
    if (effectBank != 0)
        EspManager::CallEffectOnObject(effectBank, kBreakEffect, &GlobalTimeScaleHandles[1], this, 0, this, 0);
    HideMeshesByName("_T00_");
    ShowMeshesByName("_T01_");
    broken = 1;
    if (breakSoundLogged == 0) {
        breakSoundLogged = 1;
        HwDebugPrint("[gm0140] break step: its sound has no cue yet\n");
    }
}

void gm0140::Update()
{
    ObjCommandQueue::Drain(*this, &gm0140::ApplyCommand, nullptr);
    // Our reading of the least form: the enemy that finished its work has
    // pulled the bridge from the player, whose hold ends with it.
    if (action == kFinished && StationGimmicks::Has(this, StationGimmicks::kHoldEnded) == 0) {
        StationGimmicks::Raise(this, StationGimmicks::kHoldEnded);
        HwDebugPrint("[gm0140] the enemy finished: the hold of the bridge ended\n");
    }
    cRoomObj::Update();
}
