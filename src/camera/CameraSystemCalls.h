#pragma once
// What the camera modes ask of the systems above them: a scene flag (the
// scene's flag store), the battle finish shot's camera flag and the height of
// the effects' height field under a point. The scene and the effect system
// hand their calls in from static initialisers beside them; a call not
// handed in answers 0 (flag clear, no height).

#include "platform/math/D3DXMath.h"

#include <cstdint>

struct cCameraSystemCalls {
    // The flag's bits under the mask in the room (-1: the current one).
    int (*sceneFlagTest)(int flag, std::uint32_t mask, int room) = nullptr;
    // The battle finish shot's camera flag word (0 while none runs).
    std::uint32_t (*battleFinishFlag)() = nullptr;
    // 1 and the height when the point lies over the height field.
    int (*effectHeightAt)(const D3DXVECTOR4& position, float* height) = nullptr;
};

// The one record of the calls; the systems write their parts into it from
// static initialisers.
cCameraSystemCalls& CameraSystemCalls();

inline int CameraSceneFlagTest(int flag, std::uint32_t mask, int room)
{
    const cCameraSystemCalls& calls = CameraSystemCalls();
    return calls.sceneFlagTest != nullptr ? calls.sceneFlagTest(flag, mask, room) : 0;
}

inline int CameraEffectHeightAt(const D3DXVECTOR4& position, float* height)
{
    const cCameraSystemCalls& calls = CameraSystemCalls();
    return calls.effectHeightAt != nullptr ? calls.effectHeightAt(position, height) : 0;
}

inline std::uint32_t CameraBattleFinishFlag()
{
    const cCameraSystemCalls& calls = CameraSystemCalls();
    return calls.battleFinishFlag != nullptr ? calls.battleFinishFlag() : 0;
}
