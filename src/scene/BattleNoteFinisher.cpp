/*
 * Keeps one atomic counter per kind, so threads can add notes without a lock; a kind out of range
 * is ignored, and reading a count does not clear it.
 */
#include "scene/BattleNoteFinisher.h"

#include <atomic>

namespace {

std::atomic<int> gFinisherNotes[BattleFinishers::kKinds];

} // namespace

void BattleNoteFinisher(int kind)
{
    if (kind >= 0 && kind < BattleFinishers::kKinds)
        gFinisherNotes[kind].fetch_add(1, std::memory_order_relaxed);
}

namespace BattleFinishers {

int Count(int kind)
{
    return kind >= 0 && kind < kKinds ? gFinisherNotes[kind].load(std::memory_order_relaxed) : 0;
}

void Reset()
{
    for (std::atomic<int>& n : gFinisherNotes)
        n.store(0, std::memory_order_relaxed);
}

} // namespace BattleFinishers
