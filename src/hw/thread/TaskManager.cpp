#include "hw/thread/TaskManager.h"

#include "hw/debug/HwDebug.h"
#include "hw/thread/HwThread.h"
#include "hw/thread/HwThreadHeap.h"

#include <atomic>
#include <cstdio>
#include <new>

namespace {

constexpr const char* kStartupFailed = "タスクマネージャーの初期化に失敗しました。";
constexpr const char* kNoWork = "タスクのワークが不足しました。";
constexpr const char* kBadStart = "不正なタスク起動が発生しました。";
constexpr const char* kBadMove = "不正なタスクムーブが発生しました。";
constexpr const char* kBadEnd = "不正なタスク終了が発生しました。";
constexpr const char* kBadSleep = "不正なタスク休止が発生しました。";
constexpr const char* kBadTransfer = "不正なタスク移譲が発生しました。";
constexpr const char* kBadKill = "不正なタスク消滅が発生しました。";
constexpr const char* kNoThread = "[TaskManager] %s: no thread for task %08x; the task is dropped";
constexpr const char* kNoTask = "[TaskManager] task function called outside a running task";
constexpr std::size_t kTaskAlignment = 32;
constexpr int kNoSpin = 0;

std::atomic<TaskManager*> gCurrent{nullptr};

// Unwinds a task's thread from deep inside its function to the task body;
// whoever throws it has already set the task's state.
struct cTaskUnwind {};

} // namespace

TaskManager* TaskManager::GetCurrent()
{
    return gCurrent.load(std::memory_order_relaxed);
}

void TaskManager::SetCurrent(TaskManager* manager)
{
    gCurrent.store(manager, std::memory_order_relaxed);
}

int TaskManager::Startup(int count, std::size_t stackSize, Hw::cHeap* heap, const char* name)
{
    if (tasks_)
        return 0;
    void* block = count > 0 ? HwThreadAlloc(heap, sizeof(cTask) * static_cast<std::size_t>(count), kTaskAlignment)
                            : nullptr;
    if (!block) {
        HwDebugPrint("%s", kStartupFailed);
        Shutdown();
        return 0;
    }
    tasks_ = static_cast<cTask*>(block);
    count_ = count;
    for (int i = 0; i < count; ++i)
        new (&tasks_[i]) cTask();
    runHead = nullptr;
    freeHead = nullptr;
    current_ = nullptr;
    outer_ = nullptr;
    lastId_ = 0;
    std::snprintf(name_, sizeof(name_), "%s", name ? name : "");

    cTask* tail = nullptr;
    for (int i = 0; i < count; ++i) {
        cTask* task = &tasks_[i];
        task->manager = this;
        task->stackSize = stackSize;
        task->state = cTask::kFree;
        task->prev = tail;
        if (tail)
            tail->next = task;
        else
            freeHead = task;
        tail = task;
    }
    return 1;
}

std::uint32_t TaskManager::CreateTask(TaskFunc function, void* data, int priority, int tag)
{
    cTask* task = freeHead;
    if (!task) {
        HwDebugPrint("%s", kNoWork);
        return 0;
    }
    freeHead = task->next;
    if (freeHead)
        freeHead->prev = nullptr;

    cTask* after = nullptr;
    for (cTask* t = runHead; t && t->priority <= priority; t = t->next)
        after = t;
    task->prev = after;
    task->next = after ? after->next : runHead;
    if (task->next)
        task->next->prev = task;
    if (after)
        after->next = task;
    else
        runHead = task;

    if (++lastId_ == 0)
        lastId_ = 1;
    task->function = function;
    task->data = data;
    task->id = lastId_;
    task->priority = priority;
    task->tag = tag;
    if (task->state != cTask::kFree)
        HwDebugPrint("%s", kBadStart);
    task->state = cTask::kCreated;
    return task->id;
}

// One pass. Inputs: the run list in priority order. State: the process-wide
// current manager (this one during the pass, the previous one after), each
// task's state and sleep count. Outputs: every due task has run one slice;
// tasks that ended are back on the free list.
void TaskManager::Run()
{
    outer_ = GetCurrent();
    SetCurrent(this);
    for (cTask* task = runHead; task;) {
        current_ = task;
        Step(task);
        // Read after the step: the slice may have created tasks behind it.
        cTask* next = task->next;
        if (task->state == cTask::kFree) {
            Unlink(task);
            PushFree(task);
        }
        task = next;
    }
    current_ = nullptr;
    SetCurrent(outer_);
    outer_ = nullptr;
}

void TaskManager::Step(cTask* task)
{
    do {
        if (task->state == cTask::kCreated || task->state == cTask::kTransferred) {
            task->state = cTask::kWaiting;
            task->sleep = 1;
            char threadName[kNameLength + sizeof("_Task00000000")]; // the table keeps its own cut
            std::snprintf(threadName, sizeof(threadName), "%s_Task%08x", name_, task->id);
            task->firstHandoff = task->handoffs + 1;
            // The record's last thread (an ended or transferred task) may
            // still be leaving its last hand-over on this record's gates.
            if (task->thread != 0) {
                JoinHwThread(task->thread);
                task->thread = 0;
            }
            task->thread = CreateHwThread(TaskBody, task, task->stackSize, 0, -1, threadName);
            if (task->thread == 0) {
                // Nothing would ever signal this task's yield.
                HwDebugPrint(kNoThread, name_, task->id);
                task->state = cTask::kFree;
                return;
            }
        }
        if (task->state != cTask::kWaiting) {
            HwDebugPrint("%s", kBadMove);
            return;
        }
        if (task->sleep != 0)
            --task->sleep;
        if (task->sleep > 0)
            return;
        task->state = cTask::kRunning;
        HandOver(task);
    } while (task->state == cTask::kTransferred);
}

