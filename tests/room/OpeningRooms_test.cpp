// Rooms 0x1d0 and 0x1a0, the opening: the event-77 start and its flag, the
// enemy-set hook's third of the hit points, the stage pieces' handover;
// the game-start opening's task chain and its flags, the debris rings, the
// platform rescue, the waves' offsets, the subtitles and event 86's end.
// The rooms find and make their objects through the test's hooks.

#include "scene/roomdata/RoomDataRig.h"

#include "ArenaPlayerFixture.h"
#include "fixtures/DatWriter.h"
#include "fixtures/MesWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "RoomScriptRig.h"
#include "camera/CameraManager.h"
#include "event/EventHookTables.h"
#include "event/Module.h"
#include "file/FileRegistry.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm01/r1a0/gm01d6.h"
#include "gimmick/gm01/gm01d0/gm01d0.h"
#include "model/MotFile.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjHeap.h"
#include "obj/ObjSpawnInfo.h"
#include "room/OpeningRooms.h"
#include "room/RoomEnemySetHooks.h"
#include "room/RoomFactoryTable.h"
#include "room/cR1a0.h"
#include "room/cR1d0.h"
#include "scene/ChapterRecords.h"
#include "scene/EnemySetTable.h"
#include "state/GameProgress.h"
#include "scene/SceneManager.h"
#include "ui/MessPlayerHud.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudWork.h"
#include "ui/mess/MessDataManager.h"

#include <algorithm>
#include <list>
#include <map>
#include <vector>

namespace {

namespace Pool = ScenarioManager;
using OpeningRooms::kEm0000;

// The placements, the made objects and the spawned enemies of a test.
struct cOpeningWorld : roomtest::cPlacements {
    // The set number and position handed to one accepted Spawn call; the wave test sorts its two
    // series apart by the set.
    struct cSpawn {
        int set;
        D3DXVECTOR4 position;
    };
    std::vector<cSpawn> spawns;
    // Any value but 0 makes Spawn return null before it makes or records anything, so a refused
    // call leaves no trace in spawns.
    int refuseSpawns = 0;
    // Event numbers in the order Actor was asked for them. A number is recorded before the lookup,
    // so a request that finds no object still counts.
    std::vector<int> actorEvents;
    // The one cue reported as playing and its position. With cue at -1 and real cue numbers in the
    // query, the answers are all -1, which stands for not playing.
    int cue = -1;
    int cueAt = -1;

    // The hooks are plain function pointers with no context argument, so they reach the test's
    // world through this pointer. It allows one live world at a time: a second would take the
    // hooks over, and its destructor would leave them with null.
    static inline cOpeningWorld* opening = nullptr;

    cGameObj* Place(std::uint32_t id, int entry, float x, float y, float z)
    {
        cGameObj* o = cPlacementsOf::Place(id, entry);
        o->Position() = D3DXVECTOR4(x, y, z, 1.0f);
        return o;
    }
    // Stands in for the enemy spawner. The 900 hit points make the caller's reduction visible: a
    // third of them is 300. The rotation, matrix and last argument are ignored.
    static cGameObj* Spawn(int set, const D3DXVECTOR4& position, const D3DXVECTOR4&, const D3DXMATRIX*, int)
    {
        if (opening->refuseSpawns != 0)
            return nullptr;
        cGameObj* o = opening->New(kEm0000);
        o->Position() = position;
        o->SetHp(900, 900);
        opening->spawns.push_back({set, position});
        return o;
    }
    // Finds the object among those placed under entry 1; one placed under another entry, such as
    // the partner at entry 0, gives null here.
    static cGameObj* Actor(int, int number, int id, int)
    {
        opening->actorEvents.push_back(number);
        auto it = opening->placed.find({static_cast<std::uint32_t>(id), 1});
        return it != opening->placed.end() ? it->second : nullptr;
    }
    // Writes one result for each cue asked about, in the same order, so the caller's array must
    // hold count entries.
    static void Cues(const char*, const std::int32_t* cues, int count, std::int32_t* out)
    {
        for (int i = 0; i < count; ++i)
            out[i] = cues[i] == opening->cue ? opening->cueAt : -1;
    }
    // Filled by position, so the order must match the members of cHooks. Find and Create are the
    // ones inherited from the placements base.
    static constexpr OpeningRooms::cHooks kOpeningHooks = {Find, Create, Spawn, Actor, Cues};

