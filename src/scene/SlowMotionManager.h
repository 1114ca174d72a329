#pragma once
// The slow-motion controller as others read it. Stand-in until slow motion
// is built: the running words that the effects and the objects ask stay 0
// unless someone writes them.

#include <atomic>
#include <cstdint>

class SlowMotionManager {
public:
    static std::atomic<std::int32_t> secondaryRunning;
    static std::atomic<std::int32_t> primaryRunning;
    static std::atomic<std::int32_t> playerSlowState;
    static std::atomic<std::int32_t> gimmickSlowState;

    // Non-zero while any of the four runs.
    static int IsRunning();
};
