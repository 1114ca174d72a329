// The runtime's frame passes: generations and steps, kills and the
// reclaim, the parent check, the event rule, and the workers of the update
// and of the draw-list building.

#include "EspProbe.h"
#include "EspTestSupport.h"
#include "hw/app/GameFlags.h"
#include "hw/thread/HwThread.h"
#include "hw/thread/HwThreadSlot.h"
#include "hw/thread/JobManager.h"
#include "obj/cGameObj.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace esp_test;

constexpr int kAppWord = 2;
constexpr std::uint32_t kEventPlaying = 0x800000;
constexpr std::uint32_t kPhasesOff = 0x800;
constexpr std::uint32_t kThreeWorkers = 0x4000;
constexpr std::uint32_t kFiveWorkers = 0x10000;

class EspCoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fx.Ready());
        GameFlags::ClearBits(kAppWord, kEventPlaying | kPhasesOff | kThreeWorkers | kFiveWorkers);
        cProbe::releases = 0;
    }
    void TearDown() override
    {
        GameFlags::ClearBits(kAppWord, kEventPlaying | kPhasesOff | kThreeWorkers | kFiveWorkers);
        EspManager::SetWorkers(nullptr);
        EspManager::KillAll();
        EspManager::Reclaim();
    }
    static EspCore& Core() { return EspManager::Instances(); }
    // The five "MoveJob" workers of the frame.
    void StartWorkers()
    {
        ASSERT_EQ(ThreadStartup(kHwThreadCount), 1);
        threads = true;
        ASSERT_EQ(move.Startup(5, nullptr, 0, nullptr, "MoveJob", Hw::kThreadSlotMoveJob), 1);
    }
    ~EspCoreTest() override
    {
        move.Shutdown();
        if (threads)
            ThreadShutdown();
    }

    cEffectSystem fx;
    JobManager move;
    bool threads = false;
};

// A step kicks only when it has instances; an instance made in step g is
// generation g + 1 and runs in step g + 1 of the same frame, but one made
// in the last step waits for the next frame's last step.
TEST_F(EspCoreTest, AStepRunsOnlyWithWorkAndACreationRunsInTheNextStep)
{
    const std::uint32_t before = Core().PassesRun();
    EspManager::Update();
    EXPECT_EQ(Core().PassesRun(), before) << "no instance, no kick";

    cProbe* first = NewProbe();
    ASSERT_NE(first, nullptr);
    first->spawnDepth = 11;
    EspManager::Update();
    EXPECT_EQ(Core().PassesRun(), before + 10);
    std::vector<cProbe*> chain;
    for (cProbe* p = first; p != nullptr; p = p->child)
        chain.push_back(p);
    ASSERT_EQ(chain.size(), 11u);
    EspManager::Update();
    ASSERT_EQ(chain.size(), 11u);
    chain.push_back(chain.back()->child);
    ASSERT_NE(chain.back(), nullptr);

    const struct {
        int index;
        std::uint32_t group, lastStep;
        int updates; // after two frames
    } rows[] = {
        {0, 0, 1, 2}, {1, 1, 2, 2}, {5, 5, 6, 2}, {9, 9, 10, 2},
        {10, 9, 10, 1}, // made in step 9 of frame 1, run in step 9 of frame 2
        {11, 9, 0, 0},  // made in step 9 of frame 2
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.index);
        const cProbe& p = *chain[static_cast<std::size_t>(r.index)];
        EXPECT_EQ(p.group, r.group);
        EXPECT_EQ(p.updates, r.updates);
        EXPECT_EQ(p.lastStep, r.lastStep);
    }
    EXPECT_EQ(Core().CurrentGeneration(), 0u);

    // Inside a generation the newest comes first.
    cProbe* older = NewProbe();
    cProbe* newer = NewProbe();
    ASSERT_NE(newer, nullptr);
    EXPECT_EQ(Core().GenerationHead(0)->instance, newer);
    EXPECT_EQ(Core().GenerationHead(0)->next->instance, older);
    EXPECT_EQ(Core().CreationOrder().Count(), Core().Count());
}

