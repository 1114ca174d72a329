/*
 * Steps the scenario layer by hand and checks what each pass leaves behind. Tasks given to
 * SM::StartTask do not run until SM::Update, so the task tests start some, step passes and read
 * the strings and unwind counts that the task bodies put in the fixture's static members. Later
 * tests cover room scripts, taking and giving back script control, message and item events, and
 * placing, locking and warping the player. Much of the state is process-wide: the flag words,
 * gPlayer, the object command queue and the pending queries. A test that points gPlayer at its own
 * object has to clear it before that object goes.
 */
#include "SceneTestSupport.h"

#include "StubPlayerView.h"
#include "fixtures/MesWriter.h"

#include "camera/cCamera.h"
#include "hit/QueryRegistry.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "room/RoomFactoryTable.h"
#include "room/cR0ff.h"
#include "player/pl0000.h"
#include "scene/ItemInventory.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/ScenarioManager.h"
#include "scene/cRoom.h"
#include "ui/MessPlayerHud.h"
#include "ui/mess/MessDataManager.h"

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace SM = ScenarioManager;

// A scene heap and the scenario pool, stepped a pass at a time.
struct Scenario : SceneTest {
    // The base set-up comes first because it creates the root heap from which the scene heap is
    // taken.
    void SetUp() override
    {
        SceneTest::SetUp();
        ASSERT_EQ(SceneHeap().Create(SceneManager::kSceneHeapSize, Hw::GetRootHeap()), 1);
        ASSERT_EQ(SM::Init(), 1);
        InstallRoomFactory();
        trace.clear();
        unwound = 0;
    }
    // SM::Reset unwinds the stacks of tasks still waiting, so it runs while the scene heap and the
    // base's heaps still exist.
    void TearDown() override
    {
        SM::Reset();
        // The other scene tests run their rooms without scripts.
        UninstallRoomFactory();
        SceneHeap().Destroy();
        SceneTest::TearDown();
    }
    // Static because the task bodies are free functions that get no pointer to the fixture. The
    // values outlive a test, which is why SetUp clears them.
    static inline std::vector<std::string> trace;
    static inline int unwound = 0;
};

// Placed on a task's stack to show that its destructors run when the task is transferred or killed
// instead of returning.
struct cUnwindMark {
    ~cUnwindMark() { ++Scenario::unwound; }
};

// Records work[0] as the task sees it on its first run, or "none" if no task is current.
void ReadWorkThenExit(void*)
{
    SM::cTaskRecord* self = SM::GetCurrentTask();
    Scenario::trace.push_back(self != nullptr ? std::to_string(self->work[0]) : "none");
    SM::ExitTask();
}

void WaitThreeThenExit(void*)
{
    Scenario::trace.push_back("start");
    SM::Wait(3);
    Scenario::trace.push_back("woke");
    SM::ExitTask();
}

// The target of the transfer; data must be a C string, as it is appended to the trace.
void Second(void* data)
{
    Scenario::trace.push_back(std::string("second ") + static_cast<const char*>(data));
    SM::ExitTask();
}

// Transfer does not come back here: the mark is destroyed and Second carries on in the same pass.
void TransferToSecond(void*)
{
    cUnwindMark mark;
    Scenario::trace.push_back("first");
    // The cast is needed because task data is a plain void*; Second only reads the string.
    SM::Transfer(Second, const_cast<char*>("arg"));
}

// Has no exit of its own, so its mark is counted only when the task is killed, and only if the
// task had run far enough to build it.
void WaitForever(void*)
{
    cUnwindMark mark;
    for (;;)
        SM::Wait(1);
}