    cOpeningWorld() : cPlacementsOf(&kOpeningHooks)
    {
        placedHp = 0;
        anyEntry = false;
        opening = this;
    }
    ~cOpeningWorld() { opening = nullptr; }
};

// Puts the test's player into the global pointer and undoes the global tables, message data and
// HUD afterwards. The player and world are members, so they outlive TearDown and the room can
// still be shut down against them.
struct OpeningRoomsTest : roomtest::RoomFactoryTest {
    void SetUp() override
    {
        RoomFactoryTest::SetUp();
        gPlayer = &player;
        player.SetHp(100, 100);
    }
    void TearDown() override
    {
        End();
        // Cleared here because the player object is destroyed with the fixture soon after, and the
        // global would otherwise point at dead storage.
        gPlayer = nullptr;
        EnemySetTable::SetGroupConditionTable(nullptr);
        SetEventHookTables(nullptr, nullptr);
        MessPlayerManager::ResetHud();
        MessDataManager::Shutdown();
        RoomFactoryTest::TearDown();
    }

    // Declared before the world, so it is destroyed after it.
    cArenaTestPlayer player;
    cOpeningWorld world;
};

// ---- room 0x1d0

TEST_F(OpeningRoomsTest, Event77StartsOnceAndNotWhenItsFlagIsAlreadySet)
{
    auto* r = Make<cR1d0>(cR1d0::kRoom, "cR1d0");
    // Set before Start, so the room sees the event as already started from its first frame on.
    SetProgressFlag(cR1d0::kStartedFlag);
    r->Start();
    Frames(3);
    EXPECT_FALSE(ScriptControl()) << "a set flag 1281 starts nothing";

    // With the flag clear again, a single Update is enough to take control. The frames after it
    // let the script set the flag, run through the event and hand control back.
    ClearProgressFlag(cR1d0::kStartedFlag);
    r->Update();
    EXPECT_TRUE(ScriptControl()) << "control taken with the script";
    Frames(5);
    EXPECT_EQ(IsProgressFlagSet(cR1d0::kStartedFlag), 1);
    EXPECT_FALSE(ScriptControl()) << "given back after the event";
    EXPECT_NEAR(CameraManager::MainCamera().GetNear(), 0.4f, 1e-6f);
    EXPECT_FLOAT_EQ(CameraManager::MainCamera().GetFar(), 75000.0f);
}

// Looks the hook up by room and set 0, as registered, and calls it directly. Both hit point fields
// are cut with whole numbers: 1000 / 3 gives 333. The second object differs in its id, which is
// what keeps it at 1000.
TEST_F(OpeningRoomsTest, Set0sEm0000GetsAThirdOfItsHitPointsAndNoDropsOtherIdsAreUntouched)
{
    InstallRoomEnemySetHooks();
    const EnemySetGroupCondition* hook = EnemySetTable::FindGroupCondition(cR1d0::kRoom, 0);
    ASSERT_NE(hook, nullptr);
    ASSERT_EQ(hook->onMember, cR1d0::OnSetMember);
    cGameObj enemy, other;
    enemy.objId = kEm0000;
    enemy.SetHp(1000, 1000);
    other.objId = 0x20010;
    other.SetHp(1000, 1000);
    hook->onMember(&enemy);
    hook->onMember(&other);
    EXPECT_EQ(enemy.hp, 333);
    EXPECT_EQ(enemy.maxHp, 333);
    EXPECT_EQ(enemy.noCurrencyDrop, 1u);
    EXPECT_EQ(enemy.itemDropped, 1u);
    EXPECT_EQ(other.hp, 1000);
    EXPECT_EQ(other.noCurrencyDrop, 0u);
    // No expectation follows: with a null member the hook just has to return.
    hook->onMember(nullptr);
}

TEST_F(OpeningRoomsTest, AFourthHandoverOnlyAdvancesTheCounter)
{
    auto* r = Make<cR1d0>(cR1d0::kRoom, "cR1d0");
    r->Start();
    // Entry 1 is the one the Actor hook looks under, so these three can be found when a handover
    // asks for them.
    for (std::uint32_t id : {cR1d0::kGm01e0, cR1d0::kGm01e2, cR1d0::kGm01e4})
        world.Place(id, 1, 0, 0, 0);
    // The counter picks the event number: the first three calls ask for 78, 80 and 83 and bring it
    // to 3. The fourth brings it to 4 with no request.
    for (int i = 0; i < 4; ++i)
        cR1d0::HookHandover({nullptr});
    EXPECT_EQ(cR1d0::pieceCounter, 4);
    EXPECT_EQ(world.actorEvents, (std::vector<int>{78, 80, 83})) << "the fourth asks for no actor";
    r->Release();
    EXPECT_EQ(cR1d0::pieceCounter, 0) << "cleared at Release";
}

// ---- room 0x1a0

struct R1a0Test : OpeningRoomsTest {
    // Builds the room and sets its platforms well apart, so a test can tell from a position which
    // one was used: the first at the origin, the second 700 away in z, the last at (100, -200, 0).
    // Start is left to the tests, since some must act before it.
    void SetUp() override
    {
        OpeningRoomsTest::SetUp();
        r = Make<cR1a0>(cR1a0::kRoom, "cR1a0");
        first = world.Place(cR1a0::kGm01e0, 1, 0, 0, 0);
        second = world.Place(cR1a0::kGm01e2, 1, 0, -100, -700);
        last = world.Place(cR1a0::kGm01e4, 1, 100, -200, 0);
        carrier = world.Place(cR1a0::kGm01e3, 1, 50, -190, 0);
        partner = world.Place(OpeningRooms::kPl0041, 0, 1, 0, 0);
    }
    cR1a0* r = nullptr;
    cGameObj *first = nullptr, *second = nullptr, *last = nullptr, *carrier = nullptr, *partner = nullptr;
};

// Runs the whole chain without touching the flags by hand and judges it by the frame at which each
// flag first appears.
TEST_F(R1a0Test, AFullRunSetsTheFlagsInTheirOrderAndEvent86RequestsRoom1b0)
{
    r->BeginLoad();
    r->Start();
    EXPECT_EQ(world.Made(OpeningRooms::kPl0019), 1) << "the opening body";
    const int order[] = {cR1a0::kOpeningDone,  cR1a0::kFallStarted,   cR1a0::kSoftEvent1Over, cR1a0::kRingBDue,
                         cR1a0::kFallDone,     cR1a0::kTowerStarted,  cR1a0::kSoftEvent3Over, cR1a0::kTowerDone,
                         cR1a0::kFinaleStarted, cR1a0::kSoftEvent5Over, cR1a0::kBeforeFinal,   cR1a0::kAfterFinal};
    // The frame each flag first showed (a task sets several in one pass).
    std::map<int, int> firstFrame;
    // 200 frames are the limit for the chain to finish. emplace keeps the first entry for a key,
    // so a flag that stays set does not overwrite its first frame.
    for (int frame = 0; frame < 200; ++frame) {
        Frames(1);
        for (int f = 1120; f <= 1151; ++f)
            if (IsProgressFlagSet(f))
                firstFrame.emplace(f, frame);
    }
    // The soft events did not play here: every wait ended at once and the
    // next task still started.
    for (int f : order)
        ASSERT_EQ(firstFrame.count(f), 1u) << f;
    // Equal frames are accepted here, because one task pass may set several flags. The strict
    // comparisons below cover the steps that must wait for a later frame.
    for (std::size_t i = 1; i < std::size(order); ++i)
        EXPECT_LE(firstFrame[order[i - 1]], firstFrame[order[i]]) << order[i - 1] << " before " << order[i];
    EXPECT_LT(firstFrame[cR1a0::kOpeningDone], firstFrame[cR1a0::kFallStarted]) << "the next Update starts it";
    EXPECT_LT(firstFrame[cR1a0::kFallDone], firstFrame[cR1a0::kTowerStarted]);
    EXPECT_LT(firstFrame[cR1a0::kTowerDone], firstFrame[cR1a0::kFinaleStarted]);
    EXPECT_LT(firstFrame[cR1a0::kRingBDue], firstFrame[cR1a0::kRingBSpawned]);
    EXPECT_EQ(firstFrame.count(cR1a0::kOpeningCleared), 0u);
    EXPECT_FALSE(ScriptControl());

    // Difficulty 3 is chosen so that the cleared record can be told from its neighbour, 2.
    gGameProgress.difficulty = 3;
    cR1a0::Event86End({nullptr});
    EXPECT_EQ(ChapterRecordIsCleared(0, 3), 1);
    EXPECT_EQ(ChapterRecordIsCleared(0, 2), 0) << "only the current difficulty";
    EXPECT_EQ(SceneManager::GetRequestedRoom(), cR1a0::kNextRoom);
}

// Soft event 3 plays the lift piece's motions by name: the first time
// gm01d6_001 from frame 247, later gm01d6_000 from frame 0; the piece's own
// step advances it a frame each update.
// Soft event 0's call 10 takes the black hold away and shows the opening
// layout element, which goes 375 frames later (or at the event's end).
TEST_F(R1a0Test, SoftEventZerosCallTenShowsTheOpeningLayoutForThreeHundredSeventyFiveFrames)
{
    ASSERT_EQ(HudWorkManager::Startup(), 1);
    // A local object does the shutdown, so it also happens when an ASSERT leaves the test early.
    struct cShutdown {
        ~cShutdown() { HudWorkManager::Shutdown(); }
    } shutdown;
    r->BeginLoad();
    r->Start();
    // Both ways of taking the element down are tried: first by counting frames, then by the
    // event's end. The second pass also shows that the call can put up a new element after the
    // first has gone.
    for (bool toEnd : {false, true}) {
        cR1a0::SoftEvent0Call(0, 0.0f, 10);
        cHudWork* layout = cR1a0::statics.layout;
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->GetHudId(), cR1a0::kHudId);
        if (toEnd) {
            cR1a0::SoftEvent0End(EventHookContext{});
        } else {
            // These 375 calls must leave the element up; the call after them, the 376th, removes
            // it.
            for (int frame = 0; frame < 375; ++frame)
                cR1a0::SoftEvent0Frame(EventHookContext{});
            EXPECT_EQ(cR1a0::statics.layout, layout) << "still up at frame 375";
            cR1a0::SoftEvent0Frame(EventHookContext{});
        }
        EXPECT_EQ(cR1a0::statics.layout, nullptr) << toEnd;
        EXPECT_EQ(layout->IsDead(), 1) << toEnd;
        // Comes after the last use of the layout pointer, since the dead element is dropped here
        // and the next pass makes its own.
        HudWorkManager::KillDead();
    }
    r->Release();
}

