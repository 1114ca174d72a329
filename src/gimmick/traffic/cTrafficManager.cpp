/*
 * Runs the highway traffic: two vehicle streams on one road, the player's own vehicle, the object
 * packs they need and the riders on escort vehicles. Places along the road are frames of a road
 * motion. The methods share one state object, so order matters: Start sets up the streams, then
 * Update finds the player's road frame, derives the forward direction from it, and recycles,
 * counts and spawns on stream a, then b. A spawner's pack request belongs to its vehicle until
 * RemoveNode or a failed SpawnVehicle returns it. Shutdown retires and releases what is held,
 * while Reset merely forgets it.
 */
#include "gimmick/traffic/cTrafficManager.h"

#include "effectobj/et00a0.h"
#include "file/ObjFileManager.h"
#include "gimmick/traffic/cTrafficVehicle.h"
#include "hit/ColQueryThread.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "model/MotQuery.h"
#include "obj/ChildFanOut.h"
#include "obj/EnemyPartnerCalls.h"
#include "obj/cRoomObj.h"
#include "obj/MotionNames.h"
#include "obj/ObjManager.h"
#include "obj/ObjMath.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cObjRef.h"
#include "scene/BattleControl.h"
#include "scene/ScenarioManager.h"
#include "scene/SceneFlagStore.h"
#include "state/GameProgress.h"
#include "state/StateFlags.h"
#include "state/TimeScale.h"

#include <atomic>
#include <cassert>
#include <cmath>
#include <iterator>

namespace {

constexpr std::uint32_t kTrafficEt00a0 = 0x600a0;
constexpr std::uint32_t kTrafficGm0550 = 0x50550, kTrafficGm0552 = 0x50552, kTrafficGm0554 = 0x50554,
                        kTrafficGm0555 = 0x50555, kTrafficGm0556 = 0x50556, kTrafficGm0558 = 0x50558,
                        kTrafficGm0559 = 0x50559, kTrafficGm0360 = 0x50360, kTrafficGm0389 = 0x50389;
constexpr std::uint32_t kTrafficHeld = 0x2000000; // GameFlags word 2: no spawning
// Slots per stream, not in total; SpawnRiders fills them and KillFallenRiders empties them.
constexpr int kTrafficRiderSlots = 24;
constexpr std::uint32_t kTrafficPacks034x[] = {0x50340, 0x50341, 0x50342, 0x50343, 0x50344, 0x50345,
                                               0x50346, 0x50347, 0x50348, 0x5034a, 0x5034b, 0x5034c,
                                               0x5034d, 0x5034e, 0x5034f, 0x50361, 0x50363};
constexpr std::uint32_t kTrafficPacks038x[] = {0x50380, 0x50381, 0x50382, 0x50383, 0x50384, 0x50385, 0x50386,
                                               0x50388, 0x5038a, 0x5038b, 0x5038c, 0x5038d, 0x5038e, 0x5038f};
// A pack is named by id and placement together, so one id can stand in a list several times, as
// kTrafficGm0555 does below with placements 1 to 4.
struct TrafficPack {
    std::uint32_t id;
    int placement;
};
constexpr TrafficPack kTrafficBasePacks[] = {{kTrafficGm0550, 0}, {kTrafficGm0554, 0}, {kTrafficGm0555, 0}};
constexpr TrafficPack kTrafficSpecialPacks[] = {{kTrafficGm0550, 3}, {kTrafficGm0555, 1}, {kTrafficGm0555, 2},
                                                {kTrafficGm0555, 3}, {kTrafficGm0555, 4}, {kTrafficGm0556, 0}};
// The road's fixed directions by the room's scene flag (first match).
struct TrafficFixedDir {
    int flag;
    float x, z;
};
// The order matters: UpdateRouteRelative stops at the first flag that is set, so with 70 and 75
// both set the direction is that of 70. The pairs are close to unit length already and are used
// without normalising.
constexpr TrafficFixedDir kTrafficFixedDirs[] = {{70, -0.178f, -0.984f}, {71, 0.178f, -0.985f}, {72, 0.572f, -0.82f},
                                                 {75, 0.239f, 0.971f},   {76, -0.169f, 0.985f}, {77, -0.499f, 0.866f}};

// The single set of data behind the static methods. Objects are held through cObjRef, and the code
// tests Get() for null before using what it returns.
struct cTrafficManagerState {
    cTrafficManager::VehicleMaker maker = nullptr;
    cObjRef vehicle;
    // One bit per pack group that has been asked for. The request methods use it to avoid asking
    // twice, and Shutdown uses it to release just the groups that were requested.
    std::uint32_t packs = 0;
    // While this is not zero, AreBasePacksReady answers 0 without looking at a single pack.
    int packsPending = 0;
    int special = 0;
    int usePlayerHeading = 0;
    int engineRunning = 0;
    D3DXVECTOR4 forward{0.0f, 0.0f, 1.0f, 0.0f};
    std::int32_t section = 0;
    cTrafficStream a, b;
    cTrafficManager::cHooks hooks;
    cObjRef carrier;
    // Length of the road in motion frames; 0 means no road is known. The last valid frame is one
    // less than this.
    float roadFrames = 0.0f;
    float playerFrame = 0.0f;
    // The player's position in the space of the road bone, with w held at 1. UpdateRouteRelative
    // writes it.
    D3DXVECTOR4 playerOffset{0.0f, 0.0f, 0.0f, 1.0f};
    // The riders made on each stream's vehicles.
    cObjRef riders[2][kTrafficRiderSlots];
    // The ids whose creation failed and was said.
    std::uint32_t saidFailed[8] = {};
};

// Built on the first call and shared from then on, so no method depends on the order in which
// static objects of other files are constructed.
cTrafficManagerState& TrafficState()
{
    static cTrafficManagerState s;
    return s;
}

// Records the group and prints one line; the packs themselves are requested by the caller. A bit
// that is already set makes this do nothing.
void AskTrafficPacks(std::uint32_t bit, const char* name)
{
    cTrafficManagerState& s = TrafficState();
    if ((s.packs & bit) != 0)
        return;
    s.packs |= bit;
    HwDebugPrint("[Highway] %s packs requested\n", name);
}

// Goes through the create hook when one is set, otherwise through ObjManager. The result may be
// null, and callers have to test it.
cObj* TrafficCreate(std::uint32_t id, const ObjSpawnInfo& spawn)
{
    cTrafficManagerState& s = TrafficState();
    cObj* o = s.hooks.create != nullptr ? s.hooks.create(id, spawn) : ObjManager::Create(id, &spawn, -1);
    if (o == nullptr) {
        // Prints a failed id once. A 0 entry is free, so the search ends at either the same id or
        // the first free place; once eight different ids are stored, a ninth fails without a
        // message.
        for (std::uint32_t& said : s.saidFailed) {
            if (said == id)
                break;
            if (said == 0) {
                said = id;
                HwDebugPrint("[Highway] %05x not made: skipped\n", id);
                break;
            }
        }
    }
    return o;
}

void TrafficRequestPack(std::uint32_t id, int placement)
{
    cTrafficManagerState& s = TrafficState();
    if (s.hooks.requestPack != nullptr)
        s.hooks.requestPack(id, placement);
    else
        ObjFileManager::Request(static_cast<int>(id), placement, 0);
}

void TrafficReleasePack(std::uint32_t id, int placement)
{
    cTrafficManagerState& s = TrafficState();
    if (s.hooks.releasePack != nullptr)
        s.hooks.releasePack(id, placement);
    else
        ObjFileManager::Release(static_cast<int>(id), placement, 0);
}

// Passed by SpawnNormal and SpawnConvoy to ChooseVehicle as its test for a pack, so its signature
// has to match what that method expects.
bool TrafficPackLoaded(std::uint32_t id, std::int32_t placement)
{
    cTrafficManagerState& s = TrafficState();
    if (s.hooks.isPackLoaded != nullptr)
        return s.hooks.isPackLoaded(id, placement) != 0;
    return ObjFileManager::IsLoaded(static_cast<int>(id), placement) != 0;
}

bool TrafficPackReady(std::uint32_t id, std::int32_t placement)
{
    cTrafficManagerState& s = TrafficState();
    if (s.hooks.isPackReady != nullptr)
        return s.hooks.isPackReady(id, placement) != 0;
    return ObjFileManager::IsReady(static_cast<int>(id), placement) != 0;
}

template <class List> void TrafficPackList(const List& list, bool request)
{
    for (std::uint32_t id : list)
        request ? TrafficRequestPack(id, 0) : TrafficReleasePack(id, 0);
}

template <std::size_t N> void TrafficPackSet(const TrafficPack (&list)[N], bool request)
{
    for (const TrafficPack& p : list)
        request ? TrafficRequestPack(p.id, p.placement) : TrafficReleasePack(p.id, p.placement);
}

// Spawning, the fallen riders and the player's placing run in the room's
// serial update, never inside an object's phase.
void TrafficAssertSerial()
{
    // A null current object means that no object's phase is running. The check disappears when
    // NDEBUG is defined, so callers must keep to the rule themselves.
    assert(cObj::GetCurrentObject() == nullptr && "the traffic changes objects only in the serial update");
}

// Gives null for a null node, for an object that no longer exists and for an object of another
// class, so callers need one test for all three.
cTrafficVehicle* TrafficVehicleOf(const TrafficNode* n)
{
    return n != nullptr ? dynamic_cast<cTrafficVehicle*>(n->object.Get()) : nullptr;
}

// Gives 0 while the road motion cannot be found, which Start takes as no new length.
float TrafficRoadFramesFromMotion()
{
    const MotFile m = MotionAtPath("et00a0.dat\\et00a0_000.mot");
    return m ? static_cast<float>(MotFrameCount(m)) : 0.0f;
}

} // namespace

