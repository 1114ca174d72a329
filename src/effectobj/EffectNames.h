#pragma once
// The other names callers use for the effect objects' entry points: each
// forwards to the class's own, and does nothing on an object of another
// class (or null).

#include "effectobj/et0002.h"

namespace EffectNames {

// et0002::Start with the shot as the first argument.
inline void Start(cObj* emitter, const D3DXVECTOR4& position, const D3DXVECTOR4& velocity, int type)
{
    if (et0002* shot = AsEt0002(emitter))
        shot->Start(position, velocity, type);
}

// et0002::SetHoming with the shot as the first argument.
inline void SetHoming(cObj* emitter, float delay, float rate, float duration)
{
    if (et0002* shot = AsEt0002(emitter))
        shot->SetHoming(delay, rate, duration);
}

// Turning the flight about a world direction after a delay: et0002::SetSpin.
inline void SetTurnTarget(cObj* emitter, const D3DXVECTOR4& direction, float delay, float rate, float duration)
{
    if (et0002* shot = AsEt0002(emitter))
        shot->SetSpin(direction, delay, rate, duration);
}

// The shot's delay word: the frames before em0070's delayed sound.
inline void SetDelay(cObj* emitter, float frames)
{
    if (et0002* shot = AsEt0002(emitter))
        shot->delayedSeTime = frames;
}

// The no-extra word: the flight volume's third value 0.
inline void SetNoExtra(cObj* emitter, int on)
{
    if (et0002* shot = AsEt0002(emitter))
        shot->noThirdValue = on;
}

} // namespace EffectNames
