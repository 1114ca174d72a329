#pragma once
// The request record of a sound start: where the sound is, how loud, which
// id and tag it gets and how long it waits.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cObj;

struct SoundPlayParam {
    static constexpr std::uint32_t kTagged = 0x1;
    static constexpr std::uint32_t kKeepOnStopTagged = 0x2;
    static constexpr std::uint32_t kStartHeld = 0x4;
    static constexpr std::uint32_t kNoGlobalPause = 0x8;
    static constexpr std::uint32_t kIgnoreMaster = 0x10;
    // The spacing margin of a cue without spacing.
    static constexpr std::int32_t kNoMargin = 0x7FFFFFFF;

    std::uint32_t flags = 0;
    cObj* source = nullptr;
    // Bone of the source; -1 the object's own position.
    std::int32_t part = -1;
    // Fixed world position when there is no source (read at the start).
    const D3DXVECTOR4* position = nullptr;
    // 0..1 replaces the distance ratio by 1 - value; negative: none.
    float distanceOverride = -1.0f;
    float volume = 1.0f;
    // 0: the next id of the counter.
    std::uint32_t soundId = 0;
    std::int32_t tag = 0;
    // Frames the sound waits before it is heard.
    float delay = 0.0f;
    // Written by the manager.
    std::int32_t spacingMargin = 0;

    void Init() { *this = SoundPlayParam{}; }
};