// A kill in the update stops the later steps at once; the instance stays
// listed until the reclaim releases and destroys it.
TEST_F(EspCoreTest, AKillInTheUpdateStopsLaterStepsAndOnlyTheReclaimFreesIt)
{
    cProbe* parent = NewProbe();
    ASSERT_NE(parent, nullptr);
    parent->spawnDepth = 1;
    parent->killChild = true;
    EspManager::Update();
    ASSERT_NE(parent->child, nullptr);
    EXPECT_FALSE(parent->child->IsAlive());
    EXPECT_EQ(parent->child->updates, 0);
    EXPECT_EQ(Core().Count(), 2);
    EXPECT_EQ(Core().CreationOrder().Count(), 2);
    EXPECT_EQ(cProbe::releases.load(), 0);
    Core().Draw();
    EXPECT_EQ(parent->child->draws, 0);

    EspManager::Reclaim();
    EXPECT_EQ(Core().Count(), 1);
    EXPECT_EQ(Core().CreationOrder().Count(), 1);
    EXPECT_EQ(cProbe::releases.load(), 1);
    EXPECT_EQ(Core().GenerationHead(1), Core().End()) << "its generation is empty again";
}

// The parent check hides an instance of a disabled object from that update
// on and shows it again once the object is enabled; the instance of an
// object that went is killed and not updated. The check alone does the
// same without updating.
TEST_F(EspCoreTest, TheParentCheckHidesShowsAndKills)
{
    std::optional<cGameObj> parent; // destroyed in place (objects free themselves from the game heaps)
    parent.emplace();
    D3DXMATRIX at;
    D3DXMatrixIdentity(&at);
    cProbe* p = NewProbe();
    ASSERT_NE(p, nullptr);
    p->parentLink.Set(&*parent);
    p->parentMatrix = &at;
    enum eAction { kNothing, kDisable, kEnable, kDisableCheckOnly, kEnableCheckOnly, kDestroy };
    const struct {
        const char* what;
        eAction action;
        int updates, draws; // after the update and the draw pass
        bool alive;
    } rows[] = {
        {"enabled", kNothing, 1, 1, true},
        {"disabled", kDisable, 2, 1, true},
        {"enabled again", kEnable, 3, 2, true},
        {"disabled, check only", kDisableCheckOnly, 3, 2, true},
        {"enabled, check only", kEnableCheckOnly, 3, 3, true},
        {"gone", kDestroy, 3, 3, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        switch (r.action) {
        case kDisable:
        case kDisableCheckOnly: parent->Disable(); break;
        case kEnable:
        case kEnableCheckOnly: parent->Enable(); break;
        case kDestroy: parent.reset(); break;
        case kNothing: break;
        }
        if (r.action == kDisableCheckOnly || r.action == kEnableCheckOnly)
            EspManager::ParentCheckOnly();
        else
            EspManager::Update();
        Core().Draw();
        EXPECT_EQ(p->updates, r.updates);
        EXPECT_EQ(p->draws, r.draws);
        EXPECT_EQ(p->IsAlive(), r.alive);
    }
}

// While an event plays (or the object phases are off) only instances
// called with flag 0x02 move; the others keep their state and are drawn.
TEST_F(EspCoreTest, WhileAnEventPlaysOnlyEventCallsMove)
{
    cProbe* event = NewProbe();
    cProbe* other = NewProbe();
    ASSERT_NE(other, nullptr);
    event->SetCallFlags(EspCall::kEventUpdate);
    const struct {
        std::uint32_t bits;
        int eventUpdates, otherUpdates;
    } rows[] = {{0, 1, 1}, {kEventPlaying, 2, 1}, {kPhasesOff, 3, 1}, {0, 4, 2}};
    int draws = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.bits);
        GameFlags::SetBits(kAppWord, r.bits);
        EspManager::Update();
        Core().Draw();
        ++draws;
        GameFlags::ClearBits(kAppWord, r.bits);
        EXPECT_EQ(event->updates, r.eventUpdates);
        EXPECT_EQ(other->updates, r.otherUpdates);
        EXPECT_EQ(other->draws, draws);
    }
}

// On a five-worker queue the update uses the scene mode's worker count and
// the draw-list building always five.
TEST_F(EspCoreTest, TheUpdateUsesTheSceneModesWorkersAndTheDrawFive)
{
    StartWorkers();
    EspManager::SetWorkers(&move);
    std::vector<cProbe*> probes;
    for (int i = 0; i < 12; ++i)
        probes.push_back(NewProbe());
    const struct {
        std::uint32_t bits;
        int updateMask;
    } rows[] = {{kThreeWorkers, 0x07}, {0, 0x0F}, {kFiveWorkers, 0x1F}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.bits);
        GameFlags::SetBits(kAppWord, r.bits);
        for (cProbe* p : probes)
            p->updateWorkerMask = p->drawWorkerMask = 0;
        EspManager::Update();
        Core().Draw();
        GameFlags::ClearBits(kAppWord, r.bits);
        int updated = 0, drawn = 0;
        for (cProbe* p : probes) {
            EXPECT_EQ(__builtin_popcount(static_cast<unsigned>(p->updateWorkerMask)), 1);
            updated |= p->updateWorkerMask;
            drawn |= p->drawWorkerMask;
        }
        EXPECT_EQ(updated, r.updateMask);
        EXPECT_EQ(drawn, 0x1F);
    }
    EspManager::SetWorkers(nullptr);
}

