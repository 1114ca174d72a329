// The debug arenas: the enemy pool with its budget, chord, draws and
// placement, the fall rescue, room 0x010's see-through pieces and what
// each arena class sets up and leaves behind.

#include "scene/roomdata/RoomDataRig.h"

#include "ArenaPlayerFixture.h"
#include "event/EventHookTables.h"
#include "hw/math/cRandom.h"
#include "room/ArenaOcclusionFade.h"
#include "room/DebugArenaRooms.h"
#include "room/FallRescue.h"
#include "room/RoomFactoryTable.h"

#include <cmath>
#include <map>
#include <string>

namespace {

namespace Pool = ScenarioManager;
// Both words are needed for a request: the held bits alone or the press alone makes nothing, as
// the chord table below shows. The held mask is more than the press bit, since holding just the
// press bit fails too.
constexpr std::uint32_t kChord = cArenaPool::kChordHeld;
constexpr std::uint32_t kPress = cArenaPool::kChordPressed;

// The fixture's world records what the pool and the rooms make. A test that declares a cArenaWorld
// of its own expects the spawns in that one, so it reads its own made list and leaves this one
// alone.
struct DebugArenas : RoomDataTest {
    void SetUp() override
    {
        // The base rig comes up before the factory and the player are put in place, and TearDown
        // undoes them in the reverse direction, with the base last.
        RoomDataTest::SetUp();
        InstallRoomFactory();
        gPlayer = &player;
        // A fixed seed makes each test's draws repeat from run to run, so the share and count
        // checks below cannot pass once and fail the next time.
        gRandom.SetSeed(0x1234);
        SetPad(0);
    }
    void TearDown() override
    {
        SetPad(0);
        // The global points at a member of this fixture, so it must be cleared before the fixture
        // is destroyed.
        gPlayer = nullptr;
        Pool::SetRoomFactory(nullptr);
        RoomDataTest::TearDown();
    }
    // A chord press in one update, then a frame with nothing pressed.
    void Request(cArenaPool& pool, eArenaRule rule, std::uint32_t extra = 0)
    {
        // The extra bits go in twice: as held buttons and as the bits this call demands on top of
        // the chord. A request made here therefore meets its own demand, whatever extra is.
        pool.Update(rule, kChord | extra, kPress, extra);
    }
    cArenaTestPlayer player;
    cArenaWorld world;
};

TEST_F(DebugArenas, ARequestAddsFiveAndFillsTheFirstFreeSlotAndTheBudgetRefillsRetiredSlots)
{
    cArenaPool pool;
    pool.Clear();
    Request(pool, eArenaRule::kTurned);
    // The enemy a request makes itself is not charged: 0 + 5 = 5 with one enemy already standing,
    // not 4.
    EXPECT_EQ(pool.spawnBudget, 5);
    ASSERT_EQ(world.made.size(), 1u);
    EXPECT_EQ(pool.spawnSlots[0].Get(), world.made[0].object);

    // A retired enemy's slot takes a new one from the budget.
    world.made[0].object->Retire();
    // Held and pressed are both 0, so the new enemy can come only from the refill of the retired
    // slot, which costs one: 5 - 1 = 4.
    pool.Update(eArenaRule::kTurned, 0, 0);
    ASSERT_EQ(world.made.size(), 2u);
    EXPECT_EQ(pool.spawnSlots[0].Get(), world.made[1].object);
    EXPECT_EQ(pool.spawnBudget, 4);

    // With a budget of 0 the retired slot stays empty.
    pool.spawnBudget = 0;
    world.made[1].object->Retire();
    // This update finds the retired enemy with nothing left to spend, so it clears the slot and
    // makes nothing.
    pool.Update(eArenaRule::kTurned, 0, 0);
    EXPECT_EQ(pool.spawnSlots[0].Get(), nullptr);
    EXPECT_EQ(world.made.size(), 2u);
    // A refill is tied to the moment a retired enemy is found in its slot. Once the slot has been
    // emptied, only a new request can fill it.
    pool.Update(eArenaRule::kTurned, 0, 0);
    EXPECT_EQ(world.made.size(), 2u) << "an empty slot is not refilled";
}

TEST_F(DebugArenas, ARequestWithEverySlotInUseOnlyRaisesTheBudget)
{
    cArenaPool pool;
    pool.Clear();
    // Each request adds five and takes the next free slot, so 16 requests give 16 live enemies and
    // a budget of 16 x 5 = 80.
    for (int i = 0; i < cArenaPool::kSlots; ++i)
        Request(pool, eArenaRule::kTurned);
    ASSERT_EQ(pool.CountLive(), 16);
    EXPECT_EQ(pool.spawnBudget, 80);
    // The 17th request finds no free slot. It still adds its five, 80 to 85, but makes no object
    // and replaces none.
    Request(pool, eArenaRule::kTurned);
    EXPECT_EQ(pool.spawnBudget, 85);
    EXPECT_EQ(world.made.size(), 16u);
}

TEST_F(DebugArenas, TheChordNeedsItsHeldBitsAndThePress)
{
    // The extra column is a demand and not an input: with 0x400 demanded, the plain chord fails,
    // and the same chord with 0x400 held passes. The fourth row holds only the press bit, which is
    // not the whole chord.
    const struct {
        eArenaRule rule;
        std::uint32_t extra;
        std::uint32_t held;
        std::uint32_t pressed;
        bool spawns;
    } cases[] = {
        {eArenaRule::kTurned, 0, kChord, kPress, true},
        {eArenaRule::kTurned, 0, kChord, 0, false},
        {eArenaRule::kTurned, 0, 0, kPress, false},
        {eArenaRule::kTurned, 0, kPress, kPress, false},
        {eArenaRule::kWorld, 0x400, kChord, kPress, false},
        {eArenaRule::kWorld, 0x400, kChord | 0x400, kPress, true},
    };
    for (const auto& c : cases) {
        // A fresh world and pool for each row, so that an enemy or a budget left by one row cannot
        // count for the next.
        cArenaWorld w;
        cArenaPool pool;
        pool.Clear();
        pool.Update(c.rule, c.held, c.pressed, c.extra);
        EXPECT_EQ(w.made.size(), c.spawns ? 1u : 0u) << c.held << " " << c.pressed;
        // A chord that fails must leave the budget alone as well; otherwise it would pay for later
        // refills.
        EXPECT_EQ(pool.spawnBudget, c.spawns ? 5 : 0);
    }
}

TEST_F(DebugArenas, RespawnVariantsFollowTheDrawTable)
{
    // The bounds of each run of draws are listed: 0 to 2 give 1, 3 to 5 give 9, 6 gives 2, 7 and 8
    // give 3, and from 9 up to 16 it is 1 again. Of the 17 draws, 3 + 8 = 11 give variant 1.
    const std::map<int, int> want = {{0, 1}, {1, 1}, {2, 1}, {3, 9}, {4, 9}, {5, 9},  {6, 2},  {7, 3}, {8, 3},
                                     {9, 1}, {10, 1}, {16, 1}};
    for (const auto& [draw, variant] : want)
        EXPECT_EQ(ArenaPlacement::RespawnVariant(draw), variant) << draw;

    // Over a fixed seed: 3 in 17 give 9, 1 in 17 gives 2, 2 in 17 give 3.
    cArenaPool pool;
    pool.Clear();
    // This enemy only occupies slot 0. It comes from a request, which draws its variant by another
    // rule, so it is not counted.
    Request(pool, eArenaRule::kTurned, cArenaPool::kForceEm0000);
    // Each respawn takes one from the budget, and 1 << 20 is far above the 3400 respawns, so the
    // refills cannot dry up halfway.
    pool.spawnBudget = 1 << 20;
    std::map<int, int> counts;
    constexpr int kRespawns = 3400;
    for (int i = 0; i < kRespawns; ++i) {
        // Retiring and then updating without a press forces the respawn path each time. The force
        // bit stays held because the other enemy kind has variant 0 and would spoil the counts.
        pool.spawnSlots[0].Get()->Retire();
        pool.Update(eArenaRule::kTurned, cArenaPool::kForceEm0000, 0);
        ASSERT_EQ(world.made.back().id, cArenaPool::kEm0000);
        ++counts[world.made.back().spawn.variant];
    }
    // Exactly the variants 1, 2, 3 and 9 may appear. This is checked before the loop below, since
    // reading counts[variant] would add a missing key.
    EXPECT_EQ(counts.size(), 4u);
    // For 3400 respawns these shares mean about 600, 200, 400 and 2200 enemies. The tolerance of
    // 0.025 is 85 enemies either way.
    const std::map<int, double> share = {{9, 3.0 / 17}, {2, 1.0 / 17}, {3, 2.0 / 17}, {1, 11.0 / 17}};
    for (const auto& [variant, p] : share)
        EXPECT_NEAR(counts[variant] / double(kRespawns), p, 0.025) << "variant " << variant;
}

TEST_F(DebugArenas, ARequestDrawsVariant1Or9AndTheEnemyKindByTheRoom)
{
    std::map<int, int> variants;
    std::map<std::uint32_t, int> kinds;
    // One request for each new pool, so that what is counted is the first draw of a request and
    // never a respawn.
    for (int i = 0; i < 400; ++i) {
        cArenaWorld w;
        cArenaPool pool;
        pool.Clear();
        Request(pool, eArenaRule::kTurned);
        ASSERT_EQ(w.made.size(), 1u);
        ++kinds[w.made[0].id];
        // Only em0000 draws a variant here; the other kind must come with 0.
        if (w.made[0].id == cArenaPool::kEm0000)
            ++variants[w.made[0].spawn.variant];
        else
            EXPECT_EQ(w.made[0].spawn.variant, 0);
    }
    // Two keys mean that a request gives 1 or 9 and never the 2 or 3 that a respawn can give. The
    // lower bounds after it are loose on purpose: they show that both outcomes are common, not
    // their exact odds.
    EXPECT_EQ(variants.size(), 2u);
    EXPECT_GT(variants[1], 60);
    EXPECT_GT(variants[9], 60);
    EXPECT_GT(kinds[cArenaPool::kEm0000], 150);
    EXPECT_GT(kinds[cArenaPool::kEm0010], 150);

    // Room 0x00a always makes em0000, without a spawn record.
    cArenaWorld w;
    cArenaPool pool;
    pool.Clear();
    // Eight requests fit in the 16 slots, so each one makes an enemy and the count of eight em0000
    // covers them all.
    for (int i = 0; i < 8; ++i)
        Request(pool, eArenaRule::kWorld, cArenaPool::kForceEm0000);
    EXPECT_EQ(w.Count(cArenaPool::kEm0000), 8);
    for (const auto& m : w.made)
        EXPECT_FALSE(m.withRecord);
}

TEST_F(DebugArenas, Room028NeverSpendsItsBudget)
{
    cArenaPool pool;
    pool.Clear();
    Request(pool, eArenaRule::kNoBudget);
    Request(pool, eArenaRule::kNoBudget);
    // Two requests at five each. As with the other rules, the enemies made by the requests
    // themselves are free.
    EXPECT_EQ(pool.spawnBudget, 10);
    ASSERT_EQ(world.made.size(), 2u);
    world.made[0].object->Retire();
    // Several updates pass so that a late refill would show as well. The retired slot is cleared,
    // yet nothing is made and the budget stays at 10.
    for (int i = 0; i < 5; ++i)
        pool.Update(eArenaRule::kNoBudget, 0, 0);
    EXPECT_EQ(pool.spawnSlots[0].Get(), nullptr);
    EXPECT_EQ(pool.spawnBudget, 10);
    EXPECT_EQ(world.made.size(), 2u);
    // The next request fills the freed slot.
    Request(pool, eArenaRule::kNoBudget);
    // Slot 0 is free and slot 1 is still in use, so the third enemy made goes to slot 0.
    EXPECT_EQ(pool.spawnSlots[0].Get(), world.made[2].object);
}

TEST_F(DebugArenas, ThePlacementIsTurnedByThePlayerAndNeverPassesAWall)
{
    // The player stands at the origin apart from a height of 2. Positions can then be read as
    // offsets from the player, and a placement that lost the player's height would fail.
    player.Position() = D3DXVECTOR4(0.0f, 2.0f, 0.0f, 1.0f);
    D3DXMATRIX turn;
    D3DXMatrixRotationY(&turn, 1.0f);
    player.SetRotationMatrix(turn);
    // The test world's segment query stops at x = 1, which is close enough to the player to cut a
    // good part of the placements.
    world.wallX = 1.0f;
    cArenaPool pool;
    pool.Clear();
    int cut = 0;
    for (int i = 0; i < 200; ++i) {
        Request(pool, eArenaRule::kTurned);
        const cArenaWorld::cMade& m = world.made.back();
        EXPECT_LE(m.spawn.position.x, 1.0f + 1e-5f);
        const float dx = m.spawn.position.x, dz = m.spawn.position.z;
        // The offset is at most 5 along each of two axes, so its squared length is at most 25 + 25
        // = 50. Turning it keeps that length and the wall can only shorten it; a bound for each
        // axis would not hold after the turn.
        EXPECT_LE(dx * dx + dz * dz, 50.0f + 1e-3f);
        EXPECT_FLOAT_EQ(m.spawn.position.y, 2.0f);
        // The bytes are compared because the matrix must be handed on unchanged, not worked out
        // again.
        EXPECT_EQ(std::memcmp(&m.spawn.rotation, &turn, sizeof turn), 0) << "the player's rotation";
        // Only a placement stopped by the wall lands on exactly 1.0, so equality is what picks out
        // the cut ones.
        cut += m.spawn.position.x == 1.0f ? 1 : 0;
        EXPECT_FLOAT_EQ(world.lastFrom.y, 2.0f) << "from the player";
        m.object->Retire();
        // Without the clear the slots would fill up after 16 rounds and made.back() would no
        // longer be this round's enemy.
        pool.Clear();
    }
    EXPECT_GT(cut, 20) << "the wall cut some placements";
    // One query for each of the 200 requests. The same number is checked again at the end to show
    // that the second rule adds none.
    EXPECT_EQ(world.segments, 200);

    // The world-axis rule moves the enemy after creation, without a query.
    world.made.clear();
    for (int i = 0; i < 50; ++i) {
        Request(pool, eArenaRule::kWorldPair);
        // This rule moves the enemy after it has been made, so the position is read from the
        // object and not from its spawn record.
        const D3DXVECTOR4& p = world.made.back().object->Position();
        EXPECT_LE(std::fabs(p.x), 5.0f);
        EXPECT_LE(std::fabs(p.z), 5.0f);
        EXPECT_FLOAT_EQ(p.y, 2.0f);
        pool.Clear();
    }
    EXPECT_EQ(world.segments, 200);
}

TEST_F(DebugArenas, ARefusedSpawnLeavesTheSlotEmptyAndAPurgedEnemyFreesItsSlot)
{
    cArenaPool pool;
    pool.Clear();
    world.refuse = true;
    Request(pool, eArenaRule::kTurned);
    // The five are added even though the world refused to make the enemy.
    EXPECT_EQ(pool.spawnBudget, 5);
    EXPECT_EQ(pool.CountLive(), 0);
    world.refuse = false;
    // The refused request left a slot that has never held anything, so this update has nothing to
    // refill even with five in the budget.
    pool.Update(eArenaRule::kTurned, 0, 0);
    EXPECT_TRUE(world.made.empty()) << "an empty slot is no retired one";
    Request(pool, eArenaRule::kTurned);
    ASSERT_EQ(world.made.size(), 1u);

    // Gone without the pool seeing it retire: the reference reads null.
    world.made.clear();
    // The enemy is destroyed without the pool being told. Its slot reads null from here on but
    // still counts as one that was in use, so the next update refills it, unlike the slot after a
    // refused spawn.
    world.objects.clear();
    EXPECT_EQ(pool.spawnSlots[0].Get(), nullptr);
    pool.Update(eArenaRule::kTurned, 0, 0);
    ASSERT_EQ(world.made.size(), 1u);
    EXPECT_EQ(pool.spawnSlots[0].Get(), world.made[0].object);

    // No player: nothing is made, the budget is kept for later.
    gPlayer = nullptr;
    // The budget is 9 here: two requests added ten and the refill above took one.
    const std::int32_t budget = pool.spawnBudget;
    world.made[0].object->Retire();
    pool.Update(eArenaRule::kTurned, 0, 0);
    EXPECT_EQ(world.made.size(), 1u);
    // The retired slot takes its one from the budget even with no player to place an enemy by: 9
    // becomes 8 and the made list does not grow.
    EXPECT_EQ(pool.spawnBudget, budget - 1);
    gPlayer = &player;
}

// Frames of the long-fall word; the warps so far.
std::size_t Fall(cRoom& room, cArenaTestPlayer& player, int frames, int longFall = 1)
{
    // The value stays set after the call, so a following Fall call goes on with the same fall
    // unless it passes 0.
    player.longFall = longFall;
    for (int i = 0; i < frames; ++i)
        room.Update();
    // This is the total since the list was last cleared, not the warps of this call, which is why
    // callers clear warps first.
    return player.warps.size();
}

TEST_F(DebugArenas, AFallOfMoreThan240FramesPutsThePlayerBackAtTheRoomsPoint)
{
    // The first four rows share one class, so they show that its return point depends on the room
    // number: 0x014 has a point of its own while the others use the origin.
    const struct {
        int room;
        D3DXVECTOR4 point;
        float yaw;
    } cases[] = {
        {0x003, {0, 0, 0, 1}, 0.0f},          {0x013, {0, 0, 0, 1}, 0.0f},
        {0x014, {68, -1.458f, 8, 1}, 0.0f},   {0x095, {0, 0, 0, 1}, 0.0f},
        {0x010, {-88.5f, 0, -16, 1}, 1.7976891f}, {0x011, {0, 11.4f, -70, 1}, 0.0f},
    };
    for (const auto& c : cases) {
        // Rooms 0x010 and 0x011 keep their counts in statics, and each pass of this loop ends with
        // 240 frames counted. Without the reset, such a count would bring the next rescue early.
        cR010::fallFrames = cR011::fallFrames = 0.0f;
        player.warps.clear();
        cRoom* room = Pool::CreateRoomScript(c.room);
        ASSERT_NE(room, nullptr);
        room->Start();
        // Exactly 240 frames are still allowed; the rescue comes on frame 241.
        EXPECT_EQ(Fall(*room, player, 240), 0u) << std::hex << c.room;
        // A landing before the rescue starts the count again.
        Fall(*room, player, 1, 0);
        EXPECT_EQ(Fall(*room, player, 240), 0u) << std::hex << c.room;
        // The landing set the count to 0, so the 240 frames before this line were the whole of the
        // new fall and this one is its frame 241.
        EXPECT_EQ(Fall(*room, player, 1), 1u) << std::hex << c.room;
        const cArenaTestPlayer::cWarp& w = player.warps[0];
        EXPECT_FLOAT_EQ(w.position.x, c.point.x);
        EXPECT_FLOAT_EQ(w.position.y, c.point.y);
        EXPECT_FLOAT_EQ(w.position.z, c.point.z);
        EXPECT_FLOAT_EQ(w.angles.x, 0.0f);
        EXPECT_FLOAT_EQ(w.angles.y, c.yaw);
        EXPECT_FLOAT_EQ(w.angles.z, 0.0f);
        // The count starts again after the rescue.
        EXPECT_EQ(Fall(*room, player, 240), 1u);
        room->Release();
        Hw::Delete(room);
    }
}

TEST_F(DebugArenas, Rooms010And011KeepTheirFallCountAcrossInstances)
{
    // The second instance takes over the 200 frames of the first: 40 more make 240 and do nothing,
    // and one more makes 241 and warps.
    for (int id : {0x010, 0x011}) {
        cR010::fallFrames = cR011::fallFrames = 0.0f;
        player.warps.clear();
        cRoom* first = Pool::CreateRoomScript(id);
        first->Start();
        Fall(*first, player, 200);
        first->Release();
        Hw::Delete(first);
        cRoom* second = Pool::CreateRoomScript(id);
        second->Start();
        EXPECT_EQ(Fall(*second, player, 40), 0u);
        EXPECT_EQ(Fall(*second, player, 1), 1u) << std::hex << id;
        second->Release();
        Hw::Delete(second);
    }
    // The 0x003 class counts from 0 at each Start.
    cRoom* room = Pool::CreateRoomScript(0x003);
    room->Start();
    Fall(*room, player, 200);
    // Start runs again on the same object, without a release. If the 200 frames had been kept, the
    // warp would come 41 frames into the next run; with a count from 0, all 240 pass without one.
    room->Start();
    player.warps.clear();
    EXPECT_EQ(Fall(*room, player, 240), 0u);
    room->Release();
    Hw::Delete(room);
}

TEST_F(DebugArenas, TheFactoryMakesTheArenaClasses)
{
    // Several room numbers share a class, so code in cR003 or cR012 has to look at the room number
    // wherever its rooms differ.
    const std::map<int, std::string> want = {{0x003, "cR003"}, {0x013, "cR003"}, {0x014, "cR003"},
                                             {0x015, "cR003"}, {0x039, "cR003"}, {0x095, "cR003"},
                                             {0x00a, "cR00a"}, {0x010, "cR010"}, {0x011, "cR011"},
                                             {0x012, "cR012"}, {0x017, "cR012"}, {0x028, "cR028"}};
    for (const auto& [id, name] : want) {
        cRoom* room = Pool::CreateRoomScript(id);
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(room->ClassName(), name) << std::hex << id;
        Hw::Delete(room);
    }
}

TEST_F(DebugArenas, StartsMakeTheRoomsObjectsAndReleasesLeaveTheWord14Bits)
{
    // The ids are compared as a list, so the order in which Start makes the objects and the
    // repeats both matter. Room 0x00a is the one here whose bit outlives its release; the
    // 0x20000000 of the cR003 rooms is taken back.
    const struct {
        int room;
        std::vector<std::uint32_t> ids;
        std::uint32_t word14AfterStart;
        std::uint32_t word14AfterRelease;
    } cases[] = {
        {0x003, {0x50228, 0x50229}, 0x20000000, 0},
        {0x014, {0x50228, 0x50229, 0x60007, 0x60007, 0x60007, 0x60007}, 0x20000000, 0},
        {0x00a, {}, 0x8000000, 0x8000000},
        {0x010, {0x20000, 0x57f04, 0x57f04}, 0, 0},
        {0x011, {0x20200}, 0, 0},
        {0x028, {0x20000, 0x57f04, 0x57f04, 0x57f04, 0x57f04, 0x57f04}, 0, 0},
    };
    for (const auto& c : cases) {
        cArenaWorld w;
        // Word 14 is global and the row for 0x00a leaves a bit in it, so each row has to start
        // from zero.
        GameFlags::Store(14, 0);
        cRoom* room = Pool::CreateRoomScript(c.room);
        room->Start();
        std::vector<std::uint32_t> ids;
        for (const auto& m : w.made)
            ids.push_back(m.id);
        EXPECT_EQ(ids, c.ids) << std::hex << c.room;
        EXPECT_EQ(GameFlags::Get(14), c.word14AfterStart) << std::hex << c.room;
        room->Release();
        EXPECT_EQ(GameFlags::Get(14), c.word14AfterRelease) << std::hex << c.room;
        Hw::Delete(room);
    }
}

TEST_F(DebugArenas, Room014MakesThePiecesItsStartCouldNotOnceTheyCanBeMade)
{
    cArenaWorld w;
    cRoom* room = Pool::CreateRoomScript(0x014);
    // The refusal covers both Start and the first Update, so the pieces must be tried again later
    // and not given up after one failure.
    w.refuse = true;
    room->Start();
    room->Update();
    EXPECT_EQ(w.Count(0x60007), 0) << "the pack still loading";
    w.refuse = false;
    room->Update();
    EXPECT_EQ(w.Count(0x60007), 4);
    // A further update after success shows that the retries stop: the count stays at four instead
    // of growing to eight.
    room->Update();
    EXPECT_EQ(w.Count(0x60007), 4) << "each piece made once";
    for (const auto& m : w.made) {
        if (m.id == 0x60007 && m.spawn.position.x == 115.0f) {
            EXPECT_FLOAT_EQ(m.spawn.position.y, 44.0f);
        }
    }
    room->Release();
    Hw::Delete(room);
}

TEST_F(DebugArenas, TheArenaClassStartsItsBossOnlyWithTheChordHeld)
{
    // The buttons are read during Start, so the pad must be set before it is called.
    SetPad(0x800 | 0x4000);
    cRoom* room = Pool::CreateRoomScript(0x003);
    room->Start();
    EXPECT_EQ(world.Count(0x20500), 1);
    // The boss is the last object Start makes, which is why the end of the list can be read here.
    EXPECT_EQ(world.made.back().spawn.variant, 1);
    EXPECT_FLOAT_EQ(world.made.back().spawn.position.y, 50.0f);
    EXPECT_TRUE(GameFlags::Test(2, 0x180000));
    ASSERT_EQ(player.warps.size(), 1u);
    // The player is taken up to the same height as the boss, 50, by a warp during Start.
    EXPECT_FLOAT_EQ(player.warps[0].position.y, 50.0f);
    room->Release();
    Hw::Delete(room);

    SetPad(0x800);
    // The first start set bits in word 2, so they are cleared here; a start without the whole
    // chord must then leave the word at 0.
    GameFlags::Store(2, 0);
    room = Pool::CreateRoomScript(0x003);
    room->Start();
    // The world still holds the record of the first start, so a count of 1 means that the second
    // start made no boss.
    EXPECT_EQ(world.Count(0x20500), 1);
    EXPECT_EQ(GameFlags::Get(2), 0u);
    room->Release();
    Hw::Delete(room);
}

TEST_F(DebugArenas, Room003FillsItsEventHookRowWithHooksThatDoNothingAndEmptiesItOnRelease)
{
    EventHookEntry* row = nullptr;
    // The table ends at the row whose room is -1. What is kept is a pointer into the live table,
    // so changes made by Start and Release show through it.
    for (const RoomEventHookList* r = CurrentRoomEventHookTable(); r->room != -1; ++r)
        if (r->room == 0x003)
            row = FindEventHookEntry(r->list, 30);
    ASSERT_NE(row, nullptr);
    // Both numbers make the same class, but only 0x003 may fill the row. 0x013 goes first, so its
    // empty row cannot be the result of an earlier clean-up.
    for (int id : {0x013, 0x003}) {
        cRoom* room = Pool::CreateRoomScript(id);
        room->Start();
        const bool filled = row->start != nullptr && row->frame != nullptr && row->end != nullptr;
        EXPECT_EQ(filled, id == 0x003) << std::hex << id;
        if (filled) {
            // The hooks are called with a null context, which works only as long as they do not
            // use it.
            row->start(EventHookContext{nullptr});
            row->frame(EventHookContext{nullptr});
            row->end(EventHookContext{nullptr});
        }
        EXPECT_EQ(row->param, nullptr);
        room->Release();
        EXPECT_EQ(row->start, nullptr);
        Hw::Delete(room);
    }
}

TEST_F(DebugArenas, TheArenaRoomsRunThePoolWithPad0)
{
    cRoom* room = Pool::CreateRoomScript(0x015);
    room->Start();
    // Start has already made objects of its own, so the pool's enemy is counted from here.
    const std::size_t before = world.made.size();
    SetPad(kChord, kPress);
    room->Update();
    // The chord is still held but no longer pressed, so this frame must not count as a second
    // request: one more object and a budget of 5, not 10.
    SetPad(kChord);
    room->Update();
    EXPECT_EQ(world.made.size(), before + 1);
    EXPECT_EQ(static_cast<cR003*>(room)->pool.spawnBudget, 5);
    room->Release();
    Hw::Delete(room);
}

// ---- room 0x010's see-through pieces

using namespace ArenaOcclusionFade;

// A pillar of radius 1 and size 2 from y 0 to 10 at (x, 0, 0); a drum the
// same shape from 0 to 2.
cMeshShape Shape(float x, float height)
{
    // The box is centred on x and z and stands on y = 0, with its centre at half the height. Tests
    // change only the height to get a pillar or a drum.
    return {D3DXVECTOR3(x - 1.0f, 0.0f, -1.0f), D3DXVECTOR3(x + 1.0f, height, 1.0f), D3DXVECTOR3(x, height / 2, 0.0f),
            1.0f, 2.0f};
}

TEST(ArenaOcclusionFade, APillarBetweenThePlayerAndTheEyeFadesToHalfAtMost)
{
    const cMeshShape pillar = Shape(0.0f, 10.0f);
    // In the second row the line is 0.9 off the axis, so 0.6 is above the floor of 0.5 and is used
    // as it is. In the third it runs at x = 1.2, past the box side at 1.0. The last row differs
    // from the first only in the player's distance.
    const struct {
        D3DXVECTOR3 player;
        D3DXVECTOR3 eye;
        eFade fade;
        float alpha;
    } cases[] = {
        // Through the axis: u = 0, alpha 0.5.
        {{0.0f, 1.0f, 1.2f}, {0.0f, 1.0f, -5.0f}, eFade::kCovered, 0.5f},
        // 0.9 off the axis: u = 0.9 / 1.5 = 0.6.
        {{0.9f, 1.0f, 0.5f}, {0.9f, 1.0f, -5.0f}, eFade::kCovered, 0.6f},
        // The sight line misses the box: colour back to white.
        {{1.2f, 1.0f, 0.0f}, {1.2f, 1.0f, -5.0f}, eFade::kClear, 1.0f},
        // The player too far from the pillar: nothing.
        {{0.0f, 1.0f, 3.0f}, {0.0f, 1.0f, -5.0f}, eFade::kNone, 1.0f},
    };
    for (const auto& c : cases) {
        const cFadeResult r = Pillar(pillar, c.player, c.eye);
        EXPECT_EQ(r.fade, c.fade) << c.player.x << " " << c.player.z;
        EXPECT_NEAR(r.alpha, c.alpha, 1e-5f);
    }
}

TEST(ArenaOcclusionFade, ADrumFadesToThreeTenthsAtMostAndIsSkippedFarFromTheSightLine)
{
    const cMeshShape drum = Shape(0.0f, 2.0f);
    // The drum's centre is at y = 1, so a line at y = 2.9 is 1.9 away: inside the limit of 2 x 1 =
    // 2 but above the box top at 2, which gives kClear. At x = 3 the line is beyond the limit and
    // gives kNone.
    const struct {
        D3DXVECTOR3 player;
        D3DXVECTOR3 eye;
        eFade fade;
        float alpha;
    } cases[] = {
        {{0.0f, 1.0f, 5.0f}, {0.0f, 1.0f, -5.0f}, eFade::kCovered, 0.3f},
        // 0.8 off: u = 0.8 / 4 = 0.2, still 0.3.
        {{0.8f, 1.0f, 5.0f}, {0.8f, 1.0f, -5.0f}, eFade::kCovered, 0.3f},
        // Over the drum: within 2 x radius of the axis but off the box.
        {{0.0f, 2.9f, 5.0f}, {0.0f, 2.9f, -5.0f}, eFade::kClear, 1.0f},
        {{3.0f, 1.0f, 5.0f}, {3.0f, 1.0f, -5.0f}, eFade::kNone, 1.0f},
    };
    for (const auto& c : cases) {
        const cFadeResult r = Drum(drum, c.player, c.eye);
        EXPECT_EQ(r.fade, c.fade) << c.player.x << " " << c.player.y;
        EXPECT_NEAR(r.alpha, c.alpha, 1e-5f);
    }
}

} // namespace