// Takes the next of four lane entries in turn, then picks a vehicle at random. The pack is
// requested before SpawnVehicle because that method releases it again if no vehicle comes of it.
void cTrafficManager::SpawnNormal(cTrafficStream& st)
{
    const TrafficLaneEntry e = TrafficLaneTable[st.laneRing & 3];
    // The ring runs 0, 1, 2, 3 and back to 0. At 3 this call uses entry 3 and leaves 0 for the
    // next one.
    st.laneRing = st.laneRing >= 3 ? 0 : st.laneRing + 1;
    const float frame = st.NormalSpawnFrame();
    // Two separate declarators, so r1 is drawn before r2. Drawing both inside the argument list
    // would leave their order open.
    const float r1 = gRandom.Unit(), r2 = gRandom.Unit();
    const cTrafficStream::Choice c = st.ChooseVehicle(r1, r2, st.counts, TrafficPackLoaded);
    TrafficRequestPack(c.id, c.placement);
    cTrafficManager::SpawnVehicle(st, e.lane, e.speed, c.id, c.placement, 0, frame, 1.0f);
}

// Works like SpawnNormal on the convoy table, but the ring also decides the vehicle: steps 0 and 3
// use kTrafficGm0555 with placement 0, steps 1 and 2 take a random choice.
void cTrafficManager::SpawnConvoy(cTrafficStream& st)
{
    const int ring = st.convoyRing & 3;
    const TrafficLaneEntry e = TrafficConvoyTable[ring];
    // Asked for before convoyRing moves on, so the stream still holds the step being spawned.
    const float frame = st.ConvoySpawnFrame();
    cTrafficStream::Choice c{kTrafficGm0555, 0};
    if (ring == 1 || ring == 2) {
        const float r1 = gRandom.Unit(), r2 = gRandom.Unit();
        c = st.ChooseVehicle(r1, r2, st.counts, TrafficPackLoaded);
    }
    st.convoyRing = ring >= 3 ? 0 : ring + 1;
    TrafficRequestPack(c.id, c.placement);
    cTrafficManager::SpawnVehicle(st, e.lane, e.speed, c.id, c.placement, 0, frame, 1.0f);
}

