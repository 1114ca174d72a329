// The light list: room light files and cut-scene light data (checked
// before use), the event light, each model's two lights and the per-frame
// step into the main light and the global directional lights.

#include "model/light/LightList.h"

#include "fixtures/EvlWriter.h"
#include "hw/app/GameFlags.h"
#include "render/LightSet.h"
#include "render/MainLight.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using fixtures::Bytes;
using fixtures::LightDefSpec;

// Room number that the areaRoom hook hands to the light list. The hook reads it at call time, so a
// test can change it after SetUp has installed the hook; -1 stands for no room.
int gAreaRoom = -1;

// The light list, the main light, the light set and the game flags keep their state between tests,
// so SetUp brings the first three to a known start and TearDown removes what a test left behind.
struct LightListTest : ::testing::Test {
    void SetUp() override
    {
        cLightListServices services;
        services.areaRoom = [] { return gAreaRoom; };
        LightList::SetServices(services);
        LightList::Init();
        LightList::Clear();
        MainLight::ResetRequests();
        LightSet::Reset();
        gAreaRoom = -1;
    }
    void TearDown() override
    {
        // gtest runs TearDown before it destroys the fixture's members, so the list lets go of its
        // rooms while the bytes in files still exist.
        LightList::ClearForScene();
        LightList::Release();
        LightList::SetServices({});
        // Words 2 and 14 are the flag words that the last test writes; left set, they would reach
        // into later tests.
        GameFlags::Store(2, 0);
        GameFlags::Store(14, 0);
    }
    // The files must outlive their rooms.
    std::vector<Bytes> files;
    // Builds a light file in memory, stores it in files and registers that stored copy, not the
    // temporary. Returns RegisterRoom's result: 1 when the room is taken, 0 when it is refused.
    int Register(int room, const std::vector<LightDefSpec>& lights, const std::vector<fixtures::LightEnvSpec>& env = {})
    {
        files.push_back(fixtures::BuildLit(lights, env));
        return LightList::RegisterRoom(room, files.back().data(), files.back().size());
    }
};

// Only x is set, because the tests tell lights apart by x alone. The key is that of the
// definition, separate from the room number given to Register, so a test that counts lights by key
// must pass a matching one.
LightDefSpec Point(float x, float range, std::uint32_t groups = 1, int key = 0x120)
{
    LightDefSpec d;
    d.position[0] = x;
    d.range = range;
    d.groupBits = groups;
    d.key = key;
    return d;
}

// Takes the bytes by value and changes the copy, so one good file can serve as the base for
// several broken ones that differ in a single 32-bit word.
Bytes WithWord(Bytes b, std::size_t at, std::uint32_t v)
{
    fixtures::SetLE32(b, at, v);
    return b;
}

// Counts the lights of one key in the A slots. The in-use flag is tested together with the key, so
// a slot that is not in use does not count whatever key it holds.
int InUse(int key)
{
    int n = 0;
    for (int i = 0; i < LightList::kSlots; ++i)
        n += (LightList::SlotA(i).flags & LightRecord::kInUse) != 0 && LightList::SlotA(i).key == key ? 1 : 0;
    return n;
}

// The position x of the light each model slot took (the default light's is 0).
std::pair<float, float> Select(const cLightQuery& q)
{
    LightPair pair;
    // The result is 2 even when no light was reached, since the default light fills the empty
    // places. EXPECT is used because a fatal ASSERT cannot stand in a function that returns a
    // value.
    EXPECT_EQ(LightList::SelectForModel(q, &pair), 2);
    return {pair.light[0].v[4], pair.light[1].v[4]};
}

