#pragma once
// The set-up of an "ic" game object shown by a layout model view: two
// vectors, a word and whether its attached object is active. The icon
// objects do not exist yet, so there is nothing to set.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cObj;

inline void IconObjSetup(cObj* object, const D3DXVECTOR4& first, const D3DXVECTOR4& second, std::uint32_t word,
                         int attachedActive)
{
    static_cast<void>(object);
    static_cast<void>(first);
    static_cast<void>(second);
    static_cast<void>(word);
    static_cast<void>(attachedActive);
}
