#pragma once
// What the room script tests share: the placements behind the rooms' object
// hooks, a count of a text's occurrences, and a fixture base that starts the
// scene flag store, restart points, the room factory and the player, loads
// a room's scene flag areas, makes its script and steps it.

#include "scene/roomdata/RoomDataRig.h"
#include "ArenaPlayerFixture.h"
#include "RoomParamValue.h"
#include "event/EventHookTables.h"
#include "fixtures/RestartPointWriter.h"
#include "fixtures/RoomPackWriter.h"
#include "hw/memory/HwHeapOs.h"
#include "obj/ObjSetRules.h"
#include "obj/RoomContext.h"
#include "room/OpeningRooms.h"
#include "room/RoomFactoryTable.h"
#include "scene/BattleControl.h"
#include "state/GameProgress.h"
#include "scene/RestartPoints.h"
#include "scene/ScenarioManager.h"
#include "scene/SceneFlagStore.h"
#include "scene/SceneManager.h"

#include <algorithm>
#include <initializer_list>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace roomtest {

// Placed objects by (id, entry) and what the room creates, of a game object
// class the test may derive. `Find` takes an entry or, with `anyEntry`,
// ObjSetRule::kAnyNumber for the first of an id; `Create` puts the object
// at the spawn's position with its variant and its spawn words A and B
// (unless `atSpawn` is false), and refuses the calls whose index (0 the
// first) `refuseAt` lists. Hit points
// are given when set above 0; placed objects take `placedFlags`; with
// `serial` above 0 each new object takes the next serial after it. With
// `anyNumber`, `Find` takes the first of an id whatever the entry.
template <class Obj>
struct cPlacementsOf {
    std::list<Obj> objects;
    std::map<std::pair<std::uint32_t, int>, cGameObj*> placed;
    std::vector<cGameObj*> made;
    int placedHp = 100;
    int createdHp = 0;
    std::uint32_t placedFlags = 0;
    bool anyEntry = true;
    bool anyNumber = false;
    bool atSpawn = true;
    std::vector<int> refuseAt;
    int creates = 0;
    std::uint32_t serial = 0;

    static inline cPlacementsOf* current = nullptr;

    Obj* New(std::uint32_t id)
    {
        Obj& o = objects.emplace_back();
        o.objId = id;
        if (serial > 0)
            o.serial = ++serial;
        return &o;
    }

    static cObj* Find(std::uint32_t id, int entry, int)
    {
        for (auto& [key, o] : current->placed)
            if (key.first == id &&
                (current->anyNumber || key.second == entry || (current->anyEntry && entry == ObjSetRule::kAnyNumber)))
                return o;
        return nullptr;
    }
    static cObj* Create(std::uint32_t id, const ObjSpawnInfo* spawn)
    {
        cPlacementsOf& w = *current;
        const int n = w.creates++;
        if (std::find(w.refuseAt.begin(), w.refuseAt.end(), n) != w.refuseAt.end())
            return nullptr;
        Obj* o = w.New(id);
        if (w.createdHp > 0)
            o->SetHp(w.createdHp, w.createdHp);
        if (spawn != nullptr && w.atSpawn) {
            o->Position() = spawn->position;
            o->variant = spawn->variant;
            o->spawnWordA = spawn->spawnWordA;
            o->spawnWordB = spawn->spawnWordB;
        }
        w.made.push_back(o);
        return o;
    }
    static constexpr OpeningRooms::cHooks kHooks = {Find, Create, nullptr, nullptr, nullptr};
    // The rooms find placements but create nothing.
    static constexpr OpeningRooms::cHooks kFindOnly = {Find, nullptr, nullptr, nullptr, nullptr};
    // The rooms create but find through the object sets.
    static constexpr OpeningRooms::cHooks kCreateOnly = {nullptr, Create, nullptr, nullptr, nullptr};

