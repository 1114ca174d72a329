// The currency pickup: its sizes, its fall onto a floor, when a coin may fly
// to the player, the attraction's cap, collection (and its wait for a living
// player), the lifetime of a dropped coin, and coins collected on several
// threads.

#include "obj/catalogue/ObjClassFixture.h"

#include "StubPlayerView.h"

#include "file/FileRegistry.h"
#include "fixtures/ColWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "fixtures/wmb/WmbWriter.h"
#include "hit/ColMeshManager.h"
#include "hw/app/GameFlags.h"
#include "hw/memory/HwHeapOs.h"
#include "model/cModelMesh.h"
#include "obj/ObjCameraPort.h"
#include "obj/Player.h"
#include "scene/ButtonMashHud.h"
#include "scene/Currency.h"
#include "scene/ItemCollect.h"
#include "prop/item/it0000.h"
#include "state/GameProgress.h"
#include "state/TimeScale.h"
#include "hw/math/HwAngle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// Passed to Make for each coin in these tests; variant and spawnFlags set on the coin, not the id,
// tell the sizes and the placed or dropped kinds apart.
constexpr std::uint32_t kId = 0x90000;
constexpr std::uint32_t kDropped = 0x1;  // spawn flag word: spawn mode 2
constexpr std::uint32_t kScattered = 0x2; // spawn mode 1

struct Coin : ObjClassFixture {
    fixtures::Bytes core;
    fixtures::WmbImage coins;
    cStubPlayerView player;

    void SetUp() override
    {
        ObjClassFixture::SetUp();
        fixtures::WmbModel m = fixtures::MotionTestModel(3);
        const fixtures::WmbMesh mesh = m.meshes[0];
        m.meshes.clear();
        // Three copies of one mesh differ in name alone. Their order fixes the mesh index the size
        // test expects: coin10 is 0, coin100 is 1, coin500 is 2.
        for (const char* n : {"coin10", "coin100", "coin500"}) {
            m.meshes.push_back(mesh);
            m.meshes.back().name = n;
        }
        coins = fixtures::WriteWmb(m);
        core = fixtures::BuildDat({{"it0000.wmb", "wmb", coins.bytes, false}, {"it0000.wtb", "wtb", bank.bytes, false}});
        FileRegistry::Create(FileRegistry::kStartupEntries);
        ASSERT_EQ(FileRegistry::Add(core.data(), static_cast<std::uint32_t>(core.size()), "core.dat"), 1);
        GameFlags::Store(2, 0);
        GameFlags::Store(6, 0);
        // The counter is global and outlives a test, so it starts from zero here; the collection
        // tests compare it with absolute totals such as 500.
        cGameProgress::SetCurrency(0);
        player.glintCooldown = 0.0f;
        player.hp = 100;
        gPlayer = &player;
    }
    void TearDown() override
    {
        // Cleared first because player is a member of this fixture and the global pointer must not
        // outlast it.
        gPlayer = nullptr;
        ObjClassFixture::TearDown();
        FileRegistry::Remove(core.data());
    }
    // Builds a coin and starts it. The variant, spawn flags and position go in before Init, which
    // the size test relies on when it reads amount straight afterwards. Yields null if creation
    // fails or Init returns anything but 1, so callers assert on the result.
    it0000* MakeCoin(int variant, std::uint32_t spawnFlags, const D3DXVECTOR4& at = D3DXVECTOR4(0, 0, 0, 1))
    {
        it0000* c = Make<it0000>(kId);
        if (c == nullptr)
            return nullptr;
        c->variant = variant;
        c->spawnFlags = spawnFlags;
        c->Position() = at;
        return c->Init() == 1 ? c : nullptr;
    }
    // Runs Update alone. The camera fade belongs to PostUpdate, so alpha changes caused by
    // distance from the camera do not enter tests that step with this.
    static void Frames(it0000& c, int n)
    {
        for (int i = 0; i < n; ++i)
            c.Update();
    }
    void PlayerAt(float x, float y, float z) { player.Position() = D3DXVECTOR4(x, y, z, 1.0f); }
};

