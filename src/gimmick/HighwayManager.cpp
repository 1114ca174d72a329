/*
 * Holds the highway's car, pack requests, path words and road section in one static record, which
 * the static calls read and change. A car comes from a maker callback, so SetCarMaker has to run
 * before SpawnCar can make one; it is then held through a cObjRef, and PlaceOnCar sets the player
 * at an offset from it. Pack requests just set bits and log, while readiness follows from a
 * separate pending count that the caller sets. Release retires the car, whereas Init and Reset
 * merely drop the reference to it.
 */
#include "gimmick/HighwayManager.h"

#include "hw/debug/HwDebug.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cObjRef.h"

namespace {

// Reset puts the fields back to these starting values, except maker, so an installed maker
// outlives a reset. A field added here needs its line in Reset too.
struct cHighwayState {
    HighwayManager::CarMaker maker = nullptr;
    cObjRef car;
    std::uint32_t packs = 0;
    int packsPending = 0;
    int road = 0;
    int pathMode = 0;
    int pathModeB = 0;
    int pathParam = 0;
    std::uint32_t routeBits = 0;
    int sideCourse = 0;
    int carRunning = 0;
    D3DXVECTOR4 direction{0.0f, 0.0f, 1.0f, 0.0f};
    std::int32_t section = 0;
};

// The record is built on the first call, so it is usable whatever order other static objects are
// initialised in.
cHighwayState& Highway()
{
    static cHighwayState s;
    return s;
}

// Logs a request once for as long as its bit stays set. Once the bit is cleared, by Release for
// instance, the same request is logged again.
void AskPacks(std::uint32_t bit, const char* name)
{
    cHighwayState& s = Highway();
    if ((s.packs & bit) != 0)
        return;
    s.packs |= bit;
    HwDebugPrint("[Highway] %s packs requested\n", name);
}

} // namespace

void HighwayManager::SetCarMaker(CarMaker maker)
{
    Highway().maker = maker;
}

// Packs, road and path words keep their values; only the car reference and its running word start
// afresh.
void HighwayManager::Init()
{
    cHighwayState& s = Highway();
    s.car.Clear();
    s.carRunning = 0;
    HwDebugPrint("[Highway] init\n");
}

void HighwayManager::RequestBasePacks()
{
    AskPacks(kPackBase, "base");
}

void HighwayManager::RequestChasePacks()
{
    AskPacks(kPackChase, "chase");
}

void HighwayManager::RequestTrafficPacks()
{
    AskPacks(kPackTraffic, "traffic");
}

void HighwayManager::RequestEndPacks()
{
    AskPacks(kPackEnd, "end");
}

void HighwayManager::RequestBigPacks()
{
    AskPacks(kPackBig, "big");
}

void HighwayManager::ReleaseBigPacks()
{
    Highway().packs &= ~static_cast<std::uint32_t>(kPackBig);
}

// Looks at the pending count alone, not at the requested bits, so with a count of 0 the answer is
// 1 even before any request.
int HighwayManager::ArePacksReady()
{
    return Highway().packsPending == 0 ? 1 : 0;
}

void HighwayManager::SetPacksPending(int pending)
{
    Highway().packsPending = pending;
}

std::uint32_t HighwayManager::Packs()
{
    return Highway().packs;
}

// The pending count, route bits, side course, direction and section survive this; Reset clears
// those as well.
void HighwayManager::Release()
{
    ReleasePaths();
    RetireCar();
    Highway().packs = 0;
    HwDebugPrint("[Highway] released\n");
}

// Clears the road number too, which ResetPaths leaves as it is.
void HighwayManager::ReleasePaths()
{
    cHighwayState& s = Highway();
    s.road = s.pathMode = s.pathModeB = s.pathParam = 0;
}

void HighwayManager::StartRoad(int a)
{
    Highway().road = a;
    HwDebugPrint("[Highway] road %d\n", a);
}

