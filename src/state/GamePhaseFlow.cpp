#include "state/GamePhaseFlow.h"

#include "platform/os/Clock.h"

namespace GamePhaseFlow {
namespace {

struct cFlow {
    int phase = 0;
    int requested = 0;
    int pending = 0;
};

cFlow gFlow;

} // namespace

void ResetCommonData()
{
    gFlow = cFlow{};
}

int IsPhaseStateOne()
{
    return gFlow.phase == 1 ? 1 : 0;
}

const void* FindCommonData(std::uint32_t id)
{
    static_cast<void>(id);
    return nullptr;
}

void RequestPhase(int phase)
{
    gFlow.requested = phase;
    gFlow.pending = 1;
}

int IsRequestIdle()
{
    return gFlow.pending == 0 ? 1 : 0;
}

void Pump()
{
    if (gFlow.pending != 0) {
        gFlow.phase = gFlow.requested;
        gFlow.pending = 0;
    }
}

int StepUnlessPending()
{
    return gFlow.pending == 0 ? 1 : 0;
}

void RequestPhaseZeroAndWait()
{
    RequestPhase(0);
    for (;;) {
        Pump();
        if (gFlow.pending == 0)
            return;
        Platform::SleepMilliseconds(1);
    }
}

int GetPhase()
{
    return gFlow.phase;
}

} // namespace GamePhaseFlow
