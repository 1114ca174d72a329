#pragma once
// A motion stage object that comes apart into up to N parts, each with its
// record, a word, an effect handle and a small state record. The operations
// reach the four arrays through pointers and the capacity, so they serve
// both capacities (40 and 24); the twelve appended operations are the
// classes' own.

#include "obj/EspHandle.h"
#include "gimmick/base/cGimmickObj.h"

#include <cstdint>

struct cRoomPart {
    std::uint32_t flags;
    std::int32_t bone;
    D3DXVECTOR4 position;
    D3DXVECTOR4 velocity;
    D3DXVECTOR4 angles;
    D3DXVECTOR4 spin;
    float timer;
};

struct cRoomPartState {
    std::int32_t state;
    float timer;
};

class cRoomPartsObj : public cGimmickObj {
public:
    static constexpr float kFadeStep = 0.05f;

    float GetFadeStep() override { return kFadeStep; }

    virtual void PartsOp1() {}
    virtual void PartsOp2() {}
    // Every class on the base gives its own.
    virtual void PartsOp3() {}
    virtual void PartsOp4() {}
    virtual void PartsOp5() {}
    virtual void PartsOp6() {}
    virtual void PartsOp7() {}
    virtual void PartsOp8() {}
    virtual void PartsOp9() {}
    virtual void PartsOp10() {}
    virtual void PartsOp11() {}
    virtual void PartsOp12() {}

    cRoomPart* parts = nullptr;
    std::uint32_t* partWords = nullptr;
    std::int32_t partCount = 0;
    cRoomPartState* partStates = nullptr;
    std::int32_t capacity = 0;
    EspHandle* partEffects = nullptr;
};

template <int N>
class cRoomPartsObjN : public cRoomPartsObj {
public:
    cRoomPartsObjN()
    {
        parts = partArray;
        partWords = wordArray;
        partStates = stateArray;
        capacity = N;
        partEffects = effectArray;
    }

    cRoomPart partArray[N] = {};
    std::uint32_t wordArray[N] = {};
    EspHandle effectArray[N];
    cRoomPartState stateArray[N] = {};
};
