#include "room/DemoGameRoom.h"

#include "hw/debug/HwDebug.h"
#include "obj/cGameObj.h"
#include "scene/SceneManager.h"

#include <cstdio>

void cDemoGameRoom::OnMessage(int a, int b)
{
    if (a != kDemoGameRoomExit || asked_ != 0)
        return;
    asked_ = 1;
    cGameObj* player = SceneManager::GetPlayerObject();
    const D3DXVECTOR4 p = player != nullptr ? player->Position() : D3DXVECTOR4{};
    char line[160];
    std::snprintf(line, sizeof line, "[cDemoGameRoom] exit %d (marker %d) to area R%03x: player at %.3f %.3f %.3f", a,
                  b, kDemoBattleRoom, p.x, p.y, p.z);
    HwDebugNotice(line);
    SceneManager::RequestRoom(kDemoBattleRoom, 0, -1);
}
