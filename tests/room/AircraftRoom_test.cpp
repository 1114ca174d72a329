// Room 0x400, the aircraft stage: the deck hazards' spacing, idle and
// cancel rules, the fall-out zone refresh and member, the lamp cascade, the
// box clamp, the story rows that share predicates or flags, the hull-turn
// vibration, the water level at the end, the fall reset's flag, the single
// hatch-timeout task, the retire queue's batches and the free-player wait;
// the events that hold the machine on their actor.

#include "scene/roomdata/RoomDataRig.h"

#include "ArenaPlayerFixture.h"
#include "RoomScriptRig.h"
#include "TowerRegistry.h"
#include "camera/cCamera.h"
#include "effectobj/DeckHazardEffects.h"
#include "esp/EspBankGroups.h"
#include "event/EventHookTables.h"
#include "event/Module.h"
#include "event/RoomEventList.h"
#include "file/FileRegistry.h"
#include "fixtures/DatWriter.h"
#include "fixtures/EtbWriter.h"
#include "fixtures/FallOutZoneWriter.h"
#include "fixtures/RestartPointWriter.h"
#include "fixtures/RoomPackWriter.h"
#include "fixtures/TriggerVolumeWriter.h"
#include "fixtures/motion/GimmickPackWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/AircraftGimmicks.h"
#include "gimmick/gm01/gm0145.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapOs.h"
#include "model/MotFile.h"
#include "model/ModelFixture.h"
#include "fixtures/motion/PairedPropPacks.h"
#include "obj/CameraValuePair.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "prop/PropClassMakes.h"
#include "prop/paired/et0078.h"
#include "obj/RoomContext.h"
#include "player/PlayerAircraftWords.h"
#include "obj/ObjSetTables.h"
#include "render/FadeManager.h"
#include "room/CourseServices.h"
#include "room/LabTowerServices.h"
#include "room/OpeningRooms.h"
#include "room/RoomFactoryTable.h"
#include "room/RoomEnemySetHooks.h"
#include "room/cR400.h"
#include "scene/BattleEntries.h"
#include "scene/EnemySet.h"
#include "scene/EnemySetTable.h"
#include "scene/BattleControl.h"
#include "scene/ComboManager.h"
#include "scene/RegisteredEnemyList.h"
#include "scene/RestartPoints.h"
#include "scene/RoomZoneSet.h"
#include "scene/SceneFlagStore.h"
#include "obj/SlowMotionManager.h"
#include "state/GameProgress.h"
#include "state/TimeScale.h"

#include <cmath>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace Pool = ScenarioManager;
namespace AG = AircraftGimmicks;
using namespace fixtures;

// The placements the room reaches: positions by (id, entry), the objects
// made from them, and objects the test puts in place.
struct cAircraftPlacements {
    // A pair that isn't listed here has no position: Position returns 0 for it. The map starts
    // empty, so a test chooses which hazards the room may start by the entries it adds.
    std::map<std::pair<std::uint32_t, int>, D3DXVECTOR4> positions;
    std::map<std::pair<std::uint32_t, int>, cObj*> live;
    // A list, because live holds plain pointers into it: adding an element to a std::list doesn't
    // move the earlier ones, so those pointers stay good until the fixture ends.
    std::list<cGameObj> objects;
    // Ids in the order of creation, repeats included. Objects a test places with Put or writes
    // into live by hand don't appear here.
    std::vector<std::uint32_t> made;
    // Marks each plain object as done the moment it is made, so a hazard slot can end though
    // nothing updates the object. Tests that need a hazard to stay active set this to false.
    bool doneAtOnce = true;
    // Set: the objects are the test's own (null: none made).
    std::function<cObj*(std::uint32_t, int, std::uint32_t)> make;

    // The hooks are plain function pointers without a context argument, so they reach the
    // fixture's maps through this pointer. One set of placements can be installed at a time, and
    // the three hooks read the pointer without a check.
    static inline cAircraftPlacements* current = nullptr;

    static int Position(D3DXVECTOR4* out, std::uint32_t id, int entry)
    {
        auto it = current->positions.find({id, entry});
        if (it == current->positions.end())
            return 0;
        *out = it->second;
        return 1;
    }
    static cObj* Create(std::uint32_t id, int entry, std::uint32_t word2)
    {
        // Once make is set its answer is final. A null result goes back to the room as "nothing
        // made" and isn't recorded; there is no fall back to a plain object.
        if (current->make) {
            cObj* real = current->make(id, entry, word2);
            if (real != nullptr) {
                current->made.push_back(id);
                current->live[{id, entry}] = real;
            }
            return real;
        }
        cGameObj& o = current->objects.emplace_back();
        o.objId = id;
        current->made.push_back(id);
        current->live[{id, entry}] = &o;
        if (current->doneAtOnce)
            DeckHazardEffects::SetDone(&o, 1);
        return &o;
    }
    static cObj* Find(std::uint32_t id, int entry)
    {
        // A retired object counts as missing although its entry stays in the map, so the room
        // loses sight of it as soon as Retire is called. The entry is replaced when the same id
        // and entry are created again.
        auto it = current->live.find({id, entry});
        return it == current->live.end() || it->second->IsRetired() ? nullptr : it->second;
    }
    static constexpr cR400::cPlacementHooks kHooks = {Position, Create, Find};
    // Stands an object in the room without the room asking for it: it isn't counted in made and
    // isn't marked done. A second Put with the same pair takes over the entry in live, while the
    // earlier object stays in the list.
    cGameObj* Put(std::uint32_t id, int entry)
    {
        cGameObj& o = objects.emplace_back();
        o.objId = id;
        live[{id, entry}] = &o;
        return &o;
    }

    cAircraftPlacements()
    {
        current = this;
        cR400::SetPlacementHooks(&kHooks);
    }
    ~cAircraftPlacements()
    {
        // The hooks come out before the pointer is cleared; in the other order a hook called in
        // between would go through a null pointer.
        cR400::SetPlacementHooks(nullptr);
        current = nullptr;
    }
};

// A real room-400 object of its class on a pack of the bones (0 up).
template <class T>
struct cAircraftPiece {
    // Declared before the pack and the object so that it is built first and destroyed last; the
    // object is released in the destructor's body, while both the environment and the pack's bytes
    // still exist.
    model_test::cModelEnvironment env;
    fixtures::Bytes pack;
    T* object = nullptr;

    // No step here asserts. If the environment, the factory, the class or Init fails, object stays
    // null, so a test checks object before it uses the piece.
    cAircraftPiece(std::uint32_t id, const char* tag, int bones)
    {
        if (!env.ready)
            return;
        InstallGimmickClassMakes();
        pack = fixtures::GimmickPack(fixtures::cGimmickPackSpec(tag, bones));
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), id);
        if (o == nullptr)
            return;
        o->objId = id;
        o->buildContext = &ObjManager::BuildContext();
        o->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
        object = dynamic_cast<T*>(o);
        // Clean-up goes through the base pointer because the cast may have given null, as it does
        // for an object of another class. Setting object to null afterwards keeps the destructor
        // from destroying it a second time.
        if (object == nullptr || object->Init() == 0) {
            o->Destroy(true);
            object = nullptr;
        }
    }
    ~cAircraftPiece()
    {
        if (object != nullptr) {
            object->Release();
            object->Destroy(true);
        }
    }
    // A copy would hold the same object, and both destructors would release and destroy it.
    cAircraftPiece(const cAircraftPiece&) = delete;
    cAircraftPiece& operator=(const cAircraftPiece&) = delete;
};

// Scene flag areas: the deck (first key 20) round the origin, the hazard
// areas 1 and 30 there too, area 52 at x = 200, and the areas 40 and 41
// of the zones by position.
struct AircraftRoomTest : roomtest::RoomScriptTest {
    void SetUp() override
    {
        // The base set-up goes first, then the static state of zones, lamp groups, gimmick and
        // hazard words is reset, so nothing left by an earlier test shows in this one.
        RoomScriptTest::SetUp();
        RoomZoneSet::Reset();
        EspManager::ResetBankGroups();
        AG::Reset();
        DeckHazardEffects::Reset();
        PlayerAircraftWords() = cPlayerAircraftWords{};
        player.timeScale = 1.0f;
        // Only area 20's cylinder and its three companions at the origin hold the player's
        // starting point. Area 40 covers z from -160 to -40, which lets a test walk the player in
        // and out of it along z, and 52 and 13 lie far out on x.
        const std::vector<ScaArea> areas = {
            {20, 20, 0, TriggerCylinder(D3DXVECTOR3(0, 0, 0), 50, -10, 10)},
            {30, 30, 0, TriggerCylinder(D3DXVECTOR3(0, 0, 0), 50, -10, 10)},
            {1, 1, 0, TriggerCylinder(D3DXVECTOR3(0, 0, 0), 50, -10, 10)},
            {52, 52, 0, TriggerCylinder(D3DXVECTOR3(200, 0, 0), 5, -10, 10)},
            {40, 40, 0, TriggerCylinder(D3DXVECTOR3(0, 0, -100), 60, -10, 10)},
            {13, 13, 0, TriggerCylinder(D3DXVECTOR3(-300, 0, 0), 5, -10, 10)},
        };
        std::vector<FallOutZoneSpec> zones;
        // The eight zones share one box, y from -500 to -20, so a point at y -50 is in all of them
        // and the player at y 0 is above them. Which zone answers therefore depends on the enabled
        // states. Zone 1 alone names a restart point, number 0; the others carry -1.
        for (int key : {1, 2, 10, 11, 12, 13, 14, 15})
            zones.push_back({key, {-500, -500, -500}, {500, -20, 500}, key == 1 ? 0 : -1, 0});
        LoadAreas(cR400::kRoom, areas, {RoomMember(cR400::kRoom, "foz", BuildFallOutZones(zones))});
        foz = BuildFallOutZones(zones);
        ASSERT_EQ(RoomZoneSet::Attach(cR400::kRoom, foz.data(), foz.size()), 1);
        // Comes after the areas are loaded, since the area state is worked out for the point at
        // the moment of this call.
        PlayerAt(D3DXVECTOR4(0, 0, 0, 1));
    }
    void TearDown() override
    {
        // The room goes first, while the zones, the gimmick words and the placement hooks it may
        // use are still there. The placements are a member of the fixture and so outlive this
        // whole function.
        DropRoom();
        // A static hook that a test may have pointed at its own queue; left in place it would hand
        // those objects to the next test's room.
        cR400::takeRetired = nullptr;
        RoomZoneSet::Reset();
        AG::Reset();
        DeckHazardEffects::Reset();
        RoomScriptTest::TearDown();
    }
    cR400* Make()
    {
        // The room is built under its factory name and then started, so a test gets it after
        // Start's own resets. The fixture keeps ownership: the pointer is good until DropRoom, and
        // a test that drops the room must call Make again.
        MakeRoom(cR400::kRoom, "cR400");
        room->Start();
        return static_cast<cR400*>(room);
    }
    void PlayerAt(const D3DXVECTOR4& p)
    {
        // Position, centre and the area state are moved together. A test that writes
        // player.Position() by itself leaves the areas as they were at the last call of this
        // function.
        player.Position() = p;
        player.centre = p;
        SceneFlagStore::UpdateAt(D3DXVECTOR3(p.x, p.y, p.z));
    }
    // The frames in which a hazard started (sinceHazard back to 0).
    std::vector<int> HazardStarts(cR400& r, int frames)
    {
        std::vector<int> starts;
        // Frames are counted from 0 in each call while the room's own counters run on from call to
        // call. For that reason the tests compare the distance between two starts and not the
        // frame numbers themselves.
        for (int f = 0; f < frames; ++f) {
            r.WatchHazards();
            if (r.sinceHazard == 0)
                starts.push_back(f);
        }
        return starts;
    }
    static int ActiveSlots(const cR400& r)
    {
        // Adds the active words up, which gives the number of slots in use as long as each word is
        // 0 or 1.
        int n = 0;
        for (const cR400::cHazardSlot& s : r.hazards)
            n += s.active;
        return n;
    }

