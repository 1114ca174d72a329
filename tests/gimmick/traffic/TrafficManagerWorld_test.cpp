// The traffic manager with vehicles: spawns ahead of the player wrapped on
// the road, retirement out of the window with its pack let go, the pool's
// limit, the escort formation around the player's vehicle and its riders,
// the riders that fell off, the cargo truck the player is put on, and every
// pack released at Shutdown.

#include "SmallGimmickWorld.h"

#include "effectobj/EffectClassMakes.h"
#include "effectobj/et00a0.h"
#include "file/FileRegistry.h"
#include "fixtures/motion/GimmickPackWriter.h"
#include "gimmick/traffic/cTrafficManager.h"
#include "gimmick/traffic/cTrafficVehicle.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace {

struct TrafficWorldTest;
// The manager's hooks are lambdas without captures, so this pointer is their way to the running
// fixture.
TrafficWorldTest* gWorld = nullptr;

// Stands in for the game around the traffic manager. Its hooks create vehicles and riders as small
// test objects and keep a balance of packs asked for and released, so a test can see what the
// manager made and whether it let go of everything.
struct TrafficWorldTest : SmallGimmickTest {
    std::map<std::pair<std::uint32_t, int>, int> packs; // requests - releases
    int made = 0;
    int registered = 0;
    std::vector<cGameObj*> riders;
    // The riders' ids and spawn records.
    std::vector<std::pair<std::uint32_t, ObjSpawnInfo>> riderSpawns;
    // Other than 0, Create returns null for any id, which plays a failed creation.
    int makeRefused = 0;

    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        gWorld = this;
        // The manager is static, so it is reset before this test's hooks and road go in. Start
        // comes last, when both are set.
        cTrafficManager::Reset();
        cTrafficManager::cHooks h;
        h.create = [](std::uint32_t id, const ObjSpawnInfo& spawn) -> cObj* { return gWorld->Create(id, spawn); };
        h.requestPack = [](std::uint32_t id, int placement) { ++gWorld->packs[{id, placement}]; };
        h.releasePack = [](std::uint32_t id, int placement) { --gWorld->packs[{id, placement}]; };
        // Packs count as loaded at once, so a spawn doesn't have to wait for a file.
        h.isPackLoaded = [](std::uint32_t, int) { return 1; };
        h.registerEnemy = [](cGameObj*) { ++gWorld->registered; };
        cTrafficManager::SetHooks(h);
        // A stream works with one frame less than the road has: 2001 here gives the streams a road
        // of 2000.
        cTrafficManager::SetRoadFrames(2001.0f);
        cTrafficManager::Start();
    }
    void TearDown() override
    {
        // Reset runs while gWorld still points at the fixture, because the hooks go through that
        // pointer.
        cTrafficManager::Reset();
        gWorld = nullptr;
        gGameProgress.difficulty = 0;
        SmallGimmickTest::TearDown();
    }
    // Follows the manager's create hook: null when refused, otherwise an object that has been
    // through Init. The spawn words are copied before Init, as a real creation would have them.
    cObj* Create(std::uint32_t id, const ObjSpawnInfo& spawn)
    {
        if (makeRefused != 0 || id == 0x600a0)
            return nullptr;
        // Riders stand in as plain objects of the small model.
        const std::uint32_t as = id < 0x50000 ? 0x50307 : id;
        auto* v = MakeSmall<cTrafficVehicle>(as, "other", false);
        if (v == nullptr)
            return nullptr;
        v->spawnWordA = spawn.spawnWordA;
        v->spawnKey = spawn.spawnKey;
        v->timeScale = 1.0f;
        if (v->Init() != 1)
            return nullptr;
        // Set by hand after Init, since the vehicles of this fixture have no road carrier to take
        // a length from.
        v->routeFrames = 2000.0f;
        // Counts riders as well as vehicles.
        ++made;
        if (id < 0x50000) {
            riders.push_back(v);
            riderSpawns.emplace_back(id, spawn);
        }
        return v;
    }
    // As the spawners do: the pack asked for, then the vehicle.
    static cTrafficVehicle* Spawn(cTrafficStream& s, std::uint32_t id, int placement, float frame = 0.0f)
    {
        ++gWorld->packs[{id, placement}];
        return cTrafficManager::SpawnVehicle(s, 0, 0.7f, id, placement, 0, frame, 1.0f);
    }
    // Counts the id and placement pairs that are out of balance, not the requests: eight vehicles
    // sharing one pack add 1. A pair released too often counts as well.
    int Outstanding() const
    {
        int n = 0;
        for (const auto& [key, count] : packs)
            n += count != 0 ? 1 : 0;
        return n;
    }
};