TEST_F(Scenario, TheWorkAreaIsFilledBeforeTheFirstRunAndExitFreesTheRecord)
{
    const std::uint32_t id = SM::StartTask(ReadWorkThenExit, nullptr, 0, -1);
    ASSERT_NE(id, 0u);
    SM::cTaskRecord* record = SM::FindTask(id);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->key, -1);
    // Writing to the record after StartTask works because the body has not run yet; the 42 put
    // here is what the task reports in the first pass.
    record->work[0] = 42;
    EXPECT_TRUE(trace.empty());
    SM::Update();
    EXPECT_EQ(trace, (std::vector<std::string>{"42"}));
    EXPECT_EQ(SM::FindTask(id), nullptr);
    EXPECT_EQ(SM::GetTaskCount(), 0);
    EXPECT_EQ(SM::GetCurrentTask(), nullptr);
}

TEST_F(Scenario, WaitSleepsForThatManyPassesAndTransferContinuesInTheSameSlice)
{
    SM::StartTask(WaitThreeThenExit, nullptr, 0, -1);
    SM::StartTask(TransferToSecond, nullptr, 0, -1);
    SM::Update();
    // Both tasks ran in this one pass, in the order they were started, and the transferred task
    // got through two functions in it.
    EXPECT_EQ(trace, (std::vector<std::string>{"start", "first", "second arg"}));
    EXPECT_EQ(unwound, 1);
    // The wait began in pass 1, so Wait(3) sleeps through passes 2 and 3 and wakes in pass 4. The
    // trace stays at its three entries until then.
    SM::Update();
    SM::Update();
    EXPECT_EQ(trace.size(), 3u);
    SM::Update();
    EXPECT_EQ(trace.back(), "woke");
    EXPECT_EQ(SM::GetTaskCount(), 0);
}

TEST_F(Scenario, ASeventeenthStartGivesZeroAndResetKillsTheWaitingTasks)
{
    unwound = 0;
    for (int i = 0; i < SM::kTaskCount; ++i)
        ASSERT_NE(SM::StartTask(WaitForever, nullptr, 0, i), 0u) << i;
    EXPECT_EQ(SM::StartTask(WaitForever, nullptr, 0, -1), 0u);
    // The tasks have to run at least once before the reset; otherwise no mark would be on their
    // stacks and unwound would stay 0.
    SM::Update();
    SM::Update();
    EXPECT_EQ(SM::GetTaskCount(), SM::kTaskCount);
    SM::Reset();
    EXPECT_EQ(unwound, SM::kTaskCount);
    EXPECT_EQ(SM::GetTaskCount(), 0);
    // After a reset StartTask gives 0 even though no task is left, until Init is called again.
    EXPECT_EQ(SM::StartTask(WaitForever, nullptr, 0, -1), 0u);
    ASSERT_EQ(SM::Init(), 1);
}

TEST_F(Scenario, StartsFromManyWorkersAtOnceTakeEachRecordOnce)
{
    // Eight workers race for the sixteen records, four starts each.
    constexpr int kWorkers = 8;
    std::vector<std::uint32_t> ids(kWorkers * 4, 0u);
    std::atomic<int> ready{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w)
        workers.emplace_back([&, w] {
            ready.fetch_add(1);
            // Spins until all eight workers have arrived, so that their starts overlap instead of
            // running one thread after another.
            while (ready.load() < kWorkers) {
            }
            // Each worker writes its own four elements, for example worker 2 writes 8 to 11, so
            // the vector needs no lock.
            for (int k = 0; k < 4; ++k)
                ids[static_cast<std::size_t>(w * 4 + k)] = SM::StartTask(WaitForever, nullptr, 0, w);
        });
    for (std::thread& t : workers)
        t.join();
    std::set<std::uint32_t> taken;
    for (std::uint32_t id : ids) {
        // 32 starts compete for 16 records, so the losers hold 0. A record handed out twice would
        // show up as a repeated id that the set refuses.
        if (id != 0) {
            EXPECT_TRUE(taken.insert(id).second) << id;
        }
    }
    EXPECT_EQ(taken.size(), static_cast<std::size_t>(SM::kTaskCount));
    EXPECT_EQ(SM::GetTaskCount(), SM::kTaskCount);
    for (std::uint32_t id : taken)
        EXPECT_NE(SM::FindTask(id), nullptr) << id;
    unwound = 0;
    SM::Update();
    SM::Reset();
    EXPECT_EQ(unwound, SM::kTaskCount);
    ASSERT_EQ(SM::Init(), 1);
}

