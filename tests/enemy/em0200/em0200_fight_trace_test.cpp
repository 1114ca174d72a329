// em0200's scripted fight on one worker and on five: from the idle through
// both tear-offs, the collapse, the five chest points, the open core and its
// collapse to the finale's completion word, each frame's phases run as the
// object lists run them (every PreUpdate, then every Update, then every
// PostUpdate, each on the object's own random stream, category after
// category, a category's objects shared out over the workers); the
// frames' trace (actions, steps, hit points, places of the boss, its parts
// and weak points) hashes alike. The seeded 3000-frame platform fight
// alike on one and five. And the summon's em0206 count, read from the
// target snapshot.

#include "Em0200World.h"

#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"
#include "hw/thread/HwThreadSlot.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjPhaseOps.h"
#include "obj/cObjList.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"
#include "scene/cButtonMash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <barrier>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using em0200test::cEm0200World;
using Act = em0200::Act;

// Worker threads that run a phase over a list of objects: object i on
// worker i mod n, each worker on its job thread slot; one worker runs the
// phase on the calling thread.
class cPhaseWorkers {
public:
    explicit cPhaseWorkers(int workers) : count_(workers), start_(workers + 1), done_(workers + 1)
    {
        for (int w = 0; workers > 1 && w < workers; ++w)
            threads_.emplace_back([this, w] {
                Hw::SetThreadSlot(Hw::kThreadSlotMoveJob + w);
                for (;;) {
                    start_.arrive_and_wait();
                    if (stop_)
                        return;
                    Share(w);
                    done_.arrive_and_wait();
                }
            });
    }
    ~cPhaseWorkers()
    {
        if (threads_.empty())
            return;
        stop_ = true;
        start_.arrive_and_wait();
        for (std::thread& t : threads_)
            t.join();
    }
    void Run(std::vector<cObj*>& objects, void (*phase)(cObj&))
    {
        objects_ = &objects;
        phase_ = phase;
        if (threads_.empty()) {
            Share(0);
            return;
        }
        start_.arrive_and_wait();
        done_.arrive_and_wait();
    }

private:
    void Share(int w)
    {
        const int step = threads_.empty() ? 1 : count_;
        for (std::size_t i = static_cast<std::size_t>(w); i < objects_->size(); i += static_cast<std::size_t>(step))
            phase_(*(*objects_)[i]);
    }

    int count_;
    std::barrier<> start_, done_;
    std::vector<std::thread> threads_;
    std::vector<cObj*>* objects_ = nullptr;
    void (*phase_)(cObj&) = nullptr;
    bool stop_ = false;
};

struct cTrace {
    std::uint64_t hash = 14695981039346656037ull;
    void Add(const void* data, std::size_t size)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
            hash = (hash ^ p[i]) * 1099511628211ull;
    }
    template <typename T>
    void Add(const T& value)
    {
        Add(&value, sizeof value);
    }
    void Obj(const cObj* o)
    {
        const auto* g = dynamic_cast<const cGameObj*>(o);
        if (g == nullptr || o->IsRetired()) {
            Add(-1);
            return;
        }
        Add(o->action);
        Add(o->step);
        Add(g->hp);
        const D3DXVECTOR4& p = const_cast<cGameObj*>(g)->Position();
        Add(p.x);
        Add(p.y);
        Add(p.z);
    }
    // The boss, its parts and its weak points.
    void Boss(em0200& boss)
    {
        Obj(&boss);
        for (std::size_t i = 0; i < em0200::kParts; ++i)
            Obj(boss.parts[i].Get());
        for (std::size_t i = 0; i < em0200::kWeakSlots; ++i)
            Obj(boss.weakPoints[i].Get());
    }
};

// One frame of the boss, its live parts and weak points as the object
// lists run it: each phase category by category as the object manager
// makes them (the body 3, its parts 4, the weak points 5; the test world's
// maker leaves them 0), a category's objects shared out over the workers,
// then the frame's serial part.
class cPhasedFrame {
public:
    explicit cPhasedFrame(int workers) : pool_(workers), byCategory_(kObjCategoryCount) {}
    // The objects the frame ran.
    const std::vector<cObj*>& Run(em0200& boss)
    {
        objects_.clear();
        cEm0200World::AddLive(boss, objects_);
        for (std::vector<cObj*>& c : byCategory_)
            c.clear();
        for (cObj* o : objects_) {
            const int c = std::clamp(ObjFactoryCategory(o->objId), 0, kObjCategoryCount - 1);
            byCategory_[static_cast<std::size_t>(c)].push_back(o);
        }
        for (void (*phase)(cObj&) : {+[](cObj& o) { ObjPhase::PreUpdate(&o); }, +[](cObj& o) { ObjPhase::Update(&o); },
                                     +[](cObj& o) { ObjPhase::PostUpdate(&o); }})
            for (std::vector<cObj*>& c : byCategory_)
                if (!c.empty())
                    pool_.Run(c, phase);
        for (cObj* o : objects_)
            ObjPhase::NonPhase(o);
        return objects_;
    }

private:
    cPhaseWorkers pool_;
    std::vector<cObj*> objects_;
    std::vector<std::vector<cObj*>> byCategory_;
};