TEST_F(TrafficWorldTest, SpawnsAheadWrappedAndRetiresOutOfTheWindow)
{
    cTrafficStream& a = cTrafficManager::StreamA();
    EXPECT_EQ(a.roadFrames, 2000.0f);
    cTrafficManager::SetPlayerRouteFrame(1900.0f);
    int frames = 0;
    // The first vehicle waits for the spawn timer. The limit of 80 updates stops a stream that
    // makes nothing, and the check below wants a wait of at least 52.
    while (a.Live() == 0 && frames < 80) {
        cTrafficManager::UpdateStream(a);
        ++frames;
    }
    ASSERT_EQ(a.Live(), 1);
    EXPECT_GE(frames, 52);
    auto* v = dynamic_cast<cTrafficVehicle*>(a.First()->object.Get());
    ASSERT_NE(v, nullptr);
    // 1900 + 200 past the end of a road of 2000: frame 100 (lane 2 first).
    EXPECT_NEAR(v->GetRouteFrame(), 100.0f + 0.68f, 1e-3f);
    EXPECT_EQ(v->lane, 2);
    EXPECT_EQ(v->oncoming, 0);
    EXPECT_EQ(Outstanding(), 1);
    // The window straddles the road's end: kept while the player is near it.
    cTrafficManager::UpdateStream(a);
    EXPECT_EQ(a.Live(), 1);
    // From the vehicle near frame 100 to the player at 1000 is 900 frames, far outside the window,
    // so one update retires it and releases its pack.
    cTrafficManager::SetPlayerRouteFrame(1000.0f);
    cTrafficManager::UpdateStream(a);
    EXPECT_EQ(a.Live(), 0);
    EXPECT_TRUE(v->IsRetired());
    EXPECT_EQ(Outstanding(), 0);
}

TEST_F(TrafficWorldTest, TheSpawnTimerDrawsTheSharedGeneratorOnlyWhenArmed)
{
    cTrafficStream& a = cTrafficManager::StreamA();
    cTrafficManager::SetPlayerRouteFrame(500.0f);
    // Any draw changes the seed, so comparing seeds shows whether an update used the shared
    // generator, whose sequence other users depend on.
    const std::uint32_t seed = gRandom.GetSeed();
    cTrafficManager::UpdateStream(a);
    ASSERT_EQ(a.spawnState, cTrafficStream::kCounting);
    // The first update armed the timer and drew for it. From here the seed has to stand still
    // until the timer runs out.
    const std::uint32_t armed = gRandom.GetSeed();
    EXPECT_NE(armed, seed);
    // Counting down: nothing drawn.
    for (int f = 0; f < 10; ++f)
        cTrafficManager::UpdateStream(a);
    EXPECT_EQ(a.spawnState, cTrafficStream::kCounting);
    EXPECT_EQ(gRandom.GetSeed(), armed);
}

TEST_F(TrafficWorldTest, AFullPoolMakesNothingAndTheOncomingAreMarked)
{
    cTrafficStream& b = cTrafficManager::StreamB();
    // Ten frames apart, so the nine vehicles that fill the pool don't share a place on the road.
    for (int i = 0; i < cTrafficManager::kCapacityB; ++i)
        ASSERT_NE(cTrafficManager::SpawnVehicle(b, 1, 0.7f, 0x50555, 0, 0, 10.0f * i, 1.0f), nullptr);
    EXPECT_EQ(b.Live(), 9);
    EXPECT_EQ(dynamic_cast<cTrafficVehicle*>(b.First()->object.Get())->oncoming, 1);
    const int before = made;
    EXPECT_EQ(cTrafficManager::SpawnVehicle(b, 1, 0.7f, 0x50555, 0, 0, 5.0f, 1.0f), nullptr);
    // The full pool is noticed before the create hook is called, so no object is made that would
    // have to be thrown away.
    EXPECT_EQ(made, before);
    // A failed creation spawns nothing and tracks nothing.
    cTrafficStream& a = cTrafficManager::StreamA();
    // The other stream still has room, so this failure can come from the creation alone.
    makeRefused = 1;
    EXPECT_EQ(cTrafficManager::SpawnVehicle(a, 1, 0.7f, 0x50555, 0, 0, 5.0f, 1.0f), nullptr);
    EXPECT_EQ(a.Live(), 0);
}

