#pragma once
// What the game camera reads of an em0200 partner: its anchor matrix and
// the object linked to it. Stand-in until the family exists: one record,
// whatever was last stored (tests set it).

#include "platform/math/D3DXMath.h"

class cGameObj;

struct cEm0200Words {
    cEm0200Words();
    D3DXMATRIX anchor;
    cGameObj* linked = nullptr;
};

cEm0200Words& Em0200Words();