    explicit cPlacementsOf(const OpeningRooms::cHooks* hooks = &kHooks)
    {
        current = this;
        OpeningRooms::SetHooks(hooks);
    }
    ~cPlacementsOf()
    {
        OpeningRooms::SetHooks(nullptr);
        current = nullptr;
    }
    cPlacementsOf(const cPlacementsOf&) = delete;
    cPlacementsOf& operator=(const cPlacementsOf&) = delete;

    Obj* Place(std::uint32_t id, int entry = 0)
    {
        Obj* o = New(id);
        if (placedHp > 0)
            o->SetHp(placedHp, placedHp);
        if (placedFlags != 0)
            o->flags.fetch_or(placedFlags);
        placed[{id, entry}] = o;
        return o;
    }
    int Made(std::uint32_t id) const
    {
        return static_cast<int>(std::count_if(made.begin(), made.end(), [id](const cGameObj* o) { return o->objId == id; }));
    }
    cGameObj* MadeOf(std::uint32_t id) const
    {
        for (cGameObj* o : made)
            if (o->objId == id)
                return o;
        return nullptr;
    }
};

using cPlacements = cPlacementsOf<cGameObj>;

inline int Occurrences(const std::string& text, const std::string& needle)
{
    int n = 0;
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++n;
    return n;
}

// The progress flags set from `from` to `to`.
inline std::vector<int> FlagsSet(int from, int to)
{
    std::vector<int> set;
    for (int n = from; n <= to; ++n)
        if (IsProgressFlagSet(n))
            set.push_back(n);
    return set;
}

// Scene flag areas as spheres of radius 2 on the x axis, area i at
// x = 10 * i: (flag, key) pairs.
inline std::vector<fixtures::ScaArea> AreasOnLine(const std::vector<std::pair<std::uint16_t, std::uint16_t>>& areas)
{
    std::vector<fixtures::ScaArea> sca;
    for (std::size_t i = 0; i < areas.size(); ++i)
        sca.push_back({areas[i].first, areas[i].second, 0,
                       fixtures::TriggerSphere(D3DXVECTOR3(10.0f * static_cast<float>(i), 0, 0), 2.0f)});
    return sca;
}

// The fixture base: SetUp and TearDown start and end the room script world
// (with the battle scene when `battleScene` is set, the player's hit points
// when `playerHp` is above 0); the player stands at `where` on the x axis
// for the scene flag areas. A test may give a player class of its own.
template <class Player = cArenaTestPlayer>
struct RoomScriptTestOf : RoomDataTest {
    using RoomScriptTest = RoomScriptTestOf;
    explicit RoomScriptTestOf(bool battle = true) : battleScene(battle) {}

