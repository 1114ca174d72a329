#pragma once
// What room 0x110's bridge scene gives its em0071: the scripted word and
// the gimmick it holds. Least form until the class exists: one record for
// the one bridge enemy, kept by reference; logged.

#include "obj/cObjRef.h"

#include <cstdint>

struct cEm0071Words {
    cObjRef enemy;
    cObjRef held;
    std::int32_t scripted = 0;
};

cEm0071Words& Em0071Words();
void Em0071SetScripted(cObj* enemy, int value);
void Em0071HoldGimmick(cObj* enemy, cObj* gimmick);
