#pragma once
// What the object queries ask of particular classes: the enemy weapons'
// tests, the gimmicks' words and reactions and the items' test. A class
// that takes part implements it; an object without it fails every test
// asked through it and is never marked or notified.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cObj;

class cObjQueryTarget {
public:
    virtual ~cObjQueryTarget() = default;

    // Enemy weapons.
    virtual int IsWeaponReady() { return 0; }
    virtual int IsWeaponThrown() { return 0; }
    // Gimmicks: the mode word, the selected word, the in-use words (which:
    // 0 the first, 1 the second) and the two busy words of the platforms.
    virtual std::int32_t GetGimmickMode() { return 0; }
    virtual void SetGimmickMode(std::int32_t mode) { static_cast<void>(mode); }
    virtual void MarkSelected() {}
    virtual void MarkInUse(int which) { static_cast<void>(which); }
    virtual int IsBusy() { return 1; }
    // Reactions to a nearby event and to a platform's move.
    virtual void OnNearbyNotice() {}
    virtual void OnPlatformNotice() {}
    // The hang target test: answers 1 when the object offers a point closer
    // than *bestDistance within the angle limit, lowering *bestDistance and
    // writing the point.
    virtual int TestHangTarget(float angleLimit, float* bestDistance, D3DXVECTOR4* point)
    {
        static_cast<void>(angleLimit);
        static_cast<void>(bestDistance);
        static_cast<void>(point);
        return 0;
    }
    // Items.
    virtual int IsItemReady() { return 0; }
};

// The object's query face, or null.
cObjQueryTarget* ObjQueryTargetOf(cObj& object);