// Drives the frame hook by its flags: with the request set and the attached flag clear, it binds a
// motion to the piece and marks it attached. Which motion it takes depends on whether this has
// happened before, so the order of the two cases matters.
TEST_F(R1a0Test, SoftEventThreePlaysTheLiftPiecesMotionsAndItsStepAdvancesThem)
{
    InstallGimmickClassMakes();
    MotInitHalfTable();
    ASSERT_EQ(FileRegistry::Create(FileRegistry::kStartupEntries), 1);
    // Only the length matters. 300 frames leave room for a start at 247 and five steps, up to 252;
    // 30 are plenty for the start at 0.
    const auto mot = [](int frames) {
        fixtures::MotSpec spec;
        spec.frameCount = static_cast<std::uint16_t>(frames);
        return fixtures::WriteMot(spec);
    };
    fixtures::Bytes pack =
        fixtures::BuildDat({{"gm01d6_000.mot", "mot", mot(30), false}, {"gm01d6_001.mot", "mot", mot(300), false}});
    ASSERT_EQ(FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "gm01d6.dat"), 1);
    cObjHeap heap;
    ASSERT_EQ(heap.Create(std::size_t{8} << 20, Hw::GetGameHeap(Hw::kHeapGlobal)), 1);
    cObj* made = ObjFactoryCreate(heap, cR1a0::kGm01d6);
    ASSERT_NE(made, nullptr);
    made->objId = cR1a0::kGm01d6;
    gm01d6* piece = AsGm01d6(made);
    ASSERT_NE(piece, nullptr);
    // Entered by hand, since the piece comes from the real factory and not from the test's Place.
    world.placed[{cR1a0::kGm01d6, 1}] = piece;
    const struct {
        const char* what;
        float first;
    } cases[] = {{"the first time: gm01d6_001 from 247", 247.0f}, {"again: gm01d6_000 from 0", 0.0f}};
    for (const auto& c : cases) {
        // Both flags are put back for each pass; the first pass leaves the attached flag set.
        ClearProgressFlag(cR1a0::kGm01d6Attached);
        SetProgressFlag(cR1a0::kGm01d6Request);
        cR1a0::SoftEvent3Frame({nullptr});
        ASSERT_TRUE(piece->motion.GetMotion().IsValid()) << c.what;
        EXPECT_NEAR(piece->motion.GetFrame(), c.first, 1.0f) << c.what;
        EXPECT_EQ(IsProgressFlagSet(cR1a0::kGm01d6Attached), 1);
        // The start is only checked to within a frame above, so the advance is measured from the
        // frame actually read: five updates must add exactly 5.
        const float start = piece->motion.GetFrame();
        for (int i = 0; i < 5; ++i)
            piece->Update();
        EXPECT_FLOAT_EQ(piece->motion.GetFrame(), start + 5.0f) << c.what << ": one frame a step";
    }
    // Taken out of the placements before it is destroyed, so the hooks cannot hand out a dead
    // object. The object goes before its heap does.
    world.placed.erase({cR1a0::kGm01d6, 1});
    made->Destroy(true);
    FileRegistry::Destroy();
}

