#include "effectobj/et0012.h"

#include "obj/cObj.h"

#include <atomic>

namespace {

std::atomic<int> gStarts{0};

} // namespace

namespace et0012 {

void Start(cObj* marker)
{
    if (marker == nullptr || marker->objId != kId)
        return;
    marker->Activate();
    gStarts.fetch_add(1, std::memory_order_relaxed);
}

int StartCount()
{
    return gStarts.load(std::memory_order_relaxed);
}

} // namespace et0012