TEST_F(Coin, EachSizeIsWorthItsAmountShowsItsMeshAndHasItsCue)
{
    // Variant 7 stands for a value outside the three sizes: it falls back to the ten coin, with
    // amount 10, mesh 0 and cue 0.
    const struct {
        int variant, amount, mesh, cue;
    } cases[] = {{0, 10, 0, 0}, {1, 100, 1, 12}, {2, 500, 2, 13}, {7, 10, 0, 0}};
    for (const auto& x : cases) {
        it0000* c = MakeCoin(x.variant, kDropped);
        ASSERT_NE(c, nullptr) << x.variant;
        EXPECT_EQ(c->amount, x.amount) << x.variant;
        EXPECT_EQ(it0000::CollectCue(x.variant), x.cue) << x.variant;
        // Compares the shown bit with i == x.mesh on all meshes, so a second visible mesh fails as
        // surely as a missing one.
        for (int i = 0; i < c->GetMeshCount(); ++i)
            EXPECT_EQ((c->GetMesh(i)->GetFlags() & 0x1) != 0, i == x.mesh) << x.variant << " mesh " << i;
        EXPECT_NE(c->flags.load() & cItemObj::kObjFlagItem, 0u);
        EXPECT_FLOAT_EQ(c->magnetRadius, 6.0f);
    }
}

TEST_F(Coin, ACoinDrawsInLayer14WithSortKey2)
{
    it0000* c = MakeCoin(0, kDropped);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetDrawLayer(), 14);
    EXPECT_EQ(c->GetLightMask(), 2u) << "the sort key picks the lights it is drawn with";
}

TEST_F(Coin, WithoutItsModelItDoesNotStart)
{
    // With the pack gone the coin can find no model, and Init must report 0 instead of starting
    // half built.
    FileRegistry::Remove(core.data());
    it0000* c = Make<it0000>(kId);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Init(), 0);
    // Put back so that the Remove in TearDown finds the entry it expects.
    ASSERT_EQ(FileRegistry::Add(core.data(), static_cast<std::uint32_t>(core.size()), "core.dat"), 1);
}

// Coins over a floor at height 0.
struct CoinOverFloor : Coin {
    static constexpr int kRoom = 0x190;
    Hw::cHeapSystem colHeap;
    fixtures::Bytes floor;

    void SetUp() override
    {
        Coin::SetUp();
        ASSERT_EQ(colHeap.Create(4u << 20), 1);
        ASSERT_EQ(ColMeshManager::Startup(&colHeap), 1);
        fixtures::ColBlockSpec spec;
        // The quad starts at (-10, 0, -10) and measures 20 by 20, so the coin dropped at x 1, z -1
        // comes down well inside its edges.
        fixtures::AddColFloorQuad(spec, D3DXVECTOR3(-10.0f, 0.0f, -10.0f), 20.0f, 20.0f);
        floor = fixtures::BuildColContainer({fixtures::BuildColBlock(spec)});
        ASSERT_NE(ColMeshManager::LoadRoom(floor.data(), floor.size(), nullptr, 0, kRoom), nullptr);
    }
    void TearDown() override
    {
        // Undone in reverse order of SetUp: the room leaves while the manager still runs, and the
        // manager stops while colHeap, a member, still exists.
        ColMeshManager::RemoveRoom(kRoom);
        ColMeshManager::Shutdown();
        Coin::TearDown();
    }
};