namespace {

// The next escort entry at the player vehicle's road frame, following it.
void TrafficSpawnEscortEntry(cTrafficStream& st)
{
    auto* lead = dynamic_cast<cTrafficVehicle*>(TrafficState().vehicle.Get());
    const TrafficEscortEntry* e = st.NextEscortEntry();
    // Leaves before the pack is requested, so there is nothing to give back here. After the
    // request, a failure is settled inside SpawnVehicle.
    if (lead == nullptr || e == nullptr || gPlayer == nullptr)
        return;
    // The frame is worked out from the leader's present frame and the number already placed, so
    // escortPlaced must not grow until the vehicle really exists.
    const float frame = st.EscortFrame(st.escortPlaced, lead->GetRouteFrame());
    TrafficRequestPack(e->id, e->placement);
    cTrafficVehicle* v =
        cTrafficManager::SpawnVehicle(st, e->lane, e->speed, e->id, e->placement, e->texture, frame, 0.85f);
    if (v == nullptr)
        return;
    v->FollowLeader(lead, e->roadOffset);
    // Doubles the size on the three axes and keeps the w that the vehicle already had.
    if (e->id == kTrafficGm0555)
        v->Scale() = D3DXVECTOR4(2.0f, 2.0f, 2.0f, v->Scale().w);
    v->SetRiderMode(e->riderMode);
    ++st.escortPlaced;
}

void TrafficClearStream(cTrafficStream& st)
{
    // Takes the first node again on each pass instead of stepping along the list, since RemoveNode
    // unlinks it. The loop ends because the list gets shorter each time.
    while (st.First() != nullptr && st.First() != st.End())
        cTrafficManager::RemoveNode(st, st.First());
}

} // namespace

void cTrafficManager::SetHooks(const cHooks& hooks)
{
    TrafficState().hooks = hooks;
}

void cTrafficManager::SetVehicleMaker(VehicleMaker maker)
{
    TrafficState().maker = maker;
}

// Prepares both streams and the road carrier. The vehicle reference is dropped without retiring
// the object, so a vehicle that should go has to be retired first with RetirePlayerVehicle.
void cTrafficManager::Start()
{
    cTrafficManagerState& s = TrafficState();
    s.vehicle.Clear();
    s.engineRunning = 0;
    // A length given earlier through SetRoadFrames stays in force when the motion yields nothing.
    if (const float frames = TrafficRoadFramesFromMotion(); frames > 0.0f)
        s.roadFrames = frames;
    // Written as a negated comparison so that a NaN length also counts as no road.
    if (!(s.roadFrames > 1.0f))
        HwDebugPrint("[Highway] no road: no traffic\n");
    // Frames count from 0, so a road of 1200 frames ends at frame 1199.
    const float last = s.roadFrames > 1.0f ? s.roadFrames - 1.0f : 0.0f;
    s.a.Init(0, kCapacityA, last, gGameProgress.difficulty);
    s.b.Init(1, kCapacityB, last, gGameProgress.difficulty);
    // A carrier left from an earlier Start is used again, so calling this twice does not create a
    // second one.
    if (s.carrier.Get() == nullptr) {
        ObjSpawnInfo spawn;
        s.carrier.Set(TrafficCreate(kTrafficEt00a0, spawn));
    }
    if (et00a0* c = AsEt00a0(s.carrier.Get()))
        c->PlayMotion(0, 0.0f);
    s.a.SetConvoy(0);
    s.a.SetEscort(0);
    HwDebugPrint("[Highway] init\n");
}

// Has to come before the other group requests. It zeroes the whole mask, and Shutdown skips any
// group whose bit is not set.
void cTrafficManager::RequestBasePacks()
{
    TrafficState().packs = 0;
    AskTrafficPacks(kPackBase, "base");
    TrafficPackSet(kTrafficBasePacks, true);
    TrafficPackList(kTrafficPacks034x, true);
}

void cTrafficManager::RequestGm0360Packs()
{
    // The early return matters because AskTrafficPacks does not tell its caller that the bit was
    // already set; without it the packs would be requested a second time. The other guarded
    // requests follow the same pattern.
    if ((TrafficState().packs & kPackGm0360) != 0)
        return;
    AskTrafficPacks(kPackGm0360, "chase");
    TrafficRequestPack(kTrafficGm0360, 0);
    TrafficRequestPack(kTrafficGm0389, 0);
}

void cTrafficManager::RequestGm038xPacks()
{
    if ((TrafficState().packs & kPackGm038x) != 0)
        return;
    AskTrafficPacks(kPackGm038x, "traffic");
    TrafficPackList(kTrafficPacks038x, true);
}

void cTrafficManager::RequestGm0559Pack()
{
    if ((TrafficState().packs & kPackGm0559) != 0)
        return;
    AskTrafficPacks(kPackGm0559, "end");
    TrafficRequestPack(kTrafficGm0559, 0);
}

void cTrafficManager::RequestSpecialPacks()
{
    if ((TrafficState().packs & kPackSpecial) != 0)
        return;
    AskTrafficPacks(kPackSpecial, "big");
    TrafficPackSet(kTrafficSpecialPacks, true);
}

