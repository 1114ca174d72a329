#pragma once
// Room 0x300's highway traffic: the two streams (with the player, oncoming),
// the packs asked for, the player's vehicle and the road's direction at the
// player. The room's script drives it from Start to Shutdown. The player's
// vehicle is made through an installed maker (null: none) and held in a
// self-clearing reference.

#include "gimmick/traffic/cTrafficStream.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

class cObj;

class cTrafficManager {
public:
    static constexpr std::uint32_t kPlayerVehicleId = 0x50554; // gm0554, placement 2
    static constexpr int kPlayerVehiclePlacement = 2;
    // The player's seat on the vehicle, from its bone 0.
    static constexpr float kSeatY = 8.0f, kSeatZ = -7.5f;
    static constexpr std::int32_t kCapacityA = 8, kCapacityB = 9;

    // The pack groups asked for (bits of Packs()).
    enum ePack : std::uint32_t {
        kPackBase = 1,
        kPackGm0360 = 2,
        kPackGm038x = 4,
        kPackGm0559 = 8,
        kPackSpecial = 0x10,
    };

    // The player vehicle's maker: (id, placement, road frame).
    using VehicleMaker = cObj* (*)(std::uint32_t id, int placement, float frame);
    static void SetVehicleMaker(VehicleMaker maker);

    static void Start();
    static void Shutdown();
    static void RequestBasePacks();
    static void RequestGm0360Packs();
    static void RequestGm038xPacks();
    static void RequestGm0559Pack();
    static void RequestSpecialPacks();
    static void ReleaseSpecialPacks();
    // 1 once the packs asked for are in (while none is held back).
    static int AreBasePacksReady();
    static void SetPacksPending(int pending);
    static std::uint32_t Packs();

    static void EnableSpecialTraffic(int on);
    static void PlacePlayerOnCargoTruck();
    static cObj* SpawnPlayerVehicle(float frame);
    static void RetirePlayerVehicle();
    static void StartEngineEffect();
    static void StopEngineEffect();
    static int EngineRunning();
    static cObj* PlayerVehicle();
    // For the vehicle made elsewhere (tests, an event's vehicle).
    static void SetPlayerVehicle(cObj* vehicle);

    static void ClearAllTraffic();
    static void SetEscortMode(int on);
    static void SetConvoyMode(int on);
    static void SetOncomingLimit(int n);
    static void ClearVehiclePermissions();
    // Permission bit n; nothing for n outside 0..31.
    static void AllowVehicle(int n);
    static void SetUsePlayerHeading(int on);
    static int UsePlayerHeading();
    // The road gimmicks' operations the room runs (logged): gm0360's
    // side-course gate opened or closed, and its reset after the player was
    // put back on the road (gm0360 and gm0362).
    static void SideCourseGate(cObj* gate, int open);
    static void ResetOnRoad(cObj* piece);
    static void Update();
    // The road's direction at the player (unit, w 0).
    static D3DXVECTOR4 GetForwardDir();
    static void SetForwardDir(const D3DXVECTOR4& direction);
    static cTrafficStream& StreamA();
    // 1 for an id outside the traffic's gm0550..gm0558.
    static int IsNonTrafficId(std::uint32_t id) { return id < 0x50550 || id > 0x50558 ? 1 : 0; }
    static cTrafficStream& StreamB();

    // The global road section word (room 0x300's lap section).
    static void SetRoadSection(std::int32_t section);
    static std::int32_t RoadSection();

    // Everything back to the start (scene reset, tests).
    static void Reset();
};