// The offsets are added along the world's y and z axes; the car's rotation plays no part. Without
// a car or a player nothing moves.
void HighwayManager::PlaceOnCar()
{
    cObj* car = Car();
    if (car == nullptr || gPlayer == nullptr)
        return;
    const D3DXVECTOR4& c = car->Position();
    gPlayer->Position() = D3DXVECTOR4(c.x, c.y + kSeatY, c.z + kSeatZ, 1.0f);
    HwDebugPrint("[Highway] player placed on the car\n");
}

// The former car is retired first, so a respawn does not leave it behind. With no maker, or when
// the maker returns null, the reference ends up empty and the caller gets null.
cObj* HighwayManager::SpawnCar(float distance)
{
    RetireCar();
    cHighwayState& s = Highway();
    cObj* car = s.maker != nullptr ? s.maker(kCarId, kCarVariant, distance) : nullptr;
    s.car.Set(car);
    HwDebugPrint("[Highway] car at %.1f: %s\n", distance, car != nullptr ? "made" : "none");
    return car;
}

// The object has to be retired before the reference is cleared, as the reference is the way to
// reach it. Calling this without a car is harmless.
void HighwayManager::RetireCar()
{
    cHighwayState& s = Highway();
    if (cObj* car = s.car.Get())
        car->Retire();
    s.car.Clear();
    s.carRunning = 0;
}

void HighwayManager::StartCarRun()
{
    Highway().carRunning = 1;
}

void HighwayManager::StopCarRun()
{
    Highway().carRunning = 0;
}

cObj* HighwayManager::Car()
{
    return Highway().car.Get();
}

// Swaps the reference only: a car held before is not retired, and the running word stays as it
// was.
void HighwayManager::SetCar(cObj* car)
{
    Highway().car.Set(car);
}

void HighwayManager::ResetPaths()
{
    cHighwayState& s = Highway();
    s.pathMode = s.pathModeB = s.pathParam = 0;
}

void HighwayManager::SetPathMode(int a)
{
    Highway().pathMode = a;
}

void HighwayManager::SetPathModeB(int a)
{
    Highway().pathModeB = a;
}

void HighwayManager::SetPathParam(int a)
{
    Highway().pathParam = a;
}

int HighwayManager::PathMode()
{
    return Highway().pathMode;
}

int HighwayManager::PathModeB()
{
    return Highway().pathModeB;
}

int HighwayManager::PathParam()
{
    return Highway().pathParam;
}

void HighwayManager::ClearRouteBits()
{
    Highway().routeBits = 0;
}

// Numbers outside 0-31 are ignored, because shifting a 32-bit value by them is undefined. For n =
// 5 the bit set is 0x20.
void HighwayManager::SetRouteBit(int n)
{
    if (n >= 0 && n < 32)
        Highway().routeBits |= 1u << n;
}

std::uint32_t HighwayManager::RouteBits()
{
    return Highway().routeBits;
}

void HighwayManager::SetSideCourse(int on)
{
    Highway().sideCourse = on != 0 ? 1 : 0;
}

void HighwayManager::SideCourseGate(cObj* gate, int open)
{
    if (gate != nullptr)
        HwDebugPrint("[%05x] side course %s\n", gate->objId, open != 0 ? "open" : "closed");
}

void HighwayManager::ResetOnRoad(cObj* piece)
{
    if (piece != nullptr)
        HwDebugPrint("[%05x] reset on the road\n", piece->objId);
}

int HighwayManager::SideCourse()
{
    return Highway().sideCourse;
}

void HighwayManager::TrackPlayer() {}

D3DXVECTOR4 HighwayManager::Direction()
{
    return Highway().direction;
}

void HighwayManager::SetDirection(const D3DXVECTOR4& direction)
{
    Highway().direction = direction;
}

void HighwayManager::SetRoadSection(std::int32_t section)
{
    Highway().section = section;
}

std::int32_t HighwayManager::RoadSection()
{
    return Highway().section;
}

void HighwayManager::Reset()
{
    cHighwayState& s = Highway();
    s.car.Clear();
    s.packs = s.routeBits = 0;
    s.packsPending = s.road = s.pathMode = s.pathModeB = s.pathParam = s.sideCourse = s.carRunning = 0;
    s.direction = D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f);
    s.section = 0;
}
