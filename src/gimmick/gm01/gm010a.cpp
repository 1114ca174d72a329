/*
 * Stays idle until its action is kActionStart; started then latches, so the cues and the effect
 * begin once although the action value stays set. From then on each Update with a player present
 * maps two points through the camera track, taking the place from the first and the yaw from the
 * second.
 */
#include "gimmick/gm01/gm010a.h"

#include "camera/CameraTrackSet.h"
#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "obj/ObjMath.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"
#include "obj/cBankHolderObj.h"

#include <cmath>

int gm010a::Init()
{
    if (PlaceholderModel(*this) == 0)
        return 0;
    Deactivate();
    collisionMesh = CreateCollisionFromPack(0, -1, 1);
    bank.Load(*this, kId, "gm010a", "gm010a.dat\\gm010a.eff");
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    started = 0;
    LoadSoundBank();
    UpdateMatrices();
    return 1;
}

void gm010a::Release()
{
    EspManager::KillByKey(-1, this, 1);
    bank.Release();
    cGameObj::Release();
}

void gm010a::Start()
{
    if (started != 0)
        return;
    ObjSoundPlaySeOnObject("gm010a", 0, this, -1);
    ObjSoundPlaySeOnObject("gm010a", 1, this, -1);
    started = 1;
    bank.Start(*this, 0);
}

void gm010a::Update()
{
    timeScale = timeScaleHandle.GetScale();
    if (action == kActionStart && started == 0)
        Start();
    cGameObj* player = gPlayer;
    if (started == 0 || player == nullptr)
        return;
    Angles() = player->Angles();
    const D3DXVECTOR4 root = player->Position();
    const D3DXVECTOR3 ahead = ObjMath::Through(D3DXVECTOR3(0.0f, 0.0f, kAhead), player->Root().world);
    D3DXVECTOR4 a, b;
    CameraTrackSet::Evaluate(&a, root);
    CameraTrackSet::Evaluate(&b, D3DXVECTOR4(ahead.x, ahead.y, ahead.z, 1.0f));
    D3DXVECTOR4& at = Position();
    // Read before the position changes, so the ray ends 15 below the last height: from y 100 it
    // reaches down to 85. On a miss y stays as it was and only x, z and w follow the track.
    const float below = at.y - kGroundDrop;
    at.x = a.x;
    at.z = a.z;
    at.w = a.w;
    D3DXVECTOR4 ground;
    if (ColQueryThreadSegmentPos(&ground, a, D3DXVECTOR4(a.x, below, a.z, 1.0f), kGroundMask, 0, &colOwner) != 0)
        at = D3DXVECTOR4(ground.x, ground.y, ground.z, at.w);
    // Replaces only the yaw copied from the player; the other two angles remain the player's. It
    // aims from the new place, so it has to come after the move.
    Angles().y = std::atan2(b.x - at.x, b.z - at.z);
}
