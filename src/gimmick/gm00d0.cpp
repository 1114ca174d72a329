/*
 * Decides whether a rock may fall, through an installed query for variant 11 and progress flag 664
 * for the others, and records the start delays given out.
 */
#include "gimmick/gm00d0.h"

#include "hw/debug/HwDebug.h"
#include "obj/cObj.h"
#include "state/ProgressFlags.h"

#include <atomic>

namespace {

std::atomic<gm00d0::ActiveQuery> gBridgeRocksQuery{nullptr};

} // namespace

int gm00d0::delaysGiven = 0;
int gm00d0::lastDelay = 0;

void gm00d0::SetBridgeRocksQuery(ActiveQuery query)
{
    gBridgeRocksQuery.store(query);
}

int gm00d0::MayFall(int variant)
{
    if (variant == kBridgeVariant) {
        // Loaded once, so the null test and the call use the same pointer even if the query is
        // swapped in between.
        const ActiveQuery query = gBridgeRocksQuery.load();
        return query != nullptr ? query() : 0;
    }
    return IsProgressFlagSet(kProminenceFlag) != 0 ? 1 : 0;
}

void gm00d0::SetStartDelay(cObj* rock, int frames)
{
    if (rock == nullptr)
        return;
    ++delaysGiven;
    lastDelay = frames;
    HwDebugPrint("[gm00d0] armed, delay %d\n", frames);
}
