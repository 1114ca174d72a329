/*
 * Runs small tasks under a TaskManager and checks what they did through the words they add to a
 * shared Trace. The fixture starts a manager with four slots, and RunPasses calls Run once per
 * pass while numbering the passes in the trace. A task runs on its own thread until it sleeps,
 * transfers, exits or returns, and then Run goes on, so the joined words show order as well as
 * count. The last two tests build their own manager, to look at shutdown and at a refused startup.
 */
#include "hw/thread/TaskManager.h"

#include "ThreadTestSupport.h"
#include "hw/debug/HwDebug.h"
#include "hw/thread/HwThread.h"

#include <string>
#include <vector>

namespace {

// Written only by tasks and by the thread calling Run; one of them runs at a
// time, so no lock.
struct Trace {
    std::vector<std::string> lines;
    // Number of the pass in progress. RunPasses raises it after Run returns, so a task in the
    // first pass reads 0 unless the test has preset it.
    int pass = 0;
    void Add(const std::string& s) { lines.push_back(s); }
    std::string Joined() const
    {
        std::string out;
        for (const std::string& s : lines)
            out += (out.empty() ? "" : " ") + s;
        return out;
    }
};

struct TaskListTest : ThreadTableTest {
    void SetUp() override
    {
        ThreadTableTest::SetUp();
        ASSERT_EQ(tasks.Startup(4, 4096, nullptr, "MainTask"), 1);
    }
    void TearDown() override
    {
        // Needed here and not left to the destructor: trace is declared after tasks and so
        // destroyed before it, while sleeping tasks still write "unwound" to it as they end.
        tasks.Shutdown();
        ThreadTableTest::TearDown();
    }
    void RunPasses(int n)
    {
        for (int i = 0; i < n; ++i, ++trace.pass)
            tasks.Run();
    }