// Clearing the bit after the release keeps the requests balanced: a second call does nothing, and
// RequestSpecialPacks can ask for the group again.
void cTrafficManager::ReleaseSpecialPacks()
{
    cTrafficManagerState& s = TrafficState();
    if ((s.packs & kPackSpecial) == 0)
        return;
    TrafficPackSet(kTrafficSpecialPacks, false);
    s.packs &= ~static_cast<std::uint32_t>(kPackSpecial);
}

void cTrafficManager::ReleaseGm038xPacks()
{
    cTrafficManagerState& s = TrafficState();
    if ((s.packs & kPackGm038x) == 0)
        return;
    TrafficPackList(kTrafficPacks038x, false);
    s.packs &= ~static_cast<std::uint32_t>(kPackGm038x);
}

int cTrafficManager::AreSpecialPacksReady()
{
    for (const TrafficPack& p : kTrafficSpecialPacks)
        if (!TrafficPackReady(p.id, p.placement))
            return 0;
    return 1;
}

int cTrafficManager::IsGm0559PackReady()
{
    return TrafficPackReady(kTrafficGm0559, 0) ? 1 : 0;
}

// Checks just the groups that were asked for, so it can answer 1 with no bit set. Of the base
// group it waits for the three kTrafficBasePacks; the 034x, 038x and kPackGm0360 packs do not hold
// it back.
int cTrafficManager::AreBasePacksReady()
{
    cTrafficManagerState& s = TrafficState();
    if (s.packsPending != 0)
        return 0;
    for (const TrafficPack& p : kTrafficBasePacks)
        if ((s.packs & kPackBase) != 0 && !TrafficPackReady(p.id, p.placement))
            return 0;
    if ((s.packs & kPackSpecial) != 0 && AreSpecialPacksReady() == 0)
        return 0;
    if ((s.packs & kPackGm0559) != 0 && IsGm0559PackReady() == 0)
        return 0;
    return 1;
}

void cTrafficManager::SetPacksPending(int pending)
{
    TrafficState().packsPending = pending;
}

std::uint32_t cTrafficManager::Packs()
{
    return TrafficState().packs;
}

void cTrafficManager::Shutdown()
{
    cTrafficManagerState& s = TrafficState();
    // The streams are emptied before their pools are freed, because RemoveNode needs the nodes to
    // retire the objects and release the pack held for each vehicle. The group requests released
    // further down are separate from those.
    TrafficClearStream(s.a);
    TrafficClearStream(s.b);
    s.a.FreePool();
    s.b.FreePool();
    RetireChild(s.carrier);
    RetirePlayerVehicle();
    // Tests and clears its own bit, so it needs no condition here, unlike the groups below.
    ReleaseSpecialPacks();
    if ((s.packs & kPackGm0360) != 0) {
        TrafficReleasePack(kTrafficGm0360, 0);
        TrafficReleasePack(kTrafficGm0389, 0);
    }
    if ((s.packs & kPackGm0559) != 0)
        TrafficReleasePack(kTrafficGm0559, 0);
    if ((s.packs & kPackGm038x) != 0)
        TrafficPackList(kTrafficPacks038x, false);
    if ((s.packs & kPackBase) != 0) {
        TrafficPackList(kTrafficPacks034x, false);
        TrafficPackSet(kTrafficBasePacks, false);
    }
    s.packs = 0;
    HwDebugPrint("[Highway] released\n");
}

void cTrafficManager::EnableSpecialTraffic(int on)
{
    cTrafficManagerState& s = TrafficState();
    s.special = on;
    s.a.AllowVehicle(5);
    s.a.SetSpecialAllowed(on);
    HwDebugPrint("[Highway] road %d\n", on);
}

// Looks for the first vehicle in stream a that is a kTrafficGm0550 with a kTrafficGm0552 or
// kTrafficGm0558 main body, and falls back on the player's vehicle. If neither exists the player
// stays where he is.
void cTrafficManager::PlacePlayerOnCargoTruck()
{
    TrafficAssertSerial();
    cTrafficManagerState& s = TrafficState();
    if (gPlayer == nullptr)
        return;
    cTrafficVehicle* truck = nullptr;
    for (TrafficNode* n = s.a.First(); n != nullptr && n != s.a.End() && truck == nullptr; n = n->next) {
        cTrafficVehicle* v = TrafficVehicleOf(n);
        const cObj* body = v != nullptr && v->objId == kTrafficGm0550 ? v->GetMainBody() : nullptr;
        if (body != nullptr && (body->objId == kTrafficGm0552 || body->objId == kTrafficGm0558))
            truck = v;
    }
    // No cargo truck on the road: the player's own vehicle (the room's car),
    // placed the same way.
    auto* car = dynamic_cast<cGameObj*>(truck != nullptr ? truck : s.vehicle.Get());
    if (car == nullptr)
        return;
    // Brings the bone matrices up to date first, since the seat is measured from bone 0's world
    // matrix.
    car->UpdateMatrices();
    const cModelNode* root = car->GetBone(0);
    const D3DXMATRIX& m = root != nullptr ? root->world : car->Root().world;
    // The seat turned by bone 0's orientation (its scale left out).
    D3DXVECTOR3 angles;
    MatrixToEuler(&angles, m, EULER_ZYX);
    const D3DXVECTOR3 seat = TurnByEuler(D3DXVECTOR3(0.0f, kSeatY, kSeatZ), angles, EULER_ZYX);
    const D3DXVECTOR4 point(m._41 + seat.x, m._42 + seat.y, m._43 + seat.z, 1.0f);
    D3DXVECTOR4 ground;
    // Searches three units up and down from the seat: with the seat at height 10 the segment runs
    // from 13 to 7.
    const int found = ColQueryThreadSegmentPos(&ground, D3DXVECTOR4(point.x, point.y + 3.0f, point.z, 1.0f),
                                               D3DXVECTOR4(point.x, point.y - 3.0f, point.z, 1.0f), 0, 0, nullptr);
    const D3DXVECTOR4 at = found != 0 ? D3DXVECTOR4(ground.x, ground.y, ground.z, 1.0f) : point;
    // On a hit the player takes the full tilt of the vehicle. Without one he keeps its heading and
    // stands upright.
    const D3DXVECTOR4 turn = found != 0 ? D3DXVECTOR4(angles.x, angles.y, angles.z, 1.0f)
                                        : D3DXVECTOR4(0.0f, angles.y, 0.0f, 1.0f);
    ScenarioManager::PlacePlayer(at, turn, 1, 1, 1);
    if (truck == nullptr) {
        HwDebugPrint("[Highway] player placed on the car\n");
        return;
    }
    cObj* body = truck->GetMainBody();
    auto* room = dynamic_cast<cRoomObj*>(body);
    // Ties the player to the truck's body as his ground. The car case has returned above and does
    // not set a ground object.
    gPlayer->SetGroundMesh(body, room != nullptr ? room->GetHitMesh() : nullptr);
    HwDebugPrint("[Highway] player placed on the cargo truck\n");
}