TEST_F(LightListTest, ModelsTakeTheFirstTwoLightsTheyReachOfTheirGroups)
{
    ASSERT_EQ(Register(0x120, {Point(10, 2), Point(20, 2, 2), Point(30, 2), Point(40, 2)}), 1);
    LightList::Update(1);
    cLightQuery q;
    q.mask = 1;
    q.radius = 1.0f;
    // The model is 0.5 from the light at 10, inside its range of 2. The light at 30 is 19.5 away,
    // beyond even range plus radius, which is 3.
    q.centre = D3DXVECTOR3(10.5f, 0, 0);
    EXPECT_EQ(Select(q), std::make_pair(10.0f, 0.0f)) << "one reached: the default light fills the other slot";
    q.centre = D3DXVECTOR3(100, 0, 0);
    EXPECT_EQ(Select(q), std::make_pair(0.0f, 0.0f)) << "none reached: the default light twice";
    // The centre is still at 100, far from every light, so a pair other than the default shows
    // that the distance test was left out. The light at 40 also shares the group, but the pair is
    // full by then.
    q.radius = 0.0f;
    EXPECT_EQ(Select(q), std::make_pair(10.0f, 30.0f)) << "no radius, no distance test; group 2 is apart";
    q.mask = 4;
    EXPECT_EQ(Select(q), std::make_pair(0.0f, 0.0f)) << "no shared group bit";
    q.mask = 1;
    q.lightSource = 1;
    EXPECT_EQ(Select(q), std::make_pair(0.0f, 0.0f)) << "a model with its own light source";
    q.lightSource = 0;
    // Bit 0 is still set and would match the lights at 10 and 30, so it is bit 31 that keeps them
    // out.
    q.mask = 0x80000001u;
    EXPECT_EQ(Select(q), std::make_pair(0.0f, 0.0f)) << "mask bit 31: event lights only";
    LightList::SetEventLight(D3DXVECTOR4(5, 0, 0, 1), 3.0f, 1, 1, 1, 0);
    LightList::Update(1);
    EXPECT_EQ(Select(q).first, 5.0f);
    // Group 2 holds only the light at 20. The event light keeps the first place, and the second
    // changes from the default light to 20 once the event masks are in use.
    q.eventMask = 2;
    LightList::UseEventMasks();
    EXPECT_EQ(Select(q), std::make_pair(5.0f, 20.0f)) << "the event-mode mask";
}

// The event light has a single slot. A new request is measured against the best priority so far,
// and an accepted one starts the countdown afresh.
TEST_F(LightListTest, EventLightKeepsTheBestPriorityAndGoesOutAtTheThirdTick)
{
    const auto lit = [] { return (LightList::SlotA(LightList::kEventSlot).flags & LightRecord::kInUse) != 0; };
    LightList::SetEventLight(D3DXVECTOR4(1, 2, 3, 1), 4.0f, 0.5f, 0.25f, 1.0f, 5);
    EXPECT_TRUE(lit());
    EXPECT_EQ(LightList::SlotA(LightList::kEventSlot).flags, LightRecord::kInUse | LightRecord::kEvent);
    EXPECT_EQ(LightList::SlotA(LightList::kEventSlot).groupBits, LightList::kEventGroupBits);
    LightList::SetEventLight(D3DXVECTOR4(9, 9, 9, 1), 4.0f, 1, 1, 1, 4);
    EXPECT_EQ(LightList::SlotA(LightList::kEventSlot).position.x, 1.0f) << "a lower priority changes nothing";
    LightList::SetEventLight(D3DXVECTOR4(7, 0, 0, 1), 4.0f, 1, 1, 1, 5);
    EXPECT_EQ(LightList::SlotA(LightList::kEventSlot).position.x, 7.0f) << "an equal one replaces it";
    LightList::TickEventLight();
    LightList::TickEventLight();
    EXPECT_TRUE(lit()) << "alive through two ticks";
    // Two ticks have already passed. Without a restart the next tick would be the third and the
    // light would go out there.
    LightList::SetEventLight(D3DXVECTOR4(8, 0, 0, 1), 4.0f, 1, 1, 1, 6);
    LightList::TickEventLight();
    LightList::TickEventLight();
    EXPECT_TRUE(lit()) << "raised again: the countdown restarts";
    LightList::TickEventLight();
    EXPECT_FALSE(lit());
    // The best priority has to fall back with the light. If it stayed at 6, the request of
    // priority 1 below would be turned down.
    EXPECT_EQ(LightList::GetBestEventPriority(), 0);
    LightList::SetEventLight(D3DXVECTOR4(2, 0, 0, 1), 4.0f, 1, 1, 1, 1);
    EXPECT_TRUE(lit()) << "after it went out any priority is taken";
}

