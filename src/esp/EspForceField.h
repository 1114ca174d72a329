#pragma once
// A force field as a force-field effect publishes it for a frame; particles
// whose force mask shares a bit with its mask and that lie inside its radius
// are pulled, pushed or swirled by it (EspInstance::ApplyForceField).

#include "platform/math/D3DXMath.h"

#include <cstdint>

struct EspForceField {
    enum eInfluence : std::int32_t { kPull = 0, kPullToo = 1, kPush = 2, kSwirl = 3 };

    D3DXVECTOR4 centre;
    D3DXVECTOR4 direction; // the push of influence 2
    std::int32_t mask;
    std::int32_t noMove;   // non-zero: only ends and flashes what it reaches
    float radius;
    float strength;
    std::int32_t influence;
    float endLength;       // frames; 0: no end
    float flashColour[4];
    float flash[3];        // any non-zero: a flash starts
};