// The landing probe reaches 0.3 below the fall step: the coin stops there
// above the floor, its rest base on the floor, and then bobs about it.
TEST_F(CoinOverFloor, ADroppedCoinFallsOntoTheFloorAndBobsAboutItsRestBase)
{
    PlayerAt(30.0f, 0.0f, 0.0f); // beyond the magnet, within 70
    it0000* c = MakeCoin(0, kDropped, D3DXVECTOR4(1.0f, 2.0f, -1.0f, 1.0f));
    ASSERT_NE(c, nullptr);
    // Replaces whatever velocity the coin started with, so it drops straight down and x and z can
    // be checked against the spawn point.
    c->velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    float lowest = 2.0f;
    int frames = 0;
    // The limit of 200 keeps a coin that never lands from hanging the test; the assertion after
    // the loop then reports it.
    for (; frames < 200 && !c->TestFlags(cItemObj::kFlagLanded); ++frames) {
        Frames(*c, 1);
        lowest = std::min(lowest, c->Position().y);
    }
    ASSERT_TRUE(c->TestFlags(cItemObj::kFlagLanded)) << "landed within 200 frames";
    EXPECT_GT(frames, 10) << "it fell a while first";
    EXPECT_NEAR(c->Position().y, 0.3f, 1e-4f);
    EXPECT_GE(lowest, 0.3f - 1e-4f) << "never below the probe's reach";
    EXPECT_NEAR(c->Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(c->Position().z, -1.0f, 1e-4f);
    EXPECT_NEAR(c->restBase.y, 0.0f, 1e-4f);
    EXPECT_EQ(c->velocity.y, 0.0f);
    // Landing leaves the coin at 0.3 with its rest base at 0. The first frame of this loop must
    // already bring it within 0.1 of the base, and it stays in that band for all 90.
    for (int i = 0; i < 90; ++i) {
        Frames(*c, 1);
        EXPECT_NEAR(c->Position().y, c->restBase.y, 0.1f + 1e-4f);
        EXPECT_NEAR(c->Position().x, 1.0f, 1e-4f);
    }
    EXPECT_EQ(c->step, 1) << "the player stays out of reach";
}

TEST_F(Coin, TheNthCoinOfADropWaitsFourNFramesAndOnlyWhileFallingFast)
{
    PlayerAt(0, 0, 0);
    for (int n : {0, 1, 3}) {
        it0000* c = MakeCoin(0, kDropped);
        ASSERT_NE(c, nullptr);
        // Delays of 0, 4 and 12 frames for n of 0, 1 and 3.
        c->SetMagnetDelay(4.0f * n);
        c->velocity.y = -0.2f;
        Frames(*c, 1); // the rest base taken, step 1
        int frames = 0;
        // Counts frames until the coin leaves step 1. With no delay the next Update already
        // attracts it, hence the expected 1 for n = 0; otherwise the count equals the delay, for
        // example 12 for n = 3.
        while (c->step == 1 && frames < 40) {
            Frames(*c, 1);
            ++frames;
        }
        EXPECT_GE(c->step, 3) << n; // attracted (and, standing on the player, taken)
        EXPECT_EQ(frames, n == 0 ? 1 : 4 * n) << n;
    }
    // Rising, or falling slower than 0.15: not attracted though the player
    // stands on it.
    for (float vy : {0.1f, -0.1f}) {
        it0000* c = MakeCoin(0, kDropped);
        ASSERT_NE(c, nullptr);
        Frames(*c, 1);
        c->velocity.y = vy;
        Frames(*c, 1);
        EXPECT_EQ(c->step, 1) << vy;
    }
}

TEST_F(Coin, AFarDroppedCoinFliesAtOnceAndTheSpawnByteAttractsFromAnywhere)
{
    // The dropped coin's radius is 6, so 30 units lies outside it yet short of the 70 at which a
    // coin is called from afar. The placed coin has no far call, which is why 100 units fails for
    // it.
    const struct {
        std::uint32_t spawnFlags;
        int spawnByte;
        float distance;
        bool attracted;
    } cases[] = {
        {kDropped, 0, 100.0f, true},   // beyond 70 units
        {kScattered, 0, 100.0f, true}, //
        {kDropped, 0, 30.0f, false},   // between the radius and 70
        {0, 0, 100.0f, false},         // a placed coin is not called from afar
        {0, 1, 500.0f, true},          // the spawn byte
        {0, 0, 2.0f, true},            // within the placed radius 3
    };
    for (const auto& x : cases) {
        // MakeCoin is not used because spawnByte too has to be in place before Init.
        it0000* c = Make<it0000>(kId);
        ASSERT_NE(c, nullptr);
        c->spawnFlags = x.spawnFlags;
        c->spawnByte = static_cast<std::uint8_t>(x.spawnByte);
        ASSERT_EQ(c->Init(), 1);
        PlayerAt(x.distance, 0, 0);
        Frames(*c, 1);
        // Fast enough downward to pass the falling-speed rule, so distance, spawn flags and spawn
        // byte decide the outcome.
        c->velocity.y = -0.2f;
        Frames(*c, 1);
        // Step 3 is flight. Even the nearest case, 2 units away, is still outside the collecting
        // reach of 0.6 after this frame, so no row has moved on to step 4.
        EXPECT_EQ(c->step == 3, x.attracted) << x.spawnFlags << " " << x.spawnByte << " " << x.distance;
    }
}

TEST_F(Coin, WithoutAPlayerNothingIsAttracted)
{
    gPlayer = nullptr;
    it0000* c = MakeCoin(0, 0);
    ASSERT_NE(c, nullptr);
    // Ten frames give the coin ample chance to act on a null gPlayer; it must stay in step 1.
    Frames(*c, 10);
    EXPECT_EQ(c->step, 1);
}

TEST_F(Coin, TheAttractionEndsAfter45FramesAndCollectionWaitsForALivingPlayer)
{
    it0000* c = MakeCoin(2, 0, D3DXVECTOR4(0, 0, 0, 1));
    ASSERT_NE(c, nullptr);
    PlayerAt(2, 0, 0);
    Frames(*c, 2); // step 1, then attracted
    ASSERT_EQ(c->step, 3);
    // Moved away after the attraction began, so the frame cap and not arrival has to end the
    // flight.
    PlayerAt(1000, 0, 0); // never within 0.6
    // The frame that attracted the coin counts as the first: 1 + 43 = 44 leaves it in step 3, and
    // the next frame, the 45th, moves it to step 4.
    Frames(*c, 43);
    EXPECT_EQ(c->step, 3);
    Frames(*c, 1);
    EXPECT_EQ(c->step, 4);
    EXPECT_TRUE(c->TestFlags(cItemObj::kFlagCollected));
    // The coin goes inactive as soon as the flight ends, while its amount is still owed. Hiding
    // and paying are separate moments, as the next frames show.
    EXPECT_EQ(c->IsActive(), 0);
    player.hp = 0;
    // In step 4 without vitality the coin neither pays nor retires; it keeps waiting.
    Frames(*c, 3);
    EXPECT_FALSE(c->IsRetired());
    EXPECT_EQ(gGameProgress.currency, 0);
    // One point of vitality is enough. The next Update adds the 500 and retires the coin together.
    player.hp = 1;
    Frames(*c, 1);
    EXPECT_TRUE(c->IsRetired());
    EXPECT_EQ(gGameProgress.currency, 500);
}

TEST_F(Coin, ACoinWithinReachIsCollectedAtOnceAndTheGlintWaitsItsCooldown)
{
    PlayerAt(0.3f, 0, 0);
    // Both coins are made before either is stepped, so the second is collected while the cooldown
    // begun by the first is still running.
    it0000* a = MakeCoin(1, 0);
    it0000* b = MakeCoin(0, 0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    Frames(*a, 3); // step 1, attracted, within 0.6: ends
    EXPECT_EQ(a->step, 4);
    EXPECT_FLOAT_EQ(player.glintCooldown, 5.0f);
    Frames(*b, 3);
    EXPECT_EQ(b->step, 4);
    EXPECT_FLOAT_EQ(player.glintCooldown, 5.0f) << "the second coin's glint is skipped";
    // Counting off the full 5 allows one more glint, and a request straight after it is refused.
    player.CountGlintDown(5.0f);
    EXPECT_EQ(player.TakeGlint(), 1);
    EXPECT_EQ(player.TakeGlint(), 0);
}

TEST_F(Coin, ADroppedCoinBrightensThenFadesAndRetiresAfter1830Frames)
{
    // No player means no attraction, so a coin can end only by running out its lifetime.
    gPlayer = nullptr;
    struct Case {
        int variant;
        std::uint32_t spawnFlags;
        bool expires;
    } cases[] = {{0, kDropped, true}, {it0000::kVariantNoExpiry, kDropped, false}, {0, 0, false}};
    for (const Case& x : cases) {
        it0000* c = MakeCoin(x.variant, x.spawnFlags);
        ASSERT_NE(c, nullptr);
        // There is no floor in this fixture, so the landed state is set by hand.
        c->SetFlags(cItemObj::kFlagLanded);
        int frames = 0;
        float brightest = 0.0f;
        // The bound of 1900 lies past the expected 1830, so a coin still present at the end has
        // truly not expired.
        while (!c->IsRetired() && frames < 1900) {
            Frames(*c, 1);
            brightest = std::max(brightest, c->brightness);
            ++frames;
            // Still at normal brightness 20 frames before the brightening is due at 1620.
            if (frames == 1600) {
                EXPECT_FLOAT_EQ(c->brightness, 1.0f);
            }
        }
        if (!x.expires) {
            EXPECT_FALSE(c->IsRetired()) << x.variant;
            continue;
        }
        // 1620 frames of rest, 190 of brightening and 20 of fading make 1830. Going from 1 to 20
        // in 190 frames is 0.1 a frame.
        EXPECT_NEAR(frames, 1620 + 190 + 20, 2);
        EXPECT_FLOAT_EQ(brightest, 20.0f);
        EXPECT_LE(c->alpha, 0.0f);
    }
}

TEST_F(Coin, FortyCoinsCollectedOnFiveThreadsAllCount)
{
    constexpr int kThreads = 5, kPerThread = 8;
    std::vector<it0000*> all;
    int sum = 0;
    for (int i = 0; i < kThreads * kPerThread; ++i) {
        it0000* c = MakeCoin(i % 3, kDropped);
        ASSERT_NE(c, nullptr);
        // Jumps straight to collection; with the player alive, one Update per coin is enough to
        // pay out.
        c->step = 4;
        // Over 40 coins, i % 3 gives 14 tens, 13 hundreds and 13 five-hundreds: 140 + 1300 + 6500
        // = 7940.
        sum += c->amount;
        all.push_back(c);
    }
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&all, t] {
            // Thread t takes coins t * 8 to t * 8 + 7, so no coin is touched by two threads; what
            // they share is the counter, where a lost add would leave the total short.
            for (int i = 0; i < kPerThread; ++i)
                all[static_cast<std::size_t>(t * kPerThread + i)]->Update();
        });
    for (std::thread& w : workers)
        w.join();
    EXPECT_EQ(gGameProgress.currency, sum);
}

