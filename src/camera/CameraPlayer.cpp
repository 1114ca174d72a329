/*
 * Copies the player's values into a plain struct, so a caller can work on them without holding the
 * object; they do not follow the player afterwards and must be fetched again.
 */
#include "camera/CameraPlayer.h"

#include "camera/PlayerCameraWords.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"

bool CameraPlayerPoint(cCameraPlayerPoint* out)
{
    cGameObj* player = gPlayer;
    if (player == nullptr || out == nullptr)
        return false;
    out->centre = {player->centre.x, player->centre.y, player->centre.z};
    const D3DXVECTOR4& p = player->Position();
    out->position = {p.x, p.y, p.z};
    out->yaw = player->Angles().y;
    out->root = player->Root().world;
    out->inverseRotation = player->InverseRotationMatrix();
    out->specialMovement = PlayerCameraWords().specialMovement;
    return true;
}