// Retires the previous vehicle first, so the state refers to one at most. With a maker set, the
// maker does all the work, including any route; otherwise the object is created here and put on
// lane 4 of route 0.
cObj* cTrafficManager::SpawnPlayerVehicle(float frame)
{
    TrafficAssertSerial();
    RetirePlayerVehicle();
    cTrafficManagerState& s = TrafficState();
    cObj* v = nullptr;
    if (s.maker != nullptr) {
        v = s.maker(kPlayerVehicleId, kPlayerVehiclePlacement, frame);
    } else {
        ObjSpawnInfo spawn;
        spawn.spawnKey = spawn.spawnWordA = kPlayerVehiclePlacement;
        spawn.variant = kPlayerVehiclePlacement;
        v = TrafficCreate(kPlayerVehicleId, spawn);
        if (auto* t = dynamic_cast<cTrafficVehicle*>(v))
            t->SetRoute(0, 4, frame, 1.0f, 1.0f);
    }
    // Stored even when null, so PlayerVehicle gives null after a failed creation.
    s.vehicle.Set(v);
    HwDebugPrint("[Highway] car at %.1f: %s\n", frame, v != nullptr ? "made" : "none");
    return v;
}

void cTrafficManager::RetirePlayerVehicle()
{
    cTrafficManagerState& s = TrafficState();
    if (cObj* v = s.vehicle.Get())
        v->Retire();
    s.vehicle.Clear();
    s.engineRunning = 0;
}

// The flag is set even when there is no vehicle or it is of another class, so EngineRunning
// reports what was asked for and not what is playing.
void cTrafficManager::StartEngineEffect()
{
    TrafficState().engineRunning = 1;
    if (auto* v = dynamic_cast<cTrafficVehicle*>(TrafficState().vehicle.Get()))
        v->StartEngineEffect();
}

void cTrafficManager::StopEngineEffect()
{
    TrafficState().engineRunning = 0;
    if (auto* v = dynamic_cast<cTrafficVehicle*>(TrafficState().vehicle.Get()))
        v->StopEngineEffect();
}

int cTrafficManager::EngineRunning()
{
    return TrafficState().engineRunning;
}

cObj* cTrafficManager::PlayerVehicle()
{
    return TrafficState().vehicle.Get();
}

// Replaces the reference alone. The vehicle held before is not retired, and engineRunning keeps
// its value.
void cTrafficManager::SetPlayerVehicle(cObj* vehicle)
{
    TrafficState().vehicle.Set(vehicle);
}

void cTrafficManager::ClearAllTraffic()
{
    cTrafficManagerState& s = TrafficState();
    TrafficClearStream(s.a);
    TrafficClearStream(s.b);
}

void cTrafficManager::RemoveSpecialVehicles()
{
    cTrafficStream& a = TrafficState().a;
    for (TrafficNode* n = a.First(); n != nullptr && n != a.End();) {
        // Read before the removal, because RemoveNode unlinks n and its next can't be relied on
        // afterwards.
        TrafficNode* next = n->next;
        // Both id and placement decide: a kTrafficGm0555 with placement 2 goes, while one with
        // placement 0 is ordinary traffic and stays.
        const bool special = (n->id == kTrafficGm0550 && (n->placement == 2 || n->placement == 3)) ||
                             (n->id == kTrafficGm0555 && n->placement >= 1 && n->placement <= 4) ||
                             n->id == kTrafficGm0556;
        if (special)
            RemoveNode(a, n);
        n = next;
    }
}

void cTrafficManager::SetEscortMode(int on)
{
    cTrafficStream& a = TrafficState().a;
    a.SetEscort(on);
    if (on == 0 || TrafficState().vehicle.Get() == nullptr)
        return;
    // Tries to place the whole escort at once. Entries that can't be made now are left to
    // EscortSpawnStep, which goes on while the mode is active.
    for (int i = 0; i < kTrafficEscortEntries; ++i)
        TrafficSpawnEscortEntry(a);
}

void cTrafficManager::SetConvoyMode(int on)
{
    TrafficState().a.SetConvoy(on);
}

void cTrafficManager::SetOncomingLimit(int n)
{
    TrafficState().b.SetLimit(n);
}

void cTrafficManager::ClearVehiclePermissions()
{
    TrafficState().a.ClearPermissions();
}

void cTrafficManager::AllowVehicle(int n)
{
    TrafficState().a.AllowVehicle(n);
}

