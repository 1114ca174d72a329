/*
 * Forwards the running query and the pause switch to the event system as strict 0 or 1.
 */
#include "event/CutscenePause.h"

#include "event/EventSystem.h"

int CutsceneIsRunning()
{
    return IsCurrentEventPlaying() > 0 ? 1 : 0;
}

void CutscenePauseSwitch(int on)
{
    SetEventPaused(on != 0 ? 1 : 0);
}
