/*
 * Keeps one shared state that the calls change and the queries read. OpenFailure restarts the
 * frame count, StepFailure advances it once per call while the display is open, and Close leaves
 * the timer and failure fields alone.
 */
#include "ui/ArenaHud.h"

namespace ArenaHud {

namespace {
cState gArenaHud;
} // namespace

void ShowRule(int kind)
{
    gArenaHud.open = 1;
    gArenaHud.ruleKind = kind;
}

void OpenRulePrompt()
{
    gArenaHud.promptOpen = 1;
}

int IsRuleShown()
{
    return gArenaHud.promptOpen;
}

void Close()
{
    gArenaHud.open = 0;
    gArenaHud.promptOpen = 0;
    gArenaHud.ruleKind = -1;
}

void SetTimer(float frames)
{
    gArenaHud.timer = frames;
}

void OpenFailure()
{
    gArenaHud.failureOpen = 1;
    gArenaHud.failureFrames = 0;
    ++gArenaHud.failures;
}

int StepFailure()
{
    if (gArenaHud.failureOpen != 0)
        ++gArenaHud.failureFrames;
    return gArenaHud.failureFrames;
}

int IsFailureShown()
{
    return gArenaHud.failureOpen != 0 && gArenaHud.failureFrames >= kFailureShownFrames ? 1 : 0;
}

int IsFailureDone()
{
    // A closed display counts as done. After 240 steps it is shown but not done; after 300 it is
    // both.
    return gArenaHud.failureOpen == 0 || gArenaHud.failureFrames >= kFailureDoneFrames ? 1 : 0;
}

void EndFailure()
{
    gArenaHud.failureOpen = 0;
}

const cState& State()
{
    return gArenaHud;
}

void Reset()
{
    gArenaHud = cState{};
}

} // namespace ArenaHud