// Soft event 5 carries the flying body on the last form, sends it up with
// its follow object and speeds, then to its point; soft event 6 puts it
// back on the last form with its arms open (the real gm01d0, no model).
TEST_F(R1a0Test, SoftEventFiveAndSixCarryTheFlyingBodyAndSendItToItsPoints)
{
    InstallGimmickClassMakes();
    cObjHeap heap;
    ASSERT_EQ(heap.Create(std::size_t{8} << 20, Hw::GetGameHeap(Hw::kHeapGlobal)), 1);
    cObj* made = ObjFactoryCreate(heap, cR1a0::kGm01d0);
    ASSERT_NE(made, nullptr);
    made->objId = cR1a0::kGm01d0;
    gm01d0* body = AsGm01d0(made);
    ASSERT_NE(body, nullptr);
    world.placed[{cR1a0::kGm01d0, 1}] = body;
    // Cleared so that the calls below start from a body not yet carried, placed, moving or sent,
    // whatever was set earlier.
    for (int f : {cR1a0::kGm01d0Carried, cR1a0::kGm01d0Placed, cR1a0::kGm01d0Moving, cR1a0::kGm01d0Sent})
        ClearProgressFlag(f);
    Module event;
    event.Env().cut = 5;
    event.Env().frame = 0.0f;
    cR1a0::SoftEvent5Frame({&event});
    // The last form stands at y -200, so the target height expected here is -200 + 170 = -30.
    const D3DXVECTOR4 p = last->Position();
    EXPECT_FLOAT_EQ(body->targetPoint.y, p.y + 170.0f);
    EXPECT_FLOAT_EQ(body->maxSpeed, 0.15f);
    EXPECT_EQ(body->Followed(), last);
    event.Env().cut = 11;
    cR1a0::SoftEvent5Frame({&event});
    EXPECT_FLOAT_EQ(body->maxSpeed, 0.25f);
    EXPECT_EQ(body->action, gm01d0::kActRise);
    // The last stage needs both a cut and a time. The body then hovers at a fixed point in x and
    // z, at twice the speed limit of the rise: 0.5 against 0.25.
    event.Env().cut = 16;
    event.Env().frame = 1921.0f;
    cR1a0::SoftEvent5Frame({&event});
    EXPECT_EQ(body->action, gm01d0::kActHover);
    EXPECT_FLOAT_EQ(body->maxSpeed, 0.5f);
    EXPECT_FLOAT_EQ(body->targetPoint.x, 147.0f);
    EXPECT_FLOAT_EQ(body->targetPoint.z, -22.0f);
    // Disabled on purpose, so that the start of soft event 6 has something to switch back on.
    body->SetDisabledAll(1);
    cR1a0::SoftEvent6Start({&event});
    EXPECT_EQ(body->action, gm01d0::kActArmsOpen);
    EXPECT_EQ(body->Followed(), last);
    EXPECT_EQ(body->flags.load() & cObj::kFlagDisabled, 0u) << "switched on again";
    world.placed.erase({cR1a0::kGm01d0, 1});
    made->Destroy(true);
}

