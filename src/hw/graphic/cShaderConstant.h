#pragma once
// One named constant of one shader: the constant table that holds it, its
// handle there, and the values last uploaded through it.

#include "platform/gpu/D3DX.h"

class cShaderConstant {
public:
    static constexpr int kCachedFloats = 16;
    // Never a real value, so the first set always uploads.
    static constexpr float kUnset = -10000.0f;

    cShaderConstant() { ForgetValues(); }
    // The next set uploads whatever its values (the program it reaches is
    // new: nothing uploaded before is on it).
    void ForgetValues()
    {
        for (float& v : cache) {
            v = kUnset;
        }
    }
    // Makes the record unusable until it is resolved again; keeps the cache.
    void Reset()
    {
        handle = nullptr;
        table = nullptr;
    }
    bool IsResolved() const { return handle != nullptr && table != nullptr; }

    float cache[kCachedFloats];
    D3DXHANDLE handle = nullptr;
    ID3DXConstantTable* table = nullptr;
};
