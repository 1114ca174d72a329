#pragma once
// The game's one way to shake the pad: a vibration type scales the strength
// (and, from a world position, sets how it falls off with the player's
// distance), and a gate keeps a weaker request from cutting a stronger one
// short. Always pad 0, through SetPadVibration (both motors the same).

#include "platform/math/D3DXMath.h"

struct cPadFalloff {
    float nearDistance;
    float range;
};

// The strength factor of a type (types past the table: 1.5).
float PadVibrationFactor(unsigned type);
// Its fall-off: full strength within the near distance, none past near +
// range (5 and 60 for the types without a row).
cPadFalloff PadVibrationFalloff(unsigned type);
// The factor the player's distance from the position gives (1 without a
// player or a position).
float PadVibrationDistanceFactor(unsigned type, const D3DXVECTOR4* position);

// 1 when the request was sent. Unless forced, a running request at least as
// strong wins; unless weak ones are allowed, one below 0.1 on both motors
// is dropped.
int PadVibrateGated(int frames, float low, float high, int force, int allowWeak);
int PadVibrateByType(unsigned type, int frames, int force, int allowWeak, float strength);
int PadVibrateAtPosition(unsigned type, int frames, const D3DXVECTOR4* position, int force, int allowWeak,
                         float strength);
