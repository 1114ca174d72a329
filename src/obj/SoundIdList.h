#pragma once
// Ten sound ids an owner keeps so that it can stop them together.

#include <cstdint>

struct SoundIdList {
    static constexpr int kCapacity = 10;
    static constexpr float kStopFrames = 3.0f;

    std::int32_t ids[kCapacity] = {};
    std::int32_t count = 0;

    void Clear();
    // Each non-zero id is stopped over three frames, then the list is clear.
    void StopAll();
};

using cObjSoundList = SoundIdList;