// The fight's outcome on a number of workers.
struct cFightRun {
    std::uint64_t hash = 0;
    std::vector<std::uint64_t> frameHashes;
    // Per frame: the boss's action and step, then each stepped object's
    // id, action and step (the first frame that differs is reported).
    std::vector<std::vector<std::int32_t>> actions;
    int frames = 0;
    std::vector<std::int32_t> categories;
    bool tornA = false, tornB = false, collapsed = false, coreOpen = false, completed = false;
    std::string log;
};

cFightRun RunFight(int workers)
{
    cFightRun out;
    cEm0200World world(4);
    if (!world.packReady)
        return out;
    cButtonMash::Reset();
    SlowMotionManager::Init();
    ObjCommandQueue::Clear();
    gRandom.SetSeed(0x228);
    em0200* boss = world.Boss();
    if (boss == nullptr)
        return out;
    world.Player(enemytest::At(0.0f, 40.0f, -10.0f));
    Hw::cDebugCapture log;
    cPhasedFrame phased(workers);
    cTrace trace;
    out.categories = {ObjFactoryCategory(em0200::kId), ObjFactoryCategory(em0204::kId),
                      ObjFactoryCategory(em020c::kId)};
    const auto frame = [&] {
        const std::vector<cObj*>& objects = phased.Run(*boss);
        gPlayer->hp = std::max(gPlayer->hp, 1);
        ObjCommandQueue::Drain(*gPlayer, [](cObj&, const ObjCommandQueue::cCommand&, void*) {}, nullptr);
        SlowMotionManager::UpdateFrame();
        trace.Add(out.frames);
        trace.Boss(*boss);
        out.frameHashes.push_back(trace.hash);
        std::vector<std::int32_t> acts{boss->action, boss->step};
        for (cObj* o : objects)
            acts.push_back(static_cast<std::int32_t>(o->objId & 0xfff) * 10000 + o->action * 100 + o->step);
        out.actions.push_back(acts);
        ++out.frames;
    };
    const auto runUntil = [&](const std::function<bool()>& done, int cap = 20000) {
        while (!done() && out.frames < cap)
            frame();
        return done();
    };
    // A while in the idle, then the struggles: the mash's level held
    // through each one's third step.
    for (int f = 0; f < 120; ++f)
        frame();
    const auto struggle = [&](int action, float score) {
        boss->SetAction(cObj::kModeNormal, action, 0, 0);
        return runUntil([&] {
            gPlayer->Position() = gPlayer->centre = enemytest::At(0.0f, 40.0f, -10.0f);
            if (boss->IsAction(cObj::kModeNormal, action) && boss->step == 3)
                cButtonMash::SetSlotLevel(boss->ActionScratch.flagWord, score);
            return !boss->IsAction(cObj::kModeNormal, action);
        });
    };
    boss->hp = 130000;
    out.tornA = struggle(Act::TearOffA, 2.1f) && boss->armGoneA == 1;
    boss->hp = 65000;
    out.tornB = struggle(Act::TearOffLastB, 0.4f) && boss->armGoneB == 1 &&
                boss->IsActionStepParam(cObj::kModeNormal, Act::CollapseStart, 0, 1);
    gPlayer->Position() = gPlayer->centre = enemytest::At(0.0f, 0.0f, -60.0f);
    out.collapsed = runUntil([&] { return boss->action == Act::Collapsed; });
    for (int slot = em0200::kFirstChestSlot; out.collapsed && slot < em0200::kWeakSlots; ++slot) {
        em020c* w = boss->WeakPoint(slot);
        if (w == nullptr)
            return out;
        for (int blow = 0; blow < 10 && w->hp > 0; ++blow) {
            w->FollowParent();
            w->UpdateMatrices();
            w->damageVolume().UpdateWorld();
            world.StrikeAt(*boss, w->Position(), 11, 5000);
        }
        if (w->hp > 0 || !runUntil([&] { return boss->action == Act::WeakPointBreak; }) ||
            !runUntil([&] {
                return boss->action == Act::Collapsed || boss->action == Act::CoreExpose ||
                       boss->action == Act::CoreExposed;
            }))
            return out;
    }
    out.coreOpen = runUntil([&] { return boss->action == Act::CoreExposed; }) &&
                   runUntil([&] { return boss->Core()->decisions > 0; });
    if (!out.coreOpen)
        return out;
    boss->hp = 1;
    if (!runUntil([&] { return boss->hp == 10000; }))
        return out;
    boss->BeginFinisher();
    out.completed = runUntil([&] { return boss->completionWord.load() != 0; });
    out.hash = trace.hash;
    out.log = log.Text();
    cButtonMash::Reset();
    ObjCommandQueue::Clear();
    GameFlags::ClearWords(0, GameFlags::kWordCount);
    return out;
}

