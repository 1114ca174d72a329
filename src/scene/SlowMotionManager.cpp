/*
 * Defines the four shared running words, each starting at 0, and joins them into one answer.
 */
#include "scene/SlowMotionManager.h"

std::atomic<std::int32_t> SlowMotionManager::secondaryRunning{0};
std::atomic<std::int32_t> SlowMotionManager::primaryRunning{0};
std::atomic<std::int32_t> SlowMotionManager::playerSlowState{0};
std::atomic<std::int32_t> SlowMotionManager::gimmickSlowState{0};

int SlowMotionManager::IsRunning()
{
    // The words are loaded one after another, so the answer is not a single snapshot while other
    // threads write.
    return secondaryRunning.load(std::memory_order_acquire) != 0 || primaryRunning.load(std::memory_order_acquire) != 0 ||
                   playerSlowState.load(std::memory_order_acquire) != 0 ||
                   gimmickSlowState.load(std::memory_order_acquire) != 0
               ? 1
               : 0;
}
