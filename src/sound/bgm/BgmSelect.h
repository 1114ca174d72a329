#pragma once
// The words of a music request that the music's callers share: track
// selectors and the fade record.

#include <cstdint>

// A track fade: kind 1 fades, kind 2 stops; flags 0x1 from `from`, 0x2 from
// 0 on a track not updated yet.
struct BgmFadeRecord {
    static constexpr std::uint32_t kFromGiven = 0x1;
    static constexpr std::uint32_t kFromSilentIfNew = 0x2;
    std::int32_t kind = 0;
    std::uint32_t flags = 0;
    float from = 0.0f;
    float target = 0.0f;
    float frames = 0.0f;
};

// Music track selectors: 0 none, 1 all, 2 field tracks, 3 battle tracks,
// else a track id; bit 31 inverts.
namespace BgmSelect {
constexpr std::int32_t kNone = 0;
constexpr std::int32_t kAll = 1;
constexpr std::int32_t kField = 2;
constexpr std::int32_t kBattle = 3;
constexpr std::uint32_t kInvert = 0x80000000u;
} // namespace BgmSelect