TEST_F(TrafficWorldTest, AVehicleNotMadeLetsGoOfItsPack)
{
    cTrafficStream& a = cTrafficManager::StreamA();
    for (int i = 0; i < cTrafficManager::kCapacityA; ++i)
        ASSERT_NE(Spawn(a, 0x50555, 0, 10.0f * i), nullptr);
    const std::pair<std::uint32_t, int> key{0x50555, 0};
    EXPECT_EQ(packs[key], 8);
    // The pool is full; then the creation fails: neither holds a pack.
    EXPECT_EQ(Spawn(a, 0x50555, 0), nullptr);
    // Spawn counted a ninth request and the refusal released it, so the eight vehicles on the road
    // still hold theirs.
    EXPECT_EQ(packs[key], 8);
    // Emptied first, so that the next refusal comes from the creation and not from the full pool.
    cTrafficManager::ClearAllTraffic();
    makeRefused = 1;
    EXPECT_EQ(Spawn(a, 0x50555, 0), nullptr);
    EXPECT_EQ(Outstanding(), 0);
}

#ifndef NDEBUG
// Runs in builds without NDEBUG. The statements inside EXPECT_DEATH are executed in a child
// process, so the current object set there does not reach this one, and the spawn at the end
// succeeds.
TEST_F(TrafficWorldTest, SpawningAndPlacingInsideAnObjectsPhaseStopTheProgram)
{
    // The threadsafe style starts the test program anew for each death check instead of going on
    // from a bare fork, which matters once other threads are running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    cTrafficStream& a = cTrafficManager::StreamA();
    cTrafficVehicle* inside = MakeSmall<cTrafficVehicle>(0x50554);
    ASSERT_NE(inside, nullptr);
    EXPECT_DEATH(
        {
            cObj::SetCurrentObject(inside);
            cTrafficManager::SpawnVehicle(a, 0, 0.7f, 0x50555, 0, 0, 0.0f, 1.0f);
        },
        "serial update");
    EXPECT_DEATH(
        {
            cObj::SetCurrentObject(inside);
            cTrafficManager::KillFallenRiders(a);
        },
        "serial update");
    EXPECT_DEATH(
        {
            cObj::SetCurrentObject(inside);
            cTrafficManager::PlacePlayerOnCargoTruck();
        },
        "serial update");
    EXPECT_DEATH(
        {
            cObj::SetCurrentObject(inside);
            cTrafficManager::SpawnPlayerVehicle(100.0f);
        },
        "serial update");
    EXPECT_NE(cTrafficManager::SpawnVehicle(a, 0, 0.7f, 0x50555, 0, 0, 0.0f, 1.0f), nullptr);
}
#endif

TEST_F(TrafficWorldTest, TheCooldownRunsDownAndTheCountsAreRebuilt)
{
    cTrafficStream& a = cTrafficManager::StreamA();
    // One recount takes one frame off the cooldown, to 479, while the counts are built afresh from
    // the vehicles that are live.
    a.truckRole2Cooldown = 480.0f;
    // The last argument is the placement, and it decides the role: the truck with 2 and the van
    // with 3 land in their role counts, while gm0556 is counted by its id.
    Spawn(a, 0x50550, 2);
    Spawn(a, 0x50555, 3);
    Spawn(a, 0x50556, 0);
    cTrafficManager::Recount(a);
    EXPECT_FLOAT_EQ(a.truckRole2Cooldown, 479.0f);
    EXPECT_EQ(a.counts.truckRole2, 1);
    EXPECT_EQ(a.counts.vanRole2to4, 1);
    EXPECT_EQ(a.counts.gm0556, 1);
    // All three belong to the special vehicles, so the stream is empty afterwards and their packs
    // are back.
    cTrafficManager::RemoveSpecialVehicles();
    EXPECT_EQ(a.Live(), 0);
    EXPECT_EQ(Outstanding(), 0);
}