TEST_F(Scenario, TheFactoryTableGivesEveryRoomAScriptAndTheFallbackServesTheRest)
{
    // The game's 85 rows and the demo's own room.
    EXPECT_EQ(kRoomFactoryRows, 87u);
    // The fallback sits in the last row.
    EXPECT_EQ(RoomFactoryTable()[kRoomFactoryRows - 1].room, kFallbackRoom);
    EXPECT_EQ(FindRoomFactory(0x120).room, 0x120);
    EXPECT_EQ(FindRoomFactory(0x107).room, 0x107);
    // None of these rooms has a row. The script comes from the fallback's row, yet its roomId is
    // the room asked for, not kFallbackRoom.
    for (int room : {0x12b, -11, -12, 0x999}) {
        EXPECT_EQ(FindRoomFactory(room).room, kFallbackRoom) << room;
        cRoom* script = SM::CreateRoomScript(room);
        ASSERT_NE(script, nullptr);
        EXPECT_EQ(script->roomId, room);
        EXPECT_NE(dynamic_cast<cR0ff*>(script), nullptr);
        // The script belongs to the caller here, since it was created directly and not put in a
        // room slot.
        Hw::Delete(script);
    }
}

TEST_F(Scenario, AFifthRoomGetsNoScriptAndIsReadyAtOnce)
{
    // The first four rooms take slots 0 to 3 in order, which leaves none for 0x124.
    for (int room : {0x120, 0x121, 0x122, 0x123, 0x124})
        SM::AddRoom(room);
    for (int slot = 0; slot < SM::kRoomSlots; ++slot)
        ASSERT_NE(SM::GetRoomScript(slot), nullptr);
    EXPECT_EQ(SM::GetRoomScript(3)->roomId, 0x123);
    // Ready although it has no script, so nothing waits for a room that found no slot.
    EXPECT_EQ(SM::IsRoomReady(0x124), 1);
    SM::ReleaseRoom(0x121);
    EXPECT_EQ(SM::GetRoomScript(1), nullptr);
    // The room is not given a slot by itself when one comes free; adding it again puts it in slot
    // 1, which 0x121 left.
    SM::AddRoom(0x124);
    EXPECT_EQ(SM::GetRoomScript(1)->roomId, 0x124);
}

