/*
 * Sets up a prop that may own one looping sound, whose handle is kept in loop from Init until
 * Release, with 0 meaning none.
 */
#include "gimmick/gm01/gm0191.h"

#include "obj/ObiFile.h"
#include "obj/ObjSoundPort.h"
#include "scene/SceneManager.h"
#include "state/GameProgress.h"

int gm0191::Init()
{
    if (InitModel() == 0)
        return 0;
    SetHitMesh(CreateCollisionFromPack(0, -1, 1));
    loop = 0;
    // Without the sound the prop is still a success and stays in the room.
    if (SceneManager::GetRoomId() != kRoom || IsProgressFlagSet(kAmbientFlag) == 0)
        return 1;
    // Unplaced, or placed as entry 6 (a placement record is a checked
    // 128-byte record of its file).
    const auto* record = static_cast<const std::uint8_t*>(placementLink.GetRecord());
    if (record == nullptr || ObiFile::cObiFile::Decode(record).number == kPlacedNumber)
        loop = PlaySe(0, -1, 0.0f);
    return 1;
}

void gm0191::Release()
{
    if (loop != 0)
        ObjSoundStop(static_cast<std::uint32_t>(loop), 3.0f);
    loop = 0;
    cRoomObj::Release();
}

// Neither signal touches the loop handle.
void gm0191::SetSwitch(int code)
{
    if (code == 0)
        Deactivate();
    else if (code == 1)
        Activate();
}
