#pragma once
// The steps the shots (et0002, et0004, et0500) share: the impact frame at
// a wall, and the opening of a frame of the straight shots.

#include "esp/EspBankTable.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwMatrix.h"
#include "obj/RetireAfter.h"
#include "obj/cGameObj.h"

#include <cstdint>

namespace ShotSteps {

constexpr std::uint32_t kNoBank = 0x80000000u;
constexpr int kPauseWord = 6;
constexpr std::uint32_t kPauseBit = 0x10000000u;

// The rotation turning +Z onto the direction, at the point.
inline D3DXMATRIX TurnedOnto(const D3DXVECTOR4& direction, const D3DXVECTOR4& at)
{
    D3DXMATRIX m;
    const D3DXVECTOR3 d(direction.x, direction.y, direction.z);
    if (D3DXVec3Dot(&d, &d) > 0.0f)
        MatrixTurnToward(&m, D3DXVECTOR3(0.0f, 0.0f, 1.0f), d, D3DXVECTOR3(0.0f, 1.0f, 0.0f), 1.0f,
                         3.14159265f);
    else
        D3DXMatrixIdentity(&m);
    m._41 = at.x;
    m._42 = at.y;
    m._43 = at.z;
    return m;
}

inline bool Paused()
{
    return GameFlags::Test(kPauseWord, kPauseBit);
}

// The opening of a straight shot's frame: the time scale from its handle;
// a shot whose effect bank went retires at once; the frame's start point;
// a lingering shot counts down and retires at the end. True when the
// frame's own steps run.
inline bool BeginFrame(cGameObj& shot, std::uint32_t bank, D3DXVECTOR4& frameStart, float& linger)
{
    shot.timeScale = shot.timeScaleHandle.GetScale();
    if (bank != kNoBank && EspManager::HasBank(bank) == 0) {
        shot.Retire();
        return false;
    }
    frameStart = shot.Position();
    if (linger > 0.0f) {
        if (RetireAfter::Tick(linger, shot.timeScale))
            RetireAfter::Finish(shot);
        return false;
    }
    return true;
}

} // namespace ShotSteps