TEST_F(Scenario, ScriptControlFlagCases)
{
    cCamera& camera = CameraManager::MainCamera();
    // One begin and end pair: the flags and mode passed in, then the camera mode, control bits and
    // pending item expected afterwards.
    struct Case {
        const char* name;
        std::uint32_t beginFlags;
        int endMode;
        bool gameOver;
        int cameraAfterBegin;
        int cameraAfterEnd;
        bool controlAfterEnd;
        int itemAfterEnd;
    };
    constexpr int kItem = 7;
    const Case cases[] = {
        {"mode 0 gives the camera back to follow", 0, 0, false, cCamera::kModeScript, cCamera::kModeFollow, false, -1},
        {"mode -1 keeps the script camera", 0, -1, false, cCamera::kModeScript, cCamera::kModeScript, false, -1},
        {"0x800000 keeps the camera's mode", 0x800000, 0, false, cCamera::kModeNone, cCamera::kModeFollow, false, -1},
        {"the game-over bit changes nothing", 0, 0, true, cCamera::kModeScript, cCamera::kModeScript, true, kItem},
    };
    for (const Case& c : cases) {
        // Starting from kModeNone shows whether the begin touched the camera: 0x800000 leaves it
        // there, while flags of 0 move it to kModeScript.
        camera.controlMode = cCamera::kModeNone;
        GameFlags::Store(2, 0);
        GameFlags::Store(6, 0);
        SM::BeginScriptControl(c.beginFlags);
        EXPECT_TRUE(GameFlags::Test(2, 0x80000000)) << c.name;
        EXPECT_TRUE(GameFlags::Test(6, 0x4000000)) << c.name;
        EXPECT_EQ(camera.controlMode, c.cameraAfterBegin) << c.name;
        // Set between begin and end, so that the -1 expected afterwards must come from the end.
        // With the game-over bit set the end leaves it at 7.
        SM::SetPendingEventItem(kItem);
        if (c.gameOver)
            GameFlags::SetBits(2, 0x8000000);
        SM::EndScriptControl(c.endMode);
        EXPECT_EQ(GameFlags::Test(2, 0x80000000), c.controlAfterEnd) << c.name;
        EXPECT_EQ(GameFlags::Test(6, 0x4000000), c.controlAfterEnd) << c.name;
        EXPECT_EQ(camera.controlMode, c.cameraAfterEnd) << c.name;
        EXPECT_EQ(SM::GetPendingEventItem(), c.itemAfterEnd) << c.name;
    }
    // The game-over case ends with control still taken, so the word is cleared by hand.
    GameFlags::Store(2, 0);
}

void WaitKindOne(void*)
{
    Scenario::trace.push_back(std::to_string(SM::WaitEvent(1)));
    SM::ExitTask();
}

TEST_F(Scenario, WaitEventWithKindOneReturnsAtOnceWithoutAnEventOfThatKind)
{
    // This bit holds a wait of kind 0, as the message event cases show; a wait of kind 1 is not
    // held by it and returns 0 in the first pass.
    GameFlags::Store(2, 0x40000000);
    SM::StartTask(WaitKindOne, nullptr, 0, -1);
    SM::Update();
    EXPECT_EQ(trace, (std::vector<std::string>{"0"}));
    GameFlags::Store(2, 0);
}


// Empty overrides, so that the methods inherited from cRoom can be called without a real room's
// script.
struct cPlainRoom : cRoom {
    void Start() override {}
    void Update() override {}
    void Release() override {}
};

