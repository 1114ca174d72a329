#pragma once
// The HUD words the tutorials and the guided prologue set. Stand-in until
// the HUD parts read them: each call keeps its word.

struct cTutorialHudWords {
    int suppressed = 0;
    int tutorialMode = 0;
    int tutorialUi = 0;
    int gaugeVisible = 1;
    int drillMode = 0;
    int drillResets = 0;
    int countersLocked = 0;
};
cTutorialHudWords& TutorialHudWords();

void HudSetSuppressed(int on);
void HudSetTutorialMode(int on);
void HudSetTutorialUi(int on);
void HudSetGaugeVisible(int on);
void HudSetDrillMode(int on);
void HudResetDrill();
void SetHudCountersLocked(int on);

// The next HUD frame re-initialises the HUD.
inline int HudResetRequest = 0;