    TaskManager tasks;
    Trace trace;
};

struct Named {
    Trace* trace;
    const char* name;
};

// Never returns, so its task lasts until it is killed or the manager shuts down. By TearDown the
// test's Named objects are gone, but a loop ended inside TaskSleep does not read n again.
void LoopNamed(void* data)
{
    auto* n = static_cast<Named*>(data);
    for (;;) {
        n->trace->Add(n->name);
        TaskSleep(1);
    }
}

TEST_F(TaskListTest, LowerPriorityRunsFirstAndEqualsKeepCreationOrder)
{
    // A5 and C5 tie at priority 5 and keep their order, while B1, created between them, goes ahead
    // of both with 1.
    Named a{&trace, "A5"}, b{&trace, "B1"}, c{&trace, "C5"};
    tasks.CreateTask(LoopNamed, &a, 5, 0);
    tasks.CreateTask(LoopNamed, &b, 1, 0);
    tasks.CreateTask(LoopNamed, &c, 5, 0);
    RunPasses(3);
    EXPECT_EQ(trace.Joined(), "B1 A5 C5 B1 A5 C5 B1 A5 C5");
}

struct Spawner {
    TaskManager* tasks;
    Trace* trace;
    Named child;
};

void SpawnOnce(void* data)
{
    auto* p = static_cast<Spawner*>(data);
    p->trace->Add("parent");
    // Priority 9 sorts the child behind its parent's 0, so the pass under way still reaches it.
    // The parent then returns, which leaves only the child for the second pass.
    p->tasks->CreateTask(LoopNamed, &p->child, 9, 0);
}

TEST_F(TaskListTest, ATaskCreatedBehindTheRunningOneRunsInTheSamePass)
{
    Spawner spawner{&tasks, &trace, {&trace, "child"}};
    tasks.CreateTask(SpawnOnce, &spawner, 0, 0);
    RunPasses(2);
    EXPECT_EQ(trace.Joined(), "parent child child");
}

void SleepThree(void* data)
{
    auto* trace = static_cast<Trace*>(data);
    trace->Add(std::to_string(trace->pass));
    TaskSleep(3);
    trace->Add(std::to_string(trace->pass));
    // A sleep of 0 still gives up the rest of the pass: the task wakes in pass 5 and writes its
    // last number in pass 6.
    TaskSleep(0);
    trace->Add(std::to_string(trace->pass));
}

TEST_F(TaskListTest, SleepOfThreePassesResumesInTheThirdPassAfter)
{
    // Six runs from here cover passes 2 to 7. The task sleeps over 3 and 4, and pass 7 must add
    // nothing because it has ended.
    trace.pass = 2;
    tasks.CreateTask(SleepThree, &trace, 0, 0);
    RunPasses(6);
    EXPECT_EQ(trace.Joined(), "2 5 6");
}

void ReturnAtOnce(void* data)
{
    static_cast<Trace*>(data)->Add("ran");
}

TEST_F(TaskListTest, AnEndedTaskIsFreeAfterItsPassAndIdsAreNotReused)
{
    const std::uint32_t first = tasks.CreateTask(ReturnAtOnce, &trace, 0, 0);
    EXPECT_EQ(first, 1u);
    // The slot is taken at creation, before any pass has run.
    EXPECT_EQ(tasks.GetFreeCount(), 3);
    RunPasses(1);
    EXPECT_EQ(trace.Joined(), "ran");
    EXPECT_EQ(tasks.GetRunCount(), 0);
    EXPECT_EQ(tasks.GetFreeCount(), 4);
    EXPECT_EQ(tasks.CreateTask(ReturnAtOnce, &trace, 0, 0), 2u);
    EXPECT_EQ(tasks.GetRunningTaskId(), 0u);
}

struct TransferProbe {
    Trace* trace;
    std::uint32_t firstThread = 0;
    std::uint32_t secondThread = 0;
};

// Leaves proof that the stack holding it was unwound with destructors run, not simply abandoned.
// Its trace has to outlive the task's thread.
struct Mark {
    Trace* trace;
    ~Mark() { trace->Add("unwound"); }
};

void Second(void* data)
{
    auto* p = static_cast<TransferProbe*>(data);
    p->secondThread = GetCurrentThreadNumber();
    p->trace->Add("second@" + std::to_string(p->trace->pass));
}

void First(void* data)
{
    auto* p = static_cast<TransferProbe*>(data);
    p->firstThread = GetCurrentThreadNumber();
    p->trace->Add("first@" + std::to_string(p->trace->pass));
    Mark mark{p->trace};
    // Does not come back: First's stack is unwound before Second starts, hence "unwound" ahead of
    // "second@0". Data handed on must therefore live outside First's frame, as the probe does in
    // the test body.
    TaskTransfer(Second, p);
    p->trace->Add("after transfer");
}

TEST_F(TaskListTest, TransferRunsTheNewFunctionInTheSamePassOnANewThread)
{
    TransferProbe probe{&trace};
    tasks.CreateTask(First, &probe, 0, 0);
    RunPasses(1);
    EXPECT_EQ(trace.Joined(), "first@0 unwound second@0");
    EXPECT_NE(probe.firstThread, 0u);
    EXPECT_NE(probe.secondThread, 0u);
    EXPECT_NE(probe.firstThread, probe.secondThread);
    EXPECT_EQ(tasks.GetFreeCount(), 4);
}

void ExitDeep(Trace* trace)
{
    Mark mark{trace};
    // Unwinds through ExitDeep and its caller alike, so neither "after exit" is written.
    TaskExit();
    trace->Add("after exit");
}

void ExitingTask(void* data)
{
    auto* trace = static_cast<Trace*>(data);
    ExitDeep(trace);
    trace->Add("after exit");
}

TEST_F(TaskListTest, ExitEndsTheTaskFromDeepInsideIt)
{
    tasks.CreateTask(ExitingTask, &trace, 0, 0);
    RunPasses(2);
    EXPECT_EQ(trace.Joined(), "unwound");
    EXPECT_EQ(tasks.GetFreeCount(), 4);
}

TEST_F(TaskListTest, KillingATaskThatNeverRanStartsNoThread)
{
    const std::uint32_t id = tasks.CreateTask(ReturnAtOnce, &trace, 0, 0);
    tasks.KillById(id);
    EXPECT_EQ(tasks.GetFreeCount(), 4);
    RunPasses(1);
    EXPECT_TRUE(trace.lines.empty());
    // A thread is made when a task first runs, not when it is created, so this kill has none to
    // end.
    EXPECT_EQ(GetLiveHwThreadCount(), 0);
}

struct SleepProbe {
    Trace* trace;
    std::uint32_t thread = 0;
};

void SleepForever(void* data)
{
    auto* p = static_cast<SleepProbe*>(data);
    p->thread = GetCurrentThreadNumber();
    Mark mark{p->trace};
    // Far longer than the two passes run, so "woke" could only appear if the kill let the sleep
    // return normally.
    TaskSleep(1000);
    p->trace->Add("woke");
}

TEST_F(TaskListTest, KillingASleepingTaskEndsItsThreadInsideSleep)
{
    SleepProbe probe{&trace};
    const std::uint32_t id = tasks.CreateTask(SleepForever, &probe, 0, 3);
    RunPasses(2);
    ASSERT_NE(probe.thread, 0u);
    EXPECT_EQ(GetLiveHwThreadCount(), 1);
    tasks.KillById(id);
    // Read with no further pass and before the join: the task's stack is already unwound when
    // KillById returns.
    EXPECT_EQ(trace.Joined(), "unwound");
    JoinHwThread(probe.thread);
    EXPECT_EQ(GetLiveHwThreadCount(), 0);
    EXPECT_EQ(tasks.GetFreeCount(), 4);
    EXPECT_EQ(TaskManager::GetCurrent(), nullptr);
}

TEST_F(TaskListTest, KillByTagKillsOnlyThatTag)
{
    Named a{&trace, "keep"}, b{&trace, "gone"}, c{&trace, "gone too"};
    // The last argument is the tag that KillByTag compares; here 1 stays and both tasks with 2 go.
    tasks.CreateTask(LoopNamed, &a, 0, 1);
    tasks.CreateTask(LoopNamed, &b, 0, 2);
    tasks.CreateTask(LoopNamed, &c, 0, 2);
    RunPasses(1);
    tasks.KillByTag(2);
    EXPECT_EQ(tasks.GetRunCount(), 1);
    trace.lines.clear();
    RunPasses(1);
    EXPECT_EQ(trace.Joined(), "keep");
    tasks.KillAll();
    EXPECT_EQ(tasks.GetRunCount(), 0);
}

struct SelfKill {
    TaskManager* tasks;
    Trace* trace;
};

void KillSelf(void* data)
{
    auto* p = static_cast<SelfKill*>(data);
    // The call is refused and returns, so the task carries on, adds its line and ends by
    // returning.
    p->tasks->KillById(p->tasks->GetRunningTaskId());
    p->trace->Add("still running");
}

TEST_F(TaskListTest, KillingARunningTaskReportsAndDoesNothing)
{
    SelfKill probe{&tasks, &trace};
    tasks.CreateTask(KillSelf, &probe, 0, 0);
    Hw::cDebugCapture capture;
    RunPasses(1);
    EXPECT_TRUE(capture.Contains("不正なタスク消滅が発生しました。"));
    EXPECT_EQ(trace.Joined(), "still running");
    EXPECT_EQ(tasks.GetFreeCount(), 4);
}

TEST_F(TaskListTest, CreateTaskOnAFullListAnswersZero)
{
    // No pass runs in between, so the four tasks hold all four slots and the fifth creation gets
    // id 0.
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(tasks.CreateTask(ReturnAtOnce, &trace, 0, 0), 0u);
    Hw::cDebugCapture capture;
    EXPECT_EQ(tasks.CreateTask(ReturnAtOnce, &trace, 0, 0), 0u);
    EXPECT_TRUE(capture.Contains("タスクのワークが不足しました。"));
}

TEST_F(TaskListTest, ATaskWithoutAThreadIsReportedAndDropped)
{
    // With the thread table filled, creation still works, since a thread is first asked for in
    // Run. The failure is reported there, with the manager's name, and the task is dropped without
    // having run.
    cTableFiller filler(kHwThreadCount);
    tasks.CreateTask(ReturnAtOnce, &trace, 0, 0);
    {
        Hw::cDebugCapture capture;
        RunPasses(1);
        EXPECT_TRUE(capture.Contains("スレッドの作成に失敗しました。"));
        EXPECT_TRUE(capture.Contains("MainTask"));
    }
    EXPECT_TRUE(trace.lines.empty());
    EXPECT_EQ(tasks.GetRunCount(), 0);
    EXPECT_EQ(tasks.GetFreeCount(), 4);
}

struct Nest {
    TaskManager* outer;
    TaskManager* inner;
    Trace* trace;
};

void InnerTask(void* data)
{
    auto* n = static_cast<Nest*>(data);
    for (;;) {
        n->trace->Add(TaskManager::GetCurrent() == n->inner ? "inner current" : "inner wrong");
        TaskSleep(1);
    }
}

void OuterTask(void* data)
{
    auto* n = static_cast<Nest*>(data);
    for (;;) {
        // A whole inner pass runs on the outer task's thread. The current manager becomes inner
        // for its tasks and must be outer again when this returns.
        n->inner->Run();
        n->trace->Add(TaskManager::GetCurrent() == n->outer ? "outer restored" : "outer wrong");
        TaskSleep(1);
    }
}

TEST_F(TaskListTest, NestedManagersRestoreTheCurrentManager)
{
    TaskManager inner;
    ASSERT_EQ(inner.Startup(2, 8192, nullptr, "GameTask"), 1);
    Nest nest{&tasks, &inner, &trace};
    tasks.CreateTask(OuterTask, &nest, 0, -1);
    inner.CreateTask(InnerTask, &nest, 0, 0);
    EXPECT_EQ(TaskManager::GetCurrent(), nullptr);
    RunPasses(2);
    EXPECT_EQ(trace.Joined(), "inner current outer restored inner current outer restored");
    EXPECT_EQ(TaskManager::GetCurrent(), nullptr);
    EXPECT_STREQ(inner.GetName(), "GameTask");
    // The outer task is still asleep with pointers to inner and nest. No further outer pass may
    // run after this, or it would call Run on a manager already shut down.
    inner.Shutdown();
    EXPECT_EQ(TaskManager::GetCurrent(), nullptr);
}

TEST_F(TaskListTest, StartupRefusesASecondTime)
{
    EXPECT_EQ(tasks.Startup(2, 4096, nullptr, "Again"), 0);
    EXPECT_EQ(tasks.GetCount(), 4);
    EXPECT_STREQ(tasks.GetName(), "MainTask");
}

TEST(TaskManagerShutdown, EndsEveryTaskThreadAndLeavesNoThreadAlive)
{
    cWatchdog watchdog;
    ASSERT_EQ(ThreadStartup(kHwThreadCount), 1);
    {
        TaskManager tasks;
        ASSERT_EQ(tasks.Startup(4, 4096, nullptr, "ZvTasks"), 1);
        Trace trace;
        SleepProbe a{&trace}, b{&trace};
        tasks.CreateTask(SleepForever, &a, 0, 0);
        tasks.CreateTask(SleepForever, &b, 1, 0);
        tasks.Run();
        // Has no thread yet, so two are counted below, and Shutdown discards it without running
        // it: "ran" never shows in the trace.
        tasks.CreateTask(ReturnAtOnce, &trace, 0, 0); // created, never run
        EXPECT_EQ(CountThreadsNamed("ZvTasks_Task"), 2);
        tasks.Shutdown();
        EXPECT_EQ(trace.Joined(), "unwound unwound");
        EXPECT_EQ(tasks.GetCount(), 0);
    } // the destructor's Shutdown does nothing more
    ThreadShutdown();
    EXPECT_EQ(CountThreadsNamedAfterJoin("ZvTasks"), 0);
}

TEST(TaskManagerStartup, SemaphoreFailureIsReportedAndUndone)
{
    Hw::cDebugCapture capture;
    TaskManager tasks;
    // A task count of 0 makes Startup fail, and the manager is left with a count of 0.
    EXPECT_EQ(tasks.Startup(0, 4096, nullptr, "None"), 0);
    EXPECT_TRUE(capture.Contains("タスクマネージャーの初期化に失敗しました。"));
    EXPECT_EQ(tasks.GetCount(), 0);
}

} // namespace
