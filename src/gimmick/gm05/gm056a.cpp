/*
 * Places a backdrop from the player's height alone on each update, so nothing accumulates between
 * frames.
 */
#include "gimmick/gm05/gm056a.h"

#include "esp/EspCallEffect.h"
#include "obj/Player.h"

#include <algorithm>

int gm056a::Init()
{
    if (InitModel() == 0)
        return 0;
    colMesh = CreateCollisionFromPack(0, -1, 1);
    EspManager::CallEffectOnObject(kRoomBank, 0, nullptr, this, 0, this, 0);
    SetMeshFlag2000(1);
    SetMeshWord84(6);
    UpdateMatrices();
    return 1;
}

void gm056a::Update()
{
    timeScale = timeScaleHandle.GetScale();
    if (gPlayer == nullptr)
        return;
    // The span is 1850 units: a player at y -1925 gives t 0.5 and height -10125, and the clamp
    // holds both ends.
    const float t = std::clamp((gPlayer->Position().y + kPlayerLow) * kPerUnit, 0.0f, 1.0f);
    Position() = D3DXVECTOR4(0.0f, kTop - kDrop * t, 0.0f, Position().w);
}

void gm056a::Release()
{
    EspManager::KillByKey(0, this, 0);
    cRoomObj::Release();
}