    // A member, so that the bytes handed to Attach last until TearDown resets the zone set. The
    // set latch test also packs them again when it reloads the room's members.
    Bytes foz;
    cAircraftPlacements placements;
};

// Soft event 0x25's actors: the event's em1000 and gm0026, each frame.
struct cSoft25Actors {
    // Filled by the test with pointers to its local objects, so the test empties it before they go
    // out of scope.
    static inline std::map<std::uint32_t, cGameObj*> actors;
    static cGameObj* Actor(int kind, int number, int id, int index)
    {
        // Any other kind, event number or index gets null. A hook that asked for the wrong event's
        // actors would find none, and the checks on their placement would then fail.
        if (kind != 1 || number != 0x25 || index != 0)
            return nullptr;
        const auto it = actors.find(static_cast<std::uint32_t>(id));
        return it == actors.end() ? nullptr : it->second;
    }
    static constexpr OpeningRooms::cHooks kHooks = {nullptr, nullptr, nullptr, Actor, nullptr};
};

// Soft event 0x25's frame hook works the event's own em1000 and gm0026: the
// roof motion at em1000's frame (one between 230 and 280 taken as 280),
// its collision off, both at the event origin unturned, at scales 1 and
// 0.9, off the background and body push.
// gm012f entry 0 spawns with mode bits 0x18 and its meshes drawn unculled.
TEST_F(AircraftRoomTest, TheGuardSpawnsWithItsModeBitsAndItsMeshesUnculled)
{
    const ObjSetRule* rule = cR400::PlacementRules();
    // Stops at the guard's row or at the end row, whose room is -1, so the scan can't run off the
    // table when the row is absent.
    while (rule->room != -1 && !(rule->id == cR400::kGm012f && rule->number == 0))
        ++rule;
    ASSERT_NE(rule->callback, nullptr);
    cGameObj guard;
    guard.flags.fetch_or(cObj::kFlagGameObj);
    // The flag is raised beforehand so that the 0 read after the callback shows the callback
    // cleared it.
    guard.SetMeshFlag8(1);
    rule->callback(&guard);
    EXPECT_EQ(guard.mode & 0x18u, 0x18u);
    EXPECT_EQ(guard.GetMeshFlag8(), 0);
    // There is nothing to compare: the call passes by returning, which holds the callback to
    // accepting a null object.
    rule->callback(nullptr);
}

// The room's enemy sets are gated by their flag rows once the hooks are in.
TEST_F(AircraftRoomTest, TheRoomsEnemySetsTakeTheirFlagRows)
{
    InstallRoomEnemySetHooks();
    // The options word is compared whole, so an extra bit fails as well as a missing one. Of these
    // sets 1 and 20 carry 0x80000000, the others 0.
    const struct {
        int set, required, forbidden;
        std::uint32_t options;
    } cases[] = {{3, 2060, 2065, 0},    {1, 2064, 2067, 0x80000000u}, {8, 2069, 2078, 0},
                 {15, 2089, 2089, 0},   {12, 2098, 2100, 0},          {20, 2100, -1, 0x80000000u}};
    for (const auto& c : cases) {
        const EnemySetGroupCondition* row = EnemySetTable::FindGroupCondition(cR400::kRoom, c.set);
        ASSERT_NE(row, nullptr) << c.set;
        EXPECT_EQ(row->requiredFlag, c.required) << c.set;
        EXPECT_EQ(row->forbiddenFlag, c.forbidden) << c.set;
        EXPECT_EQ(row->options, c.options) << c.set;
    }
    EXPECT_EQ(EnemySetTable::FindGroupCondition(cR400::kRoom, 7), nullptr) << "no row: always allowed";
}

TEST_F(AircraftRoomTest, TheRoofEventMovesTheEventsOwnActorsToItsOriginAndSkipsItsMotionPast230)
{
    MotInitHalfTable();
    // The registry must exist before the pack is added, and the pack must be in it before
    // PlayMotionFile can look up a name that starts with r401.dat.
    ASSERT_EQ(FileRegistry::Create(FileRegistry::kStartupEntries), 1);
    fixtures::MotSpec spec;
    // Long enough that both starting frames used below, 250 and 120, and the frame 280 the hook
    // moves to are inside the motion.
    spec.frameCount = 400;
    fixtures::Bytes pack = fixtures::BuildDat({{"em1000_003.mot", "mot", fixtures::WriteMot(spec), false}});
    ASSERT_EQ(FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "r401.dat"), 1);
    cGameObj em1000, bike;
    em1000.objId = cR400::kEm1000;
    bike.objId = cR400::kGm0026;
    // Place, turn, scale and collision all start different from the values expected at the end, so
    // a hook that left one of them alone would fail its check.
    for (cGameObj* o : {&em1000, &bike}) {
        o->Position() = D3DXVECTOR4(5.0f, 6.0f, 7.0f, 1.0f);
        o->Angles() = D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f);
        o->Scale() = D3DXVECTOR4(2.0f, 2.0f, 2.0f, 1.0f);
        o->EnableCollision();
    }
    cSoft25Actors::actors = {{cR400::kEm1000, &em1000}, {cR400::kGm0026, &bike}};
    OpeningRooms::SetHooks(&cSoft25Actors::kHooks);
    cR400::InstallHooks();
    EventHookEntry* hook = nullptr;
    for (const RoomEventHookList* l = CurrentRoomEventHookTable(); l->room != -1; ++l)
        if (l->room == cR400::kRoom)
            hook = FindEventHookEntry(l->list, 0x25);
    ASSERT_NE(hook, nullptr);
    ASSERT_NE(hook->frame, nullptr);
    Module module;
    // Frame 250 lies between 230 and 280 and must be logged as 280; frame 120 is below the span
    // and must be logged unchanged. The log capture begins after PlayMotionFile, so it holds what
    // the hook wrote and not what starting the motion wrote.
    for (const auto& [at, logged] : {std::pair{250.0f, 280}, std::pair{120.0f, 120}}) {
        ASSERT_EQ(em1000.PlayMotionFile("r401.dat\\em1000_003.mot", 0.0f, at), 1);
        Hw::cDebugCapture log;
        hook->frame({&module});
        EXPECT_TRUE(log.Contains("event motion at frame " + std::to_string(logged))) << log.Text();
    }
    for (const auto& [o, scale] : {std::pair{&em1000, 1.0f}, std::pair{&bike, 0.9f}}) {
        EXPECT_FLOAT_EQ(o->Position().x, 0.0f);
        EXPECT_FLOAT_EQ(o->Position().z, 0.0f);
        EXPECT_FLOAT_EQ(o->Angles().y, 0.0f);
        EXPECT_FLOAT_EQ(o->Scale().x, scale);
        EXPECT_EQ(o->flags.load() & (cObj::kFlagBodyPush | cObj::kFlagBackground), 0u);
    }
    // Both objects had collision enabled the same way, so this pair of checks shows that the hook
    // takes it from em1000 and leaves it on gm0026.
    EXPECT_EQ(em1000.flags.load() & cObj::kFlagCollision, 0u);
    EXPECT_NE(bike.flags.load() & cObj::kFlagCollision, 0u);
    OpeningRooms::SetHooks(nullptr);
    cSoft25Actors::actors.clear();
    FileRegistry::Destroy();
}

// Events 0x5b and 0x3b: the event's gm0620 actor 0.
struct cAttitudeActor {
    // One pointer serves both events. The test sets it to a local object and clears it again
    // before that object is gone.
    static inline cGameObj* actor = nullptr;
    static cGameObj* Actor(int kind, int number, int id, int index)
    {
        const bool event = kind == 0 && (number == 0x5b || number == 0x3b);
        return event && id == static_cast<int>(cR400::kGm0620) && index == 0 ? actor : nullptr;
    }
    static constexpr OpeningRooms::cHooks kHooks = {nullptr, nullptr, nullptr, Actor, nullptr};
};