// Rooms 0x121 and 0x12A differ only in the last hex digit and both count towards area 0x120.
// AreaCount counts rooms, not lights: it gives 2 here while three lights are in use.
TEST_F(LightListTest, RoomsShareTheirAreaAndLeaveByKey)
{
    ASSERT_EQ(Register(0x121, {Point(1, 1, 1, 0x121), Point(2, 1, 1, 0x121)}), 1);
    LightDefSpec skipped = Point(3, 1, 1, 0x12A);
    skipped.flags = LightDefinition::kSkipInRoom;
    ASSERT_EQ(Register(0x12A, {Point(4, 1, 1, 0x12A), skipped}), 1);
    EXPECT_EQ(LightList::AreaCount(0x120), 2);
    EXPECT_EQ(InUse(0x121), 2);
    EXPECT_EQ(InUse(0x12A), 1) << "definitions with bit 1 are skipped";
    // Index 1 is the skipped definition. Making it takes another slot with the same key, which is
    // why room 0x12A has two lights in use after the other room leaves.
    EXPECT_NE(LightList::CreateRoomLight(0x12A, 1), nullptr) << "but can be made by index";
    // The room has two definitions, so index 2 is the first one past the end; the next check asks
    // for a room that was not registered.
    EXPECT_EQ(LightList::CreateRoomLight(0x12A, 2), nullptr);
    EXPECT_EQ(LightList::CreateRoomLight(0x555, 0), nullptr);
    LightList::RemoveRoom(0x121);
    EXPECT_EQ(InUse(0x121), 0);
    EXPECT_EQ(InUse(0x12A), 2);
    EXPECT_EQ(LightList::AreaCount(0x120), 1);
    EXPECT_EQ(LightList::HasRoom(0x121), 0);
    EXPECT_EQ(LightList::HasRoom(0x12A), 1);
}

// Light files whose counts leave the file register nothing.
TEST_F(LightListTest, LightFilesThatDoNotHoldTogetherAreRefused)
{
    // The good file holds two lights and one environment record, so counts of 3 and 2 below are
    // each one too many.
    const Bytes good = fixtures::BuildLit({Point(1, 1), Point(2, 1)}, {{}});
    const auto with = [&](std::size_t at, std::uint32_t v) { return WithWord(good, at, v); };
    // The cases are a file of only 8 bytes, each count one too high, each count at the 32-bit
    // maximum, where a size computed in 32 bits could wrap round and seem to fit, and a file that
    // lacks its last byte.
    const Bytes cases[] = {Bytes(8, 0),
                           with(fixtures::kLitCountField, 3),
                           with(fixtures::kLitCountField, 0xFFFFFFFFu),
                           with(fixtures::kLitEnvCountField, 2),
                           with(fixtures::kLitEnvCountField, 0xFFFFFFFFu),
                           Bytes(good.begin(), good.end() - 1)};
    // Steps of 0x10 give each case a room in an area of its own, from 0x200 to 0x250, so no result
    // hangs on an earlier case.
    int room = 0x200;
    for (const Bytes& b : cases) {
        EXPECT_EQ(LightList::RegisterRoom(room, b.data(), b.size()), 0) << std::hex << room;
        EXPECT_EQ(LightList::HasRoom(room), 0);
        room += 0x10;
    }
    // Point gives its lights key 0x120 whatever the room, so this one count would show a light
    // left behind by any of the refused files.
    EXPECT_EQ(InUse(0x120), 0);
    EXPECT_EQ(LightList::RegisterRoom(room, nullptr, 0), 0);
    EXPECT_EQ(LightList::RegisterRoom(room, good.data(), good.size()), 1);
    EXPECT_EQ(InUse(0x120), 2);
}

