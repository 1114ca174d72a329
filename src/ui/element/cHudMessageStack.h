#pragma once
// The help message of the menus: message ids and placements by level. A
// push replaces the top level (level 0 at depth 0 or 1), a keeping push
// adds a level above it (31 levels), a pop drops one and restarts the
// message below; text players are started and killed by message id.

#include <cstdint>

class cMessPlayerHud;

class cHudMessageStack {
public:
    static constexpr int kLevels = 32;
    static constexpr int kMaxDepth = 31;
    static constexpr int kPlacements = 13;

    static void Reset();
    static cMessPlayerHud* Push(std::uint32_t messageId, int placement);
    static cMessPlayerHud* PushKeep(std::uint32_t messageId, int placement);
    static cMessPlayerHud* Pop();
    static void Clear();
    static cMessPlayerHud* StartPlayer(std::uint32_t messageId, int placement);

    static int GetDepth();
    // The message of the top level (max(depth - 1, 0)), 0 when empty.
    static std::uint32_t Top();
    static std::uint32_t GetLevel(int level);
};