TEST(Em0200FightTrace, TheWholeFightRunsAlikeOnOneWorkerAndOnFive)
{
    const cFightRun one = RunFight(1);
    EXPECT_EQ(one.categories, (std::vector<std::int32_t>{3, 4, 5})) << "the body, the core, a weak point";
    ASSERT_TRUE(one.tornA);
    ASSERT_TRUE(one.tornB);
    ASSERT_TRUE(one.collapsed);
    ASSERT_TRUE(one.coreOpen);
    ASSERT_TRUE(one.completed);
    EXPECT_LT(one.frames, 20000);
    EXPECT_NE(one.log.find("[em0200] completion"), std::string::npos);
    const cFightRun five = RunFight(5);
    ASSERT_TRUE(five.completed);
    EXPECT_EQ(five.frames, one.frames);
    std::size_t first = 0;
    while (first < one.frameHashes.size() && first < five.frameHashes.size() &&
           one.frameHashes[first] == five.frameHashes[first])
        ++first;
    std::string at;
    if (first < one.actions.size() && first < five.actions.size())
        for (std::size_t i = 0; i < one.actions[first].size() && i < five.actions[first].size(); ++i)
            at += " " + std::to_string(one.actions[first][i]) + "/" + std::to_string(five.actions[first][i]);
    EXPECT_EQ(five.hash, one.hash) << "a frame's objects read what another changed in the same phase; first at frame "
                                   << first << ":" << at;
}

// ---- the platform fight

cEm0200World* gPlatformWorld = nullptr;

// The platforms: stand-in objects with a model (a weak point's) where the
// boss lays them, their id kept; not stepped.
cGameObj* MakeStandInPlatform(std::uint32_t id, const ObjSpawnInfo& at)
{
    auto* p = static_cast<cGameObj*>(gPlatformWorld->Make(em020c::kId, ObjSpawnInfo{}, false));
    if (p == nullptr)
        return nullptr;
    p->objId = id;
    p->Position() = at.position;
    p->UpdateMatrices();
    return p;
}

struct cPlatformFight {
    std::uint64_t hash = 0;
    std::vector<std::uint64_t> frameHashes;
    std::string lines;
    int attacksChosen = 0, platformsLaid = 0;
};

// A seeded fight of 3000 frames on a number of workers, the player's
// record held 40 up and 10 in front, standing on the current platform:
// each frame's trace (the boss, its parts and weak points, the platform's
// id) and the log's chosen actions and laid platforms.
cPlatformFight RunPlatformFight(cEm0200World& world, int workers)
{
    cPlatformFight out;
    Hw::cDebugCapture log;
    SlowMotionManager::Init();
    ObjCommandQueue::Clear();
    cButtonMash::Reset();
    // The boss made and its first platform laid before the player comes.
    cGameObj* p = gPlayer;
    gPlayer = nullptr;
    gRandom.SetSeed(0x226);
    em0200* boss = world.Boss();
    if (boss == nullptr)
        return out;
    boss->MakePlatform(em0200::kPlatformIds[0]);
    gRandom.SetSeed(0x226);
    boss->pickCounter = 0;
    if (p != nullptr)
        gPlayer = p;
    else
        p = world.Player(enemytest::At(0.0f, 40.0f, -10.0f));
    cPhasedFrame phased(workers);
    cTrace trace;
    for (int f = 0; f < 3000; ++f) {
        p->Position() = p->centre = enemytest::At(0.0f, 40.0f, -10.0f);
        p->groundObject = boss->Platform();
        phased.Run(*boss);
        SlowMotionManager::UpdateFrame();
        ObjCommandQueue::Drain(*p, [](cObj&, const ObjCommandQueue::cCommand&, void*) {}, nullptr);
        trace.Add(f);
        trace.Boss(*boss);
        const cGameObj* platform = boss->Platform();
        trace.Add(platform != nullptr ? platform->objId : 0u);
        out.frameHashes.push_back(trace.hash);
    }
    std::size_t at = 0;
    const std::string& text = log.Text();
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (line.find("[em0200] #") != std::string::npos &&
            (line.find("chose action") != std::string::npos || line.find("laid") != std::string::npos))
            // Without the object's number (each run makes its own boss).
            out.lines += "[em0200]" + line.substr(line.find(' ', line.find('#'))) + "\n";
        at = end == std::string::npos ? text.size() : end + 1;
    }
    out.hash = trace.hash;
    out.attacksChosen = boss->attacksChosen;
    out.platformsLaid = boss->platformsLaid;
    if (SlowMotionManager::IsRunning() != 0)
        SlowMotionManager::Stop(0, 0, 0);
    SlowMotionManager::Init();
    ObjCommandQueue::Clear();
    return out;
}