TEST_F(LightListTest, TheShadowHookTakesTheCurrentRoomsEnvironmentRecord)
{
    LightList::SetRoomLightDirection(1);
    EXPECT_FLOAT_EQ(MainLight::LastRequests().angles[0], LightList::kDefaultAngleX) << "no room";
    EXPECT_FLOAT_EQ(MainLight::LastRequests().angles[1], LightList::kDefaultAngleY);
    EXPECT_EQ(MainLight::LastRequests().anglesPriority, -1);
    EXPECT_FLOAT_EQ(MainLight::GetEnvironmentValue(), 1.0f);
    // Each record is a number, two angles and a value. Number 2 occurs twice with different
    // contents, so the checks show which of the two is used.
    ASSERT_EQ(Register(0x130, {Point(1, 1)}, {{1, 10.0f, 20.0f, 0.5f}, {2, 30.0f, 40.0f, 0.25f}, {2, 1, 1, 1}}), 1);
    gAreaRoom = 0x130;
    LightList::SetRoomLightDirection(2);
    EXPECT_FLOAT_EQ(MainLight::LastRequests().angles[0], 30.0f) << "the first record of the number";
    EXPECT_FLOAT_EQ(MainLight::LastRequests().angles[1], 40.0f);
    EXPECT_FLOAT_EQ(MainLight::GetEnvironmentValue(), 0.25f);
    // The angles and the value go back to the defaults; the 30 degrees and 0.25 of the previous
    // call must not linger.
    LightList::SetRoomLightDirection(3);
    EXPECT_FLOAT_EQ(MainLight::LastRequests().angles[0], LightList::kDefaultAngleX) << "no such record";
    EXPECT_FLOAT_EQ(MainLight::GetEnvironmentValue(), 1.0f);
}

TEST_F(LightListTest, UpdateFeedsTheSunAndTheDirectionalSlots)
{
    LightDefSpec sun = Point(0, 50);
    sun.type = LightRecord::kSun;
    sun.angles[0] = 90.0f;
    sun.modeWord = 3;
    sun.position[0] = 7.0f;
    LightDefSpec directional = Point(0, 1);
    directional.type = LightRecord::kDirectional;
    directional.flags = 0x8000000 | 0x40000000;
    directional.colour[0] = 0.5f;
    directional.directional = 1.0f;
    ASSERT_EQ(Register(0x140, {sun, directional, Point(5, 1)}), 1);
    LightList::Update(0);
    EXPECT_EQ(MainLight::LastRequests().directions, 0) << "run 0 does nothing";
    LightList::Update(1);
    EXPECT_EQ(MainLight::LastRequests().directionPriority, LightList::kSunPriority);
    // fabs accepts either sign of y, and the tolerance allows for the rounding of a 90-degree turn
    // in floats.
    EXPECT_NEAR(std::fabs(MainLight::LastRequests().direction.y), 1.0f, 1e-5f) << "turned 90 degrees about x";
    EXPECT_FLOAT_EQ(MainLight::LastRequests().target.x, 7.0f) << "no attach object: the light's own position";
    EXPECT_FLOAT_EQ(MainLight::GetValue(), 50.0f) << "the saved range";
    EXPECT_EQ(LightList::GetShadowKind(), 3);
    EXPECT_NE(LightSet::Get(1).flags & LightSet::kOn, 0u);
    EXPECT_FLOAT_EQ(LightSet::Get(1).colour.x, 0.5f);
    EXPECT_EQ(LightSet::Get(0).flags & LightSet::kOn, 0u);
    // Three lights were registered, but the directional one goes to the light set and not into the
    // B slots, so 2 remain.
    int pointsInB = 0;
    for (int i = 0; i < LightList::kSlots; ++i)
        pointsInB += (LightList::SlotB(i).flags & LightRecord::kInUse) != 0 ? 1 : 0;
    EXPECT_EQ(pointsInB, 2) << "the point light and the lit sun";
    // Room 0x140 stays registered with its directional light, so slot 1 goes dark because of the
    // new light and not because its source left.
    LightDefSpec off = Point(0, 1, 1, 0x150);
    off.type = LightRecord::kNoDirectional;
    ASSERT_EQ(Register(0x150, {off}), 1);
    LightList::Update(1);
    EXPECT_EQ(LightSet::Get(1).flags & LightSet::kOn, 0u) << "type 3 switches the directional lights off";
}