// The state of every alive instance in an order of its own (the creation
// order depends on which worker spawns first).
std::vector<std::string> Digest()
{
    std::vector<std::string> out;
    for (const EspInstance* i : cEffectSystem::Listed([](const EspInstance& i) { return i.IsAlive(); })) {
        char line[160];
        std::snprintf(line, sizeof(line), "%u %.4f %.5f %.5f %.5f %.5f %.5f %.5f", i->typeId, i->frame, i->position.x,
                      i->position.y, i->position.z, i->velocity.x, i->velocity.y, i->velocity.z);
        out.push_back(line);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Emitters spawning particles give the same particles whether the steps
// run here or on three, four or five workers.
TEST_F(EspCoreTest, ParticlesEndTheSameOnEveryWorkerCount)
{
    StartWorkers();
    Ef2Entry e = Emitting(0, 3, 12, 9);
    ParamF(e, 0x01c, 0.25f);
    ParamF(e, 0x020, 1.0f);
    ParamF(e, 0x024, -0.5f);
    Ef2Spec spec;
    spec.effects1 = {Effect(0, {e, Emitting(2, 2, 6, 14)})};
    constexpr std::uint32_t kOwner = 0x20050;
    fx.Register(kOwner, "em0050", spec);
    const struct {
        const char* what;
        bool queue;
        std::uint32_t bits;
    } rows[] = {{"here", false, 0}, {"three", true, kThreeWorkers}, {"four", true, 0}, {"five", true, kFiveWorkers}};
    std::vector<std::string> reference;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        EspManager::SetWorkers(r.queue ? &move : nullptr);
        GameFlags::SetBits(kAppWord, r.bits);
        int keyOwner = 0;
        for (int n = 0; n < 24; ++n) {
            const D3DXVECTOR3 at(static_cast<float>(n), 0.0f, static_cast<float>(n % 5));
            ASSERT_EQ(EspManager::CallEffect(nullptr, kOwner, 0, nullptr, nullptr, &at, nullptr, 0, &keyOwner, 0,
                                             EspManager::kAnyVariant, n + 1),
                      1);
        }
        for (int f = 0; f < 10; ++f)
            cEffectSystem::Frame();
        const std::vector<std::string> digest = Digest();
        EXPECT_GT(digest.size(), 200u);
        if (reference.empty())
            reference = digest;
        else
            EXPECT_EQ(digest, reference);
        GameFlags::ClearBits(kAppWord, r.bits);
        EspManager::KillAll();
        cEffectSystem::Frame();
        EXPECT_EQ(Core().Count(), 0);
    }
    EspManager::SetWorkers(nullptr);
}

// The reclaim (a job of its own in the frame) meets effect calls and kills
// from other threads: nothing is lost and every instance is freed once.
TEST_F(EspCoreTest, TheReclaimMeetsCallsAndKillsFromOtherThreads)
{
    Ef2Spec spec;
    spec.effects1 = {Effect(0, {Emitting(0, 2, 3, 3)})};
    constexpr std::uint32_t kOwner = 0x20060;
    fx.Register(kOwner, "em0060", spec);
    EspManager::Update();
    std::atomic<bool> stop{false};
    std::atomic<int> failed{0};
    int owners[3] = {};
    std::vector<std::thread> callers;
    for (int t = 0; t < 3; ++t) {
        callers.emplace_back([&, t] {
            for (int i = 0; i < 400; ++i) {
                if (EspManager::CallEffect(nullptr, kOwner, 0, nullptr, nullptr, nullptr, nullptr, i % 4, &owners[t],
                                           0) != 1)
                    failed.fetch_add(1);
                if (i % 3 == 2)
                    EspManager::KillByKey(i % 4, &owners[t], 1);
            }
        });
    }
    std::thread reclaimer([&] {
        while (!stop.load())
            EspManager::Reclaim();
    });
    for (std::thread& c : callers)
        c.join();
    stop = true;
    reclaimer.join();
    EXPECT_EQ(failed.load(), 0);
    for (int t = 0; t < 3; ++t)
        for (int k = 0; k < 4; ++k)
            EspManager::KillByKey(k, &owners[t], 1);
    EspManager::Reclaim();
    EXPECT_EQ(Core().Count(), 0);
    EXPECT_EQ(Core().CreationOrder().Count(), 0);
}

} // namespace