void cTrafficManager::SetUsePlayerHeading(int on)
{
    TrafficState().usePlayerHeading = on != 0 ? 1 : 0;
}

int cTrafficManager::UsePlayerHeading()
{
    return TrafficState().usePlayerHeading;
}

void cTrafficManager::SideCourseGate(cObj* gate, int open)
{
    if (gate != nullptr)
        HwDebugPrint("[%05x] side course %s\n", gate->objId, open != 0 ? "open" : "closed");
}

void cTrafficManager::ResetOnRoad(cObj* piece)
{
    if (piece != nullptr)
        HwDebugPrint("[%05x] reset on the road\n", piece->objId);
}

// The player's road frame is found first because the route step poses the road with it and both
// streams copy it. Without a player or a loaded motion the last frame stays in use.
void cTrafficManager::Update()
{
    cTrafficManagerState& s = TrafficState();
    if (gPlayer != nullptr) {
        const MotFile road = MotionAtPath("et00a0.dat\\et00a0_000.mot");
        // The road frame nearest the player's centre.
        const D3DXVECTOR4& p = gPlayer->centre;
        if (road)
            s.playerFrame = MotFindNearestFrame(D3DXVECTOR3(p.x, p.y, p.z), road, 2, 15.0f);
    }
    UpdateRouteRelative();
    UpdateStream(s.a);
    UpdateStream(s.b);
}

// Poses the road carrier at the player's frame, stores his offset from the road and then picks the
// forward direction: a fixed one by scene flag, else his own movement, else the road's axis.
// Without a player or road bone, both results keep their old values.
void cTrafficManager::UpdateRouteRelative()
{
    cTrafficManagerState& s = TrafficState();
    if (gPlayer == nullptr)
        return;
    const D3DXVECTOR4 p = gPlayer->Position();
    // The player's own previous point (its frame's move).
    const D3DXVECTOR4 last = gPlayer->previousPosition;
    et00a0* c = AsEt00a0(s.carrier.Get());
    const cModelNode* road = nullptr;
    if (c != nullptr) {
        c->PlayMotion(0, s.playerFrame);
        // A step of zero time applies the pose just set without moving the motion on, so that bone
        // 2 can be read at exactly this frame.
        c->Step(0.0f);
        road = c->GetBone(2);
    }
    if (road == nullptr)
        return;
    D3DXMATRIX inverse;
    // The inverse of the bone's world matrix turns a world position into one relative to the road.
    D3DXMatrixInverse(&inverse, nullptr, &road->world);
    const D3DXVECTOR3 off = ObjMath::Through(p, inverse);
    s.playerOffset = D3DXVECTOR4(off.x, off.y, off.z, 1.0f);
    for (const TrafficFixedDir& d : kTrafficFixedDirs) {
        const int set = s.hooks.sceneFlag != nullptr ? s.hooks.sceneFlag(d.flag)
                                                     : SceneFlagStore::Test(d.flag, SceneFlagStore::kInside, 0x300);
        if (set != 0) {
            s.forward.x = d.x, s.forward.y = 0.0f, s.forward.z = d.z;
            return;
        }
    }
    // Far enough to one side, or on request, the road's axis no longer serves and the player's
    // last move is taken instead.
    if (off.x < -90.0f || s.usePlayerHeading != 0) {
        const float dx = p.x - last.x, dy = p.y - last.y, dz = p.z - last.z;
        const float len = std::sqrt(dx * dx + dy * dy + dz * dz);
        // A player standing still has length 0, so the old direction is kept and no division by
        // zero occurs. A move of (3, 0, 4) has length 5 and gives (0.6, 0, 0.8).
        if (len > 0.0f && std::isfinite(len))
            s.forward = D3DXVECTOR4(dx / len, dy / len, dz / len, s.forward.w);
        return;
    }
    const D3DXMATRIX& m = road->world;
    // The third row of the matrix is the bone's z axis. Dividing by its length removes any scale
    // the bone carries.
    const float len = std::sqrt(m._31 * m._31 + m._32 * m._32 + m._33 * m._33);
    if (len > 0.0f)
        s.forward = D3DXVECTOR4(m._31 / len, m._32 / len, m._33 / len, s.forward.w);
}

// Advances one stream. Escort mode is a separate path: it handles riders but skips recycling,
// recounting and ordinary spawning.
void cTrafficManager::UpdateStream(cTrafficStream& st)
{
    cTrafficManagerState& s = TrafficState();
    st.playerFrame = s.playerFrame;
    if ((st.mode & cTrafficStream::kEscort) != 0) {
        EscortSpawnStep(st);
        AttachRiders(st);
        KillFallenRiders(st);
        return;
    }
    // Recycling comes before the recount so that the counts used to choose a vehicle, and the live
    // number given to SpawnStep, cover just the vehicles still on the road.
    RecycleOutOfWindow(st);
    Recount(st);
    if (!(st.roadFrames > 0.0f))
        return;
    const bool held = (StateFlagWord(0) & kTrafficHeld) != 0;
    // The shared generator is drawn only as the timer is armed.
    const float jitter = st.spawnState == cTrafficStream::kArm ? gRandom.RangeFloat(-8.0f, 8.0f) : 0.0f;
    if (st.SpawnStep(TimeScaleManager::GetChannelScale(0), jitter, held, st.Live()) == 0)
        return;
    if ((st.mode & cTrafficStream::kConvoy) != 0)
        SpawnConvoy(st);
    else
        SpawnNormal(st);
}

