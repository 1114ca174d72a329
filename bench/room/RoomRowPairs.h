#pragma once
// The bare flag-pair tests a room's trigger and watcher rows stand for:
// what a frame of the room costs at the least.

#include "room/RoomTriggerTable.h"
#include "state/ProgressFlags.h"

#include <utility>
#include <vector>

inline std::vector<std::pair<int, int>> RoomRowFlagPairs(const RoomTriggerRow* triggers, const RoomWatcherRow* watchers)
{
    std::vector<std::pair<int, int>> pairs;
    for (const RoomTriggerRow* r = triggers; r->sceneKey != RoomTriggerRow::kEnd; ++r)
        pairs.push_back({r->needFlag, r->notFlag});
    for (const RoomWatcherRow* w = watchers; w->function != nullptr; ++w)
        pairs.push_back({w->whileFlag, w->untilFlag});
    return pairs;
}

inline int CountHeldFlagPairs(const std::vector<std::pair<int, int>>& pairs)
{
    int n = 0;
    for (const auto& p : pairs)
        n += (p.first < 0 || IsProgressFlagSet(p.first)) && (p.second < 0 || !IsProgressFlagSet(p.second));
    return n;
}
