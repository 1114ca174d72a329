// The vehicle ride's frame (391 in the riding step: the lean, the factors,
// the movement, the two side probes, the steer request and the vehicle's
// commands) beside the run frame (action 6) of the same fixture player, in
// one run (goal: at most 2x the run frame and under 60 us).

#include "BenchFixture.h"
#include "PlayerFixture.h"
#include "RunFrameBench.h"

#include "file/FileRegistry.h"
#include "obj/ObjManager.h"
#include "obj/cObjList.h"
#include "prop/RideVehicle.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

struct cVehicleRideBench {
    // Registered by address: outlives the world.
    fixtures::Bytes pack;
    player_test::cPlayerWorld world;
    pl0000* player = nullptr;
    RideVehicle* vehicle = nullptr;
    cVehicleRideBench()
    {
        player = world.ready ? world.MakePlayer() : nullptr;
        if (player == nullptr)
            return;
        std::vector<fixtures::DatMember> members;
        for (const char* n : {"0a0", "0a1", "0a2"})
            members.push_back({std::string("pl0010_") + n + ".mot", "mot", fixtures::WriteMot(fixtures::SampleMotion(40, 0))});
        pack = fixtures::BuildDat(members);
        FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "es016e.dat");
        vehicle = dynamic_cast<RideVehicle*>(ObjFactoryCreate(ObjManager::Heap(), RideVehicle::kId));
        if (vehicle != nullptr) {
            vehicle->objId = RideVehicle::kId;
            vehicle->buildContext = &ObjManager::BuildContext();
            vehicle->Activate();
            vehicle->timeScale = 1.0f;
        }
        player->timeScale = 1.0f;
        player->groundFlag = 1;
        world.Frame();
    }
};

cVehicleRideBench& VehicleRideBench()
{
    return benchsupport::OneAtATime<cVehicleRideBench>();
}

void BM_VehicleRideFrame(benchmark::State& state)
{
    cVehicleRideBench& b = VehicleRideBench();
    if (b.player == nullptr || b.vehicle == nullptr) {
        state.SkipWithError("no fixture player or vehicle");
        return;
    }
    pl0000& p = *b.player;
    p.BeginVehicleRide(b.vehicle, 100);
    p.VehicleRide();
    p.stickMagSq = 640000.0f;
    p.stickSide = 700.0f;
    p.stickBack = -400.0f;
    const D3DXVECTOR4 point(100.0f, 0.0f, 100.0f, 1.0f);
    for (auto _ : state) {
        p.groundFlag = 1;
        p.SteerVehicleTo(point, 0.01f);
        p.VehicleRide();
        benchmark::DoNotOptimize(p.Position());
    }
}
BENCHMARK(BM_VehicleRideFrame);

void BM_VehicleRideRunFrame(benchmark::State& state)
{
    if (pl0000* p = VehicleRideBench().player)
        p->rideActive = 0;
    run_frame_bench::RunFrames(state, VehicleRideBench().player);
}
BENCHMARK(BM_VehicleRideRunFrame);

} // namespace
