#pragma once
// Services beside the stage room scripts that rooms, gimmicks and enemies
// share: one area's passage switch and two ways to steer the follow camera.
// The progress flag helpers are GameProgress.h's (IsProgressFlagWindow,
// ClearProgressFlag), the word-18 test GameFlags::TestBitFromWord18 and the
// area switches cFilterRoomTable's (room parameters 5 and 6). Game task.

#include "platform/math/D3DXMath.h"

#include <cstdint>

// SteerCameraToEye flags: what is left alone.
constexpr std::uint32_t kSteerKeepDistance = 0x1;
constexpr std::uint32_t kSteerKeepPitch = 0x2;
constexpr std::uint32_t kSteerKeepAim = 0x4;
constexpr std::uint32_t kSteerNoRequest = 0x8;

// Collision group 5 of room 0x130 and display group 2 of room 0x133 on.
void EnableArea130Passage();
// The game camera steered so that its eye moves toward the wanted eye: the
// follow distance (at twice the speed), the pitch seen in the player's frame
// (limit 45 degrees), the aim two units past the target away from the eye
// (speed in degrees a frame; none when the eye stands on the target) and
// the one-frame steering request, each unless its flag says otherwise.
void SteerCameraToEye(const D3DXVECTOR4& eye, std::uint32_t flags, float speed);
// Each axis of the eye outside [min, max] replaced by low or high (y tests
// the target's height, not the eye's), then the eye steered there with the
// distance kept. 1 when it steered.
int KeepCameraInsideBox(const D3DXVECTOR4& min, const D3DXVECTOR4& max, const D3DXVECTOR4& low,
                        const D3DXVECTOR4& high, float speed);
int KeepCameraInsideBoxSimple(const D3DXVECTOR4& min, const D3DXVECTOR4& max, float speed);
// The later rooms' name of KeepCameraInsideBox.
inline int ClampCameraToBox(const D3DXVECTOR4& min, const D3DXVECTOR4& max, const D3DXVECTOR4& low,
                            const D3DXVECTOR4& high, float speed)
{
    return KeepCameraInsideBox(min, max, low, high, speed);
}
