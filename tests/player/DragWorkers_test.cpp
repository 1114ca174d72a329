// The drag (283) in slow time run by the object manager's frames on the
// "MoveJob" workers (the TSan pass runs this program): the player writes
// its soldier's transform and link state in its own category's phases, the
// soldier and a crowd beside it read them in theirs, one category after
// the other.

#include "HaulPack.h"
#include "PlayerFixture.h"

#include "enemy/cScriptedPartner.h"
#include "hw/input/InputPoll.h"
#include "hw/thread/HwThread.h"
#include "hw/thread/HwThreadSlot.h"
#include "hw/thread/JobManager.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/cObjList.h"
#include "scene/ComboManager.h"
#include "state/GameProgress.h"
#include "obj/SlowMotionManager.h"
#include "scene/cButtonMash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace {

constexpr std::uint32_t kDragSoldierId = 0x20000;
constexpr int kDragCrowd = 6;
constexpr int kDragFrames = 150;

// The workers exist before the object manager starts, which takes them.
struct cDragWorkers {
    JobManager move;
    JobManager lower;
    cDragWorkers()
    {
        EXPECT_EQ(ThreadStartup(kHwThreadCount), 1);
        EXPECT_EQ(move.Startup(5, nullptr, 0, nullptr, "MoveJob", Hw::kThreadSlotMoveJob), 1);
        EXPECT_EQ(lower.Startup(2, nullptr, 0, nullptr, "LowerJob", Hw::kThreadSlotLowerJob), 1);
        ObjManager::SetStartupServices(&move, &lower, nullptr);
    }
    ~cDragWorkers()
    {
        ObjManager::SetStartupServices(nullptr, nullptr, nullptr);
        move.Shutdown();
        lower.Shutdown();
        ThreadShutdown();
    }
};

// A scripted soldier whose update phase takes its side of the link and
// reads the transform the player left it; `work` rounds of arithmetic make
// its phase worth more than one worker.
struct cDragSoldier : cScriptedPartner {
    std::vector<float> anchorTrace;
    std::atomic<int> offMain{0};
    std::thread::id mainThread = std::this_thread::get_id();
    int work = 0;
    float workSum = 0.0f;
    void Update() override
    {
        if (std::this_thread::get_id() != mainThread)
            offMain.fetch_add(1);
        for (int i = 0; i < work; ++i)
            workSum += std::sqrt(static_cast<float>(i) + workSum);
        Step();
        anchorTrace.push_back(anchorPosition.x + Position().x);
        UpdateMatrices();
    }
};

struct DragWorkersTest : ::testing::Test {
    cDragWorkers workers;
    player_test::cPlayerWorld world;
    fixtures::Bytes pack;
    pl0000* p = nullptr;
    cObjList::cNode* playerNode = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(world.ready);
        p = world.MakePlayer();
        ASSERT_NE(p, nullptr);
        p->hp = p->maxHp = 1000;
        cButtonMash::Reset();
        ComboManager::Restore();
        pack = player_test::HaulPack();
        ASSERT_EQ(FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "em000e.dat"), 1);
    }
    void TearDown() override
    {
        SlowMotionManager::gimmickSlowState.store(0);
        gPadCombined = Hw::cPadState{};
        // The world deletes its player itself.
        if (playerNode != nullptr) {
            HwLockGuard hold(ObjManager::Lock());
            ObjManager::WorkerList(kObjListMain).Unlink(playerNode);
        }
        cButtonMash::Reset();
        ComboManager::Shutdown();
    }
    cObjList::cNode* Insert(cObj* o, std::uint32_t id)
    {
        o->category = ObjFactoryCategory(id);
        HwLockGuard hold(ObjManager::Lock());
        return ObjManager::WorkerList(kObjListMain).Insert(o, false);
    }
    cDragSoldier* Soldier(float x)
    {
        auto* o = ObjNew<cDragSoldier>(ObjManager::Heap().GetHeap());
        o->objId = kDragSoldierId;
        o->buildContext = &ObjManager::BuildContext();
        o->Position() = o->centre = D3DXVECTOR4(x, 0.0f, 2.0f, 1.0f);
        o->UpdateMatrices();
        Insert(o, kDragSoldierId);
        return o;
    }
};

