#pragma once
// The update costs the object lists balance the workers by: ticks of the
// previous frame's main, post and non phase of each object, at least 1 once
// measured.

#include "obj/cObj.h"

#include <cstdint>

namespace ObjCost {

enum eCost : int { kMain = 0, kPost = 1, kNon = 2 };

// Stores end - start; 1 when that is 0 or less.
inline void Set(cObj& o, int which, std::uint64_t start, std::uint64_t end)
{
    const std::uint64_t cost = end > start ? end - start : 1;
    if (which == kMain)
        o.updateCost = cost;
    else if (which == kPost)
        o.postUpdateCost = cost;
    else
        o.matrixCost = cost;
}

inline std::uint64_t Get(const cObj& o, int which)
{
    return which == kMain ? o.GetCost() : which == kPost ? o.GetPostCost() : o.GetMatrixCost();
}

} // namespace ObjCost
