#pragma once
// Cooperative tasks, each on a thread of its own, of which exactly one runs at
// a time: Run resumes every task of the run list in priority order and blocks
// until that task yields (TaskSleep), ends, or hands its slot to a new
// function (TaskTransfer). The hand-over goes through gates that spin
// briefly before they sleep, so a pass over tasks that each yield at once
// costs little more than the work they do.

#include "hw/thread/JobGate.h"

#include <cstddef>
#include <cstdint>

namespace Hw {
class cHeap;
}

class TaskManager;

using TaskFunc = void (*)(void* data);

struct cTask {
    enum eState : int {
        kFree = 0,
        kCreated = 1,     // no thread yet
        kTransferred = 2, // restart with a new function
        kWaiting = 3,     // sleeping or about to start
        kRunning = 4,
        kKilled = 5,
    };

    TaskManager* manager = nullptr;
    TaskFunc function = nullptr;
    void* data = nullptr;
    std::uint32_t id = 0;
    int priority = 0;
    int tag = 0;
    int state = kFree;
    int sleep = 0;
    std::size_t stackSize = 0;
    // The task's latest thread (0 before its first step).
    std::uint32_t thread = 0;
    // Hand-overs so far: the manager posts the new count to resume, the task
    // gives it back through yield.
    std::uint32_t handoffs = 0;
    // The hand-over the latest thread starts with (set before it is made).
    std::uint32_t firstHandoff = 0;
    JobGate resume;
    JobGate yield;
    cTask* prev = nullptr;
    cTask* next = nullptr;
};

class TaskManager {
public:
    static constexpr std::size_t kNameLength = 31;

    TaskManager() = default;
    ~TaskManager() { Shutdown(); }
    TaskManager(const TaskManager&) = delete;
    TaskManager& operator=(const TaskManager&) = delete;

    // 1 on success; 0 without a message when the manager already has tasks.
    int Startup(int count, std::size_t stackSize, Hw::cHeap* heap, const char* name);
    // The new task's id, or 0 when no record is free. The task gets its
    // thread when it is first stepped.
    std::uint32_t CreateTask(TaskFunc function, void* data, int priority, int tag);
    // One pass over the run list.
    void Run();
    void KillById(std::uint32_t id);
    void KillByTag(int tag);
    void KillAll();
    // The id of the task being stepped, 0 outside a pass.
    std::uint32_t GetRunningTaskId() const { return current_ ? current_->id : 0; }
    const char* GetName() const { return name_; }
    void Shutdown();

    int GetCount() const { return count_; }
    int GetRunCount() const;
    int GetFreeCount() const;

    static TaskManager* GetCurrent();
    static void SetCurrent(TaskManager* manager);

private:
    friend void TaskSleep(int passes);
    friend void TaskTransfer(TaskFunc function, void* data);
    friend void TaskExit();

    static void TaskBody(void* argument);
    // The current manager's running task, or null (reported); reports
    // badStateMessage when that task is not running.
    static cTask* RunningTask(const char* badStateMessage);
    void Step(cTask* task);
    // Lets the task run until it yields, ends or dies.
    static void HandOver(cTask* task);
    // Ends the task's thread if it has one; false (reported) when the task is
    // in a state in which it cannot be killed.
    bool Kill(cTask* task);
    void Unlink(cTask* task);
    void PushFree(cTask* task);
    template <typename Match>
    void KillMatching(Match match);

    int count_ = 0;
    cTask* tasks_ = nullptr;
    cTask* runHead = nullptr;
    cTask* freeHead = nullptr;
    cTask* current_ = nullptr;
    std::uint32_t lastId_ = 0;
    char name_[kNameLength + 1] = {};
    TaskManager* outer_ = nullptr;
};

// For code running inside a task; they act on the current manager's running
// task.
void TaskSleep(int passes);
void TaskTransfer(TaskFunc function, void* data);
void TaskExit();