// The caller must already have requested the pack. On success the new node takes over that
// request; on either failure it is released here, so callers must not release it again.
cTrafficVehicle* cTrafficManager::SpawnVehicle(cTrafficStream& st, std::int32_t lane, float speed, std::uint32_t id,
                                               std::int32_t placement, std::int32_t texture, float frame,
                                               float laneScale)
{
    TrafficAssertSerial();
    // A full pool makes nothing: no vehicle is left untracked. A vehicle not
    // made lets go of the pack its spawner asked for.
    if (st.freeHead == nullptr) {
        TrafficReleasePack(id, placement);
        return nullptr;
    }
    ObjSpawnInfo spawn;
    spawn.spawnKey = static_cast<std::uint32_t>(placement);
    spawn.spawnWordA = static_cast<std::uint32_t>(placement);
    spawn.variant = placement;
    spawn.spawnWordC = static_cast<std::uint32_t>(texture);
    cObj* o = TrafficCreate(id, spawn);
    auto* v = dynamic_cast<cTrafficVehicle*>(o);
    if (v == nullptr) {
        // An object was made but is not a traffic vehicle. No node will refer to it, so it has to
        // be retired now.
        if (o != nullptr)
            o->Retire();
        TrafficReleasePack(id, placement);
        return nullptr;
    }
    if (st.kind == 1)
        v->oncoming = 1;
    // The route is set before the vehicle joins the stream, so a listed vehicle already has a
    // valid road frame for the window test.
    v->SetRoute(st.kind, lane, frame, speed, laneScale);
    st.Append(v, id, placement);
    return v;
}

// The common way out of a stream for a single vehicle. The end node is refused, since it marks the
// end of the list and stands for no vehicle.
void cTrafficManager::RemoveNode(cTrafficStream& st, TrafficNode* n)
{
    if (n == nullptr || n == st.End())
        return;
    if (cObj* o = n->object.Get())
        o->Retire();
    // Must come before Unlink: id and placement are read from the node, which is given up by the
    // next call.
    TrafficReleasePack(n->id, n->placement);
    st.Unlink(n);
}

void cTrafficManager::RecycleOutOfWindow(cTrafficStream& st)
{
    for (TrafficNode* n = st.First(); n != nullptr && n != st.End();) {
        TrafficNode* next = n->next;
        cTrafficVehicle* v = TrafficVehicleOf(n);
        // Nodes whose object has vanished are removed too; otherwise they would keep their place
        // in the pool and their pack request.
        if (v == nullptr || !st.InWindow(v->GetRouteFrame()))
            RemoveNode(st, n);
        n = next;
    }
}

void cTrafficManager::Recount(cTrafficStream& st)
{
    if (st.truckRole2Cooldown > 0.0f)
        st.truckRole2Cooldown -= TimeScaleManager::GetChannelScale(0);
    // Counted afresh from the list each time, so removing a vehicle needs no matching subtraction
    // elsewhere.
    st.counts = cTrafficStream::Counts{};
    for (TrafficNode* n = st.First(); n != nullptr && n != st.End(); n = n->next)
        cTrafficStream::CountInto(st.counts, n->id, n->placement);
}

// Arms a wait, counts it down, then places one escort entry, until seven are placed. It needs a
// player vehicle, because the entries follow it.
void cTrafficManager::EscortSpawnStep(cTrafficStream& st)
{
    if (TrafficState().vehicle.Get() == nullptr || st.spawnState == cTrafficStream::kFinished)
        return;
    if (st.spawnState == cTrafficStream::kArm) {
        st.escortTimer = 30.0f;
        st.spawnState = cTrafficStream::kCounting;
    }
    if (st.spawnState == cTrafficStream::kCounting) {
        // Counts calls and ignores the time scale. The call that arms the timer already brings 30
        // down to 29, so the thirtieth call reaches 0 and goes on to spawn.
        st.escortTimer -= 1.0f;
        if (st.escortTimer > 0.0f)
            return;
        st.spawnState = cTrafficStream::kReady;
    }
    // The state remains kReady here, so the spawn is tried again on the next call without another
    // wait.
    if ((StateFlagWord(0) & kTrafficHeld) != 0 || st.Live() >= st.limit)
        return;
    if (st.Live() < st.capacity)
        TrafficSpawnEscortEntry(st);
    // A failed placement leaves escortPlaced unchanged, so a further wait and another try follow.
    st.spawnState = st.escortPlaced < 7 ? cTrafficStream::kArm : cTrafficStream::kFinished;
}

void cTrafficManager::AttachRiders(cTrafficStream& st)
{
    for (TrafficNode* n = st.First(); n != nullptr && n != st.End(); n = n->next) {
        cTrafficVehicle* v = TrafficVehicleOf(n);
        // ridersDone is set just when at least one rider was made. A vehicle whose plan gave none
        // is asked again on the next call.
        if (v != nullptr && v->ready != 0 && v->ridersDone == 0 && SpawnRiders(st, *v) != 0)
            v->ridersDone = 1;
    }
}

