/*
 * Answers the em0603 queries from one shared record, except the part position, which comes from
 * the object itself. The nearest-part and part-gone answers ignore the object passed in, so two
 * em0603 objects get the same ones.
 */
#include "camera/Em0603Words.h"

#include "hw/debug/HwDebug.h"
#include "obj/cGameObj.h"

#include <atomic>

namespace {

// One flag per query, so that the first use of one does not silence the other's message.
std::atomic<bool> gNearestTold{false}, gGoneTold{false};

} // namespace

cEm0603Words& Em0603Words()
{
    static cEm0603Words words;
    return words;
}

D3DXVECTOR4 cEm0603Words::GetPointToward(const cGameObj& o, const D3DXVECTOR4&)
{
    const cEm0603Words& w = Em0603Words();
    return w.pointSet != 0 ? w.pointToward : o.centre;
}

int cEm0603Words::FindNearestPart(const cGameObj&, const D3DXVECTOR4&)
{
    // The exchange returns the old value, so just one caller prints even if several threads arrive
    // together. Relaxed order is enough because the flag guards no other data.
    if (!gNearestTold.exchange(true, std::memory_order_relaxed))
        HwDebugPrint("[em0603] nearest part: part %d (least form)\n", static_cast<int>(Em0603Words().nearestPart));
    return Em0603Words().nearestPart;
}

int cEm0603Words::IsPartGone(const cGameObj&, int part)
{
    if (!gGoneTold.exchange(true, std::memory_order_relaxed))
        HwDebugPrint("[em0603] part %d gone: %d (least form)\n", part, static_cast<int>(Em0603Words().partGone));
    return Em0603Words().partGone;
}

D3DXVECTOR4 cEm0603Words::PartPosition(cGameObj& o, int part)
{
    D3DXVECTOR4 p;
    // A zero offset with w = 1 asks for the part's own origin.
    o.AimPoint(part, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), &p);
    return p;
}
