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