// The frame hook sets the due flag from the event's cut and time, and the room's Update makes the
// pieces from that flag. The test therefore calls the hook first and Update second.
TEST_F(R1a0Test, TheFirstRingComesAtCut1Time1072AndTheDebrisFollowsGm01e2OnlyAfter1124)
{
    r->Start();
    Module event;
    event.Env().cut = 1;
    event.Env().frame = 1071.0f;
    cR1a0::SoftEvent0Frame({&event});
    r->Update();
    EXPECT_EQ(IsProgressFlagSet(cR1a0::kRingADue), 0);
    EXPECT_EQ(r->LiveDebrisCount(), 0);
    // A time far past 1072 but in the wrong cut: time alone must not trigger the ring.
    event.Env().cut = 0;
    event.Env().frame = 2000.0f;
    cR1a0::SoftEvent0Frame({&event});
    EXPECT_EQ(IsProgressFlagSet(cR1a0::kRingADue), 0) << "cut 0 never";
    event.Env().cut = 1;
    event.Env().frame = 1072.0f;
    cR1a0::SoftEvent0Frame({&event});
    r->Update();
    EXPECT_EQ(IsProgressFlagSet(cR1a0::kRingASpawned), 1);
    EXPECT_EQ(r->LiveDebrisCount(), cR1a0::kDebrisPieces);
    EXPECT_EQ(world.Made(cR1a0::kGm01c4), cR1a0::kDebrisPieces);

    const D3DXVECTOR4 before = r->debris[0].Get()->Position();
    // The platform moves 10 units over two updates while the piece must stay where it was.
    second->Position().x += 5.0f;
    r->Update();
    second->Position().x += 5.0f;
    r->Update();
    EXPECT_FLOAT_EQ(r->debris[0].Get()->Position().x, before.x) << "ring A stays before 1124";

    // Set by hand in place of the event. The count of pieces made doubles while the live count
    // stays at one ring, so the first ring is let go when the second appears.
    SetProgressFlag(cR1a0::kRingBDue);
    r->Update();
    EXPECT_EQ(IsProgressFlagSet(cR1a0::kRingBSpawned), 1);
    EXPECT_EQ(world.Made(cR1a0::kGm01c4), 2 * cR1a0::kDebrisPieces) << "ring B replaces ring A";
    EXPECT_EQ(r->LiveDebrisCount(), cR1a0::kDebrisPieces);
    const D3DXVECTOR4 b = r->debris[3].Get()->Position();
    // An update with the platform at rest, between reading the piece and moving the platform. The
    // difference measured afterwards must be the platform's own move of (2, -1, 3) and nothing
    // more.
    r->Update();
    second->Position().x += 2.0f;
    second->Position().y -= 1.0f;
    second->Position().z += 3.0f;
    r->Update();
    const D3DXVECTOR4 a = r->debris[3].Get()->Position();
    EXPECT_FLOAT_EQ(a.x - b.x, 2.0f);
    EXPECT_FLOAT_EQ(a.y - b.y, -1.0f);
    EXPECT_FLOAT_EQ(a.z - b.z, 3.0f);
    EXPECT_GT(r->filterBlendTime, 0.0f);
}