TEST_F(TrafficWorldTest, TheEscortSurroundsThePlayersVehicleOnceAndTakesRiders)
{
    // Set before anything is placed, because the riders of the last escort entry depend on the
    // difficulty.
    gGameProgress.difficulty = 2;
    cTrafficVehicle* lead = MakeSmall<cTrafficVehicle>(0x50554);
    ASSERT_NE(lead, nullptr);
    lead->SetRouteFrame(500.0f);
    cTrafficManager::SetPlayerVehicle(lead);
    cTrafficStream& a = cTrafficManager::StreamA();
    // Without the player the escort places nothing.
    gPlayer = nullptr;
    // The attempt without a player must not use up the one placing: the same call succeeds below
    // once the player is back.
    cTrafficManager::SetEscortMode(1);
    gPlayer = &player;
    EXPECT_EQ(a.Live(), 0);
    cTrafficManager::SetEscortMode(1);
    ASSERT_EQ(a.Live(), 8);
    EXPECT_EQ(a.escortPlaced, 8);
    int i = 0;
    // The list keeps the order of placing, so the node at position i can be compared with entry i
    // of the table.
    for (TrafficNode* n = a.First(); n != a.End(); n = n->next, ++i) {
        auto* v = dynamic_cast<cTrafficVehicle*>(n->object.Get());
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->objId, TrafficEscortTable[i].id) << i;
        EXPECT_EQ(v->action, cTrafficVehicle::kFollow) << i;
        EXPECT_FLOAT_EQ(v->laneScale, 0.85f);
        // Entries 0 to 2 start behind the player's vehicle at frame 500 and entries 3 to 7 ahead
        // of it.
        if (i <= 2)
            EXPECT_LT(v->startFrame, 500.0f) << i;
        else
            EXPECT_GT(v->startFrame, 500.0f) << i;
        EXPECT_EQ(v->Scale().x, TrafficEscortTable[i].id == 0x50555 ? 2.0f : TrafficEscortTable[i].id == 0x50550 ? 2.0f : 1.5f);
    }
    // Nothing read past the table: a freed node is not topped up.
    cTrafficManager::RemoveNode(a, a.First());
    // Forty further steps with a free node: the escort counts what it has placed, not what is
    // still live, so it stays at seven.
    for (int f = 0; f < 40; ++f)
        cTrafficManager::EscortSpawnStep(a);
    EXPECT_EQ(a.Live(), 7);
    // Ready vehicles wanting riders get them (the first truck two).
    for (TrafficNode* n = a.First(); n != a.End(); n = n->next)
        dynamic_cast<cTrafficVehicle*>(n->object.Get())->ready = 1;
    cTrafficManager::AttachRiders(a);
    // Entry 0 left; riders on 1 (gm0554), 3 (gm0550: two), 4 (gm0550: one),
    // 5 (gm0555), 7 (gm0555 at difficulty 2); 2 and 6 want none.
    EXPECT_EQ(a.ridersCreated, 6);
    // Records that the first truck has had its pair, which is why the second truck gets a single
    // rider.
    EXPECT_EQ(a.truckRidersPlaced, 1);
    EXPECT_EQ(registered, 6);
}

