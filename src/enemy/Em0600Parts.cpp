/*
 * Ties each part to a row of a fixed table behind one mutex. CarryPlayer and SetStop may claim a
 * row; the tilt and read functions only use one that exists.
 */
#include "enemy/Em0600Parts.h"

#include "hw/debug/HwDebug.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "obj/cObjRef.h"

#include <mutex>

namespace Em0600Parts {

namespace {

// The ids 0x20603 to 0x20611 span 15 values, so 16 rows hold one object of each.
constexpr int kPartRows = 16;

struct cPartRow {
    cObjRef part;
    std::int32_t stop = 0;
    float pitch = 0.0f;
    float yaw = 0.0f;
    void Clear()
    {
        part.Clear();
        stop = 0;
        pitch = yaw = 0.0f;
    }
};

// RowOf takes no lock itself: the caller holds this one across both the lookup and the use of the
// row.
std::mutex gPartLock;
cPartRow gPartRows[kPartRows];

// The part's row, or with make a free one (null when full or not a part).
cPartRow* RowOf(cObj* part, bool make)
{
    if (part == nullptr)
        return nullptr;
    cPartRow* free = nullptr;
    // The scan goes on past a free row, as the part may sit in a later one and would otherwise get
    // a second.
    for (cPartRow& r : gPartRows) {
        cObj* held = r.part.Get();
        if (held == part)
            return &r;
        if (held == nullptr && free == nullptr)
            free = &r;
    }
    if (!make || free == nullptr)
        return nullptr;
    // A row whose part is gone can still hold its stop and tilt.
    free->Clear();
    free->part.Set(part);
    return free;
}

} // namespace

int IsPart(const cObj* object)
{
    return object != nullptr && object->objId >= kFirstId && object->objId <= kLastId ? 1 : 0;
}

void CarryPlayer(cObj* part)
{
    if (IsPart(part) == 0)
        return;
    {
        std::lock_guard<std::mutex> hold(gPartLock);
        if (RowOf(part, true) == nullptr)
            HwDebugPrint("[em0600] part 0x%x: no row left\n", part->objId);
    }
    // The lock is released by now, so the flight's start may call back into these functions
    // without blocking on the mutex. It starts even when no row was left; the stop word then reads
    // 0.
    HwDebugPrint("[em0600] part 0x%x carries the player\n", part->objId);
    if (cPlayerView* player = MainPlayerView())
        player->BeginCarriedFlight(part);
}

void SetStop(cObj* part, int on)
{
    std::lock_guard<std::mutex> hold(gPartLock);
    if (cPartRow* r = RowOf(part, IsPart(part) != 0))
        r->stop = on != 0 ? 1 : 0;
}

int StopWord(cObj* part)
{
    std::lock_guard<std::mutex> hold(gPartLock);
    const cPartRow* r = RowOf(part, false);
    return r != nullptr ? r->stop : 0;
}

void SetTilt(cObj* part, float pitch, float yaw)
{
    std::lock_guard<std::mutex> hold(gPartLock);
    if (cPartRow* r = RowOf(part, false)) {
        r->pitch = pitch;
        r->yaw = yaw;
    }
}

float Pitch(cObj* part)
{
    std::lock_guard<std::mutex> hold(gPartLock);
    const cPartRow* r = RowOf(part, false);
    return r != nullptr ? r->pitch : 0.0f;
}

float Yaw(cObj* part)
{
    std::lock_guard<std::mutex> hold(gPartLock);
    const cPartRow* r = RowOf(part, false);
    return r != nullptr ? r->yaw : 0.0f;
}

void Reset()
{
    std::lock_guard<std::mutex> hold(gPartLock);
    for (cPartRow& r : gPartRows)
        r.Clear();
}

} // namespace Em0600Parts