// The frame hooks of events 0x5b and 0x3b hold the machine where the
// event's gm0620 stands, turned as it is (0x3b only in cuts 8 to 10, else
// at the origin unturned); the machine takes the rotation in its update.
TEST_F(AircraftRoomTest, EventsHoldTheMachineOnTheirActorForTheFrame)
{
    Make();
    cAircraftPiece<gm0410> machine(gm0410::kId, "gm0410", 81);
    ASSERT_NE(machine.object, nullptr);
    gm0410* craft = machine.object;
    // Puts the real machine where the room's lookup finds it. Create is not involved, so the spawn
    // callback doesn't run and the machine keeps the state Init gave it.
    placements.live[{cR400::kGm0410, 0}] = craft;
    cGameObj actor;
    actor.objId = cR400::kGm0620;
    actor.Position() = D3DXVECTOR4(5.0f, 6.0f, 7.0f, 1.0f);
    actor.Angles() = D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f);
    cAttitudeActor::actor = &actor;
    OpeningRooms::SetHooks(&cAttitudeActor::kHooks);
    cR400::InstallHooks();
    // Goes through all the global hook lists up to the closing null. An entry for the event that
    // has no frame function is passed over, so the search goes on to a later list instead of
    // ending with a null hook.
    auto frameHook = [](int number) -> EventHook {
        for (EventHookEntry* const* l = CurrentGlobalEventHookTable(); *l != nullptr; ++l)
            if (EventHookEntry* e = FindEventHookEntry(*l, number); e != nullptr && e->frame != nullptr)
                return e->frame;
        return nullptr;
    };
    struct Case {
        int event, cut;
        bool onActor;
    };
    // Cuts 8 and 10 are the two ends of the span in which 0x3b follows the actor, and 7 and 11 are
    // the first cuts outside it on either side, so a bound moved by one fails a case.
    for (const Case c : {Case{0x5b, 0, true}, Case{0x3b, 8, true}, Case{0x3b, 10, true}, Case{0x3b, 7, false},
                         Case{0x3b, 11, false}}) {
        const EventHook hook = frameHook(c.event);
        ASSERT_NE(hook, nullptr) << c.event;
        // The machine is thrown off its place before every case. Without this, a hook that did
        // nothing would pass on the values the case before had left.
        craft->Position() = D3DXVECTOR4(-1.0f, -2.0f, -3.0f, 1.0f);
        craft->Angles() = D3DXVECTOR4(0.5f, 0.5f, 0.0f, 0.0f);
        Module module;
        module.Env().cut = c.cut;
        hook({&module});
        EXPECT_EQ(craft->restoreRotation, 1) << c.event << " cut " << c.cut;
        EXPECT_FLOAT_EQ(craft->Position().x, c.onActor ? 5.0f : 0.0f) << c.event << " cut " << c.cut;
        // With the sway paused, PreUpdate adds no motion of its own and the angles read below are
        // the held rotation alone. The hook raises restoreRotation and this one PreUpdate uses it
        // up, so an event has to call its hook every frame to keep the hold.
        craft->SetSwayPaused(1);
        craft->PreUpdate();
        EXPECT_FLOAT_EQ(craft->Angles().y, c.onActor ? 1.0f : 0.0f) << c.event << " cut " << c.cut;
        EXPECT_FLOAT_EQ(craft->Angles().x, 0.0f) << c.event << " cut " << c.cut;
        EXPECT_EQ(craft->restoreRotation, 0) << "one frame";
    }
    OpeningRooms::SetHooks(nullptr);
    cAttitudeActor::actor = nullptr;
}

// Event 0x5c's frame hook stands the broken hull where the event's gm014b
// stands, turned as it is.
TEST_F(AircraftRoomTest, TheBrokenHullFollowsTheEventsPieceDuringEvent5c)
{
    Make();
    cGameObj* hull = placements.Put(cR400::kGm0424, 0);
    cGameObj actor;
    actor.objId = cR400::kGm014b;
    actor.Position() = D3DXVECTOR4(5.0f, 6.0f, 7.0f, 1.0f);
    actor.Angles() = D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f);
    // Static because the lookup below is a lambda without captures in a constexpr table, which
    // can't reach a local variable. It is assigned separately since a static's initialiser runs
    // once, even if the test is repeated in one process.
    static cGameObj* piece = nullptr;
    piece = &actor;
    static constexpr OpeningRooms::cHooks kHooks = {
        nullptr, nullptr, nullptr,
        [](int kind, int number, int id, int index) -> cGameObj* {
            return kind == 0 && number == 0x5c && id == static_cast<int>(cR400::kGm014b) && index == 0 ? piece : nullptr;
        },
        nullptr};
    OpeningRooms::SetHooks(&kHooks);
    cR400::InstallHooks();
    EventHook hook = nullptr;
    for (EventHookEntry* const* l = CurrentGlobalEventHookTable(); *l != nullptr && hook == nullptr; ++l)
        if (EventHookEntry* e = FindEventHookEntry(*l, 0x5c); e != nullptr)
            hook = e->frame;
    ASSERT_NE(hook, nullptr);
    Module module;
    hook({&module});
    EXPECT_FLOAT_EQ(hull->Position().z, 7.0f);
    EXPECT_FLOAT_EQ(hull->Angles().y, 1.0f);
    OpeningRooms::SetHooks(nullptr);
    piece = nullptr;
}

TEST_F(AircraftRoomTest, HazardThreeNeverStartsAndAUsedOrLastIndexWaits300FramesAfterAnyStart)
{
    cR400& r = *Make();
    // Index 3 is the one hazard with a position at first, so any start in these frames would be
    // its own. 700 frames is more than twice the 300-frame wait, which rules out that it was
    // merely late.
    placements.positions[{cR400::kEt007a, 3}] = D3DXVECTOR4(1, 0, 0, 1);
    EXPECT_TRUE(HazardStarts(r, 700).empty()) << "index 3 is refused";
    EXPECT_EQ(r.hazardUsed[3], 0);

    placements.positions[{cR400::kEt007a, 4}] = D3DXVECTOR4(1, 0, 0, 1);
    placements.positions[{cR400::kEt007a, 5}] = D3DXVECTOR4(2, 0, 0, 1);
    // The order is 4, then 5 after the spacing, then 4 again 300 frames after 5, then 5 again 300
    // after that. The wait counts from the latest start of either, so the second start of 4 is the
    // spacing plus 300 after its first. The objects are marked done when made, so no slot stays
    // occupied.
    const std::vector<int> starts = HazardStarts(r, 1000);
    ASSERT_GE(starts.size(), 4u);
    EXPECT_EQ(starts[1] - starts[0], cR400::kMinSpacing) << "a fresh index waits only the spacing";
    EXPECT_EQ(starts[2] - starts[1], cR400::kRestartFrames) << "the used index 4 waits for 300 after 5's start";
    EXPECT_EQ(starts[3] - starts[2], cR400::kRestartFrames) << "5, used and last but one, waits as long";
    EXPECT_EQ(r.hazardUsed[3], 0);
}

TEST_F(AircraftRoomTest, Et0078NeedsThreeHundredIdleFramesAfterItsSlotEnds)
{
    cR400& r = *Make();
    placements.positions[{cR400::kEt0078, 0}] = D3DXVECTOR4(30, 0, 0, 1);
    const std::vector<int> starts = HazardStarts(r, 800);
    ASSERT_GE(starts.size(), 2u);
    // Active for its 45-frame countdown, then idle: 300 idle frames count
    // from the slot's end, not from the start.
    EXPECT_GT(starts[1] - starts[0], cR400::kRestartFrames + 40);
    // 10 is the hazard index, while the placement's entry is 0: the two numbers are separate, and
    // the room's per-index arrays go by the first.
    EXPECT_EQ(r.lastHazard, 10);
}

// A deck et0078 of its own class for one test: the model services and the
// object manager, its pack of our writer in the file registry; the objects
// made are its own.
struct cDeckEt0078 {
    model_test::cModelEnvironment env;
    fixtures::Bytes pack;
    std::vector<cObj*> made;
    bool ready = false;

    cDeckEt0078()
    {
        InstallPropClassMakes();
        std::vector<fixtures::DatMember> m;
        // Each name gives a motion under its own name and a sequence under the prop's: from
        // "et0070_010" the part after six characters is "_010", so the pair is et0070_010.mot and
        // et0078_010_0.seq.
        for (const char* n : {"et0070_010", "et0060_030", "et0060_031", "et0060_032"}) {
            m.push_back({std::string(n) + ".mot", "mot", fixtures::PairedPropMotion(4, {}, 0.0f)});
            m.push_back({"et0078" + std::string(n + 6) + "_0.seq", "seq",
                         fixtures::PairedPropSequence({{0.0f, 100.0f, 0, 1}})});
        }
        pack = fixtures::PairedPropPack("et0078", 6, fixtures::kPairedPropBones, true, m);
        // The chain stops at the first failure, so Add runs only with a registry created. ready is
        // then false, and the test ends at its assertion before any object is made.
        ready = env.ready && FileRegistry::Create(FileRegistry::kStartupEntries) == 1 &&
                FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "et0078.dat") == 1;
    }
    ~cDeckEt0078()
    {
        // The objects are released before the registry that holds their pack is destroyed; the
        // pack's own bytes are a member and go last.
        for (cObj* o : made) {
            o->Release();
            o->Destroy(true);
        }
        // The camera pair the strike submitted stays with this test.
        CameraValuePair::Reset(0.0f, 0.0f);
        FileRegistry::Destroy();
    }
    // An et0078 with the room's spawn word at the point.
    cObj* Make(std::uint32_t word2, const D3DXVECTOR4& at)
    {
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), et0078::kId);
        if (o == nullptr)
            return nullptr;
        o->objId = et0078::kId;
        o->variant = static_cast<std::int32_t>(word2);
        o->buildContext = &ObjManager::BuildContext();
        static_cast<cGameObj*>(o)->Position() = at;
        // An object whose Init fails is destroyed here and not recorded, so everything in made is
        // initialised and needs both Release and Destroy. The time scale is written after Init, so
        // whatever Init puts there doesn't matter.
        if (o->Init() == 0) {
            o->Destroy(true);
            return nullptr;
        }
        static_cast<cGameObj*>(o)->timeScale = 1.0f;
        made.push_back(o);
        return o;
    }
};