TEST_F(TrafficWorldTest, RidersTakeTheirSeatsTurnedWithTheVehicleAndTheirLooks)
{
    cTrafficStream& a = cTrafficManager::StreamA();
    const float yaw = 0.6f;
    const D3DXVECTOR4 at(30.0f, 2.0f, -40.0f, 1.0f);
    // The seat (x, y, z) turned by the yaw alone, added to the position.
    auto seatAt = [&](float x, float y, float z) {
        return D3DXVECTOR3(at.x + x * std::cos(yaw) + z * std::sin(yaw), at.y + y,
                           at.z - x * std::sin(yaw) + z * std::cos(yaw));
    };
    const struct {
        std::uint32_t vehicle, enemy;
        int placement, variant;
        float x, y, z, turn;
        int drop;
    } rows[] = {
        // The first truck: two facing backwards, the first with the drop.
        {0x50550, 0x20000, 4, 12, -0.8f, 7.0f, 3.6f, 3.14159265f, 0x90250},
        {0x50550, 0x20000, 0, 12, 0.8f, 7.0f, 5.2f, 3.14159265f, -1},
        // A later truck: one on seat 2; a van and a car their one.
        {0x50550, 0x20000, 2, 12, 0.0f, 8.0f, -1.0f, 0.0f, -1},
        {0x50555, 0x20000, 2, 29, 0.0f, 2.8f, -1.0f, 0.0f, -1},
        {0x50554, 0x20000, 2, 29, 0.0f, 4.8f, -1.0f, 0.0f, -1},
    };
    // Four vehicles for five rows, because the first truck takes two riders.
    for (std::uint32_t id : {0x50550u, 0x50550u, 0x50555u, 0x50554u}) {
        cTrafficVehicle* v = Spawn(a, id, 0);
        ASSERT_NE(v, nullptr);
        // Place and angle are set before SpawnRiders, which works out the seats from them at that
        // moment.
        v->Position() = at;
        v->Angles() = D3DXVECTOR4(0.0f, yaw, 0.0f, 1.0f);
        ASSERT_EQ(cTrafficManager::SpawnRiders(a, *v), 1);
    }
    // Fatal on a mismatch, since the loop indexes riderSpawns by row.
    ASSERT_EQ(riderSpawns.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const auto& r = rows[i];
        const auto& [id, spawn] = riderSpawns[i];
        EXPECT_EQ(id, r.enemy) << i;
        EXPECT_EQ(spawn.spawnWordA, static_cast<std::uint32_t>(r.placement)) << i;
        EXPECT_EQ(spawn.variant, r.variant) << i;
        EXPECT_EQ(spawn.spawnWordB, 0x20000000u) << i;
        EXPECT_EQ(spawn.spawnWordC, 0u) << i;
        EXPECT_EQ(spawn.dropItem, r.drop) << i;
        const D3DXVECTOR3 want = seatAt(r.x, r.y, r.z);
        EXPECT_NEAR(spawn.position.x, want.x, 1e-3f) << i;
        EXPECT_NEAR(spawn.position.y, want.y, 1e-3f) << i;
        EXPECT_NEAR(spawn.position.z, want.z, 1e-3f) << i;
        // The sum isn't wrapped: a rider facing backwards is expected at 0.6 + 3.14159 = 3.7416,
        // although that is more than pi.
        EXPECT_NEAR(spawn.angles[1], yaw + r.turn, 1e-5f) << i;
    }
}

TEST_F(TrafficWorldTest, RidersOffTheTrafficAreSweptAndKilled)
{
    cTrafficVehicle* lead = MakeSmall<cTrafficVehicle>(0x50554);
    ASSERT_NE(lead, nullptr);
    cTrafficManager::SetPlayerVehicle(lead);
    cTrafficStream& a = cTrafficManager::StreamA();
    a.SetEscort(1);
    cTrafficVehicle* van = Spawn(a, 0x50555, 0, 10.0f);
    ASSERT_NE(van, nullptr);
    ASSERT_EQ(cTrafficManager::SpawnRiders(a, *van), 1);
    Spawn(a, 0x50554, 0, 10.0f);
    ASSERT_EQ(cTrafficManager::SpawnRiders(a, *dynamic_cast<cTrafficVehicle*>(a.First()->next->object.Get())), 1);
    ASSERT_EQ(riders.size(), 2u);
    // A rider stands on its vehicle as its ground object, and the sweep judges by that link.
    EXPECT_EQ(riders[0]->groundObject, van);
    // The second falls onto the road: swept and killed; the first stays.
    riders[1]->groundObject = nullptr;
    cTrafficManager::KillFallenRiders(a);
    // The full 200 points show that the rider still on the van wasn't touched by the sweep.
    EXPECT_EQ(riders[0]->hp, 200);
    EXPECT_LE(riders[1]->hp, 0);
}

