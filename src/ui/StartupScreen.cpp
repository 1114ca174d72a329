/*
 * Drives the title screen held by TitleHolders and keeps its own open flag and step record beside
 * it.
 */
#include "ui/StartupScreen.h"

#include "ui/mess/TitleHolders.h"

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
    // A second Open must not wipe the steps recorded so far.
    if (gState.open != 0)
        return;
    gState = cState{};
    gState.open = 1;
    TitleHolders::OpenTitleScreen();
}

int IsOpen()
{
    return gState.open;
}

int MayContinue()
{
    return TitleHolders::GetTitleScreen() == nullptr || TitleHolders::IsTitleScreenReady() != 0 ? 1 : 0;
}

void Step(int n)
{
    // The record stops at eight steps; a ninth is not kept but still reaches the title screen.
    if (gState.stepCount < kMaxSteps)
        gState.steps[gState.stepCount++] = n;
    TitleHolders::SetTitleScreenValue(n);
}

int IsStepDone()
{
    return TitleHolders::GetTitleScreen() == nullptr || TitleHolders::GetTitleScreenValue() != 0 ? 1 : 0;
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
    // The recorded steps stay readable until the next Open.
    gState.open = 0;
    TitleHolders::EndTitleScreen();
}

} // namespace StartupScreen
