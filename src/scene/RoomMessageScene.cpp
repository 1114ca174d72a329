/*
 * Records message scene requests in two file-wide values that last until the reset; flags and room
 * reach only the log. A last key of -1 is also the value before a first request.
 */
#include "scene/RoomMessageScene.h"

#include "hw/debug/HwDebug.h"
#include "scene/ScenarioManager.h"

namespace {

int gMessageScenes = 0;
int gLastMessageScene = -1;

} // namespace

int PlayRoomMessageScene(int key, int flags, int room)
{
    ++gMessageScenes;
    gLastMessageScene = key;
    ScenarioManager::BeginScriptControl(0);
    HwDebugPrint("[Scene] room message scene %d (flags %d, room %d)\n", key, flags, room);
    ScenarioManager::EndScriptControl(0);
    return 1;
}

int RoomMessageScenesPlayed()
{
    return gMessageScenes;
}

int LastRoomMessageScene()
{
    return gLastMessageScene;
}

void ResetRoomMessageScenes()
{
    gMessageScenes = 0;
    gLastMessageScene = -1;
}