TEST_F(R1a0Test, APlayerMoreThan150UnitsOffThePlatformIsPutBackOnIt)
{
    r->Start();
    // Bit 31 of word 2 is the script-control bit; clearing it runs the cases with the player in
    // control.
    GameFlags::ClearBits(2, 0x80000000);
    // The platform is at the origin, so x is the distance itself: 150 is still allowed and 151 is
    // not. A rescued player lands at the platform's position raised by 5.
    const struct {
        float x;
        bool back;
    } cases[] = {{150.0f, false}, {151.0f, true}};
    for (const auto& c : cases) {
        player.Position() = D3DXVECTOR4(c.x, 0.0f, 0.0f, 1.0f);
        r->Update();
        EXPECT_EQ(player.Position().x < 1.0f, c.back) << c.x;
        if (c.back) {
            EXPECT_FLOAT_EQ(player.Position().y, 5.0f) << "bone 0 + (0, 5, 0)";
        }
    }
    // From the finale on, the platform that counts is the last one at (100, -200, 0). The player
    // at the origin is 100 from it in x and 200 above, about 224 in a straight line, and ends at x
    // 100.
    SetProgressFlag(cR1a0::kFinaleStarted);
    player.Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    r->Update();
    EXPECT_FLOAT_EQ(player.Position().x, last->Position().x) << "gm01e4 in the finale";
}

// Each call spawns one enemy of set 0 and one of another set, and the two series step through
// their own offset lists. Eight waves are enough to see both wrap, after three and after four.
TEST_F(R1a0Test, WavesTakeTheOffsetsInTurnAndWrapAndARefusedSpawnChangesNothing)
{
    r->Start();
    std::vector<D3DXVECTOR4> main, side;
    for (int i = 0; i < 8; ++i)
        r->SpawnWave(first);
    for (const auto& s : world.spawns)
        (s.set == 0 ? main : side).push_back(s.position);
    ASSERT_EQ(main.size(), 8u);
    ASSERT_EQ(side.size(), 8u);
    // Five comparisons reach index 7, the last of the eight. Neighbours must differ, or a constant
    // offset would pass as well.
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(main[i].x, main[i + 3].x) << "three offsets, then the first again: " << i;
        EXPECT_NE(main[i].x, main[i + 1].x);
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(side[i].z, side[i + 4].z) << "four partner-side offsets: " << i;
    EXPECT_FLOAT_EQ(main[0].y, first->Position().y + 20.0f);
    EXPECT_EQ(world.objects.back().hp, 300) << "a third of 900";

    // The counter must not move when the spawn returns null. The null platform passed at the end
    // just has to be survived.
    const int state = r->spawnState[2];
    world.refuseSpawns = 1;
    r->SpawnWave(first);
    EXPECT_EQ(r->spawnState[2], state) << "a refused spawn is skipped";
    r->SpawnWave(nullptr);
}

