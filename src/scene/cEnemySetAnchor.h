#pragma once
// The anchor object of an enemy set as the set commands it: it stands where
// the set's record places it, shows an effect while its set waits for
// enemies and finishes when the set does. Its actions: 2 while its set is
// enabled, 5 while it is disabled. The anchor's class implements it.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cObj;

class cEnemySetAnchor {
public:
    static constexpr std::int32_t kActionEnabled = 2;
    static constexpr std::int32_t kActionDisabled = 5;

    // Action 3, then as StopEffect.
    virtual void Finish() = 0;
    // Its position and rotation matrix.
    virtual void GetPlacement(D3DXVECTOR4* position, D3DXMATRIX* matrix) const = 0;
    // When its effect is on: off, its effects killed.
    virtual void StopEffect() = 0;

protected:
    ~cEnemySetAnchor() = default;
};

// The object as an enemy set's anchor (id 0x6000c), or null when it is none.
cEnemySetAnchor* AsEnemySetAnchor(cObj* object);