// The deck's et0078 is the class itself: made with spawn word 1 after the
// slot's countdown, it waits for the player standing 10 units away, strikes,
// and the room frees the slot by the prop's own strike-done word.
TEST_F(AircraftRoomTest, ADeckEt0078OfItsOwnClassStrikesAndTheRoomSeesItDone)
{
    cDeckEt0078 deck;
    ASSERT_TRUE(deck.ready);
    const D3DXVECTOR4 at(0.0f, 0.0f, 10.0f, 1.0f);
    et0078* prop = nullptr;
    std::uint32_t word = 0;
    placements.doneAtOnce = false;
    // Gives out one et0078 and answers null to every later request and to other ids. That keeps
    // the run to a single strike and makes the list of made ids exactly one long.
    placements.make = [&](std::uint32_t id, int, std::uint32_t word2) -> cObj* {
        if (id != cR400::kEt0078 || prop != nullptr)
            return nullptr;
        word = word2;
        prop = AsEt0078(deck.Make(word2, at));
        return prop;
    };
    // With the previous position equal to the present one the player shows no movement in the
    // first frame, which the long wait for a standing player depends on.
    player.previousPosition = player.Position();
    cR400& r = *Make();
    placements.positions[{cR400::kEt0078, 0}] = at;
    int frame = 0, madeAt = -1, doneAt = -1, freedAt = -1;
    for (; frame < 600 && freedAt < 0; ++frame) {
        // The room looks before the prop is updated. A strike finished in the prop's update of
        // frame n is therefore seen by the room in frame n + 1, which is the distance of one that
        // the check on freedAt expects.
        r.WatchHazards();
        if (prop == nullptr)
            continue;
        if (madeAt < 0)
            madeAt = frame;
        // An empty slot after the prop exists means that the room has let it go. The loop ends
        // before the prop is updated again, so doneAt keeps the frame of the strike.
        if (ActiveSlots(r) == 0) {
            freedAt = frame;
            break;
        }
        prop->Update();
        prop->PostUpdate();
        if (doneAt < 0 && prop->strikeDone != 0)
            doneAt = frame;
    }
    ASSERT_NE(prop, nullptr) << "the room made its et0078";
    EXPECT_EQ(word, 1u) << "spawn word 1";
    EXPECT_EQ(prop->action, et0078::kHomingAction);
    ASSERT_GE(doneAt, 0) << "it struck";
    EXPECT_GE(doneAt - madeAt, 300) << "the standing player is waited for";
    EXPECT_EQ(freedAt, doneAt + 1) << "the room frees the slot on the class's word";
    EXPECT_EQ(r.lastHazard, 10);
    EXPECT_EQ(placements.made, std::vector<std::uint32_t>{cR400::kEt0078});
}

TEST_F(AircraftRoomTest, LeavingTheDeckOrTheHatchSpanCancelsEveryActiveHazardInThatFrame)
{
    struct Case {
        const char* name;
        bool leave;
        std::initializer_list<int> flags;
    };
    const Case cases[] = {
        {"the player leaves first key 20", true, {}},
        {"2063 set and 2069 clear", false, {cR400::SCE_FLAG_OPEN_BEGIN}},
    };
    for (const Case& c : cases) {
        // Each case gets a new room, cleared progress and the player back on the deck. Otherwise
        // the second case would start with used hazards, their long waits, and the player already
        // gone.
        DropRoom();
        cGameProgress::Clear();
        PlayerAt(D3DXVECTOR4(0, 0, 0, 1));
        placements.doneAtOnce = false;
        cR400& r = *Make();
        placements.positions[{cR400::kEt007a, 4}] = D3DXVECTOR4(1, 0, 0, 1);
        placements.positions[{cR400::kEt007b, 0}] = D3DXVECTOR4(-3, 0, 0, 1);
        // 100 frames are enough for two fresh indexes, which wait only for the spacing. As the
        // objects aren't marked done, both slots are still active at the end.
        HazardStarts(r, 100);
        ASSERT_EQ(ActiveSlots(r), 2) << c.name;
        // In the second round the entry left by the first is retired, and Find gives null for it,
        // so a non-null result is the object made in this round.
        cObj* made = placements.Find(cR400::kEt007a, 4);
        ASSERT_NE(made, nullptr) << c.name;
        // x 120 is outside the radius of 50 round the origin, so the player is off the deck and
        // out of the hazard areas in one step.
        if (c.leave)
            PlayerAt(D3DXVECTOR4(120, 0, 0, 1));
        Flags(c.flags);
        r.WatchHazards();
        EXPECT_EQ(ActiveSlots(r), 0) << c.name;
        EXPECT_TRUE(made->IsRetired()) << c.name;
        // The active word per index is kept beside the slots, so both have to drop in the same
        // frame.
        for (int i = 0; i < cR400::kHazardIndexes; ++i)
            EXPECT_EQ(r.hazardActive[i], 0) << c.name << ": index " << i;
    }
}

TEST_F(AircraftRoomTest, ARetiredHazardFreesItsSlotAndTheCountsSaturate)
{
    placements.doneAtOnce = false;
    cR400& r = *Make();
    placements.positions[{cR400::kEt007a, 4}] = D3DXVECTOR4(1, 0, 0, 1);
    HazardStarts(r, 100);
    cObj* made = placements.Find(cR400::kEt007a, 4);
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(ActiveSlots(r), 1);
    // The object goes from outside, without a done word and without the room's cancel. The slot
    // must notice this by itself, or it would stay occupied for good.
    made->Retire();
    r.WatchHazards();
    EXPECT_EQ(ActiveSlots(r), 0) << "the reference cleared with the object";
    r.sinceHazard = cR400::kCountCap;
    r.hazardIdle[7] = cR400::kCountCap;
    // With no positions left nothing can start, so no start resets the counters in the next frame.
    // A counter without the cap would read one more than it.
    placements.positions.clear();
    r.WatchHazards();
    EXPECT_EQ(r.sinceHazard, cR400::kCountCap);
    EXPECT_EQ(r.hazardIdle[7], cR400::kCountCap);
    // Both ends of the index range must be refused before the per-index arrays are touched: 21 is
    // the first index past the end and -1 the one before the start.
    EXPECT_EQ(r.TryStartHazard(21, cR400::kEt007b, 0, 100.0f, 1.0f, 0), 0) << "no index 21";
    EXPECT_EQ(r.TryStartHazard(-1, cR400::kEt007b, 0, 100.0f, 1.0f, 0), 0);
}

TEST_F(AircraftRoomTest, TheFallOutRefreshEndsWithZoneOneOffWhile2058IsSetAnd2078Clear)
{
    struct Case {
        std::initializer_list<int> flags;
        int zone1;
    };
    // 2060 is in each row that leaves zone 1 on. Adding 2058 or 2063 to it turns the zone off, and
    // adding 2065 changes nothing. The row with 2058 and 2078 stays off too: 2078 by itself
    // doesn't enable the zone.
    const Case cases[] = {
        {{}, 0},
        {{2060}, 1},
        {{2058, 2060}, 0},
        {{2058, 2065}, 0},
        {{2060, 2065}, 1},
        {{2058, 2078}, 0},
        {{2060, 2063}, 0},
    };
    Make();
    for (const Case& c : cases) {
        cGameProgress::Clear();
        Flags(c.flags);
        cR400::RefreshFallOutZones();
        EXPECT_EQ(RoomZoneSet::IsZoneEnabled(1, cR400::kRoom), c.zone1) << "case " << (&c - cases);
        // The other seven zones must be off after every refresh, whatever the flags: those by
        // position are turned on by WatchFallOutZones and not here.
        for (int key : {2, 10, 11, 12, 13, 14, 15})
            EXPECT_EQ(RoomZoneSet::IsZoneEnabled(key, cR400::kRoom), 0) << "case " << (&c - cases);
    }
}

TEST_F(AircraftRoomTest, TheZonesByPositionFollowThePlayersDepthAndStopAfterAFallReset)
{
    cR400& r = *Make();
    Flags({2058});
    struct Case {
        float z;
        int zone;
    };
    // One zone at a time is on. The first four depths are in area 40, whose centre is z -100 and
    // radius 60: -60 is 40 away. Depth -20 is 80 away, outside it, and gives zone 10. Each step
    // also checks that the zone of the step before was turned off.
    for (const Case& c : {Case{-130, 13}, Case{-120, 12}, Case{-90, 15}, Case{-60, 11}, Case{-20, 10}}) {
        PlayerAt(D3DXVECTOR4(0, 0, c.z, 1));
        r.WatchFallOutZones();
        for (int key : {10, 11, 12, 13, 14, 15})
            EXPECT_EQ(RoomZoneSet::IsZoneEnabled(key, cR400::kRoom), key == c.zone ? 1 : 0) << c.z << " " << key;
    }
    // The last step left zone 10 on. With 2110 set the player goes to the depth that gave zone 13
    // before, and both zones must keep their state, so the watcher neither enables nor disables
    // anything.
    Flags({cR400::kHatchReset});
    PlayerAt(D3DXVECTOR4(0, 0, -130, 1));
    r.WatchFallOutZones();
    EXPECT_EQ(RoomZoneSet::IsZoneEnabled(13, cR400::kRoom), 0) << "2110 keeps them as they were";
    EXPECT_EQ(RoomZoneSet::IsZoneEnabled(10, cR400::kRoom), 1);
}

TEST_F(AircraftRoomTest, TheLampCascadeStopsAtTheFirstMissingFlag)
{
    cR400& r = *Make();
    struct Case {
        std::initializer_list<int> flags;
        int active;
        std::uint32_t groups;
    };
    // Each flag counts only if those before it are set: 2079 and 2082 without 2064 light nothing,
    // and 2082 without 2079 leaves 0x1 as it was. A later stage can also take groups away: with
    // 2079 the mask is 0x3, with 2082 added it is 0x512, in which 0x1 is gone, and the last row is
    // down to 0x404.
    const Case cases[] = {
        {{}, 0, 0},
        {{2079, 2082}, 0, 0},
        {{2064}, 1, 0x1},
        {{2064, 2079}, 1, 0x3},
        {{2064, 2082}, 1, 0x1},
        {{2064, 2079, 2082}, 1, 0x2 | 0x10 | 0x100 | 0x400},
        {{2064, 2079, 2082, 2086, 2091, 2102, 2105}, 1, 0x4 | 0x400},
    };
    for (const Case& c : cases) {
        cGameProgress::Clear();
        Flags(c.flags);
        r.RefreshLamps();
        const EspManager::cBankGroups g = EspManager::BankGroups(cR400::kRoom);
        EXPECT_EQ(g.active, c.active) << "case " << (&c - cases);
        EXPECT_EQ(g.maskA, c.groups) << "case " << (&c - cases);
        EXPECT_EQ(g.maskB, c.groups) << "case " << (&c - cases);
    }
}

