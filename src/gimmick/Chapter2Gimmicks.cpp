/*
 * Carries out room 0x120's gimmick operations by raising or clearing bits in StationGimmicks'
 * store, logging them, and calling the live class where the object is one. Has joins two sources:
 * the boss's own words, read afresh on each call, and the stored bits.
 */
#include "gimmick/Chapter2Gimmicks.h"

#include "gimmick/StationGimmicks.h"
#include "gimmick/gm01/gm0154.h"
#include "gimmick/gm01/gm015c.h"
#include "gimmick/gm01/gm0180/gm0180.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjLiveAs.h"
#include "obj/cObj.h"
#include "prop/break/cBreakObj.h"

namespace Chapter2Gimmicks {

namespace {

void Log2(cObj* object, const char* what)
{
    HwDebugPrint("[%05x] %s\n", object->objId, what);
}

} // namespace

// gm0180's reports are its own words: the ride phase started (take-off),
// the ride phase finished (landed) and the retreat (escaped).
std::uint32_t BossReports(cObj* object)
{
    // Built from the boss's words each time, so nothing has to be cleared when they change. With
    // the ride both started and finished the result is 0x20000000 | 0x80000000 = 0xa0000000.
    const gm0180* boss = ObjLiveAs<gm0180>(object);
    if (boss == nullptr)
        return 0;
    return (boss->rideStarted != 0 ? kTakeOff : 0u) | (boss->rideFinished != 0 ? kLanded : 0u) |
           (boss->retreat != 0 ? kEscaped : 0u);
}

int Has(cObj* object, std::uint32_t bits)
{
    // One matching bit from either source is enough, so a bit raised by hand counts even while the
    // boss does not report it.
    return (BossReports(object) & bits) != 0 || StationGimmicks::Has(object, bits) != 0 ? 1 : 0;
}

void Raise(cObj* object, std::uint32_t bits)
{
    StationGimmicks::Raise(object, bits);
}

void SetRunaway(cObj* train, int value)
{
    if (train == nullptr)
        return;
    // Only a gm016a has meshes to switch; the bit below is kept for other objects too.
    if (gm016a* piece = ObjLiveAs<gm016a>(train))
        piece->SetMeshState(value != 0 ? 1 : 0);
    if (value != 0)
        Raise(train, kRunaway);
    else
        StationGimmicks::Clear(train, kRunaway);
    Log2(train, value != 0 ? "runaway 1" : "runaway 0");
}

void SetThrownState(cObj* gate)
{
    if (gate == nullptr)
        return;
    Raise(gate, kThrownState);
    Log2(gate, "thrown state");
}

void Break(cObj* barrel, int a, int b)
{
    if (barrel == nullptr)
        return;
    HwDebugPrint("[%05x] break (%d, %d)\n", barrel->objId, a, b);
    // The breakable's own stage setter: (-1, -1) every part at its last stage.
    if (cBreakObj* breakable = ObjLiveAs<cBreakObj>(barrel))
        breakable->SetBreakStage(a, b);
}

void Close(cObj* gate)
{
    if (gate != nullptr)
        Log2(gate, "close");
}

void Link(cObj* boss, cObj* link)
{
    // On a live boss a link that is no live gm015c arrives as a null partner. Other objects are
    // only logged.
    if (gm0180* body = ObjLiveAs<gm0180>(boss)) {
        body->SetRidePartner(ObjLiveAs<gm015c>(link));
        return;
    }
    if (boss != nullptr)
        HwDebugPrint("[%05x] linked to %s\n", boss->objId, link != nullptr ? "gm015c" : "nothing");
}

void ShowMeshes(cObj* link, int show)
{
    if (link == nullptr)
        return;
    // The plate is touched only on hiding, while the bit below follows show both ways.
    if (gm015c* platform = ObjLiveAs<gm015c>(link); platform != nullptr && show == 0)
        platform->HideTopPlate();
    if (show != 0)
        Raise(link, kMeshesShown);
    else
        StationGimmicks::Clear(link, kMeshesShown);
    Log2(link, show != 0 ? "meshes _N51 shown" : "meshes _N51 hidden");
}

} // namespace Chapter2Gimmicks
