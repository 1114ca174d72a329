#pragma once
// What the game camera reads of an em0600: its stage words, its two
// queries, its two platform objects and its seven parts. Stand-in until the
// family exists: one record, whatever was last stored (tests set it).

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cGameObj;

struct cEm0600Words {
    static constexpr int kParts = 7;
    // Its ten stage words (the views 1, 11, 15, 2, 3, 4, 6, 13, 14 and 7 in
    // that order).
    std::int32_t stage[10] = {};
    // Its engaged query's answer and the counter its second query tests.
    std::int32_t engaged = 0, counter = 0;
    cGameObj* platforms[2] = {nullptr, nullptr};
    cGameObj* parts[kParts] = {};
    std::int32_t partState[kParts] = {};
};

cEm0600Words& Em0600Words();
// Its second query: the counter above 0.
bool Em0600SecondQuery();
// Its part query: of the parts whose state word is above 0, the nearest
// (measured at its bone 10, else its position) within 15 units of the
// point; a later slot wins a tie; null when none.
cGameObj* Em0600NearestPart(const D3DXVECTOR4& point);
