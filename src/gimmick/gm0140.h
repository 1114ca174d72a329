#pragma once
// The hanging bridge gm0140 of room 0x110, the device an em0070 works in
// its action 51: the enemy's queued commands set its action (1, 3, 4 or 5;
// 4 and 5 first reset the game camera over 120 and 80 frames) and run its
// break step (its effect 5 and the switch of its meshes "_T00_" to
// "_T01_"). Least form until its own behaviour exists: in action 4 (the
// enemy finished its work) the player's hold of the bridge ends at once,
// which the room reads as the bridge lost; the break sound has no cue yet
// and is logged once. The room's operations on it stay StationGimmicks'.

#include "obj/ObjCommandQueue.h"
#include "obj/cRoomObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm0140 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x50140;
    // The device actions the enemy sets.
    enum eDeviceAction : int { kHeld = 1, kWorked = 3, kFinished = 4, kStopped = 5 };
    static constexpr float kFinishedCameraBlend = 120.0f, kStoppedCameraBlend = 80.0f;
    static constexpr int kBreakEffect = 5;

    int Init() override;
    // The queued commands, the hold of action 4, then the room object's
    // step.
    void Update() override;

    void SetDeviceAction(int deviceAction);
    void BreakStep();

    std::int32_t broken = 0;

private:
    static void ApplyCommand(cObj& target, const ObjCommandQueue::cCommand& command, void* context);
    std::int32_t breakSoundLogged = 0;
};
