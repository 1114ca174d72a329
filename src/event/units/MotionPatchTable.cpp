/*
 * Remembers motion addresses in a fixed array whose first gPatchedCount entries are live and free
 * of duplicates.
 */
#include "event/units/MotionPatchTable.h"

#include <functional>

namespace {

// The event units run on the update job, one frame at a time: no lock.
const std::uint8_t* gPatched[MotionPatchTable::kCapacity] = {};
int gPatchedCount = 0;

} // namespace

int MotionPatchTable::IsPatched(const std::uint8_t* motion)
{
    for (int i = 0; i < gPatchedCount; ++i)
        if (gPatched[i] == motion)
            return 1;
    return 0;
}

// A motion already listed returns 1 even when the table is full; 0 is left for a new one that
// finds no room.
int MotionPatchTable::MarkPatched(const std::uint8_t* motion)
{
    if (IsPatched(motion) != 0)
        return 1;
    if (gPatchedCount >= kCapacity)
        return 0;
    gPatched[gPatchedCount++] = motion;
    return 1;
}

void MotionPatchTable::ForgetRange(const std::uint8_t* block, std::size_t size)
{
    // The function objects give a total order for pointers into unrelated blocks, which the
    // built-in operators do not promise.
    const std::less_equal<const std::uint8_t*> le;
    const std::less<const std::uint8_t*> lt;
    // Compacts in place: kept never passes i, so no entry is overwritten before it is read.
    int kept = 0;
    for (int i = 0; i < gPatchedCount; ++i)
        if (!(le(block, gPatched[i]) && lt(gPatched[i], block + size)))
            gPatched[kept++] = gPatched[i];
    gPatchedCount = kept;
}

void MotionPatchTable::Clear() { gPatchedCount = 0; }