TEST_F(Scenario, AMessageEventHoldsControlAndTheMessageWhileItsEventPlays)
{
    namespace MPM = MessPlayerManager;
    constexpr std::uint32_t kControl = 0x80000000;
    // Message 1 of the "common" file.
    const fixtures::Bytes image = fixtures::BuildMes(fixtures::MesSampleSpec());
    ASSERT_EQ(MessDataManager::Startup(), 1);
    ASSERT_EQ(MessDataManager::RegisterData(0, 0, image.data(), image.size()), 1);
    constexpr int kText = 1;
    // Gives kNoMessage both when there is no main player and when it is inactive, so the checks
    // need not tell these apart.
    const auto shown = [] {
        const cMessPlayerHud* p = MPM::MainPlayer();
        return p != nullptr && p->IsActive() != 0 ? p->GetId() : MPM::kNoMessage;
    };
    struct Case {
        const char* name;
        int kind, event, message;
        std::uint32_t eventBit; // raised as if the event played (0: none)
        bool waits;
    };
    const Case cases[] = {
        {"kind 0 waits for the kind-0 event", 0, 12, kText, 0x40000000, true},
        {"kind 1 waits while an event of another kind plays", 1, 12, kText, 0x400000, true},
        {"event -1 plays nothing", 0, -1, kText, 0x40000000, false},
        {"kind 2 plays nothing", 2, 12, kText, 0x40000000, false},
        {"message 0x7FFFFFFF shows none, event -1: control still taken and given back", 0, -1, MPM::kNoMessage, 0,
         false},
    };
    cPlainRoom room;
    for (const Case& c : cases) {
        GameFlags::Store(2, 0);
        MPM::ResetHud();
        // A style other than the 3 passed to the event, so that both the change to 3 and the
        // return to 9 can be seen.
        MPM::SetStyle(9);
        ASSERT_NE(room.PlayMessageEvent(c.kind, c.event, 0, c.message, 3), 0u) << c.name;
        EXPECT_TRUE(GameFlags::Test(2, kControl)) << c.name << ": control is taken at once";
        EXPECT_EQ(shown(), MPM::kNoMessage) << c.name << ": the task shows it";
        // Raised before the first pass, because the task tests it there; with the bit clear the
        // wait would be over at once.
        GameFlags::SetBits(2, c.eventBit);
        SM::Update();
        if (c.waits) {
            EXPECT_EQ(shown(), c.message) << c.name;
            // At (320, 520) on the screen.
            EXPECT_FLOAT_EQ(MPM::MainPlayer()->GetBaseX(), -320.0f) << c.name;
            // 320 - 640 = -320 and 360 - 520 = -160, which fits an origin in the middle of a 1280
            // by 720 screen with y pointing up.
            EXPECT_FLOAT_EQ(MPM::MainPlayer()->GetBaseY(), -160.0f) << c.name;
            EXPECT_EQ(MPM::Style(), 3) << c.name;
            EXPECT_TRUE(GameFlags::Test(2, kControl)) << c.name;
            SM::Update();
            EXPECT_EQ(SM::GetTaskCount(), 1) << c.name << ": still waiting";
            // Dropping the bit stands for the end of the event. The next pass removes the message,
            // restores the style, gives control back and ends the task; cases that do not wait did
            // all this in their first pass.
            GameFlags::ClearBits(2, c.eventBit);
            SM::Update();
        }
        EXPECT_EQ(SM::GetTaskCount(), 0) << c.name;
        EXPECT_EQ(shown(), MPM::kNoMessage) << c.name << ": removed";
        EXPECT_EQ(MPM::Style(), 9) << c.name << ": restored";
        EXPECT_FALSE(GameFlags::Test(2, kControl)) << c.name;
    }

    // With every task in use there is no task to give control back later.
    for (int i = 0; i < SM::kTaskCount; ++i)
        ASSERT_NE(SM::StartTask(WaitForever, nullptr, 0, i), 0u);
    EXPECT_EQ(room.PlayMessageEvent(0, 12, 0, kText, 3), 0u);
    EXPECT_FALSE(GameFlags::Test(2, kControl));
    MPM::ResetHud();
    MessDataManager::Shutdown();
    GameFlags::Store(2, 0);
}

TEST_F(Scenario, AnItemEventWithoutAPlacedPickupDoesNothingAndDoesNotWait)
{
    // Preset to values the lookup does not give for item 0, so the checks prove that both outputs
    // were written.
    std::uint32_t id = 0;
    int variant = -1;
    ASSERT_EQ(ItemFindPickup(0, &id, &variant), 1);
    EXPECT_EQ(id, 0x90005u);
    EXPECT_EQ(variant, 0);
    EXPECT_EQ(ItemFindPickup(-1, &id, &variant), 0) << "the event items have no item number";
    EXPECT_EQ(ItemFindPickup(500, &id, &variant), 0);
    cPlainRoom room;
    GameFlags::Store(2, 0);
    room.ShowItemAndPlayEvent({0, 0, 5}); // no placement registry: nothing placed
    // Item 500 has no pickup entry at all, while item 0 has one but no placement. Neither call may
    // take control.
    room.ShowItemAndPlayEvent({500, 0, 5});
    EXPECT_FALSE(GameFlags::Test(2, 0x80000000));
}