TEST_F(AircraftRoomTest, TheBoxClampActsOnlyOnTargetHeightsOutsideItsBandAndKeepsTheEyesXAndZ)
{
    cR400& r = *Make();
    ASSERT_EQ(r.cameraMode, 1) << "before 2063";
    cCamera& camera = CameraManager::MainCamera();
    struct Case {
        float targetY;
        int steers;
        float eyeY;
    };
    // The band runs from -4 to 0 with both ends inside, so -5 and 1 are the cases that steer.
    // Below the band the eye goes to y -3, above it to y 0. The eyeY of the middle three rows
    // isn't read, since the loop leaves them once it has seen that nothing was steered.
    for (const Case& c : {Case{-5, 1, -3}, Case{-4, 0, 0}, Case{-2, 0, 0}, Case{0, 0, 0}, Case{1, 1, 0}}) {
        // The override persists in the camera, so without this reset a case that shouldn't steer
        // would read the one before it.
        camera.overrides = cCamera::cOverrides{};
        camera.aimOverride = cCamera::cAimOverride{};
        const D3DXVECTOR4 eye(7, -1, -200, 1), target(3, c.targetY, -190, 1);
        camera.View().Set(eye, target, D3DXVECTOR4(0, 1, 0, 0));
        r.CameraByMode();
        EXPECT_EQ(camera.aimOverride.on, c.steers) << c.targetY;
        if (c.steers == 0)
            continue;
        // The aim lies two units past the target, away from the steered eye.
        const D3DXVECTOR4 steered(eye.x, c.eyeY, eye.z, 1);
        // For target height -5 the steered eye is (7, -3, -200) and the target (3, -5, -190). The
        // difference is (-4, -2, 10), its length about 10.95, and two units further on the aim is
        // about (2.27, -5.37, -188.17).
        const D3DXVECTOR4 d = target - steered;
        const float l = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        EXPECT_NEAR(camera.aimOverride.point.x, target.x + 2 * d.x / l, 1e-3f) << c.targetY;
        EXPECT_NEAR(camera.aimOverride.point.y, target.y + 2 * d.y / l, 1e-3f) << c.targetY;
        EXPECT_NEAR(camera.aimOverride.point.z, target.z + 2 * d.z / l, 1e-3f) << c.targetY;
    }
}

TEST_F(AircraftRoomTest, RowTenFiresOnSetOnesTestAfterSetTwoAndRowElevenOnlyOnce)
{
    cR400& r = *Make();
    Flags({2049, 2066, 2067, 2068});
    // The table counts from 0 and the row names from 1, so rows 8, 10 and 11 are kTriggers[7], [9]
    // and [10].
    EXPECT_EQ(r.kTriggers[7].predicate, r.kTriggers[9].predicate) << "rows 8 and 10 share set 1's test";
    EXPECT_EQ(TryTriggerRow(r, cR400::kTriggers[9], cR400::kTriggerTable), 1) << "set 1 is cleared already";
    EXPECT_EQ(IsProgressFlagSet(2069), 1);
    EXPECT_EQ(r.cameraMode, 5) << "the refreshes ran with the row's flag set";
    // The pool isn't updated in this test, so the fired row's task doesn't get to run and give
    // control back. It is ended by hand before the next row is tried.
    Pool::EndScriptControl(0);

    Flags({2057});
    EXPECT_EQ(TryTriggerRow(r, cR400::kTriggers[10], cR400::kTriggerTable), 0) << "outside area 52";
    PlayerAt(D3DXVECTOR4(200, 0, 0, 1));
    EXPECT_EQ(TryTriggerRow(r, cR400::kTriggers[10], cR400::kTriggerTable), 1);
    EXPECT_EQ(IsProgressFlagSet(2078), 1);
    Pool::EndScriptControl(0);
    EXPECT_EQ(TryTriggerRow(r, cR400::kTriggers[10], cR400::kTriggerTable), 0) << "its own flag is set";
}

TEST_F(AircraftRoomTest, RowEighteenFiresInTheFirstFrameRowSeventeenDoesNot)
{
    cR400& r = *Make();
    Flags({2049, 2086});
    // Both rows are looked at in one pass over the table. Row 17 comes first and lacks its em1000,
    // and that must not keep row 18 behind it from firing.
    EXPECT_EQ(RunTriggerTable(r, cR400::kTriggerTable), 1);
    EXPECT_EQ(IsProgressFlagSet(2088), 1) << "row 18 fired";
    EXPECT_EQ(IsProgressFlagSet(2087), 0) << "no em1000: row 17 waits";
    for (int pass = 0; pass < 5; ++pass)
        Pool::Update();
    EXPECT_FALSE(ScriptControl()) << "row 18's task only gives control back";
}

TEST_F(AircraftRoomTest, AHullThatDoesNotTurnVibratesThePadEveryFrameUntilItTurns)
{
    cR400& r = *Make();
    EXPECT_EQ(r.HullTurning(), 0);
    EXPECT_EQ(r.hullVibrations, 0) << "no hull: no vibration";
    cAircraftPiece<gm0421> piece(cR400::kGm0421, "gm0421", 31);
    ASSERT_NE(piece.object, nullptr);
    gm0421* hull = piece.object;
    placements.live[{cR400::kGm0421, 0}] = hull;
    // Each call while the hull stands still counts as one vibration, so the number of calls per
    // frame matters: five calls give exactly 5.
    for (int f = 0; f < 5; ++f)
        EXPECT_EQ(r.HullTurning(), 0);
    EXPECT_EQ(r.hullVibrations, 5);
    AG::BeginTurning(hull);
    EXPECT_EQ(r.HullTurning(), 0) << "raising";
    EXPECT_EQ(r.hullVibrations, 6);
    // The raise is stepped on the hull alone, without asking HullTurning in between, so the count
    // can't grow here. It stays at 6 after the next call because the hull is now turning.
    for (int f = 0; f < gm0421::kRaiseFrames; ++f)
        hull->PreUpdate();
    EXPECT_EQ(r.HullTurning(), 1);
    EXPECT_EQ(r.hullVibrations, 6);
}

TEST_F(AircraftRoomTest, WithTheEndReachedTheEyeCountsAsAboveWater)
{
    cR400& r = *Make();
    Flags({2091});
    cCamera& camera = CameraManager::MainCamera();
    camera.View().Set(D3DXVECTOR4(0, -20, 0, 1), D3DXVECTOR4(0, -20, 5, 1), D3DXVECTOR4(0, 1, 0, 0));
    r.WatchWaterLevel();
    EXPECT_EQ(r.waterInside, 1) << "below -7.9";
    EXPECT_NE(EspManager::BankGroups(cR400::kRoom).maskA & 0x20u, 0u);
    // The eye isn't moved between the two calls. It is still at y -20, so the change from inside
    // to outside comes from the flag alone, and lamp group 0x20 must go out with it.
    Flags({cR400::kEndReached});
    r.WatchWaterLevel();
    EXPECT_EQ(r.waterInside, 0);
    EXPECT_EQ(EspManager::BankGroups(cR400::kRoom).maskA & 0x20u, 0u);
}

TEST_F(AircraftRoomTest, TheFallResetLeaves2110SetUntilOnMessageOrTheNextStart)
{
    cR400& r = *Make();
    Flags({2057, 2058, 2063, 2064, 2065, 2066});
    // The flags set above put the story past the hatch opening. The reset takes back 2063 to 2066
    // and sets 2110 to mark that it happened. The ten passes let the task run to that point.
    r.StartScript(&cR400::TaskFallReset, 0, 0);
    for (int pass = 0; pass < 10; ++pass)
        Pool::Update();
    EXPECT_EQ(IsProgressFlagSet(cR400::kHatchReset), 1);
    for (int f : {2063, 2064, 2065, 2066})
        EXPECT_EQ(IsProgressFlagSet(f), 0) << f;
    EXPECT_EQ(RoomZoneSet::IsZoneEnabled(1, cR400::kRoom), 1);
    r.Start();
    EXPECT_EQ(IsProgressFlagSet(cR400::kHatchReset), 0) << "Start clears it";
    // Start has just cleared the flag, so it is set again by hand; otherwise the check after
    // OnMessage would pass without OnMessage doing anything.
    SetProgressFlag(cR400::kHatchReset);
    r.OnMessage(0, 0);
    EXPECT_EQ(IsProgressFlagSet(cR400::kHatchReset), 0) << "OnMessage clears it";
}

TEST_F(AircraftRoomTest, OnlyOneHatchTimeoutTaskRunsOverAHundredFramesWithoutSlowMotion)
{
    cR400& r = *Make();
    Flags({2049, 2057, 2058, 2063, 2064});
    // No slow motion is left, which is the condition under which the timeout task is started.
    SlowMotionManager::windowRemaining = 0;
    int starts = 0;
    for (int f = 0; f < 100; ++f) {
        const std::uint32_t before = r.hatchTimeoutTask;
        r.WatchHatchControl();
        // A start shows as a change to another task number that isn't 0. A number that stays the
        // same is the same task still running, and a fall to 0 is its end.
        if (r.hatchTimeoutTask != 0 && r.hatchTimeoutTask != before)
            ++starts;
        // The pool runs after the watcher in each frame, so the task can start and finish well
        // inside the 100 frames. That makes the later frames the real test: the watcher must not
        // start a second one.
        Pool::Update();
    }
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(r.hatchTimeoutRunning, 2) << "done until the hatch opens again";
    EXPECT_FALSE(ScriptControl()) << "the task gave control back";
}