TEST_F(LightListTest, CutSceneDataIsCheckedAndItsSetsLightTheScene)
{
    EXPECT_EQ(LightList::SetCutSceneData(nullptr, 0), 0);
    EXPECT_EQ(LightList::GetMaskSelector(), 0) << "null leaves the selector";
    EXPECT_EQ(LightList::GetMode(), 1);

    fixtures::CutLightSpec spec;
    LightDefSpec cut = Point(6, 1, 1, 0);
    cut.flags = LightDefinition::kCutScene;
    LightDefSpec notCut = Point(8, 1, 1, 0);
    spec.definitions = {cut, notCut};
    spec.directionals = {{2, 0.5f, 0.5f}};
    // The set reads as three pairs of count and first index: definitions, objects, directionals.
    // Here that is two definitions from 0, no objects and one directional from 0.
    spec.sets = {{2, 0, 0, 0, 1, 0}};
    const Bytes data = fixtures::BuildCutSceneLights(spec);
    const auto with = [&](std::size_t at, std::uint32_t v) { return WithWord(data, at, v); };
    // Apart from the short first entry, each case breaks one word: too many sets, 4 definitions
    // where there are 2, a first index far out of range, a directionals offset past the end, and 2
    // directionals where there is 1.
    const Bytes bad[] = {Bytes(0x20, 0),
                         with(fixtures::kCutSetCountField, 2),
                         with(fixtures::kCutSetsAt, 4),
                         with(fixtures::kCutSetsAt + 4, 0xFFFFFFFFu),
                         with(fixtures::kCutDirectionalsField, 0xFFFFFF00u),
                         with(fixtures::kCutSetsAt + 16, 2)};
    // These run before the good data is loaded, so a selector of 0 shows that a refused block did
    // not switch the list over.
    for (const Bytes& b : bad) {
        EXPECT_EQ(LightList::SetCutSceneData(b.data(), b.size()), 0) << &b - bad;
        EXPECT_EQ(LightList::GetMaskSelector(), 0);
    }
    LightList::SetObjectSource(1); // light set 0
    ASSERT_EQ(LightList::SetCutSceneData(data.data(), data.size()), 1);
    EXPECT_EQ(LightList::GetMaskSelector(), 1);
    EXPECT_EQ(LightList::GetMode(), 2);
    LightList::Update(1);
    EXPECT_EQ(InUse(LightRecord::kCutSceneKey), 1) << "only definitions with bit 0";
    EXPECT_NE(LightSet::Get(2).flags & LightSet::kOn, 0u);
    EXPECT_FLOAT_EQ(LightSet::Get(2).colour.x, 0.5f);
    // 0.25 equals the product of the directional record's two 0.5 values.
    EXPECT_FLOAT_EQ(LightSet::Get(2).colour.w, 0.25f);
    EXPECT_EQ(LightSet::Get(0).flags & LightSet::kOn, 0u);
    LightList::Update(1);
    EXPECT_EQ(InUse(LightRecord::kCutSceneKey), 1) << "rebuilt, not added to";
    LightList::Reset();
    EXPECT_EQ(InUse(LightRecord::kCutSceneKey), 0);
    EXPECT_EQ(LightList::GetMaskSelector(), 0);
}

// Light set number that the eventRoot hook returns; the test changes it between updates.
int gLightSet = 0;
std::vector<std::pair<cModel*, std::pair<float, float>>> gPairs;
// Stand-ins for the event's objects: their addresses only, never read.
char gObjects[2];

