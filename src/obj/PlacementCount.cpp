/*
 * Adds up a fixed table and keeps the total, which reads 0 until PlacementCountSum() has run.
 */
#include "obj/PlacementCount.h"

namespace {

struct cPlacementCount {
    int id;
    int count;
};

// Ends with id -1.
const cPlacementCount kPlacementCounts[] = {{0x110, 2}, {0x120, 4}, {0x130, 3}, {0x140, 3}, {0x200, 4}, {0x210, 4},
                                            {0x310, 11}, {0x320, 5}, {0x400, 4}, {0x520, 5}, {-1, 0}};
int gTotal = 0;

} // namespace

void PlacementCountSum()
{
    int sum = 0;
    for (const cPlacementCount* p = kPlacementCounts; p->id != -1; ++p)
        sum += p->count;
    // Assigned, not added to, so a second call gives 45 again.
    gTotal = sum;
}

int PlacementCountTotal()
{
    return gTotal;
}