TEST_F(TrafficWorldTest, ThePlayerIsPutOnTheCargoTruckAndEveryPackGoesAtShutdown)
{
    cTrafficManager::RequestBasePacks();
    cTrafficManager::RequestSpecialPacks();
    cTrafficManager::RequestGm0360Packs();
    cTrafficManager::RequestGm038xPacks();
    cTrafficManager::RequestGm0559Pack();
    // Asked for a second time on purpose: after Shutdown the balance must be 0 however often a
    // pack was requested.
    cTrafficManager::RequestGm0559Pack();
    cTrafficStream& a = cTrafficManager::StreamA();
    // Placement 0 makes an ordinary truck; the cargo truck further down is the same id with
    // placement 1.
    cTrafficVehicle* plain = Spawn(a, 0x50550, 0);
    ASSERT_NE(plain, nullptr);
    // Neither a cargo truck nor the player's vehicle: nothing moves.
    const D3DXVECTOR4 before = player.Position();
    cTrafficManager::PlacePlayerOnCargoTruck();
    EXPECT_EQ(player.Position().x, before.x);
    EXPECT_EQ(player.Position().y, before.y);
    EXPECT_EQ(player.Position().z, before.z);
    const float yaw = 0.5f;
    // Without a cargo truck: on the player's vehicle, from its bone 0
    // turned with it (the vehicle scaled 1.5, the seat not).
    cTrafficVehicle* car = MakeSmall<cTrafficVehicle>(0x50554);
    ASSERT_NE(car, nullptr);
    car->Position() = D3DXVECTOR4(-10.0f, 0.0f, 5.0f, 1.0f);
    car->Angles() = D3DXVECTOR4(0.0f, -yaw, 0.0f, 1.0f);
    cTrafficManager::SetPlayerVehicle(car);
    cTrafficManager::PlacePlayerOnCargoTruck();
    // A reference to the bone's matrix, taken after the player was placed, so the checks use the
    // matrix as it stands then.
    const D3DXMATRIX& seat = car->GetBone(0)->world;
    // The seat is (0, 8, -7.5) in the vehicle's own axes. Turned by -0.5 it lies 3.60 towards +x
    // and 6.58 towards -z. The cargo truck below is turned by +0.5, so there the x part changes
    // sign.
    EXPECT_NEAR(player.Position().x, seat._41 + 7.5f * std::sin(yaw), 1e-3f);
    EXPECT_NEAR(player.Position().y, seat._42 + 8.0f, 1e-3f);
    EXPECT_NEAR(player.Position().z, seat._43 - 7.5f * std::cos(yaw), 1e-3f);
    // On the player's vehicle no ground object is set, whereas on the cargo truck the trailer body
    // becomes the ground.
    EXPECT_EQ(player.groundObject, nullptr);
    cTrafficVehicle* cargo = Spawn(a, 0x50550, 1);
    ASSERT_NE(cargo, nullptr);
    // Its trailer body (any object of the id).
    auto* body = MakeSmall<cTrafficVehicle>(0x50307, "other", false);
    ASSERT_NE(body, nullptr);
    // A small object is made under an id the fixture can build, and its id is then overwritten,
    // since the truck's trailer is recognised by it.
    body->objId = 0x50558;
    cargo->trailer.Set(body);
    // The truck (scale 2) turned along the road: the seat 8 up and 7.5
    // behind bone 0, turned with it, not scaled.
    cargo->Position() = D3DXVECTOR4(10.0f, 0.0f, 20.0f, 1.0f);
    cargo->Angles() = D3DXVECTOR4(0.0f, yaw, 0.0f, 1.0f);
    cTrafficManager::PlacePlayerOnCargoTruck();
    EXPECT_EQ(player.groundObject, body);
    const D3DXMATRIX& root = cargo->GetBone(0)->world;
    EXPECT_NEAR(player.Position().x, root._41 - 7.5f * std::sin(yaw), 1e-3f);
    EXPECT_NEAR(player.Position().y, root._42 + 8.0f, 1e-3f);
    EXPECT_NEAR(player.Position().z, root._43 - 7.5f * std::cos(yaw), 1e-3f);
    // More than 30 different packs are held here, so the 0 after Shutdown means something.
    EXPECT_GT(Outstanding(), 30);
    cTrafficManager::Shutdown();
    EXPECT_EQ(Outstanding(), 0);
    EXPECT_EQ(a.Live(), 0);
    // Shutdown retires the vehicles as well as releasing their packs.
    EXPECT_TRUE(plain->IsRetired());
}

