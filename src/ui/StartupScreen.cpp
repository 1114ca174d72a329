#include "ui/StartupScreen.h"

namespace StartupScreen {

namespace {

constexpr int kMaxSteps = 8;

struct cState {
    int open = 0;
    int steps[kMaxSteps] = {};
    int stepCount = 0;
};

cState gState;

} // namespace

void Open()
{
    if (gState.open != 0)
        return;
    gState = cState{};
    gState.open = 1;
}

int IsOpen()
{
    return gState.open;
}

int MayContinue()
{
    return 1;
}

void Step(int n)
{
    if (gState.stepCount < kMaxSteps)
        gState.steps[gState.stepCount++] = n;
}

int IsStepDone()
{
    return 1;
}

int StepCount()
{
    return gState.stepCount;
}

int StepAt(int i)
{
    return i >= 0 && i < gState.stepCount ? gState.steps[i] : 0;
}

void Close()
{
    gState.open = 0;
}

} // namespace StartupScreen
