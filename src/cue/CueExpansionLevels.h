#pragma once
// What the expansion files share: the hierarchy levels of the context and
// its parameter layer made on first need.

#include "cue/CueExpansion.h"
#include "cue/CueParameterPool.h"

#include <cstdint>

// The hierarchy item of a level being expanded: type, sheet, row and the
// link counter at that point. False when the pool had none.
inline bool PushLevel(CueExpansionContext& c, int type, std::uint16_t index)
{
    CueHierarchyItem* item = CueParameterPool::AllocateHierarchyItem();
    if (!item)
        return false;
    item->values[0] = type;
    item->values[1] = reinterpret_cast<std::intptr_t>(c.sheet);
    item->values[2] = (std::intptr_t(c.links & 0xFFFF) << 16) | index;
    CriList_PushBack(&c.hierarchy, &item->link);
    return true;
}
inline bool PushLevel(CueExpansionContext& c, int type) { return PushLevel(c, type, c.index); }

inline void PopLevel(CueExpansionContext& c)
{
    if (CriListNode* last = c.hierarchy.tail) {
        CriList_Remove(&c.hierarchy, last);
        CueParameterPool::FreeHierarchyItem(reinterpret_cast<CueHierarchyItem*>(last));
    }
}

inline ParameterSet* EnsureLayer(CueExpansionContext& c, bool* owned)
{
    if (!c.layer) {
        c.layer = CueParameterPool::AllocateParameter();
        *owned = c.layer != nullptr;
    }
    return c.layer;
}