TEST_F(LightListTest, TheLightSetIsTheEventsCutAndTheWalkStopsAtTheSetCount)
{
    cLightListServices services;
    services.eventRoot = [] { return gLightSet; };
    LightList::SetServices(services);
    fixtures::CutLightSpec spec;
    LightDefSpec cut = Point(6, 1, 1, 0);
    cut.flags = LightDefinition::kCutScene;
    spec.definitions = {cut};
    spec.directionals = {{1, 0.5f, 1.0f}, {2, 0.25f, 1.0f}};
    // Set 0 has one definition and directional 0, which lights slot 1. Set 1 has no definitions
    // and directional 1, which lights slot 2.
    spec.sets = {{1, 0, 0, 0, 1, 0}, {0, 0, 0, 0, 1, 1}};
    const Bytes data = fixtures::BuildCutSceneLights(spec);
    ASSERT_EQ(LightList::SetCutSceneData(data.data(), data.size()), 1);
    const auto on = [](int slot) { return (LightSet::Get(slot).flags & LightSet::kOn) != 0; };
    gLightSet = 0;
    LightList::Update(1);
    EXPECT_TRUE(on(1));
    EXPECT_FALSE(on(2));
    EXPECT_EQ(InUse(LightRecord::kCutSceneKey), 1);
    // Slot 1 can only come from set 0, so seeing it on shows that directionals add up over the
    // sets from 0 to the chosen one.
    gLightSet = 1;
    LightList::Update(1);
    EXPECT_TRUE(on(1)) << "the sets up to the cut's";
    EXPECT_TRUE(on(2));
    // Sets 0 and 1 exist, so 2 is the first number past the end.
    gLightSet = 2;
    LightList::Update(1);
    EXPECT_TRUE(on(1)) << "past the count: the walk stops at the sets there are";
    EXPECT_TRUE(on(2));
    EXPECT_EQ(InUse(LightRecord::kCutSceneKey), 0) << "no set 2: no cut-scene lights, nothing read past the sets";
}

TEST_F(LightListTest, TheActorsGetTheirMeshPairsBackAndTheEventLightsAreReset)
{
    cLightListServices services;
    // Any id but 0x80001 gives the second object, so a wrongly chosen entry would show up in
    // gPairs under another address.
    services.findEventObject = [](std::uint32_t id, int) {
        return reinterpret_cast<cModel*>(&gObjects[id == 0x80001 ? 0 : 1]);
    };
    services.setMeshFloatPair = [](cModel* m, float a, float b) { gPairs.push_back({m, {a, b}}); };
    LightList::SetServices(services);
    fixtures::CutLightSpec spec;
    spec.objects = {{0x80001, 0, 0, 0.5f, 0x80000000u, 0, 0}, {0x80002, 0, 0, 0.5f, 0, 0, 0}};
    spec.sets = {{0, 0, 2, 0, 0, 0}};
    const Bytes data = fixtures::BuildCutSceneLights(spec);
    ASSERT_EQ(LightList::SetCutSceneData(data.data(), data.size()), 1);
    // gPairs outlives the call that fills it, so it is emptied first to hold only what
    // RestoreActorLights adds.
    gPairs.clear();
    LightList::RestoreActorLights();
    ASSERT_EQ(gPairs.size(), 1u) << "only the entry with bit 31";
    EXPECT_EQ(gPairs[0].first, reinterpret_cast<cModel*>(&gObjects[0]));
    // The pair handed back is 1 and 1, not the 0.5 stored in the entry.
    EXPECT_EQ(gPairs[0].second, std::make_pair(1.0f, 1.0f));

    GameFlags::Store(2, 0x400000);
    LightList::RequestReset();
    EXPECT_EQ(LightList::GetMaskSelector(), 1) << "not while an event is waited for";
    GameFlags::Store(2, 0);
    LightList::RequestReset();
    EXPECT_EQ(LightList::GetMaskSelector(), 0);
    // The reset above dropped the data, so it is loaded again to give ResetEventLights something
    // to clear.
    ASSERT_EQ(LightList::SetCutSceneData(data.data(), data.size()), 1);
    // Bit 0x4 is set beside 0x20000 to show that the reset clears the one and leaves its neighbour
    // in the word alone.
    GameFlags::Store(14, 0x20000 | 0x4);
    LightList::ResetEventLights();
    EXPECT_EQ(GameFlags::Word(14), 0x4u);
    EXPECT_EQ(LightList::GetMaskSelector(), 0);
    gPairs.clear();
    LightList::RestoreActorLights();
    EXPECT_TRUE(gPairs.empty()) << "the data is gone";
}

} // namespace
