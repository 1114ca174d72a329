/*
 * Forwards the highway calls to cTrafficManager under other names and holds no state of its own.
 * Nearly all are one-line renames that pass their arguments on unchanged. RouteBits does real
 * work: it asks the traffic's stream A about one vehicle number after another and packs the
 * answers into a mask.
 */
#pragma once
// Room 0x300's names for the highway traffic's operations.

#include "gimmick/traffic/cTrafficManager.h"

#include <cstdint>

// With static members only, callers need no instance. The state lives in cTrafficManager, so a
// change made directly through that class shows here at once.
struct HighwayManager {
    // The id, placement and seat offsets are taken from cTrafficManager instead of being written
    // out again, so the two sets cannot drift apart.
    static constexpr std::uint32_t kCarId = cTrafficManager::kPlayerVehicleId;
    static constexpr int kCarVariant = cTrafficManager::kPlayerVehiclePlacement;
    static constexpr float kSeatY = cTrafficManager::kSeatY, kSeatZ = cTrafficManager::kSeatZ;
    using CarMaker = cTrafficManager::VehicleMaker;

    static void SetCarMaker(CarMaker maker) { cTrafficManager::SetVehicleMaker(maker); }
    static void Init() { cTrafficManager::Start(); }
    static void Release() { cTrafficManager::Shutdown(); }
    // Ends in the same call as ResetPaths, so the two names are interchangeable here.
    static void ReleasePaths() { cTrafficManager::ClearAllTraffic(); }
    static void RequestBasePacks() { cTrafficManager::RequestBasePacks(); }
    static int ArePacksReady() { return cTrafficManager::AreBasePacksReady(); }
    static void RequestBigPacks() { cTrafficManager::RequestSpecialPacks(); }
    static void ReleaseBigPacks() { cTrafficManager::ReleaseSpecialPacks(); }
    static void RequestChasePacks() { cTrafficManager::RequestGm0360Packs(); }
    static void RequestEndPacks() { cTrafficManager::RequestGm0559Pack(); }
    static void RequestTrafficPacks() { cTrafficManager::RequestGm038xPacks(); }
    static void StartRoad(int on) { cTrafficManager::EnableSpecialTraffic(on); }
    static void SetPathMode(int on) { cTrafficManager::SetEscortMode(on); }
    static void SetPathModeB(int on) { cTrafficManager::SetConvoyMode(on); }
    static void ResetPaths() { cTrafficManager::ClearAllTraffic(); }
    // Unlike the on words of the neighbouring mode calls, n is passed as a limit.
    static void SetPathParam(int n) { cTrafficManager::SetOncomingLimit(n); }
    static void ClearRouteBits() { cTrafficManager::ClearVehiclePermissions(); }
    static void SetRouteBit(int n) { cTrafficManager::AllowVehicle(n); }
    // The permissions with bit n as 1 << n.
    static std::uint32_t RouteBits()
    {
        // The mask reflects stream A alone; no other stream is asked.
        const cTrafficStream& a = cTrafficManager::StreamA();
        std::uint32_t bits = 0;
        // Numbers 0 to 31 fill the 32-bit mask exactly. With 0, 3 and 5 allowed, the loop ORs in
        // 1, 8 and 32 and returns 41 (0x29). The literal is unsigned so that n = 31 can reach the
        // top bit without signed overflow.
        for (int n = 0; n < 32; ++n)
            if (a.Allowed(n))
                bits |= 1u << n;
        return bits;
    }
    static void SetSideCourse(int on) { cTrafficManager::SetUsePlayerHeading(on); }
    static void SideCourseGate(cObj* gate, int open) { cTrafficManager::SideCourseGate(gate, open); }
    static void ResetOnRoad(cObj* piece) { cTrafficManager::ResetOnRoad(piece); }
    // Named for the player, yet it runs the manager's general Update.
    static void TrackPlayer() { cTrafficManager::Update(); }
    static D3DXVECTOR4 Direction() { return cTrafficManager::GetForwardDir(); }
    static cObj* SpawnCar(float frame) { return cTrafficManager::SpawnPlayerVehicle(frame); }
    static void RetireCar() { cTrafficManager::RetirePlayerVehicle(); }
    static cObj* Car() { return cTrafficManager::PlayerVehicle(); }
    static void SetCar(cObj* car) { cTrafficManager::SetPlayerVehicle(car); }
    static void StartCarRun() { cTrafficManager::StartEngineEffect(); }
    static void StopCarRun() { cTrafficManager::StopEngineEffect(); }
    static void PlaceOnCar() { cTrafficManager::PlacePlayerOnCargoTruck(); }
    static void SetRoadSection(std::int32_t section) { cTrafficManager::SetRoadSection(section); }
    static std::int32_t RoadSection() { return cTrafficManager::RoadSection(); }
    static void Reset() { cTrafficManager::Reset(); }
};
