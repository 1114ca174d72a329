/*
 * Keeps the tutorials' HUD words in one shared struct that the setters write unchanged.
 */
#include "ui/TutorialHud.h"

cTutorialHudWords& TutorialHudWords()
{
    // Built at the first call, so even a caller running during static initialisation finds the
    // defaults.
    static cTutorialHudWords words;
    return words;
}

void HudSetSuppressed(int on)
{
    TutorialHudWords().suppressed = on;
}

void HudSetTutorialMode(int on)
{
    TutorialHudWords().tutorialMode = on;
}

void HudSetTutorialUi(int on)
{
    TutorialHudWords().tutorialUi = on;
}

void HudSetGaugeVisible(int on)
{
    TutorialHudWords().gaugeVisible = on;
}

void HudSetDrillMode(int on)
{
    TutorialHudWords().drillMode = on;
}

void HudResetDrill()
{
    // A count, not a flag: two resets in a row add 2.
    ++TutorialHudWords().drillResets;
}

void SetHudCountersLocked(int on)
{
    TutorialHudWords().countersLocked = on;
}