TEST_F(Scenario, TheScriptLockSetsThePlayersControlWordsOneWayOrTheOther)
{
    cPlainRoom room;
    room.SetPlayerScriptLock(1); // no player: nothing to do
    Hw::cHeapSystem heap;
    ASSERT_EQ(heap.Create(8 << 20), 1);
    pl0000* player = ObjNew<pl0000>(&heap);
    ASSERT_NE(player, nullptr);
    gPlayer = player;
    // Neighbouring cases expect opposite values in all six words, so a word left over from the
    // case before fails. The lock is an on/off value: 7 gives the same words as 1.
    const struct {
        int lock;
        std::int32_t words[6];
    } cases[] = {{1, {0, 0, 1, 1, 1, 1}}, {0, {1, 1, 0, 0, 0, 0}}, {7, {0, 0, 1, 1, 1, 1}}};
    for (const auto& c : cases) {
        room.SetPlayerScriptLock(c.lock);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(player->scriptControl[i], c.words[i]) << c.lock << " word " << i;
    }
    // The global is cleared before the player is destroyed, and the player goes before the heap
    // that holds it.
    gPlayer = nullptr;
    player->Destroy(true);
    heap.Destroy();
}

} // namespace

namespace {

TEST_F(Scenario, ScriptControlEndsThePlayersSlowStateUnlessKept)
{
    Hw::cHeapSystem heap;
    ASSERT_EQ(heap.Create(8 << 20), 1);
    pl0000* player = ObjNew<pl0000>(&heap);
    ASSERT_NE(player, nullptr);
    gPlayer = player;
    // 0x1000000 is the flag that keeps the slow state; 0x8000000 is there to show that another bit
    // does not.
    const struct {
        std::uint32_t flags;
        int ends;
    } cases[] = {{0, 1}, {0x1000000, 0}, {0x8000000, 1}};
    for (const auto& c : cases) {
        // Drops commands left from earlier, so the count covers this begin alone.
        ObjCommandQueue::Clear();
        SM::BeginScriptControl(c.flags);
        int ends = 0;
        // The begin only queues the command, so the test drains the queue itself. The handler
        // captures nothing and counts through the pointer passed as the last argument.
        ObjCommandQueue::Drain(
            *player,
            [](cObj&, const ObjCommandQueue::cCommand& command, void* n) {
                *static_cast<int*>(n) += command.command == kPlayerEndSlowState ? 1 : 0;
            },
            &ends);
        EXPECT_EQ(ends, c.ends) << std::hex << c.flags;
        SM::EndScriptControl(-1);
    }
    ObjCommandQueue::Clear();
    gPlayer = nullptr;
    player->Destroy(true);
    heap.Destroy();
    GameFlags::Store(2, 0);
}

} // namespace

namespace {

// A placement's yaw is where the placed player faces, with or without the
// orientation reset.
TEST_F(Scenario, PlacingThePlayerTurnsItToThePlacementsYaw)
{
    Hw::cHeapSystem heap;
    ASSERT_EQ(heap.Create(8 << 20), 1);
    pl0000* player = ObjNew<pl0000>(&heap);
    ASSERT_NE(player, nullptr);
    gPlayer = player;
    const struct {
        int reset;
        float yaw;
    } cases[] = {{1, 1.5707964f}, {0, -2.0926497f}, {1, 0.0f}};
    for (const auto& c : cases) {
        // A yaw of 0.75 matches none of the targets, so a placement that left the angles alone
        // would fail, also in the case that asks for 0.
        player->Angles() = D3DXVECTOR4(0.0f, 0.75f, 0.0f, 1.0f);
        SM::PlacePlayer(D3DXVECTOR4(3, 4, 5, 1), D3DXVECTOR4(0.0f, c.yaw, 0.0f, 1.0f), 1, c.reset, 0);
        EXPECT_FLOAT_EQ(player->Position().x, 3.0f);
        EXPECT_NEAR(player->Angles().y, c.yaw, 1e-5f) << "reset " << c.reset;
    }
    // Takes the yaw as a plain number. The last case left the player at 0, so 2.5 must come from
    // this call.
    PlacePlayerAt(1, 2, 3, 2.5f, 0);
    EXPECT_NEAR(player->Angles().y, 2.5f, 1e-5f);
    gPlayer = nullptr;
    player->Destroy(true);
    heap.Destroy();
}

} // namespace

