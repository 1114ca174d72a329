#include "ui/element/UiEventCalls.h"

namespace {

// Constant-initialised, so it is whole before any static initialiser
// writes a part.
cUiEventCalls gUiEventCalls;

} // namespace

cUiEventCalls& UiEventCalls()
{
    return gUiEventCalls;
}

int CutsceneIsRunning()
{
    return gUiEventCalls.cutsceneRunning != nullptr ? gUiEventCalls.cutsceneRunning() : 0;
}

void CutscenePauseSwitch(int on)
{
    if (gUiEventCalls.cutscenePause != nullptr)
        gUiEventCalls.cutscenePause(on);
}

void CutsceneResumeObjects()
{
    if (gUiEventCalls.cutsceneResume != nullptr)
        gUiEventCalls.cutsceneResume();
}
