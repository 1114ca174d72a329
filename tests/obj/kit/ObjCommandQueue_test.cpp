// The command queue on probe objects of the object manager: a write lands
// at the target's next Update, a gone target drops its own, and workers
// push while the target drains.

#include "obj/ObjTestSupport.h"

#include "obj/ObjCommandQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using objtest::cProbeObj;
using objtest::kProbeBase;

// Sums the values of command 7 into the probe's scratch word.
void AddValue(cObj& target, const ObjCommandQueue::cCommand& c, void*)
{
    if (c.command == 7)
        target.parameter += c.value;
}

void DrainAtUpdate(cProbeObj& o, int phase)
{
    if (phase == objtest::kUpdate)
        ObjCommandQueue::Drain(o, AddValue, nullptr);
}

TEST(ObjCommandQueueTest, AQueuedWriteLandsAtTheTargetsNextUpdateNotBefore)
{
    objtest::cManagerEnv env;
    ASSERT_TRUE(env.ready);
    cProbeObj* target = objtest::Probe(ObjManager::Create(kProbeBase, nullptr, -1));
    ASSERT_NE(target, nullptr);
    target->script = DrainAtUpdate;
    target->parameter = 0;
    ObjCommandQueue::Push(target, 7, 5);
    ObjCommandQueue::Push(target, 7, 2);
    EXPECT_EQ(target->parameter, 0) << "nothing lands at the push";
    ObjManager::UpdateFrame();
    EXPECT_EQ(target->parameter, 7);
    ObjManager::UpdateFrame();
    EXPECT_EQ(target->parameter, 7) << "each lands once";
    EXPECT_EQ(ObjCommandQueue::Pending(), 0);
}

// A writer updated before its target in the same frame: a plain push lands
// in that frame, one for the next frame only in the next, so the target
// sees it in the same frame whichever worker reaches it first.
cObj* gWriteTarget = nullptr;
bool gNextFrame = false;

void WriteAtUpdate(cProbeObj&, int phase)
{
    if (phase != objtest::kUpdate)
        return;
    if (gNextFrame)
        ObjCommandQueue::PushNextFrame(gWriteTarget, 7, 1);
    else
        ObjCommandQueue::Push(gWriteTarget, 7, 1);
}

TEST(ObjCommandQueueTest, AWriteForTheNextFrameLandsThereWhateverTheOrder)
{
    for (const bool nextFrame : {false, true}) {
        SCOPED_TRACE(nextFrame);
        objtest::cManagerEnv env;
        ASSERT_TRUE(env.ready);
        cProbeObj* writer = objtest::Probe(ObjManager::Create(kProbeBase, nullptr, -1));
        cProbeObj* target = objtest::Probe(ObjManager::Create(kProbeBase + 1, nullptr, -1));
        ASSERT_NE(writer, nullptr);
        ASSERT_NE(target, nullptr);
        gWriteTarget = target;
        gNextFrame = nextFrame;
        writer->script = WriteAtUpdate;
        target->script = DrainAtUpdate;
        target->parameter = 0;
        ObjManager::UpdateFrame();
        const int first = target->parameter;
        ObjManager::UpdateFrame();
        EXPECT_EQ(target->parameter - first, 1) << "one a frame";
        EXPECT_EQ(first, nextFrame ? 0 : 1);
        writer->script = nullptr;
        ObjManager::UpdateFrame();
        EXPECT_EQ(target->parameter, 2) << "the last one still lands";
        EXPECT_EQ(ObjCommandQueue::Pending(), 0);
        gWriteTarget = nullptr;
    }
}

// Order-recording apply: each command's value lands in the probe's scratch
// word as the next decimal digit.
void AppendDigit(cObj& target, const ObjCommandQueue::cCommand& c, void*)
{
    target.parameter = target.parameter * 10 + c.value;
}

TEST(ObjCommandQueueTest, ManyTargetsEachTakeTheirOwnInOrderAndNoneOfTheOthers)
{
    objtest::cManagerEnv env;
    ASSERT_TRUE(env.ready);
    // More targets than the queue has shards: several share one.
    constexpr int kTargets = 200;
    std::vector<cProbeObj*> targets;
    for (int i = 0; i < kTargets; ++i) {
        cProbeObj* o = objtest::Probe(ObjManager::Create(kProbeBase, nullptr, -1));
        ASSERT_NE(o, nullptr);
        o->parameter = 0;
        targets.push_back(o);
    }
    for (int i = 0; i < kTargets; ++i)
        for (int d = 1; d <= 1 + i % 3; ++d)
            ObjCommandQueue::Push(targets[i], 7, d);
    // Every other target drains first; the rest's commands stay queued.
    for (int i = 0; i < kTargets; i += 2)
        ObjCommandQueue::Drain(*targets[i], AppendDigit, nullptr);
    for (int i = 0; i < kTargets; ++i)
        EXPECT_EQ(targets[i]->parameter, i % 2 == 0 ? (i % 3 == 0 ? 1 : i % 3 == 1 ? 12 : 123) : 0) << i;
    for (int i = 1; i < kTargets; i += 2)
        EXPECT_EQ(ObjCommandQueue::Drain(*targets[i], AppendDigit, nullptr), 1 + i % 3) << i;
    for (int i = 0; i < kTargets; ++i)
        EXPECT_EQ(targets[i]->parameter, i % 3 == 0 ? 1 : i % 3 == 1 ? 12 : 123) << i;
    EXPECT_EQ(ObjCommandQueue::Pending(), 0);
}

TEST(ObjCommandQueueTest, ARetiredTargetDropsItsCommands)
{
    objtest::cManagerEnv env;
    ASSERT_TRUE(env.ready);
    cProbeObj* gone = objtest::Probe(ObjManager::Create(kProbeBase, nullptr, -1));
    cProbeObj* other = objtest::Probe(ObjManager::Create(kProbeBase + 1, nullptr, -1));
    ASSERT_NE(gone, nullptr);
    ASSERT_NE(other, nullptr);
    other->script = DrainAtUpdate;
    ObjCommandQueue::Push(gone, 7, 1);
    gone->Retire();
    for (int f = 0; f < 3; ++f)
        ObjManager::UpdateFrame();
    EXPECT_EQ(ObjCommandQueue::Pending(), 0) << "another object's drain dropped it";
}

TEST(ObjCommandQueueTest, FiveWorkersPushWhileTheTargetDrains)
{
    objtest::cManagerEnv env;
    ASSERT_TRUE(env.ready);
    cProbeObj* target = objtest::Probe(ObjManager::Create(kProbeBase, nullptr, -1));
    ASSERT_NE(target, nullptr);
    target->parameter = 0;
    constexpr int kWorkers = 5, kEach = 400;
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w)
        workers.emplace_back([target] {
            for (int i = 0; i < kEach; ++i)
                ObjCommandQueue::Push(target, 7, 1);
        });
    int applied = 0;
    while (applied < kWorkers * kEach)
        applied += ObjCommandQueue::Drain(*target, AddValue, nullptr);
    for (std::thread& t : workers)
        t.join();
    EXPECT_EQ(target->parameter, kWorkers * kEach);
    EXPECT_EQ(ObjCommandQueue::Pending(), 0);
}

} // namespace