// The manager's wait is the task's slice, which is mostly short: it spins
// before it sleeps. A task's next resume is a pass away (a frame in the
// game): it sleeps at once and leaves the processor to the others.
void TaskManager::HandOver(cTask* task)
{
    const std::uint32_t n = ++task->handoffs;
    task->resume.Post(n);
    task->yield.WaitEqual(n);
}

void TaskManager::TaskBody(void* argument)
{
    auto* task = static_cast<cTask*>(argument);
    task->resume.WaitEqual(task->firstHandoff, kNoSpin);
    try {
        task->function(task->data);
        if (task->state != cTask::kRunning)
            HwDebugPrint("%s", kBadEnd);
        task->state = cTask::kFree;
    } catch (const cTaskUnwind&) {
    }
    // The manager may reuse the record as soon as this is posted; it joins
    // the thread before it frees the record.
    task->yield.Post(task->handoffs);
}

cTask* TaskManager::RunningTask(const char* badStateMessage)
{
    TaskManager* manager = TaskManager::GetCurrent();
    cTask* task = manager ? manager->current_ : nullptr;
    if (!task)
        HwDebugPrint("%s", kNoTask);
    else if (task->state != cTask::kRunning)
        HwDebugPrint("%s", badStateMessage);
    return task;
}

void TaskSleep(int passes)
{
    TaskManager* manager = TaskManager::GetCurrent();
    cTask* task = TaskManager::RunningTask(kBadSleep);
    if (!task)
        return;
    const std::uint32_t n = task->handoffs;
    task->sleep = passes;
    task->state = cTask::kWaiting;
    task->yield.Post(n);
    task->resume.WaitEqual(n + 1, kNoSpin);
    if (task->state == cTask::kKilled) {
        task->state = cTask::kFree;
        throw cTaskUnwind{};
    }
    TaskManager::SetCurrent(manager);
}

void TaskTransfer(TaskFunc function, void* data)
{
    cTask* task = TaskManager::RunningTask(kBadTransfer);
    if (!task)
        return;
    task->function = function;
    task->data = data;
    task->state = cTask::kTransferred;
    throw cTaskUnwind{};
}

void TaskExit()
{
    cTask* task = TaskManager::RunningTask(kBadEnd);
    if (!task)
        return;
    task->state = cTask::kFree;
    throw cTaskUnwind{};
}

bool TaskManager::Kill(cTask* task)
{
    if (task->state == cTask::kCreated) {
        task->state = cTask::kFree;
        return true;
    }
    if (task->state == cTask::kWaiting) {
        task->state = cTask::kKilled;
        HandOver(task);
        return true;
    }
    HwDebugPrint("%s", kBadKill);
    return false;
}

template <typename Match>
void TaskManager::KillMatching(Match match)
{
    for (cTask* task = runHead; task;) {
        cTask* next = task->next;
        if (match(task) && Kill(task)) {
            Unlink(task);
            PushFree(task);
        }
        task = next;
    }
}

void TaskManager::KillById(std::uint32_t id)
{
    KillMatching([id](const cTask* task) { return task->id == id; });
}

void TaskManager::KillByTag(int tag)
{
    KillMatching([tag](const cTask* task) { return task->tag == tag; });
}

void TaskManager::KillAll()
{
    KillMatching([](const cTask*) { return true; });
}

void TaskManager::Shutdown()
{
    if (!tasks_) {
        count_ = 0;
        return;
    }
    TaskManager* previous = GetCurrent();
    SetCurrent(this);
    for (int i = 0; i < count_; ++i) {
        cTask* task = &tasks_[i];
        if (task->state == cTask::kCreated || task->state == cTask::kWaiting)
            Kill(task);
    }
    // An ended thread may still be leaving its last hand-over (a task that
    // shuts its own list down is still running and is not waited for).
    const std::uint32_t self = GetCurrentThreadNumber();
    for (int i = 0; i < count_; ++i)
        if (tasks_[i].thread != 0 && tasks_[i].thread != self)
            JoinHwThread(tasks_[i].thread);
    for (int i = 0; i < count_; ++i)
        tasks_[i].~cTask();
    HwThreadFree(tasks_, kTaskAlignment);
    SetCurrent(previous);
    count_ = 0;
    tasks_ = nullptr;
    runHead = nullptr;
    freeHead = nullptr;
    current_ = nullptr;
}

void TaskManager::Unlink(cTask* task)
{
    if (task->prev)
        task->prev->next = task->next;
    else if (runHead == task)
        runHead = task->next;
    if (task->next)
        task->next->prev = task->prev;
    task->prev = nullptr;
    task->next = nullptr;
}

void TaskManager::PushFree(cTask* task)
{
    task->prev = nullptr;
    task->next = freeHead;
    if (freeHead)
        freeHead->prev = task;
    freeHead = task;
}

int TaskManager::GetRunCount() const
{
    int n = 0;
    for (const cTask* t = runHead; t; t = t->next)
        ++n;
    return n;
}

int TaskManager::GetFreeCount() const
{
    int n = 0;
    for (const cTask* t = freeHead; t; t = t->next)
        ++n;
    return n;
}