// At namespace scope so that the port's lambda can reach it without capturing anything.
Hw::cCameraView gView;

TEST_F(Coin, APlacedCoinFadesOutWhileTheCameraIsFarAndBackInsideTwentyFiveUnits)
{
    gPlayer = nullptr;
    ObjCameraPort port;
    port.currentView = [] { return static_cast<const Hw::cCameraView*>(&gView); };
    SetObjCameraPort(port);
    // 30 units from the coin at the origin, outside the 25 at which it shows.
    gView.SetEye(D3DXVECTOR4(0.0f, 0.0f, 30.0f, 1.0f));
    it0000* c = MakeCoin(0, 0);
    ASSERT_NE(c, nullptr);
    // Alpha drops 0.1 a call: nine calls take it from 1 to 0.1, the last point at which the coin
    // is still active.
    for (int i = 0; i < 9; ++i)
        c->PostUpdate();
    EXPECT_NEAR(c->alpha, 0.1f, 1e-4f);
    EXPECT_NE(c->IsActive(), 0);
    for (int i = 0; i < 20; ++i) // stays out while the camera is far
        c->PostUpdate();
    EXPECT_FLOAT_EQ(c->alpha, 0.0f);
    EXPECT_EQ(c->IsActive(), 0);
    gView.SetEye(D3DXVECTOR4(0.0f, 0.0f, 24.0f, 1.0f));
    // At 24 units a single call both reactivates the coin and gives it the first 0.1 of alpha.
    c->PostUpdate();
    EXPECT_NE(c->IsActive(), 0);
    EXPECT_NEAR(c->alpha, 0.1f, 1e-4f);
    // Nine more steps reach full alpha; the remaining eleven check that it stops at 1.
    for (int i = 0; i < 20; ++i)
        c->PostUpdate();
    EXPECT_FLOAT_EQ(c->alpha, 1.0f);
    // An empty port replaces this one, so later tests do not read gView.
    SetObjCameraPort(ObjCameraPort{});
}

