#pragma once
// Room 0x300's highway traffic: the two streams (with the player, oncoming),
// the packs asked for, the player's vehicle and the road's direction at the
// player. The room's script drives it from Start to Shutdown. The player's
// vehicle is made through an installed maker (null: none) and held in a
// self-clearing reference.

#include "gimmick/traffic/cTrafficStream.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

class cGameObj;
class cObj;
class cTrafficVehicle;
struct ObjSpawnInfo;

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

    // What the traffic makes and loads through (null entries: the object
    // manager and the object packs). Tests hand in their own.
    struct cHooks {
        cObj* (*create)(std::uint32_t id, const ObjSpawnInfo& spawn) = nullptr;
        void (*requestPack)(std::uint32_t id, int placement) = nullptr;
        void (*releasePack)(std::uint32_t id, int placement) = nullptr;
        int (*isPackLoaded)(std::uint32_t id, int placement) = nullptr;
        int (*isPackReady)(std::uint32_t id, int placement) = nullptr;
        // The room's scene flag (the road's fixed directions; null: the
        // scene flag store's, inside the area).
        int (*sceneFlag)(int flag) = nullptr;
        // A rider joins the enemy sets (null: the battle control's).
        void (*registerEnemy)(cGameObj* enemy) = nullptr;
    };
    static void SetHooks(const cHooks& hooks);

    static void Start();
    static void Shutdown();
    static void RequestBasePacks();
    static void RequestGm0360Packs();
    static void RequestGm038xPacks();
    static void RequestGm0559Pack();
    static void RequestSpecialPacks();
    static void ReleaseSpecialPacks();
    static void ReleaseGm038xPacks();
    static int AreSpecialPacksReady();
    static int IsGm0559PackReady();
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
    // The player's road frame, where the player is against the road, then
    // both streams: spawns, retirements and riders.
    static void Update();
    // The player's frame on the road (search step 15) and the road's frame
    // count (0: no road).
    static float PlayerRouteFrame();
    static float RoadFrames();
    // For a road made elsewhere (tests).
    static void SetRoadFrames(float frames);
    static void SetPlayerRouteFrame(float frame);
    // The player in the frame of the road's bone 2 (x across, z along).
    static D3DXVECTOR4 GetPlayerRouteOffset();
    // One stream's frame: escort mode (spawn step, riders, fallen riders)
    // or normal (retire, recount, spawn step).
    static void UpdateStream(cTrafficStream& stream);
    // A vehicle made, put on its route and tracked; null when nothing was
    // made (a full pool makes nothing), its pack (asked for by the caller)
    // then let go.
    static cTrafficVehicle* SpawnVehicle(cTrafficStream& stream, std::int32_t lane, float speed, std::uint32_t id,
                                         std::int32_t placement, std::int32_t texture, float frame, float laneScale);
    // The next vehicle ahead of the player (ring of lanes, chosen id) or
    // behind it in the convoy (its own ring; rings 0 and 3 a plain gm0555).
    static void SpawnNormal(cTrafficStream& stream);
    static void SpawnConvoy(cTrafficStream& stream);
    static void RecycleOutOfWindow(cTrafficStream& stream);
    static void Recount(cTrafficStream& stream);
    static void EscortSpawnStep(cTrafficStream& stream);
    static void AttachRiders(cTrafficStream& stream);
    static int SpawnRiders(cTrafficStream& stream, cTrafficVehicle& vehicle);
    static void KillFallenRiders(cTrafficStream& stream);
    static void UpdateRouteRelative();
    static void RemoveSpecialVehicles();
    // Removes the node: the object retired, its pack let go.
    static void RemoveNode(cTrafficStream& stream, TrafficNode* node);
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
