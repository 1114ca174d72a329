/*
 * Keeps the point sets in a fixed array of slots found by a linear search on room and set number.
 * A slot with both numbers at -1 is free.
 */
#include "room/RoomPointSets.h"

#include <algorithm>

namespace {

struct cPointSet {
    int room = -1;
    int set = -1;
    int count = 0;
    D3DXVECTOR4 points[RoomPointSets::kPointsPerSet];
};

cPointSet gPointSets[RoomPointSets::kSets];

cPointSet* FindSet(int room, int set)
{
    for (cPointSet& s : gPointSets)
        if (s.room == room && s.set == set)
            return &s;
    return nullptr;
}

} // namespace

namespace RoomPointSets {

bool Set(int room, int set, std::span<const D3DXVECTOR4> points)
{
    cPointSet* s = FindSet(room, set);
    // An existing pair is looked up first, so setting it again overwrites its slot; only a new
    // pair takes a free one.
    if (s == nullptr)
        s = FindSet(-1, -1);
    if (s == nullptr)
        return false;
    s->room = room;
    s->set = set;
    // Extra points are dropped and the call still succeeds: of 70 points, 64 are kept.
    s->count = static_cast<int>(std::min<std::size_t>(points.size(), kPointsPerSet));
    std::copy_n(points.begin(), s->count, s->points);
    return true;
}

void Clear(int room)
{
    // Assigning a default slot puts both numbers back to -1, which frees it.
    for (cPointSet& s : gPointSets)
        if (s.room == room)
            s = cPointSet{};
}

void ClearAll()
{
    for (cPointSet& s : gPointSets)
        s = cPointSet{};
}

int GetCount(int room, int set)
{
    const cPointSet* s = FindSet(room, set);
    return s != nullptr ? s->count : 0;
}

const D3DXVECTOR4* GetPoints(int room, int set)
{
    const cPointSet* s = FindSet(room, set);
    // A set stored with no points also gives null, though it occupies a slot.
    return s != nullptr && s->count > 0 ? s->points : nullptr;
}

} // namespace RoomPointSets