TEST(Currency, TheCounterStopsAtItsCap)
{
    // Five below the cap, an add of 10 has room for half of itself; both the return value and the
    // stored counter must be the cap.
    cGameProgress::SetCurrency(cGameProgress::kCurrencyCap - 5);
    EXPECT_EQ(cGameProgress::AddCurrency(10), cGameProgress::kCurrencyCap);
    EXPECT_EQ(gGameProgress.currency, cGameProgress::kCurrencyCap);
    cGameProgress::SetCurrency(0);
}

// Pickups on five threads at once: each reports the counter its own add
// left, so the reports are 10, 20, ... with none twice.
TEST(Currency, EachPickupOnAnyThreadReportsTheCounterItsAddLeft)
{
    constexpr int kThreads = 5, kPerThread = 40;
    cGameProgress::SetCurrency(0);
    // Sized before the threads start. Each writes its own 40 slots, so the vector needs no lock
    // and never reallocates.
    std::vector<int> reports(kThreads * kPerThread);
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&reports, t] {
            for (int i = 0; i < kPerThread; ++i)
                reports[static_cast<std::size_t>(t * kPerThread + i)] = ItemCollect(10, -1);
        });
    for (std::thread& w : workers)
        w.join();
    // Threads finish in no fixed order, so reports are compared sorted: 200 values from 10 to
    // 2000. Had two pickups both reported 20, the third value would be 20 instead of 30.
    std::sort(reports.begin(), reports.end());
    for (std::size_t i = 0; i < reports.size(); ++i)
        ASSERT_EQ(reports[i], 10 * static_cast<int>(i + 1)) << "report " << i;
    cGameProgress::SetCurrency(0);
}