TEST_F(AircraftRoomTest, TheRetireQueueIsClearedInBatchesOf500)
{
    Make();
    // The hook is a plain function pointer, so its lambda can't capture and reads static variables
    // instead. A list keeps the addresses it hands out good, and clearing it first drops the
    // objects of a repeated run.
    static std::list<cGameObj> queue;
    queue.clear();
    for (int i = 0; i < 700; ++i)
        queue.emplace_back();
    static std::list<cGameObj>::iterator next;
    // Set after the queue is filled, because clearing the list makes any iterator from an earlier
    // run invalid.
    next = queue.begin();
    cR400::takeRetired = [] { return next == queue.end() ? nullptr : static_cast<cObj*>(&*next++); };
    // One call takes 500 of the 700 and leaves 200 for a later call. Asking the hook once more
    // than the batch allows would not show as an error but as a count above 500.
    cR400::ClearRetireQueue();
    int retired = 0;
    for (cGameObj& o : queue)
        retired += o.IsRetired() ? 1 : 0;
    EXPECT_EQ(retired, 500);
}

TEST_F(AircraftRoomTest, TheWaitForAFreePlayerGivesUpAfter600Frames)
{
    cR400& r = *Make();
    // Nothing clears the word during the test, so the wait can end only through its own limit.
    PlayerAircraftWords().busy = 1;
    r.StartScriptTask(&cR400::TaskWavesEnd, 0);
    int passes = 0;
    // The bound of 2000 keeps a wait that doesn't give up from hanging the test. The range checked
    // below, 600 to 699, leaves room for the passes the task needs besides the wait.
    while (Pool::GetTaskCount() > 0 && passes < 2000) {
        Pool::Update();
        ++passes;
    }
    EXPECT_GE(passes, 600);
    EXPECT_LT(passes, 700);
}

TEST_F(AircraftRoomTest, TheZoneMemberIsCheckedAndAFallRestartsAtTheZonesPoint)
{
    const Bytes points = BuildRestartPoints({{0, cR400::kRoom, {5, -9, 30}, {0, 0, 0}}});
    ASSERT_EQ(RestartPoints::Attach(cR400::kRoom, points.data(), points.size()), 1);
    std::int32_t key = -1;
    cRestartPoint p;
    EXPECT_EQ(RoomZoneSet::FindFallRestart(D3DXVECTOR3(0, -50, 0), cR400::kRoom, &key, &p), 1);
    EXPECT_EQ(key, 1);
    EXPECT_FLOAT_EQ(p.position.z, 30.0f);
    // With zone 1 off the point is still inside the boxes of the other seven, but all of them
    // carry -1. Being in a zone is therefore not enough for a restart: the zone must also name a
    // point.
    RoomZoneSet::DisableZone(1, cR400::kRoom);
    EXPECT_EQ(RoomZoneSet::FindFallRestart(D3DXVECTOR3(0, -50, 0), cR400::kRoom, &key, &p), 0)
        << "zone 2 holds it too but has no point";
    EXPECT_EQ(RoomZoneSet::FindFallRestart(D3DXVECTOR3(0, 0, 0), cR400::kRoom, &key, &p), 0) << "above the boxes";

    const Bytes good = BuildFallOutZones({{1, {0, 0, 0}, {1, 1, 1}, 0, cFallOutZoneSet::kStartsDisabled}});
    cFallOutZoneSet set;
    ASSERT_EQ(set.Bind(good.data(), good.size()), 1);
    EXPECT_EQ(set.IsDisabled(0), 1) << "the record's disable bit";
    struct Bad {
        const char* name;
        std::size_t at;
        std::uint32_t value;
        std::size_t size;
    };
    // Every case changes one thing in a member that binds. The count of 2 asks for a record beyond
    // the bytes, and 0xFFFFFFFF would wrap if it were multiplied by the record size in 32 bits
    // before the comparison. In the last two the count is right and the size given to Bind is too
    // small.
    for (const Bad& b : {Bad{"version", kFozVersionAt, 2, good.size()}, Bad{"record size", kFozRecordSizeAt, 32, good.size()},
                         Bad{"count past the end", kFozCountAt, 2, good.size()},
                         Bad{"count above the limit", kFozCountAt, 0xFFFFFFFFu, good.size()},
                         Bad{"short", kFozCountAt, 1, good.size() - 1}, Bad{"header only", kFozCountAt, 1, 12}}) {
        Bytes bytes = good;
        SetLE32(bytes, b.at, b.value);
        EXPECT_EQ(set.Bind(bytes.data(), b.size), 0) << b.name;
        // The same set had bound a good member before the first bad one, so a failed Bind must
        // empty the set and not leave the earlier records in it.
        EXPECT_EQ(set.Count(), 0) << b.name;
    }
}

TEST_F(AircraftRoomTest, ThePlacementRowsAreTheRoomsAndTheAircraftSetUpPutsThePlayerInTheHold)
{
    const ObjSetRule* rules = cR400::PlacementRules();
    const ObjSetArea* area = ObjSetTables::FindArea(cR400::kRoom);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->rules, rules) << "installed with the room factory";
    int rows = 0, aircraft = 0;
    bool lastPanelSeen = false;
    for (const ObjSetRule* r = rules; r->room != -1; ++r, ++rows) {
        EXPECT_EQ(r->room, cR400::kRoom);
        if (r->id == cR400::kGm0410) {
            ++aircraft;
            EXPECT_EQ(r->number, 0);
            EXPECT_EQ(r->flagB, 2090);
            EXPECT_EQ(r->flags, ObjSetRule::kAlwaysNear);
            EXPECT_EQ(r->callback, &cR400::OnAircraftSpawn);
        }
        // Only the first row that matches is examined. Panel 63 has a row of its own besides its
        // group's, and the order decides which callback it gets, so moving the group's row up
        // would fail here.
        if (r->id == cR400::kGm0145 && r->number == 63 && !lastPanelSeen) {
            lastPanelSeen = true;
            EXPECT_EQ(r->callback, &cR400::OnLastPanel) << "the last panel's row comes before its group's";
        }
    }
    EXPECT_EQ(aircraft, 1);
    EXPECT_GE(rows, 190);

    Make();
    cAircraftPiece<gm0410> machine(gm0410::kId, "gm0410", 81);
    ASSERT_NE(machine.object, nullptr);
    gm0410* craft = machine.object;
    placements.live[{cR400::kGm0410, 0}] = craft;
    cModelNode* tilt = craft->GetBone(gm0410::kTiltBone);
    ASSERT_NE(tilt, nullptr);
    // Tilted away from rest first, so that the check against kRestTilt shows that the spawn
    // callback put it back.
    tilt->rotation.x = 0.5f;
    PlayerAt(D3DXVECTOR4(-300, 0, 0, 1));
    Flags({2064, 2080});
    cR400::OnAircraftSpawn(craft);
    ASSERT_EQ(player.warps.size(), 1u);
    EXPECT_FLOAT_EQ(player.warps[0].position.x, -39.21f);
    EXPECT_FLOAT_EQ(player.warps[0].position.z, -42.79f);
    EXPECT_FLOAT_EQ(tilt->rotation.x, gm0410::kRestTilt) << "2064: the tilt at rest";
    EXPECT_EQ(craft->action, gm0410::kActionRise) << "2080";
    EXPECT_EQ(craft->clothOff, 1);
    EXPECT_EQ(craft->level, 0);
    // The deck's, the hazards' and the zones' areas ride with the aircraft;
    // the far area 13 does not.
    int count = 0;
    const cSceneFlagArea* areas = SceneFlagStore::RoomAreas(cR400::kRoom, &count);
    ASSERT_NE(areas, nullptr);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ((areas[i].flags & SceneFlagStore::kAttached) != 0, areas[i].key != 13) << areas[i].key;
}

// gm0149's brightness follows the eye from the first barrier fight (2066),
// not from the landing (2065).
TEST_F(AircraftRoomTest, TheDoorBrightnessWatcherWaitsForTheFirstBarrierFight)
{
    cR400& r = *Make();
    cGameObj* door = placements.Put(cR400::kGm0149, ObjSetRule::kAnyNumber);
    // A value that marks the brightness as not written. The first run of the watchers must leave
    // it alone, and the second only has to change it; the amount isn't checked.
    AG::Words(door)->brightness = -1.0f;
    Flags({2049, 2057, 2058, 2063, 2064, 2065});
    RunWatcherTable(r, cR400::kWatchers);
    EXPECT_FLOAT_EQ(AG::Words(door)->brightness, -1.0f) << "2065 alone";
    Flags({2066});
    RunWatcherTable(r, cR400::kWatchers);
    EXPECT_NE(AG::Words(door)->brightness, -1.0f);
}

// The treasure message looks at chests 91-93, and at 90 once the treasure
// door is broken.
TEST_F(AircraftRoomTest, TheTreasureMessageLooksAtChestNinetyThreeAndAtNinetyOnlyPastTheDoor)
{
    cR400& r = *Make();
    struct Case {
        int entry;
        bool doorBroken;
        int shown;
    };
    for (const Case& c : {Case{93, false, 1}, Case{91, false, 1}, Case{90, false, 0}, Case{90, true, 1}}) {
        ClearProgressFlag(cR400::SCE_FLAG_TREASURE_DOOR_BREAK);
        ClearProgressFlag(cR400::SCE_FLAG_TREASURE_MESS_ON);
        // Removes the chest of the case before, so the one placed below is the only chest the
        // watcher can find. The message flag is cleared as well, since it stays set once the
        // message has been shown.
        placements.live.clear();
        if (c.doorBroken)
            SetProgressFlag(cR400::SCE_FLAG_TREASURE_DOOR_BREAK);
        placements.Put(cR400::kGm0095, c.entry)->Position() = D3DXVECTOR4(3, 0, 0, 1);
        r.WatchTreasureMessage();
        EXPECT_EQ(IsProgressFlagSet(cR400::SCE_FLAG_TREASURE_MESS_ON), c.shown) << c.entry << " " << c.doorBroken;
    }
}