TEST_F(DragWorkersTest, TheDragInSlowTimeRunsOnTheWorkersAheadOfItsSoldier)
{
    // The player's category runs before the soldiers': the transform the
    // drag writes is whole when the soldier's phase reads it.
    EXPECT_EQ(ObjFactoryCategory(0x10000), 1);
    for (std::uint32_t id : {0x20000u, 0x20001u, 0x20002u, 0x20004u, 0x20005u, 0x20006u, 0x20007u}) {
        EXPECT_EQ(ObjFactoryCategory(id), 3) << std::hex << id;
    }

    playerNode = Insert(p, 0x10000);
    cDragSoldier* e = Soldier(0.0f);
    std::vector<cDragSoldier*> crowd;
    for (int i = 0; i < kDragCrowd; ++i)
        crowd.push_back(Soldier(3.0f + static_cast<float>(i)));
    SlowMotionManager::gimmickSlowState.store(1);
    p->EnterAction283(e);
    ASSERT_TRUE(p->IsAction(0, 283));

    const std::uint32_t mash = cGameProgress::GetActionButtons(4);
    std::vector<int> steps;
    for (int f = 0; f < kDragFrames && p->IsAction(0, 283); ++f) {
        // A press every other frame; the player drifts along x.
        gPadCombined.pressed = f % 2 == 0 ? mash : 0;
        gPadCombined.down = gPadCombined.pressed;
        p->Position().x += 0.01f;
        ObjManager::UpdateFrame();
        if (steps.empty() || steps.back() != p->step)
            steps.push_back(p->step);
    }
    ASSERT_GE(steps.size(), 2u);
    EXPECT_NE(std::find(steps.begin(), steps.end(), 3), steps.end()) << "the repeat came in slow time";
    // The soldier ran every frame after the player and saw the link state.
    EXPECT_FALSE(e->linkStateTrace.empty());
    EXPECT_NE(std::find(e->linkStateTrace.begin(), e->linkStateTrace.end(), 1), e->linkStateTrace.end());
    // The player's drift was carried to the soldier's transform.
    ASSERT_GE(e->anchorTrace.size(), 3u);
    EXPECT_GT(e->anchorTrace.back(), e->anchorTrace.front());
    int offMain = e->offMain.load();
    for (cDragSoldier* o : crowd) {
        EXPECT_EQ(o->linkStateTrace.size(), e->linkStateTrace.size()) << "the crowd ran the same frames";
        offMain += o->offMain.load();
    }
    EXPECT_GT(offMain, 0) << "the soldiers' phases ran on the workers";
}

// Two partners linked at once, each writing the player's link state and
// signal in its own update every frame while the other reads them, on the
// five workers (the ThreadSanitizer pass runs this program), and the
// player's drag reading and writing them in its category's phases.
TEST_F(DragWorkersTest, TwoLinkedPartnersShareThePlayersLinkWordsOnFiveWorkers)
{
    constexpr int kFrames = 60;
    // Enough arithmetic that a partner's phase is measured past one worker.
    constexpr int kWork = 20000;
    playerNode = Insert(p, 0x10000);
    cDragSoldier* partners[2] = {Soldier(0.0f), Soldier(2.0f)};
    for (int n = 0; n < 2; ++n) {
        cScriptedPartner::cScript script;
        for (int f = 0; f < kFrames; ++f) {
            script.writes.push_back({f, cScriptedPartner::eField::LinkState, 1 + (f + n) % 3});
            script.writes.push_back({f, cScriptedPartner::eField::LinkSignal, n});
        }
        partners[n]->SetScript(script);
        partners[n]->work = kWork;
    }
    p->EnterAction283(partners[0]);
    ASSERT_TRUE(p->IsAction(0, 283));
    for (int f = 0; f < kFrames; ++f)
        ObjManager::UpdateFrame();
    for (const cDragSoldier* e : partners) {
        EXPECT_EQ(static_cast<int>(e->linkStateTrace.size()), kFrames);
        EXPECT_GT(e->offMain.load(), 0) << "its phases ran on the workers";
        for (std::int32_t seen : e->linkStateTrace) {
            EXPECT_TRUE(seen >= 0 && seen <= 7) << "a whole stage: " << seen;
        }
    }
    EXPECT_TRUE(p->linkSignal == 0 || p->linkSignal == 1);
}

} // namespace
