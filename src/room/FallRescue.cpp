/*
 * Counts the frames of a long fall in the caller's float and warps the player to the given point
 * once the count passes the limit. The caller must keep that float from one frame to the next.
 */
#include "room/FallRescue.h"

#include "hw/debug/HwDebug.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"

int FallRescue::Update(float& fallFrames, const cFallRescuePoint& point)
{
    return Update(fallFrames, point, MainPlayerView());
}

int FallRescue::Update(float& fallFrames, const cFallRescuePoint& point, cPlayerView* player)
{
    if (player == nullptr)
        return 0;
    if (player->longFall == 0) {
        fallFrames = 0.0f;
        return 0;
    }
    if (fallFrames == 0.0f)
        HwDebugPrint("[FallRescue] long fall\n");
    fallFrames += 1.0f;
    // Tested after the increment: counts 1 to 240 return 0, and the 241st frame warps.
    if (fallFrames <= kFrames)
        return 0;
    const D3DXVECTOR4 angles(0.0f, point.yaw, 0.0f, 0.0f);
    player->WarpToIdle(point.position, angles, 1, 1, 1, 0, 1);
    HwDebugPrint("[FallRescue] after %.0f frames: player put back at %.3f %.3f %.3f\n", fallFrames, point.position.x,
                 point.position.y, point.position.z);
    fallFrames = 0.0f;
    return 1;
}