TEST_F(R1a0Test, SubtitlesFollowTheCueAndGoHigherForLongText)
{
    // Room 0x1a0's event texts (kind 8): rows 0 and 1 of one line, row 2 of
    // three.
    fixtures::MesSpec spec = fixtures::MesSampleSpec();
    // The row number is the index here: cue times pick a row, and the row picks the text, whose
    // line count sets the height.
    spec.texts = {fixtures::MesCodes("zero"), fixtures::MesCodes("one"), fixtures::MesCodes("a\nb\nc")};
    const fixtures::Bytes image = fixtures::BuildMes(spec);
    ASSERT_EQ(MessDataManager::Startup(), 1);
    ASSERT_EQ(MessDataManager::RegisterData(0, 0, image.data(), image.size()), 1);
    ASSERT_EQ(MessDataManager::RegisterData(8, 0x1a0, image.data(), image.size()), 1);
    // The main player's message and its placement (screen pixels).
    const auto shown = [] {
        // A player that is missing or inactive counts as showing nothing, so the checks need no
        // null test of their own.
        const cMessPlayerHud* p = MessPlayerManager::MainPlayer();
        return p != nullptr && p->IsActive() != 0 ? p->GetId() : MessPlayerManager::kNoMessage;
    };
    // The base y is measured upwards from the middle of the screen, so it is turned back: a base
    // of -285 reads as 645.
    const auto shownY = [] { return 360.0f - MessPlayerManager::MainPlayer()->GetBaseY(); };
    r->Start();
    gGameProgress.optionsA |= 0x80000000u;
    gGameProgress.voiceSelection = 1;
    // No cue plays: nothing is shown.
    r->UpdateSubtitles();
    EXPECT_EQ(shown(), MessPlayerManager::kNoMessage);
    EXPECT_EQ(r->subtitleShown[0], 0);
    // A shown row whose cue is not playing (position -1) is removed.
    r->subtitleShown[0] = 1;
    // The message id is built from the kind, the room and the row: 8, 0x1a0 and 0 give 0x81a00000.
    // Playing it by hand with the shown mark set imitates a subtitle left over from a cue.
    ASSERT_NE(MessPlayerManager::PlayEx(0x81a00000u, 640, 645, 1, 1, 1, 255), nullptr);
    r->UpdateSubtitles();
    EXPECT_EQ(r->subtitleShown[0], 0);
    EXPECT_EQ(shown(), MessPlayerManager::kNoMessage);

    // Cue 427 at 200: row 1 (196 to 632, offset 10) is due from 206.
    world.cue = 427;
    // Inside the row's own range but short of the offset: 196 + 10 = 206, and 200 is less.
    world.cueAt = 200;
    r->UpdateSubtitles();
    EXPECT_EQ(shown(), MessPlayerManager::kNoMessage) << "before 196 + 10";
    // The first position that counts, so the lower limit is inclusive.
    world.cueAt = 206;
    r->UpdateSubtitles();
    EXPECT_EQ(shown(), static_cast<int>(0x81a00001u));
    EXPECT_FLOAT_EQ(shownY(), 645.0f);
    EXPECT_EQ(MessPlayerManager::CountHud(0x81a00001u), 1);
    // The upper limit is exclusive: at 632 + 10 = 642 the row is already gone.
    world.cueAt = 642;
    r->UpdateSubtitles();
    EXPECT_EQ(r->subtitleShown[1], 0) << "gone at 632 + 10";
    // A text of three lines stands 20 units higher.
    world.cueAt = 700;
    r->UpdateSubtitles();
    EXPECT_EQ(shown(), static_cast<int>(0x81a00002u));
    EXPECT_FLOAT_EQ(shownY(), 625.0f);
    EXPECT_EQ(MessPlayerManager::CountHud(0x81a00002u), 1) << "replaced, not a second player";
    // Without the subtitle option nothing changes.
    gGameProgress.optionsA &= ~0x80000000u;
    // A stopped cue would normally remove the row, as checked above. With the option off the
    // update leaves the mark alone, so it stays 1.
    world.cueAt = -1;
    r->UpdateSubtitles();
    EXPECT_EQ(r->subtitleShown[2], 1);
}