namespace {

// A player that counts the script take-over's calls and keeps the last warp.
struct cScriptSpyPlayer : cStubPlayerView {
    void ResetPlayerState() override { ++resets; }
    // Counted apart from resets, because 0x4000000 holds back this call but not ResetPlayerState.
    void StopForScript() override { ++actionResets; }
    void WarpBetween(const D3DXVECTOR4& f, const D3DXVECTOR4& t, int a, int b, int c) override
    {
        from = f;
        to = t;
        args[0] = a;
        args[1] = b;
        args[2] = c;
        ++warps;
    }
    int resets = 0;
    int actionResets = 0;
    int warps = 0;
    D3DXVECTOR4 from{}, to{};
    int args[3] = {};
};

// The pending queries go unless 0x2000000 keeps them; the player's state
// reset always runs, its action reset unless 0x4000000.
TEST_F(Scenario, ScriptControlDropsPendingQueriesAndResetsThePlayer)
{
    cScriptSpyPlayer player;
    gPlayer = &player;
    // Serves only as an address to queue; the test looks at how many queries are pending, not at
    // what they hold.
    int entry = 0;
    const struct {
        std::uint32_t flags;
        int pendingAfter;
        int actionResets;
    } cases[] = {{0, 0, 1}, {0x2000000, 1, 1}, {0x4000000, 0, 0}, {0x86000000, 1, 0}};
    for (const auto& c : cases) {
        QueryRegistry::ClearPending();
        QueryRegistry::AddPending(&entry);
        player.resets = player.actionResets = 0;
        SM::BeginScriptControl(c.flags);
        EXPECT_EQ(QueryRegistry::PendingCount(), c.pendingAfter) << std::hex << c.flags;
        EXPECT_EQ(player.resets, 1) << std::hex << c.flags;
        EXPECT_EQ(player.actionResets, c.actionResets) << std::hex << c.flags;
        SM::EndScriptControl(-1);
    }
    gPlayer = nullptr;
    SM::BeginScriptControl(0); // no player: only the registry
    // The last case kept its entry pending, so a count of 0 shows that the registry is cleared
    // without a player too.
    EXPECT_EQ(QueryRegistry::PendingCount(), 0);
    SM::EndScriptControl(-1);
    // The begins may leave player commands queued, and the queue outlives this test's player.
    ObjCommandQueue::Clear();
    GameFlags::Store(2, 0);
    GameFlags::Store(6, 0);
}

TEST_F(Scenario, WarpTowardAnObjectGoesFromThePlayerToTheObject)
{
    cScriptSpyPlayer player;
    player.Position() = D3DXVECTOR4(1, 2, 3, 1);
    cStubPlayerView target;
    target.Position() = D3DXVECTOR4(7, 8, 9, 1);
    SM::WarpPlayerToward(&target, 4, 5); // no player
    gPlayer = &player;
    // A warp needs both ends: neither the call without a player nor this one without a target
    // reaches WarpBetween.
    SM::WarpPlayerToward(nullptr, 4, 5);
    EXPECT_EQ(player.warps, 0);
    SM::WarpPlayerToward(&target, 4, 5);
    ASSERT_EQ(player.warps, 1);
    EXPECT_EQ(player.from, D3DXVECTOR4(1, 2, 3, 1));
    EXPECT_EQ(player.to, D3DXVECTOR4(7, 8, 9, 1));
    EXPECT_EQ(player.args[0], 4);
    EXPECT_EQ(player.args[1], 5);
    // The caller passes just 4 and 5; the third value is filled in as 0 by WarpPlayerToward.
    EXPECT_EQ(player.args[2], 0);
    gPlayer = nullptr;
}

} // namespace
