/*
 * Records the help panel's calls in one static state, created on first use and reached through
 * State().
 */
#include "ui/HelpPanel.h"

#include "hw/debug/HwDebug.h"

cHelpPanelState& HelpPanel::State()
{
    static cHelpPanelState state;
    return state;
}

void HelpPanel::Preload()
{
    State().preloaded = 1;
}

int HelpPanel::IsPreloaded()
{
    return State().preloaded;
}

void HelpPanel::Show(int message)
{
    HwDebugPrint("[HelpPanel] message %d shown", message);
    State().shown = message;
    ++State().shows;
}

void HelpPanel::Close()
{
    // Counts only closes that end a shown message; repeated closes change nothing.
    if (State().shown >= 0)
        ++State().closes;
    State().shown = -1;
}

void HelpPanel::Release()
{
    State().preloaded = 0;
    ++State().releases;
}