TEST_F(R1a0Test, Event86IsHookedAndTheSoftEventHooksAreRemovedAtRelease)
{
    r->Start();
    EventHookEntry* global = nullptr;
    // The table is a list of entry arrays ended by null; the search stops at the first array that
    // holds the event.
    for (EventHookEntry* const* list = CurrentGlobalEventHookTable(); *list != nullptr && global == nullptr; ++list)
        global = FindEventHookEntry(*list, cR1a0::kFinalEvent);
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(global->end, cR1a0::Event86End);
    r->Release();
    // Release empties the hook pointer but leaves the entry itself, so the pointer found earlier
    // can still be read.
    EXPECT_EQ(global->end, nullptr);
    // The room is deleted inside the test, and the fixture's pointer is cleared with it so that
    // nothing later uses the deleted room.
    Hw::Delete(room);
    room = nullptr;
}

} // namespace

namespace {

// The task must notice by itself that its room has gone. The count is compared with the one taken
// before the start, since the room may have other tasks running.
TEST_F(R1a0Test, TheWaveTaskRunsUntilTheRoomGoesAndThenEndsWithoutIt)
{
    const int before = Pool::GetTaskCount();
    ASSERT_NE(r->StartScriptTask(&cR1a0::WaveTask, 0), 0u);
    Frames(5);
    EXPECT_EQ(Pool::GetTaskCount(), before + 1) << "it never ends by itself";
    r->Release();
    Hw::Delete(room);
    room = nullptr;
    // The task pool is stepped directly, as there is no room left to update; the task has three
    // passes to end without touching it.
    for (int i = 0; i < 3; ++i)
        Pool::Update();
    EXPECT_EQ(Pool::GetTaskCount(), before) << "gone with the room";
}

} // namespace

namespace {

// The event data's chain of the opening: on the end of each event, the
// next one starts (kind 0).
struct cChainRow {
    int event;
    int next;
};
// 81 leads straight to 83, and -1 ends the chain.
constexpr cChainRow kOpeningChain[] = {{77, 78}, {78, 79}, {79, 80}, {80, 81}, {81, 83}, {83, 84}, {84, -1}};

// Searches the null-ended list of global tables and returns null when none holds the event, which
// the caller must check.
EventHookEntry* HookEntryOf(int event)
{
    for (EventHookEntry* const* list = CurrentGlobalEventHookTable(); *list != nullptr; ++list)
        if (EventHookEntry* e = FindEventHookEntry(*list, event))
            return e;
    return nullptr;
}

// Plays the part of the event system: for each event it calls the start, frame and end hooks that
// are present, in that order, then looks up the follower.
TEST_F(OpeningRoomsTest, TheEventChainFrom77To84HandsThreePiecesOverAndMovesTheCamera)
{
    auto* r = Make<cR1d0>(cR1d0::kRoom, "cR1d0");
    r->Start();
    for (std::uint32_t id : {cR1d0::kGm01e0, cR1d0::kGm01e2, cR1d0::kGm01e4})
        world.Place(id, 1, 0, 0, 0);
    cCamera& camera = CameraManager::MainCamera();
    std::vector<int> played;
    for (int event = cR1d0::kFirstEvent; event != -1;) {
        played.push_back(event);
        EventHookEntry* e = HookEntryOf(event);
        ASSERT_NE(e, nullptr) << event;
        EXPECT_NE(e->options & 1u, 0u) << "flag word 1: " << event;
        if (e->start != nullptr)
            e->start({nullptr});
        if (e->frame != nullptr) {
            // Given a value other than 0 first, so the check below proves that the frame hook
            // writes the word.
            camera.scriptWords.word = 7;
            e->frame({nullptr});
            EXPECT_FLOAT_EQ(camera.scriptWords.followValueB, 6.5f) << event;
            EXPECT_EQ(camera.scriptWords.requestA, 1) << event;
            EXPECT_EQ(camera.scriptWords.word, 0) << event;
        }
        if (e->end != nullptr)
            e->end({nullptr});
        if (event == cR1d0::kFirstEvent) {
            EXPECT_EQ(camera.scriptWords.overrideMode, -1) << "offsets cleared";
            EXPECT_FLOAT_EQ(camera.scriptWords.blendValues[0], 30.0f);
        }
        // Stays -1 when no row matches, so an unknown event ends the loop.
        int next = -1;
        for (const cChainRow& c : kOpeningChain)
            if (c.event == event)
                next = c.next;
        event = next;
    }
    EXPECT_EQ(played, (std::vector<int>{77, 78, 79, 80, 81, 83, 84}));
    EXPECT_EQ(cR1d0::pieceCounter, 3);
    EXPECT_EQ(world.actorEvents, (std::vector<int>{78, 80, 83}));
    r->Release();
    // The entry is still found after Release; what has gone is its end hook.
    EXPECT_EQ(HookEntryOf(77)->end, nullptr) << "unhooked at Release";
}

} // namespace
