#include "gimmick/traffic/cTrafficManager.h"

#include "hw/debug/HwDebug.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cObjRef.h"
#include "state/GameProgress.h"

namespace {

struct cTrafficManagerState {
    cTrafficManager::VehicleMaker maker = nullptr;
    cObjRef vehicle;
    std::uint32_t packs = 0;
    int packsPending = 0;
    int special = 0;
    int usePlayerHeading = 0;
    int engineRunning = 0;
    D3DXVECTOR4 forward{0.0f, 0.0f, 1.0f, 0.0f};
    std::int32_t section = 0;
    cTrafficStream a, b;
};

cTrafficManagerState& TrafficState()
{
    static cTrafficManagerState s;
    return s;
}

void AskTrafficPacks(std::uint32_t bit, const char* name)
{
    cTrafficManagerState& s = TrafficState();
    if ((s.packs & bit) != 0)
        return;
    s.packs |= bit;
    HwDebugPrint("[Highway] %s packs requested\n", name);
}

} // namespace

void cTrafficManager::SetVehicleMaker(VehicleMaker maker)
{
    TrafficState().maker = maker;
}

void cTrafficManager::Start()
{
    cTrafficManagerState& s = TrafficState();
    s.vehicle.Clear();
    s.engineRunning = 0;
    s.a.Init(0, kCapacityA, 0.0f, gGameProgress.difficulty);
    s.b.Init(1, kCapacityB, 0.0f, gGameProgress.difficulty);
    s.a.SetConvoy(0);
    s.a.SetEscort(0);
    HwDebugPrint("[Highway] init\n");
}

void cTrafficManager::RequestBasePacks()
{
    AskTrafficPacks(kPackBase, "base");
}

void cTrafficManager::RequestGm0360Packs()
{
    AskTrafficPacks(kPackGm0360, "chase");
}

void cTrafficManager::RequestGm038xPacks()
{
    AskTrafficPacks(kPackGm038x, "traffic");
}

void cTrafficManager::RequestGm0559Pack()
{
    AskTrafficPacks(kPackGm0559, "end");
}

void cTrafficManager::RequestSpecialPacks()
{
    AskTrafficPacks(kPackSpecial, "big");
}

void cTrafficManager::ReleaseSpecialPacks()
{
    TrafficState().packs &= ~static_cast<std::uint32_t>(kPackSpecial);
}

int cTrafficManager::AreBasePacksReady()
{
    return TrafficState().packsPending == 0 ? 1 : 0;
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
    ClearAllTraffic();
    RetirePlayerVehicle();
    TrafficState().packs = 0;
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

void cTrafficManager::PlacePlayerOnCargoTruck()
{
    cObj* vehicle = PlayerVehicle();
    if (vehicle == nullptr || gPlayer == nullptr)
        return;
    const D3DXVECTOR4& c = vehicle->Position();
    gPlayer->Position() = D3DXVECTOR4(c.x, c.y + kSeatY, c.z + kSeatZ, 1.0f);
    HwDebugPrint("[Highway] player placed on the car\n");
}

cObj* cTrafficManager::SpawnPlayerVehicle(float frame)
{
    RetirePlayerVehicle();
    cTrafficManagerState& s = TrafficState();
    cObj* v = s.maker != nullptr ? s.maker(kPlayerVehicleId, kPlayerVehiclePlacement, frame) : nullptr;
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

void cTrafficManager::StartEngineEffect()
{
    TrafficState().engineRunning = 1;
}

void cTrafficManager::StopEngineEffect()
{
    TrafficState().engineRunning = 0;
}

int cTrafficManager::EngineRunning()
{
    return TrafficState().engineRunning;
}

cObj* cTrafficManager::PlayerVehicle()
{
    return TrafficState().vehicle.Get();
}

void cTrafficManager::SetPlayerVehicle(cObj* vehicle)
{
    TrafficState().vehicle.Set(vehicle);
}

void cTrafficManager::ClearAllTraffic()
{
    cTrafficManagerState& s = TrafficState();
    s.a.spawnState = s.b.spawnState = cTrafficStream::kArm;
}

void cTrafficManager::SetEscortMode(int on)
{
    TrafficState().a.SetEscort(on);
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

void cTrafficManager::Update() {}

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

void cTrafficManager::Reset()
{
    cTrafficManagerState& s = TrafficState();
    s.vehicle.Clear();
    s.packs = 0;
    s.packsPending = s.special = s.usePlayerHeading = s.engineRunning = 0;
    s.forward = D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f);
    s.section = 0;
    s.a = cTrafficStream{};
    s.b = cTrafficStream{};
}
