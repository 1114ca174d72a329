/*
 * Writes resting values, blend times and a player-based aim point into the camera's scriptWords.
 */
#include "camera/cCamera.h"

#include "obj/Player.h"
#include "obj/cGameObj.h"

void cCamera::ClearOffsets()
{
    scriptWords.overrideMode = -1;
    scriptWords.offsets[0] = scriptWords.offsets[1] = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
}

void cCamera::SetBlendValues(float frames)
{
    scriptWords.blendValues[0] = scriptWords.blendValues[1] = frames;
}

void cCamera::AimAbovePlayer()
{
    if (gPlayer == nullptr)
        return;
    const D3DXMATRIX& r = gPlayer->RotationMatrix();
    const float h = scriptWords.aimHeight;
    const D3DXVECTOR4& p = gPlayer->Position();
    // Row two of the rotation is the player's own up, so the point stays overhead when the player
    // is tilted.
    scriptWords.aimPoint = D3DXVECTOR4(p.x + r._21 * h, p.y + r._22 * h, p.z + r._23 * h, 1.0f);
    scriptWords.aimFlag = 1;
}
