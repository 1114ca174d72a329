#pragma once
// The fog table the model shaders read by fog slot index: written by the
// screen filter transfer once a frame, used only while `valid` is 1.

#include "hw/color/cColor.h"

#include <cstdint>

struct FogSet {
    float fogStart;
    float fogEnd;
    float fogColor[3];
    float one;
    Hw::cColor tint;
};

struct cFogTable {
    static constexpr int kEntries = 16;
    FogSet entries[kEntries];
    std::int32_t valid;
};

extern cFogTable FogTable;