// A long run through the modes: ordinary traffic, a convoy from frame 200, the escort from 350,
// and ordinary traffic again from 500. At 2.5 a frame the player covers 1500 frames of road, from
// 1700 past the end at the 120th update to 1200.
TEST_F(TrafficWorldTest, SixHundredFramesOfRideKeepTheWindowAndTheLimits)
{
    cTrafficManager::RequestBasePacks();
    // Lower than the pool of nine, so the limit and the capacity are tested as separate bounds.
    cTrafficManager::StreamB().SetLimit(6);
    cTrafficVehicle* lead = MakeSmall<cTrafficVehicle>(0x50554);
    ASSERT_NE(lead, nullptr);
    float frame = 1700.0f;
    int most = 0;
    for (int f = 0; f < 600; ++f) {
        if (f == 200)
            cTrafficManager::SetConvoyMode(1);
        if (f == 350) {
            cTrafficManager::SetConvoyMode(0);
            // The escort needs its nodes free, so the traffic goes first. The lead vehicle is then
            // brought to the player's frame before the escort is placed around it.
            cTrafficManager::ClearAllTraffic();
            lead->SetRouteFrame(frame);
            cTrafficManager::SetPlayerVehicle(lead);
            cTrafficManager::SetEscortMode(1);
        }
        if (f == 500) {
            cTrafficManager::SetEscortMode(0);
            // The checks on window and limit apply again in this same frame, so the escort's
            // vehicles have to be gone before they run.
            cTrafficManager::ClearAllTraffic();
        }
        frame += 2.5f;
        if (frame >= 2000.0f)
            frame -= 2000.0f;
        // Set by hand because this fixture has no road on which to find the player.
        cTrafficManager::SetPlayerRouteFrame(frame);
        cTrafficManager::Update();
        for (cTrafficStream* s : {&cTrafficManager::StreamA(), &cTrafficManager::StreamB()}) {
            // The pool's size holds in each mode. The limit and the window are checked below for
            // streams that aren't in escort mode.
            ASSERT_LE(s->Live(), s->capacity);
            most = std::max(most, s->Live());
            if ((s->mode & cTrafficStream::kEscort) != 0)
                continue;
            ASSERT_LE(s->Live(), s->limit);
            for (TrafficNode* n = s->First(); n != s->End(); n = n->next) {
                auto* v = dynamic_cast<cTrafficVehicle*>(n->object.Get());
                ASSERT_NE(v, nullptr);
                EXPECT_TRUE(s->InWindow(v->GetRouteFrame())) << f << " " << v->GetRouteFrame();
            }
        }
    }
    // Makes sure that the road wasn't empty, in which case the checks in the loop would have
    // passed without looking at a vehicle.
    EXPECT_GE(most, 3);
    cTrafficManager::Shutdown();
    EXPECT_EQ(Outstanding(), 0);
}

// On the fixture road: a loop of 2000 frames round the origin.
struct TrafficRoadTest : TrafficWorldTest {
    // Held by the fixture because the registry is given its address; it must last until the
    // registry is destroyed.
    fixtures::Bytes road = fixtures::RoadCarrierPack();

    void SetUp() override
    {
        TrafficWorldTest::SetUp();
        InstallEffectClassMakes();
        ASSERT_EQ(FileRegistry::Create(FileRegistry::kStartupEntries), 1);
        ASSERT_EQ(FileRegistry::Add(road.data(), static_cast<std::uint32_t>(road.size()), "et00a0.dat"), 1);
        // The base SetUp has already started the manager without a road. It is reset and started
        // again so that Start finds the carrier through the new hooks, which also stop counting
        // packs.
        cTrafficManager::Reset();
        cTrafficManager::cHooks h;
        h.create = [](std::uint32_t id, const ObjSpawnInfo& spawn) -> cObj* {
            // The road's carrier is made as a real object; any other id goes on to the base
            // fixture's Create.
            return id == et00a0::kId ? TrafficRoadTest::Carrier() : gWorld->Create(id, spawn);
        };
        h.requestPack = [](std::uint32_t, int) {};
        h.releasePack = [](std::uint32_t, int) {};
        h.sceneFlag = [](int) { return 0; };
        cTrafficManager::SetHooks(h);
        cTrafficManager::Start();
    }
    void TearDown() override
    {
        TrafficWorldTest::TearDown();
        // Destroyed after the base has taken down the manager and the objects that read the road
        // from it.
        FileRegistry::Destroy();
    }
    // Makes a carrier straight from the factory. The id and the build context must be set before
    // Init, and null is returned if the object is of another class or its Init fails.
    static et00a0* Carrier()
    {
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), et00a0::kId);
        if (o == nullptr)
            return nullptr;
        o->objId = et00a0::kId;
        o->buildContext = &ObjManager::BuildContext();
        auto* c = dynamic_cast<et00a0*>(o);
        return c != nullptr && c->Init() == 1 ? c : nullptr;
    }
};

