#pragma once
// What the game camera reads of an em0200: its anchor matrix and the object
// linked to it (as a partner), its script step, its piece word and its three
// link objects (as the enemy). Stand-in until the family exists: one record,
// whatever was last stored (tests set it).

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cGameObj;

struct cEm0200Words {
    cEm0200Words();
    D3DXMATRIX anchor;
    cGameObj* linked = nullptr;
    std::int32_t step = 0;
    // The piece type it stands on (ObjManager::FindStagePiecePoint's type).
    std::int32_t piece = 0;
    // Its three link objects (each may be null) and the two flag words of
    // the second.
    cGameObj* links[3] = {nullptr, nullptr, nullptr};
    std::int32_t secondLinkFlags[2] = {0, 0};
    // The boss stage it reports (1 at its first stage change, 4 at its
    // last), its end word (nonzero once beaten), the restart word its room
    // raises, its parts-reset word and its health at the last restart.
    std::int32_t stage = 0;
    std::int32_t endWord = 0;
    std::int32_t restartWord = 0;
    std::int32_t partsReset = 0;
};

cEm0200Words& Em0200Words();