// A shown add (a battle's bonus) beside pickups on four other threads: the
// counter's roll-up is told what that add put on, never a pickup's coins.
TEST(Currency, AShownAddTellsTheCounterOnlyWhatItPutOn)
{
    constexpr int kShown = 20000;
    cGameProgress::SetCurrency(0);
    ButtonMashHud::ResetStats();
    std::atomic<bool> stop{false};
    std::atomic<int> picked{0};
    std::vector<std::thread> pickers;
    for (int t = 0; t < 4; ++t)
        pickers.emplace_back([&stop, &picked] {
            // Relaxed order is enough, as the flag carries no other data and picked is read for
            // the total after the joins.
            while (!stop.load(std::memory_order_relaxed)) {
                ItemCollect(1, -1);
                picked.fetch_add(1, std::memory_order_relaxed);
            }
        });
    // Waits until some picker has collected, so the shown adds really run beside pickups.
    while (picked.load() == 0)
        std::this_thread::yield();
    int wrong = 0;
    for (int i = 0; i < kShown; ++i) {
        AddCurrencyShown(7);
        // If the amount were taken from the counter before and after the add, a pickup landing
        // between would turn 7 into 8 or more.
        wrong += ButtonMashHud::Stats().lastCounterAdd != 7 ? 1 : 0;
    }
    stop = true;
    for (std::thread& p : pickers)
        p.join();
    EXPECT_EQ(wrong, 0);
    // Pickups add 1 apiece and the shown adds 20000 * 7 = 140000.
    EXPECT_EQ(gGameProgress.currency, picked.load() + kShown * 7);
    cGameProgress::SetCurrency(cGameProgress::kCurrencyCap - 3);
    AddCurrencyShown(7);
    EXPECT_EQ(ButtonMashHud::Stats().lastCounterAdd, 3) << "only what fitted under the cap";
    cGameProgress::SetCurrency(0);
    ButtonMashHud::ResetStats();
}

