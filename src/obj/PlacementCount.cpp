#include "obj/PlacementCount.h"

namespace {

struct cPlacementCount {
    int id;
    int count;
};

// Ends with id -1.
const cPlacementCount kPlacementCounts[] = {{-1, 0}};
int gTotal = 0;

} // namespace

void PlacementCountSum()
{
    int sum = 0;
    for (const cPlacementCount* p = kPlacementCounts; p->id != -1; ++p)
        sum += p->count;
    gTotal = sum;
}

int PlacementCountTotal()
{
    return gTotal;
}