int cTrafficManager::SpawnRiders(cTrafficStream& st, cTrafficVehicle& v)
{
    TrafficRiderSeat seats[3] = {};
    // Read before RiderPlan is called, so it reflects the stream as it was before this truck's
    // riders were planned.
    const bool firstTruck = v.objId == kTrafficGm0550 && st.truckRidersPlaced == 0;
    // The array holds three seats, so a plan must not return more than that.
    const int n = st.RiderPlan(v.objId, gGameProgress.difficulty, seats);
    cObj* body = v.GetMainBody();
    auto* room = dynamic_cast<cRoomObj*>(body);
    cObjRef(&slots)[kTrafficRiderSlots] = TrafficState().riders[st.kind == 0 ? 0 : 1];
    int made = 0;
    for (int i = 0; i < n; ++i) {
        const TrafficRiderSeat& seat = seats[i];
        ObjSpawnInfo spawn;
        spawn.spawnWordA = static_cast<std::uint32_t>(seat.placement);
        spawn.spawnWordB = 0x20000000u;
        // An enemy's look (its type) is its variant.
        spawn.variant = seat.texture;
        if (firstTruck && i == 0)
            spawn.dropItem = 0x90250;
        // The seat turned with the vehicle (not scaled with it).
        const D3DXVECTOR4& a = v.Angles();
        const D3DXVECTOR3 seatAt =
            TurnByEuler(D3DXVECTOR3(seat.x, seat.y, seat.z), D3DXVECTOR3(a.x, a.y, a.z), EULER_ZYX);
        const D3DXVECTOR4& p = v.Position();
        // The offset is turned first and then added: with no rotation, a vehicle at (10, 0, 5) and
        // a seat at (0, 1, 2) give (10, 1, 7).
        spawn.position = D3DXVECTOR4(p.x + seatAt.x, p.y + seatAt.y, p.z + seatAt.z, 1.0f);
        spawn.angles[0] = v.Angles().x;
        spawn.angles[1] = v.Angles().y + seat.yaw;
        spawn.angles[2] = v.Angles().z;
        auto* e = dynamic_cast<cGameObj*>(TrafficCreate(seat.enemyId, spawn));
        // A rider that can't be made is passed over and the others still go ahead. It is not tried
        // again if any other rider succeeds.
        if (e == nullptr)
            continue;
        e->SetGroundMesh(body, room != nullptr ? room->GetHitMesh() : nullptr);
        if (TrafficState().hooks.registerEnemy != nullptr)
            TrafficState().hooks.registerEnemy(e);
        else
            EnemySetRegisterObject(e, nullptr);
        ++st.ridersCreated;
        ++made;
        // Stops at the first empty slot, so the rider is stored once. KillFallenRiders looks at
        // these slots alone.
        for (cObjRef& r : slots) {
            if (r.Get() == nullptr) {
                r.Set(e);
                break;
            }
        }
    }
    return made > 0 ? 1 : 0;
}

// A rider counts as fallen when he has no ground object or when IsNonTrafficId accepts the one he
// stands on. He is then given heavy damage and passed to the sweep call together with the lead
// vehicle's movement.
void cTrafficManager::KillFallenRiders(cTrafficStream& st)
{
    TrafficAssertSerial();
    cTrafficManagerState& s = TrafficState();
    auto* lead = dynamic_cast<cTrafficVehicle*>(s.vehicle.Get());
    // The lead vehicle's movement since its last position, or zero when there is no such vehicle.
    const D3DXVECTOR4 push = lead != nullptr ? lead->Position() - lead->lastPosition : D3DXVECTOR4(0, 0, 0, 0);
    for (cObjRef& r : s.riders[st.kind == 0 ? 0 : 1]) {
        auto* e = dynamic_cast<cGameObj*>(r.Get());
        if (e == nullptr)
            continue;
        // Empties the slots of riders that are already gone. A rider killed below keeps his slot
        // in this call and loses it on a later one.
        if (e->IsRetired() || e->hp <= 0) {
            r.Clear();
            continue;
        }
        const cObj* ground = e->groundObject;
        if (ground != nullptr && IsNonTrafficId(ground->objId) == 0)
            continue;
        e->ApplyDamage(2000, 0, 0);
        EnemyPartnerCalls::SweptByGimmick(e, push);
    }
}

D3DXVECTOR4 cTrafficManager::GetForwardDir()
{
    return TrafficState().forward;
}

void cTrafficManager::SetForwardDir(const D3DXVECTOR4& direction)
{
    TrafficState().forward = direction;
}

cTrafficStream& cTrafficManager::StreamA()
{
    return TrafficState().a;
}

cTrafficStream& cTrafficManager::StreamB()
{
    return TrafficState().b;
}

void cTrafficManager::SetRoadSection(std::int32_t section)
{
    TrafficState().section = section;
}

std::int32_t cTrafficManager::RoadSection()
{
    return TrafficState().section;
}

float cTrafficManager::PlayerRouteFrame()
{
    return TrafficState().playerFrame;
}

float cTrafficManager::RoadFrames()
{
    return TrafficState().roadFrames;
}

void cTrafficManager::SetRoadFrames(float frames)
{
    // Negative, infinite and NaN lengths are stored as 0, which stands for no road.
    TrafficState().roadFrames = frames > 0.0f && std::isfinite(frames) ? frames : 0.0f;
}

void cTrafficManager::SetPlayerRouteFrame(float frame)
{
    // Lasts until the next Update that has both a player and the road motion, which then
    // overwrites it.
    TrafficState().playerFrame = frame;
}

D3DXVECTOR4 cTrafficManager::GetPlayerRouteOffset()
{
    return TrafficState().playerOffset;
}

// Returns the state to its starting values without retiring objects or releasing packs, so
// Shutdown must run first if any are still held. The vehicle maker is left as it is.
void cTrafficManager::Reset()
{
    cTrafficManagerState& s = TrafficState();
    // The pools are freed before the streams are overwritten with empty ones at the end, while the
    // streams still refer to them.
    s.a.FreePool();
    s.b.FreePool();
    s.carrier.Clear();
    for (auto& list : s.riders)
        for (cObjRef& r : list)
            r.Clear();
    for (std::uint32_t& said : s.saidFailed)
        said = 0;
    s.hooks = cHooks{};
    s.roadFrames = s.playerFrame = 0.0f;
    s.playerOffset = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    s.vehicle.Clear();
    s.packs = 0;
    s.packsPending = s.special = s.usePlayerHeading = s.engineRunning = 0;
    s.forward = D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f);
    s.section = 0;
    s.a = cTrafficStream{};
    s.b = cTrafficStream{};
}