    void SetUp() override
    {
        RoomDataTest::SetUp();
        if (battleScene) {
            ASSERT_EQ(BattleSceneInit(), 1);
        }
        ASSERT_EQ(heap.Create(4u << 20), 1);
        SceneFlagStore::Init(&heap);
        RestartPoints::Reset();
        InstallRoomFactory();
        gPlayer = &player;
        if (playerHp > 0)
            player.SetHp(playerHp, playerHp);
    }
    void TearDown() override
    {
        DropRoom();
        gPlayer = nullptr;
        RestartPoints::Reset();
        SceneFlagStore::ReleaseAll();
        heap.Destroy();
        ScenarioManager::SetRoomFactory(nullptr);
        SetEventHookTables(nullptr, nullptr);
        if (battleScene)
            BattleSceneEnd();
        RoomDataTest::TearDown();
    }
    void DropRoom()
    {
        if (room != nullptr) {
            room->Release();
            Hw::Delete(room);
            room = nullptr;
        }
    }
    // The room's scene flag areas from a room pack of its own, with the
    // further members given.
    void LoadAreas(int roomId, const std::vector<fixtures::ScaArea>& sca, const std::vector<fixtures::DatMember>& more = {})
    {
        fixtures::RoomPackSpec spec;
        spec.room = roomId;
        spec.others = {fixtures::RoomMember(roomId, "sca", fixtures::BuildSca(sca))};
        spec.others.insert(spec.others.end(), more.begin(), more.end());
        pack = fixtures::BuildRoomPack(spec);
        cRoomContext context;
        context.roomId = roomId;
        context.pack = cDatPack(pack.data(), static_cast<std::uint32_t>(pack.size()));
        SceneFlagStore::LoadRoom(context);
        where = -1000.0f;
    }
    void AttachPoints(int roomId, const std::vector<fixtures::RestartPointSpec>& specs)
    {
        points = fixtures::BuildRestartPoints(specs);
        ASSERT_EQ(RestartPoints::Attach(roomId, points.data(), points.size()), 1);
    }
    void At(std::size_t area) { where = 10.0f * static_cast<float>(area); }
    // The room's script from the factory, of the class named.
    cRoom* MakeRoom(int roomId, const char* className)
    {
        room = ScenarioManager::CreateRoomScript(roomId);
        EXPECT_NE(room, nullptr);
        if (room == nullptr)
            return nullptr;
        if (className != nullptr) {
            EXPECT_STREQ(room->ClassName(), className);
        }
        room->roomId = roomId;
        return room;
    }
    void Frame()
    {
        SceneFlagStore::UpdateAt(D3DXVECTOR3(where, 0, 0));
        room->Update();
        ScenarioManager::Update();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // Frames that leave the scene flag areas as they stand.
    void Steps(int n)
    {
        for (int i = 0; i < n; ++i) {
            room->Update();
            ScenarioManager::Update();
        }
    }
    static void Flags(std::initializer_list<int> flags)
    {
        for (int f : flags)
            SetProgressFlag(f);
    }
    static void SetFlags(int first, int last)
    {
        for (int n = first; n <= last; ++n)
            SetProgressFlag(n);
    }
    static int Param(int type, int key, int roomId) { return RoomParamValue(type, key, roomId); }

    bool battleScene;
    int playerHp = 100;
    Hw::cHeapSystem heap;
    fixtures::Bytes pack;
    fixtures::Bytes points;
    float where = -1000.0f;
    Player player;
    cRoom* room = nullptr;
};

using RoomScriptTest = RoomScriptTestOf<>;

// The lighter base of rooms that need the room factory alone: `Make`
// makes a room, `Begin` loads and starts it too (checking the class named,
// when given), `End` drops it; TearDown ends it, leaves the scene waiting and removes the factory.
template <class Room = cRoom>
struct RoomFactoryTestOf : RoomDataTest {
    using RoomFactoryTest = RoomFactoryTestOf;

    void SetUp() override
    {
        RoomDataTest::SetUp();
        InstallRoomFactory();
    }
    void TearDown() override
    {
        End();
        SceneManager::SetStateForTest(SceneManager::kStateWait, 0);
        ScenarioManager::SetRoomFactory(nullptr);
        RoomDataTest::TearDown();
    }
    void Begin(int roomId, const char* className = nullptr)
    {
        room = static_cast<Room*>(ScenarioManager::CreateRoomScript(roomId));
        ASSERT_NE(room, nullptr);
        if (className != nullptr) {
            ASSERT_STREQ(room->ClassName(), className);
        }
        room->BeginLoad();
        room->Start();
    }
    // The room made but neither loaded nor started.
    template <class R = Room>
    R* Make(int roomId, const char* className)
    {
        room = static_cast<Room*>(ScenarioManager::CreateRoomScript(roomId));
        EXPECT_NE(room, nullptr);
        if (room != nullptr) {
            EXPECT_STREQ(room->ClassName(), className);
        }
        return static_cast<R*>(room);
    }
    void End()
    {
        if (room == nullptr)
            return;
        room->Release();
        Hw::Delete(room);
        room = nullptr;
    }
    void Frame()
    {
        room->Update();
        ScenarioManager::Update();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Frame();
    }

    Room* room = nullptr;
};

using RoomFactoryTest = RoomFactoryTestOf<>;

} // namespace roomtest
