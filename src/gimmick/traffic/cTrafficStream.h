#pragma once
// One stream of the highway's traffic (0 with the player, 1 oncoming): its
// window around the player's road frame, its spawn distances, the convoy
// and escort modes, the vehicle permissions the room writes, the choice of
// the next vehicle and the riders' plan. Road frames wrap at the road's
// length; a road of no frames gives no traffic.

#include "obj/cObjRef.h"

#include <cstdint>
#include <memory>

struct TrafficLaneEntry {
    std::int32_t lane;
    float speed;
};

struct TrafficEscortEntry {
    std::int32_t lane;
    float speed;
    std::uint32_t id;
    std::int32_t placement;
    float roadOffset;
    std::int32_t riderMode;
    std::int32_t texture;
};

struct TrafficRiderSeat {
    std::uint32_t enemyId;
    std::int32_t placement, texture;
    float x, y, z;
    float yaw;
};

inline constexpr TrafficLaneEntry TrafficLaneTable[4] = {{2, 0.68f}, {0, 0.76f}, {3, 0.56f}, {1, 0.72f}};
inline constexpr TrafficLaneEntry TrafficConvoyTable[4] = {{0, 1.12f}, {1, 1.04f}, {2, 0.96f}, {3, 0.88f}};
inline constexpr int kTrafficEscortEntries = 8;
inline constexpr TrafficEscortEntry TrafficEscortTable[kTrafficEscortEntries] = {
    {0, 1.1f, 0x50554, 0, -0.1f, 2, 0}, {3, 1.2f, 0x50554, 0, -1.0f, 1, 0}, {4, 1.3f, 0x50554, 0, -0.4f, 0, 0},
    {0, 0.8f, 0x50550, 1, 1.0f, 1, 1},  {3, 0.7f, 0x50550, 0, 12.0f, 1, 1}, {2, 0.9f, 0x50555, 0, 3.0f, 1, 1},
    {1, 0.85f, 0x50555, 0, 4.5f, 0, 2}, {0, 0.82f, 0x50555, 0, 14.0f, 2, 3}};

// One tracked vehicle of a stream: the object, its id and placement
// parameter (its pack), and the live list's links.
struct TrafficNode {
    cObjRef object;
    std::uint32_t id = 0;
    std::int32_t placement = 0;
    TrafficNode* prev = nullptr;
    TrafficNode* next = nullptr;
};

class cTrafficStream {
public:
    static constexpr std::uint32_t kSpecialAllowed = 0x10000000, kConvoy = 0x20000000, kEscort = 0x40000000;
    enum eSpawnState : std::uint8_t { kArm, kCounting, kReady, kFinished };

    void Init(std::int32_t kind, std::int32_t capacity, float roadFrames, int difficulty);
    void SetConvoy(int on);
    void SetEscort(int on);
    void SetSpecialAllowed(int on);
    void ClearPermissions() { permissions = 0; }
    void SetLimit(std::int32_t n) { limit = n; }
    // Permission bit n (0x80000000 >> n); nothing for n outside 0..31.
    void AllowVehicle(int n);
    bool Allowed(int n) const { return n >= 0 && n < 32 && (permissions & (0x80000000u >> n)) != 0; }

    // The frame wrapped onto the road (unchanged without a road).
    float Wrap(float frame) const;
    // A vehicle at road frame g stays while inside the window around the
    // player's frame (the window may straddle the road's end).
    bool InWindow(float g) const;
    // Where escort entry i spawns, from the player vehicle's road frame:
    // entries 0-2 ten frames behind, the rest ten ahead, wrapped.
    float EscortFrame(int i, float vehicleFrame) const;
    // Where the next normal / convoy vehicle spawns.
    float NormalSpawnFrame() const { return Wrap(playerFrame + spawnAhead); }
    float ConvoySpawnFrame() const { return Wrap(playerFrame + spawnBehind); }
    // The next escort entry, or null once all eight are placed.
    const TrafficEscortEntry* NextEscortEntry() const;

    // The live vehicles by kind, rebuilt by the manager each frame.
    struct Counts {
        int truckRole3 = 0, vanRole2to4 = 0, vanRole1 = 0, gm0556 = 0, truckRole2 = 0;
    };
    // What is loaded (an id's pack with its placement parameter).
    using Loaded = bool (*)(std::uint32_t id, std::int32_t placement);
    struct Choice {
        std::uint32_t id;
        std::int32_t placement;
    };
    // The next vehicle from the two draws in [0, 1]; a chosen gm0550 role 2
    // starts the 480-frame cooldown.
    Choice ChooseVehicle(float r1, float r2, const Counts& live, Loaded loaded);

    // The riders of a vehicle: their count into seats (at most three);
    // gm0550's first in the stream gets two, the later ones one.
    int RiderPlan(std::uint32_t vehicleId, int difficulty, TrafficRiderSeat (&seats)[3]);

    static float ConvoyIntervalFor(int difficulty);

    // ---- the live list (capacity nodes and the end node)
    // The pool on first use: every node free, the list empty.
    void AllocPool();
    // The pool freed, the list empty with no pool.
    void FreePool();
    // A free node linked before the end node; null when the pool is full
    // (or absent).
    TrafficNode* Append(cObj* object, std::uint32_t id, std::int32_t placement);
    // Unlinks the node into the head of the free list.
    void Unlink(TrafficNode* node);
    TrafficNode* First() const { return first; }
    TrafficNode* End() const { return end; }
    std::int32_t Live() const { return live; }
    // Which of the five counts the vehicle adds to.
    static void CountInto(Counts& counts, std::uint32_t id, std::int32_t role);

    // One spawn step of the normal and convoy modes: arm the timer (jitter
    // in [-8, 8] on the interval), count it down by the time scale, then
    // hold while held is set or the live vehicles fill the limit or the
    // pool; 1 when a vehicle is to be made now (the cycle starts again
    // whether or not it is made).
    int SpawnStep(float timeScale, float jitter, bool held, int live);

    std::int32_t kind = 0;
    std::int32_t capacity = 0;
    std::int32_t limit = 0;
    float playerFrame = 0.0f;
    std::uint32_t mode = 0;
    std::uint32_t permissions = 0;
    float spawnTimer = 0.0f;
    float roadFrames = 0.0f;
    std::int32_t laneRing = 0, convoyRing = 0;
    std::uint8_t spawnState = kArm;
    float windowAhead = 0.0f, windowBehind = 0.0f, spawnAhead = 0.0f, spawnBehind = 0.0f;
    float frameCounter = 0.0f;
    std::int32_t escortPlaced = 0;
    std::int32_t truckRidersPlaced = 0;
    float truckRole2Cooldown = 0.0f;
    float convoyInterval = 120.0f;
    // The escort spawn step's count, the list's pool and its words.
    float escortTimer = 0.0f;
    std::unique_ptr<TrafficNode[]> pool;
    TrafficNode* freeHead = nullptr;
    TrafficNode* first = nullptr;
    TrafficNode* end = nullptr;
    std::int32_t live = 0;
    Counts counts;
    std::int32_t ridersCreated = 0;
};
