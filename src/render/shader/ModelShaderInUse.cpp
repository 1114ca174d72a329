/*
 * Keeps one in-use flag per record as an atomic word, so that threads can mark and read at once;
 * the relaxed order makes a flag say nothing about other memory.
 */
#include "render/shader/ModelShaderInUse.h"

#include <atomic>

namespace {

// The props show from the weapons' post-updates on the workers.
std::atomic<std::uint32_t> gShaderInUse[2];

} // namespace

void ModelShaderMarkUsed()
{
    gShaderInUse[0].store(1, std::memory_order_relaxed);
}

void ModelShaderMarkUsedTwin()
{
    gShaderInUse[1].store(1, std::memory_order_relaxed);
}

int ModelShaderIsMarkedUsed(int record)
{
    // Another record number answers 0 without touching the array.
    return record == 0 || record == 1 ? static_cast<int>(gShaderInUse[record].load(std::memory_order_relaxed)) : 0;
}

void ModelShaderResetUsed()
{
    for (auto& word : gShaderInUse)
        word.store(0, std::memory_order_relaxed);
}
