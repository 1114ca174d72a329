/*
 * Runs container requests as records in a fixed table of four. ServiceStartContainerTask fills a
 * free record and returns its handle; the pool's step then calls the handler for the record's
 * state, and a container start that fails ends the task. The status and result stay in the record,
 * to be read through the handle.
 */
#include "save/ServiceContainerTask.h"

#include "save/ServicePool.h"

namespace {

constexpr int kRecords = 4;
enum eState : std::uint32_t { kIdle = 0, kStartContainer = 1, kStates };

ServiceContainerTask gTasks[kRecords];

void Finish(ServiceContainerTask& t)
{
    if ((t.status & kServiceFailedBit) == 0)
        t.result = kServiceSuccess;
    t.state = kIdle;
}

// The later states (poll the container, run the callback request, cancel
// and release both) follow a container that started; none ever does.
void Fail(ServiceContainerTask& t, std::int32_t result)
{
    // The failed bit goes in before Finish, which would otherwise overwrite the result with
    // success.
    t.status |= kServiceFailedBit;
    t.result = result;
    Finish(t);
}

int StartContainer(ServiceContainerTask& t)
{
    t.container = ServiceContainerForRead(t.user, &t.desc, t.flags);
    if (t.container == 0)
        Fail(t, kServiceFailure);
    return 0;
}

using Handler = int (*)(ServiceContainerTask&);
// Indexed by state, so the order must follow eState; an idle record has no handler.
constexpr Handler kHandlers[kStates] = {nullptr, StartContainer};

int Init()
{
    for (ServiceContainerTask& t : gTasks)
        t = ServiceContainerTask{};
    return 1;
}

void Step()
{
    for (ServiceContainerTask& t : gTasks)
        ServiceStepRecord(t, kHandlers, kStates);
}

void Shutdown() {}

int InUse()
{
    return ServiceAnyInUse(gTasks);
}

std::int32_t Status(std::uint32_t* out, ServiceHandle handle)
{
    return ServiceRecordStatus(gTasks, out, handle);
}

int Release(ServiceHandle handle)
{
    return ServiceRecordRelease(gTasks, handle);
}

constexpr cServicePool kPool{Init, Step, Shutdown, InUse, Status, Release};

} // namespace

const cServicePool& ServiceContainerTaskPool()
{
    return kPool;
}

ServiceHandle ServiceStartContainerTask(int user, ServiceContainerCallback callback, void* argument,
                                        const ServiceContainerDesc* desc, std::uint32_t flags)
{
    ServiceContainerTask* t = ServiceFindFree(gTasks);
    if (t == nullptr)
        return 0;
    *t = ServiceContainerTask{};
    t->handle = ServiceNextHandle(kServiceKindContainerTask);
    t->user = user;
    t->callback = callback;
    t->argument = argument;
    t->flags = flags;
    // The descriptor is copied, so the caller's may go once this returns; without one the cleared
    // default stays.
    if (desc != nullptr)
        t->desc = *desc;
    t->state = kStartContainer;
    return t->handle;
}