// Three coins' notices: each shows 10 frames after the one before it, none
// while the player has no vitality left, and a full queue takes no more.
TEST(ItemNotices, EachShowsTenFramesAfterTheOneBeforeAndWaitsForALivingPlayer)
{
    cGameObj player;
    player.hp = 100;
    gPlayer = &player;
    // The queue is global and no fixture clears it.
    ItemNoticeReset();
    for (int i = 0; i < 3; ++i)
        ItemNoticeRequest(it0000::kNoticeCurrency);
    EXPECT_EQ(ItemNoticeQueued(), 3);
    player.hp = 0;
    // 40 pumps would have emptied three notices in 30 had they counted, so the queue still holding
    // 3 shows that waiting consumes nothing.
    for (int f = 0; f < 40; ++f)
        ItemNoticePump();
    EXPECT_EQ(ItemNoticeQueued(), 3) << "held without vitality";
    player.hp = 100;
    std::vector<int> left;
    // left[f] is the queue after f + 1 pumps: still 3 after the ninth, 2 after the tenth, 1 after
    // the twentieth and 0 after the thirtieth.
    for (int f = 0; f < 30; ++f) {
        ItemNoticePump();
        left.push_back(ItemNoticeQueued());
    }
    EXPECT_EQ(left[8], 3);
    EXPECT_EQ(left[9], 2);
    EXPECT_EQ(left[18], 2);
    EXPECT_EQ(left[19], 1);
    EXPECT_EQ(left[29], 0);
    // Twelve requests against room for 8; the last four are dropped.
    for (int i = 0; i < 12; ++i)
        ItemNoticeRequest(it0000::kNoticeCurrency);
    EXPECT_EQ(ItemNoticeQueued(), 8);
    ItemNoticeReset();
    EXPECT_EQ(ItemNoticeQueued(), 0);
    // player is local to this test, so the global pointer is cleared before it goes out of scope.
    gPlayer = nullptr;
}

} // namespace

TEST_F(Coin, APlacedCoinRestsAtItsSpawnPointAndBobs)
{
    // About 48 units away, far beyond the placed coin's radius of 3.
    PlayerAt(50.0f, 0.0f, 0.0f);
    it0000* c = MakeCoin(0, 0, D3DXVECTOR4(2.0f, 5.0f, 0.0f, 1.0f));
    ASSERT_NE(c, nullptr);
    float lowest = 5.0f, highest = 5.0f;
    for (int i = 0; i < 200; ++i) {
        Frames(*c, 1);
        lowest = std::min(lowest, c->Position().y);
        highest = std::max(highest, c->Position().y);
    }
    EXPECT_GE(lowest, 5.0f - 0.1f - 1e-4f);
    EXPECT_LE(highest, 5.0f + 0.1f + 1e-4f);
    // The two bounds above would also hold for a coin that never moved; this one demands real
    // travel.
    EXPECT_GT(highest - lowest, 0.05f) << "it bobs";
    EXPECT_NEAR(c->Position().x, 2.0f, 1e-4f);
}

TEST_F(Coin, TheRestingSpinFollowsTheGameSpeedAndTheFastSpinDoesNot)
{
    PlayerAt(50.0f, 0.0f, 0.0f);
    const float saved = GameSpeedScale;
    GameSpeedScale = 2.0f;
    it0000* c = MakeCoin(0, 0);
    ASSERT_NE(c, nullptr);
    // The first Update settles the coin into step 1, so the spin is measured from the second.
    Frames(*c, 1);
    const float before = c->Angles().y;
    Frames(*c, 1);
    // 10 degrees at double speed, which is 5 a frame at normal speed. WrapAngle keeps the
    // difference right if the angle passes its wrap point between the two readings.
    EXPECT_NEAR(WrapAngle(c->Angles().y - before), 10.0f * Hw::kPi / 180.0f, 1e-4f);
    // Enters the fast spin directly. One frame runs before the reading, and the next turns 33
    // degrees although the speed scale is still 2.
    c->step = 2;
    Frames(*c, 1);
    const float fast = c->Angles().y;
    Frames(*c, 1);
    EXPECT_NEAR(WrapAngle(c->Angles().y - fast), 33.0f * Hw::kPi / 180.0f, 1e-4f);
    // The scale is global, so later tests need the old value back.
    GameSpeedScale = saved;
}