// Filter switch 2 is off outside the eye's area until 2069; the room
// override follows the hold fight, the roof and the aircraft's fall.
TEST_F(AircraftRoomTest, TheFilterAndRoomOverrideFollowTheStory)
{
    cR400& r = *Make();
    placements.Put(cR400::kGm0410, 0);
    // x 500 is outside all the areas the fixture loads, the farthest of which reaches about 305
    // from the origin.
    CameraManager::MainCamera().View().Set(D3DXVECTOR4(500, 0, 0, 1), D3DXVECTOR4(500, 0, 5, 1), D3DXVECTOR4(0, 1, 0, 0));
    // Switched on first, so that the 0 expected before 2069 has to come from the watcher.
    SetRoomFilterParam(1, 2, cR400::kRoom);
    Flags({2058});
    r.WatchFilters();
    EXPECT_EQ(Param(5, 2, cR400::kRoom), 0) << "outside, before 2069";
    Flags({2069});
    r.WatchFilters();
    EXPECT_EQ(Param(5, 2, cR400::kRoom), 1);

    struct Case {
        std::vector<int> flags;
        int room;
    };
    // 2062 calls for the roof until 2068, and 2078 for the hold until 2086. In the last row 2068
    // has ended the roof but 2086 isn't set, so the hold remains; with neither span open the
    // override is -1.
    const Case cases[] = {
        {{2062}, cR400::kRoof},      {{2062, 2068}, -1},         {{2078}, cR400::kHold},
        {{2078, 2086}, -1},          {{2062, 2078, 2068}, cR400::kHold},
    };
    for (const Case& c : cases) {
        // Clears the whole stretch of story flags the cases draw on, so each starts from nothing.
        // The override is then set to 7, which no case expects, so even the result -1 has to be
        // written by the watcher.
        for (int f = 2058; f <= 2090; ++f)
            ClearProgressFlag(f);
        for (int f : c.flags)
            SetProgressFlag(f);
        gGameProgress.checkpoint.roomOverride = 7;
        r.WatchFilters();
        EXPECT_EQ(gGameProgress.checkpoint.roomOverride, c.room) << c.flags.size() << " " << c.flags.back();
    }
}

// The tasks' own steps: the hold fight's verse, the hatch's sound mode and
// slow channel, the landing's sound mode.
TEST_F(AircraftRoomTest, TheHoldAndHatchTasksSetTheVerseSoundModeAndSlowChannel)
{
    cR400& r = *Make();
    gCourseServiceLog = cCourseServiceLog{};
    gLabTowerLog.areaMode = -1;
    TimeScaleManager::Init();
    // Runs one task for at most 20 passes and then ends script control, whether or not the task
    // got to its own end, so that the next task can be started.
    auto run = [&](void (cR400::*task)(int)) {
        r.StartScript(task, 0, 0);
        for (int pass = 0; pass < 20 && Pool::GetTaskCount() > 0; ++pass)
            Pool::Update();
        Pool::EndScriptControl(0);
    };
    run(&cR400::TaskHoldFight);
    EXPECT_EQ(gCourseServiceLog.lastVerse, 3);
    run(&cR400::TaskHatchOpens);
    EXPECT_EQ(gLabTowerLog.areaMode, 3);
    // The slow rate is read after the manager's own update. The manager is shut down before the
    // landing task, which is checked for the sound mode alone.
    TimeScaleManager::Update();
    EXPECT_FLOAT_EQ(TimeScaleManager::GetRawChannelValue(SlowMotionManager::kPrimaryChannel), 0.05f);
    TimeScaleManager::Shutdown();
    run(&cR400::TaskHatchLanded);
    EXPECT_EQ(gLabTowerLog.areaMode, 0);
}

// Beside the tail the player is kept under the machine's local y -3.4;
// em1000 under the plane of bone 0 comes back 5 up that bone from the
// player.
TEST_F(AircraftRoomTest, TheKeepWatchersWorkInTheMachinesOwnFrame)
{
    cR400& r = *Make();
    cGameObj* plain = placements.Put(cR400::kGm0410, 0);
    plain->Position() = D3DXVECTOR4(100, 0, 0, 1);
    struct Case {
        float x, y;
        float keptY;
    };
    // x and y are in the machine's frame, and the machine is at x 100, so -20 is world x 80. There
    // a player at 0 is brought down to -3.4, one already at -5 is left alone, and at -13 the rule
    // doesn't reach. x must not change in any case.
    for (const Case c : {Case{-20, 0, -3.4f}, Case{-13, 0, 0}, Case{-20, -5, -5}}) {
        player.Position() = D3DXVECTOR4(100 + c.x, c.y, 0, 1);
        r.WatchKeepPlayer();
        EXPECT_FLOAT_EQ(player.Position().y, c.keptY) << c.x << " " << c.y;
        EXPECT_FLOAT_EQ(player.Position().x, 100 + c.x);
    }

    cAircraftPiece<gm0410> machine(gm0410::kId, "gm0410", 81);
    ASSERT_NE(machine.object, nullptr);
    // The plain object has no bones, so the real machine takes over its entry for the second half,
    // which works from bone 0.
    placements.live[{cR400::kGm0410, 0}] = machine.object;
    cModelNode* root = machine.object->GetBone(0);
    ASSERT_NE(root, nullptr);
    // Bone 0 on its side: its up axis is the world's -x.
    D3DXMatrixIdentity(&root->world);
    root->world._11 = 0, root->world._12 = 1, root->world._21 = -1, root->world._22 = 0;
    ASSERT_EQ(RegisteredEnemyList::Init(), 1);
    cGameObj e;
    e.objId = cR400::kEm1000;
    ASSERT_EQ(RegisteredEnemyList::Register(&e, nullptr), 1);
    player.Position() = D3DXVECTOR4(10, 0, 0, 1);
    // Height is measured along the bone's up axis, (-1, 0, 0). At (-1, 3) em1000 is 1 above the
    // plane and stays. At (1, 3) it is 1 below although its world y is the same, and it goes to
    // the player's (10, 0) plus 5 times the axis, which is (5, 0).
    e.Position() = D3DXVECTOR4(-1, 3, 0, 1);
    r.WatchKeepEm1000();
    EXPECT_FLOAT_EQ(e.Position().x, -1) << "above the bone's plane though high in the world";
    e.Position() = D3DXVECTOR4(1, 3, 0, 1);
    r.WatchKeepEm1000();
    EXPECT_FLOAT_EQ(e.Position().x, 5);
    EXPECT_FLOAT_EQ(e.Position().y, 0);
    // The list holds a pointer to the local object, so the entry is taken out before the list is
    // shut down and the object goes.
    RegisteredEnemyList::Unregister(&e);
    RegisteredEnemyList::Shutdown();
}

// The room work latches keep sets 8 and 5 paused once they are done.
TEST_F(AircraftRoomTest, TheSetLatchesKeepTheirSetsPaused)
{
    cR400& r = *Make();
    std::vector<EtbSetSpec> sets = SampleEtbSets();
    // The copy is taken before the renumbering, so it keeps the first set's old number and the
    // room has one further set beside 8 and 5.
    sets.push_back(sets[0]);
    sets[0].number = sets[0].group = 8;
    sets[1].number = sets[1].group = 5;
    LoadAreas(cR400::kRoom, {}, {RoomMember(cR400::kRoom, "foz", foz), RoomMember(cR400::kRoom, "etb", BuildEtb(sets))});
    gGameProgress.checkpoint.areaRoom = cR400::kRoom;
    // The in-room bit is global state, so its old value is remembered and the bit is cleared at
    // the end only if it was clear before.
    const bool inRoom = GameFlags::Test(2, GameFlags::kInRoom);
    GameFlags::SetBits(2, GameFlags::kInRoom);
    EnemySetTable::Load(cR400::kRoom, cDatPack(pack.data(), static_cast<std::uint32_t>(pack.size())));
    EnemySet* eight = FindSetInCurrentRoom(8);
    EnemySet* five = FindSetInCurrentRoom(5);
    ASSERT_NE(eight, nullptr);
    ASSERT_NE(five, nullptr);
    ASSERT_NE(cR400::roomWork, nullptr);
    // Word 0 belongs to set 8 and word 1 to set 5. The first pass pauses 8 alone and must leave
    // word 1 at 0: the watcher reads the latches and doesn't set them.
    cR400::roomWork[0] = 1;
    cR400::roomWork[1] = 0;
    r.WatchSetLatches();
    EXPECT_NE(eight->flags & EnemySet::kPaused, 0u);
    EXPECT_EQ(five->flags & EnemySet::kPaused, 0u) << "set 5 runs on while not done";
    EXPECT_EQ(cR400::roomWork[1], 0);
    cR400::roomWork[1] = 1;
    r.WatchSetLatches();
    EXPECT_NE(five->flags & EnemySet::kPaused, 0u);
    if (!inRoom) {
        GameFlags::ClearBits(2, GameFlags::kInRoom);
    }
}

// The room's event list: the progress window of each event, 1 to each pack
// request and the objects in the object heap.
TEST_F(AircraftRoomTest, TheRoomsEventListHoldsEachEventsWindow)
{
    const RoomEventEntry* list = FindRoomEventList(cR400::kRoom);
    ASSERT_NE(list, nullptr);
    struct Row {
        int event, from, until;
        std::uint32_t flags;
        int slot;
    };
    const Row rows[] = {{0x71, -1, 2051, 1, 0x402}, {0x6f, -1, -1, 1, 0},     {0x32, -1, 2053, 1, 0},
                        {0x3c, -1, -1, 1, 0},       {0x72, -1, 2055, 9, 0},   {0x7f, -1, -1, 1, 0},
                        {0x73, -1, 2057, 9, 0},     {0x5a, 2060, 2064, 0, 0}, {0x39, 2069, 2079, 0, 0x401},
                        {0x3a, 2078, 2079, 0, -11}, {0x3b, 2078, 2079, 0, -11}, {0x5b, 2081, 2089, 0, 0},
                        {0x74, 2093, 2097, 0, 0},   {0x5c, 2097, 2102, 0, 0}};
    int n = 0;
    for (const Row& row : rows) {
        // Rows are compared by position, so the order of the list is checked too, and the entry
        // after the fourteenth must be the end mark, event -1.
        const RoomEventEntry& e = list[n++];
        EXPECT_EQ(e.event, row.event);
        EXPECT_EQ(e.flagSet, row.from) << row.event;
        EXPECT_EQ(e.flagClear, row.until) << row.event;
        EXPECT_EQ(e.flags, row.flags) << row.event;
        EXPECT_EQ(e.packResource, row.slot) << row.event;
        // The pack goes either to a slot or to an area: an entry with slot 0 must name an area,
        // and one with another slot must leave it null.
        EXPECT_EQ(e.packArea == nullptr, row.slot != 0) << row.event;
        EXPECT_EQ(e.requestArg, 1u) << row.event;
        EXPECT_NE(e.objectArea, nullptr) << row.event;
    }
    EXPECT_EQ(list[n].event, -1);
}