// The seeded platform fight chooses its attacks and lays its platforms
// alike on one worker and on five: the same frames' trace and the same
// log of choices and platforms.
TEST(Em0200FightTrace, ThePlatformFightRunsAlikeOnOneWorkerAndOnFive)
{
    cEm0200World world;
    ASSERT_TRUE(world.packReady);
    gPlatformWorld = &world;
    em0200::platformMaker = &MakeStandInPlatform;
    // A first fight warms what the services set up on first use (their
    // draws come once in a run).
    RunPlatformFight(world, 1);
    const cPlatformFight one = RunPlatformFight(world, 1);
    const cPlatformFight five = RunPlatformFight(world, 5);
    em0200::platformMaker = nullptr;
    gPlatformWorld = nullptr;
    EXPECT_GT(one.attacksChosen, 10);
    EXPECT_GT(one.platformsLaid, 3);
    EXPECT_NE(one.lines.find("chose action"), std::string::npos) << one.lines;
    EXPECT_NE(one.lines.find("platform 50242 laid"), std::string::npos) << one.lines;
    std::size_t first = 0;
    while (first < one.frameHashes.size() && first < five.frameHashes.size() &&
           one.frameHashes[first] == five.frameHashes[first])
        ++first;
    EXPECT_EQ(five.hash, one.hash) << "first frame that differs: " << first;
    EXPECT_EQ(five.lines, one.lines);
    EXPECT_EQ(five.attacksChosen, one.attacksChosen);
    EXPECT_EQ(five.platformsLaid, one.platformsLaid);
}

// ---- the summon's count

class Em0206Count : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.packReady);
        world.Player(enemytest::At(0.0f, 0.0f, 0.0f));
    }
    void TearDown() override { TargetManager::Reset(); }
    em0206* Diver(float z, std::int32_t hp = em0206::kHp)
    {
        ObjSpawnInfo at;
        at.position = enemytest::At(0.0f, 10.0f, z);
        auto* d = dynamic_cast<em0206*>(world.Make(em0206::kId, at, false));
        if (d != nullptr)
            d->hp = hp;
        return d;
    }
    cEm0200World world;
};

// The summon counts em0206 within 500 units of the player as the last
// Update saw them: one made since is not counted, one moved away since
// still is, and a dead or far one never.
TEST_F(Em0206Count, TheSummonCountsDiversNearThePlayerAsTheSnapshotSawThem)
{
    constexpr float kWatch = 500.0f;
    ASSERT_NE(Diver(-600.0f), nullptr);
    ASSERT_NE(Diver(-20.0f, 0), nullptr);
    TargetManager::Update();
    EXPECT_EQ(TargetManager::CountIdNearPlayer(em0206::kId, kWatch), 0) << "a far one and a dead one";
    em0206* near = Diver(-20.0f);
    ASSERT_NE(near, nullptr);
    EXPECT_EQ(TargetManager::CountIdNearPlayer(em0206::kId, kWatch), 0) << "made after the snapshot";
    TargetManager::Update();
    EXPECT_EQ(TargetManager::CountIdNearPlayer(em0206::kId, kWatch), 1);
    near->Position() = enemytest::At(0.0f, 10.0f, -900.0f);
    EXPECT_EQ(TargetManager::CountIdNearPlayer(em0206::kId, kWatch), 1) << "moved since the snapshot";
    TargetManager::Update();
    EXPECT_EQ(TargetManager::CountIdNearPlayer(em0206::kId, kWatch), 0);
}

} // namespace