TEST_F(TrafficRoadTest, ThePlayerIsMeasuredAgainstTheRoadAndVehiclesDriveAlongIt)
{
    EXPECT_EQ(cTrafficManager::RoadFrames(), 2000.0f);
    // One less than the road's 2000, as in the base fixture.
    EXPECT_EQ(cTrafficManager::StreamA().roadFrames, 1999.0f);
    // The player 20 outside the road at frame 500 (a quarter round).
    const D3DXVECTOR3 at = fixtures::RoadPointAt(500.0f);
    // The loop lies round the origin, so stretching a point on it by 20/3000 moves it straight
    // outwards, by 20 units at a radius of 3000.
    const float out = 20.0f / 3000.0f;
    player.Position() = D3DXVECTOR4(at.x * (1.0f + out), 0.0f, at.z * (1.0f + out), 1.0f);
    // The road frame is found from the centre: with the feet elsewhere on
    // the road (frame 700) it is still 500.
    player.centre = player.Position();
    const D3DXVECTOR3 feet = fixtures::RoadPointAt(700.0f);
    player.Position() = D3DXVECTOR4(feet.x, 0.0f, feet.z, 1.0f);
    cTrafficManager::Update();
    EXPECT_NEAR(cTrafficManager::PlayerRouteFrame(), 500.0f, 1.0f);
    player.Position() = player.centre;
    cTrafficManager::Update();
    EXPECT_NEAR(cTrafficManager::PlayerRouteFrame(), 500.0f, 1.0f);
    const D3DXVECTOR4 offset = cTrafficManager::GetPlayerRouteOffset();
    // The size alone is checked, so the test doesn't fix which side of the road has which sign.
    // The z part is the distance along the road and is near 0.
    EXPECT_NEAR(std::fabs(offset.x), 20.0f, 1.0f);
    EXPECT_NEAR(offset.z, 0.0f, 2.0f);
    // Along the road there: the tangent of the loop.
    const D3DXVECTOR3 ahead = fixtures::RoadPointAt(510.0f);
    // Ten frames are a short piece of the loop, so this chord stands for the tangent. A product
    // above 0.99 allows about 8 degrees between the two directions.
    D3DXVECTOR3 t(ahead.x - at.x, 0.0f, ahead.z - at.z);
    const float len = std::sqrt(t.x * t.x + t.z * t.z);
    const D3DXVECTOR4 f = cTrafficManager::GetForwardDir();
    EXPECT_GT((f.x * t.x + f.z * t.z) / len, 0.99f);
    // Along the player's own move of the frame when asked to.
    cTrafficManager::SetUsePlayerHeading(1);
    // A previous position 2 units back in z makes the frame's move (0, 0, 2), and so the direction
    // (0, 0, 1), which differs from the road's.
    player.previousPosition = player.Position() - D3DXVECTOR4(0.0f, 0.0f, 2.0f, 0.0f);
    cTrafficManager::Update();
    const D3DXVECTOR4 own = cTrafficManager::GetForwardDir();
    EXPECT_NEAR(own.x, 0.0f, 1e-5f);
    EXPECT_NEAR(own.z, 1.0f, 1e-5f);
    cTrafficManager::SetUsePlayerHeading(0);

    // A vehicle on its own carrier drives the frames along the loop.
    cTrafficVehicle* v = MakeSmall<cTrafficVehicle>(0x50554);
    ASSERT_NE(v, nullptr);
    // The vehicle reads the road through a carrier of its own, set before the route is.
    v->carrier.Set(Carrier());
    ASSERT_NE(v->carrier.Get(), nullptr);
    v->timeScale = 1.0f;
    v->SetRoute(0, 4, 500.0f, 1.0f, 1.0f);
    for (int i = 0; i < 10; ++i)
        Frame(*v);
    // Ten frames from 500 are expected to end at 511, give or take 1.5. The position may then lie
    // up to 12 units from the loop's line on either axis.
    EXPECT_NEAR(v->GetRouteFrame(), 511.0f, 1.5f);
    const D3DXVECTOR3 there = fixtures::RoadPointAt(v->GetRouteFrame());
    EXPECT_NEAR(v->Position().x, there.x, 12.0f);
    EXPECT_NEAR(v->Position().z, there.z, 12.0f);
    // The oncoming drive the road backwards.
    cTrafficVehicle* back = MakeSmall<cTrafficVehicle>(0x50555);
    ASSERT_NE(back, nullptr);
    back->carrier.Set(Carrier());
    back->timeScale = 1.0f;
    // The first argument is the direction: with 1 the same ten frames lead down to 489, as far
    // below 500 as the other vehicle came above it.
    back->SetRoute(1, 4, 500.0f, 1.0f, 1.0f);
    for (int i = 0; i < 10; ++i)
        Frame(*back);
    EXPECT_NEAR(back->GetRouteFrame(), 489.0f, 1.5f);
}

} // namespace