// A respawned panel takes its placement again: place, turn and rotation
// matrix, its root's own transform back to rest.
TEST_F(AircraftRoomTest, ARespawnedPanelTakesItsPlacementAndItsRootComesToRest)
{
    roomtest::cTowerRegistry registry({{cR400::kGm0145, 50}}, cR400::kRoom);
    cAircraftPiece<gm0145> piece(cR400::kGm0145, "gm0145", 2);
    ASSERT_NE(piece.object, nullptr);
    gm0145* panel = piece.object;
    // Place, rotation and root are all moved off the placement, which is at the origin and
    // unturned, so each check below proves that the respawn wrote that part.
    panel->Position() = D3DXVECTOR4(7, 8, 9, 1);
    D3DXMATRIX turned;
    D3DXMatrixRotationY(&turned, 1.0f);
    panel->SetRotationMatrix(turned);
    cModelNode* root = panel->GetBoneAt(0);
    ASSERT_NE(root, nullptr);
    root->translation = D3DXVECTOR4(3, 0, 0, 1);
    cR400::RespawnPanel(panel, 50);
    EXPECT_FLOAT_EQ(panel->Position().x, 0.0f);
    EXPECT_FLOAT_EQ(panel->RotationMatrix()._11, 1.0f);
    EXPECT_FLOAT_EQ(panel->RotationMatrix()._13, 0.0f);
    EXPECT_FLOAT_EQ(root->translation.x, 0.0f);
}

// The hull's area 60 turns with its bone 30.
TEST_F(AircraftRoomTest, TheHullTakesItsAreaWithIt)
{
    Make();
    // The fixture's own areas are dropped first, so the room holds just the two given here. They
    // have the same shape and place, and only the key tells them apart: 60 must be attached and 61
    // not.
    SceneFlagStore::ReleaseRoom(cR400::kRoom);
    LoadAreas(cR400::kRoom, {{60, 60, 0, TriggerCylinder(D3DXVECTOR3(0, 0, 0), 5, -10, 10)},
                             {61, 61, 0, TriggerCylinder(D3DXVECTOR3(0, 0, 0), 5, -10, 10)}});
    // 31 bones make 30 the last valid index, the bone that area 60 is attached to.
    cAircraftPiece<gm0421> piece(cR400::kGm0421, "gm0421", 31);
    ASSERT_NE(piece.object, nullptr);
    cR400::OnHullSpawn(piece.object);
    int count = 0;
    const cSceneFlagArea* areas = SceneFlagStore::RoomAreas(cR400::kRoom, &count);
    ASSERT_EQ(count, 2);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ((areas[i].flags & SceneFlagStore::kAttached) != 0, areas[i].key == 60) << areas[i].key;
}

// Made from its placement, a hazard takes its kind as its spawn variant,
// which the hazard classes read.
TEST_F(AircraftRoomTest, AHazardMadeFromItsPlacementTakesItsKindAsItsVariant)
{
    roomtest::cTowerRegistry registry({{cR400::kEt007a, 1}}, cR400::kRoom);
    Make();
    static std::int32_t madeVariant;
    // Static for the lambda without captures, and set again here because a static's initialiser
    // wouldn't reset it on a repeated run. -1 would remain if the spawn hook weren't called.
    madeVariant = -1;
    static constexpr OpeningRooms::cHooks kMade = {
        nullptr, [](std::uint32_t, const ObjSpawnInfo* spawn) -> cObj* {
            madeVariant = spawn->variant;
            return nullptr;
        },
        nullptr, nullptr, nullptr};
    OpeningRooms::SetHooks(&kMade);
    // Without the test's hooks the room uses its own placement functions, which find the placement
    // in the registry and spawn through the hook above. That hook makes nothing, so create returns
    // null, and the kind, 10, is read from the spawn data.
    cR400::SetPlacementHooks(nullptr);
    EXPECT_EQ(cR400::Placements().create(cR400::kEt007a, 1, 10), nullptr);
    EXPECT_EQ(madeVariant, 10);
    cR400::SetPlacementHooks(&cAircraftPlacements::kHooks);
    OpeningRooms::SetHooks(nullptr);
}

// The water-rise task holds the room intro and its keep flag, raises the
// sinking bit until the player is below -70, then gives the prompts back.
TEST_F(AircraftRoomTest, TheWaterRiseHoldsTheIntroUntilThePlayerSinks)
{
    cR400& r = *Make();
    gLabTowerLog.keepFlag = -1;
    r.StartScriptTask(&cR400::TaskWaterRises, 0);
    // The player is still at y 0, so after these passes the task must be waiting with the bit up
    // and the sinking flag clear.
    for (int pass = 0; pass < 10; ++pass)
        Pool::Update();
    EXPECT_EQ(gLabTowerLog.keepFlag, 1);
    EXPECT_TRUE(GameFlags::Test(6, 0x4000000u));
    EXPECT_EQ(IsProgressFlagSet(cR400::kSinking), 0);
    // The position and the centre are lowered together, past the limit of -70, so the result
    // doesn't depend on which of them the task reads.
    player.Position().y = -80.0f;
    player.centre.y = -80.0f;
    for (int pass = 0; pass < 3; ++pass)
        Pool::Update();
    EXPECT_FALSE(GameFlags::Test(6, 0x4000000u));
    EXPECT_EQ(IsProgressFlagSet(cR400::kSinking), 1);
    EXPECT_EQ(PlayerAircraftWords().promptActions, 1);
}

// em1000's end holds the screen black through event 0x5b and fades it away
// after: no fade is left.
TEST_F(AircraftRoomTest, TheBlackOfEm1000sEndIsFadedAwayAfterIt)
{
    ASSERT_EQ(cFadeManager::Init(Hw::GetGameHeap(Hw::kHeapGlobal)), 1);
    // A local object whose destructor shuts the manager down, so this happens also when an
    // assertion leaves the test early. The combo guard below works the same way and, being
    // declared later, runs first.
    struct cShutdown {
        ~cShutdown() { cFadeManager::Shutdown(); }
    } shutdown;
    ComboManager::Restore();
    struct cComboOff {
        ~cComboOff() { ComboManager::Shutdown(); }
    } comboOff;
    cR400& r = *Make();
    r.StartScriptTask(&cR400::TaskEm1000Beaten, 0);
    // The tasks run before the fades in each frame, so a fade started by the task moves on in the
    // same frame. The limit of 120 keeps a task that doesn't end from hanging the test; the check
    // after the loop then fails.
    for (int frame = 0; frame < 120 && Pool::GetTaskCount() > 0; ++frame) {
        Pool::Update();
        cFadeManager::Update();
    }
    EXPECT_EQ(Pool::GetTaskCount(), 0);
    // The last fade may still be running when the task ends, so it gets 60 more frames to finish
    // before the fades are counted.
    for (int frame = 0; frame < 60; ++frame)
        cFadeManager::Update();
    EXPECT_EQ(cFadeManager::Count(), 0) << "nothing left drawing black";
}

// The first fight puts the player and em1000 at the machine's own places,
// taken to the world by its frame.
TEST_F(AircraftRoomTest, TheFirstFightPlacesThePairInTheMachinesFrame)
{
    cR400& r = *Make();
    cGameObj* machine = placements.Put(cR400::kGm0410, 0);
    // Moved along x without a turn, so world x is the local x plus 100: the player's 151.35 is
    // 51.35 in the machine's frame and em1000's 155.09 is 55.09, while z stays as it is.
    machine->Position() = D3DXVECTOR4(100, 0, 0, 1);
    ASSERT_EQ(RegisteredEnemyList::Init(), 1);
    cGameObj e;
    e.objId = cR400::kEm1000;
    ASSERT_EQ(RegisteredEnemyList::Register(&e, nullptr), 1);
    // Drops any warp recorded while the room was started, so that the last one read below comes
    // from the task.
    player.warps.clear();
    r.StartScriptTask(&cR400::TaskFirstFight, 0);
    for (int pass = 0; pass < 10 && Pool::GetTaskCount() > 0; ++pass)
        Pool::Update();
    ASSERT_FALSE(player.warps.empty());
    EXPECT_FLOAT_EQ(player.warps.back().position.x, 151.35f);
    EXPECT_FLOAT_EQ(player.warps.back().position.z, 37.59f);
    EXPECT_FLOAT_EQ(e.Position().x, 155.09f);
    EXPECT_FLOAT_EQ(e.Angles().y, -0.9075712f);
    RegisteredEnemyList::Unregister(&e);
    RegisteredEnemyList::Shutdown();
}

TEST_F(AircraftRoomTest, TheStoryRunsThroughEveryFlagWithoutItsObjects)
{
    cR400& r = *Make();
    // Each step adds one flag; the rows fire, the tasks wait or end, the
    // watchers run with nothing placed.
    for (int f = 2049; f <= 2108; ++f) {
        if (f != cR400::kHatchReset)
            SetProgressFlag(f);
        // Three frames for each flag, with the room's update before the pool's, so a task started
        // by a row gets its first pass in the same frame and the rows see what it did in the next.
        for (int frame = 0; frame < 3; ++frame) {
            r.Update();
            Pool::Update();
        }
    }
    EXPECT_EQ(IsProgressFlagSet(2105), 1);
    r.OnMessage(0, 0);
    EXPECT_EQ(r.cameraMode, 6) << "the water rises";
}

} // namespace
