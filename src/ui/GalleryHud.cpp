#include "ui/GalleryHud.h"

namespace GalleryHud {

namespace {
cState gState;
} // namespace

cState& State()
{
    return gState;
}

void Reset()
{
    gState = cState{};
}

void SetShots(int shots)
{
    gState.shots = shots;
}

void SetPoints(int points)
{
    gState.points = points;
}

void SetCrosshair(float x, float y)
{
    gState.crosshair[0] = x;
    gState.crosshair[1] = y;
}

void ShowBonusMarker(const D3DXVECTOR4& at)
{
    ++gState.bonusMarkers;
    gState.bonusAt = at;
}

void ShowSpecialMarker(const D3DXVECTOR4& at)
{
    ++gState.specialMarkers;
    gState.specialAt = at;
}

void AddScorePopup(int points, int target, float alpha, int counter)
{
    static_cast<void>(points);
    static_cast<void>(target);
    static_cast<void>(alpha);
    static_cast<void>(counter);
    ++gState.popups;
}

void SetAimMarker(int on)
{
    gState.aimMarker = on;
}

int IsIntroPlaying()
{
    return gState.introPlaying ? 1 : 0;
}

float IntroFrame()
{
    return gState.introFrame;
}

void OpenResult(int points)
{
    gState.resultOpen = true;
    gState.resultPoints = points;
}

int IsResultPlaying()
{
    return gState.resultOpen && gState.resultPlaying ? 1 : 0;
}

void OpenTutorial()
{
    gState.tutorialOpen = true;
    ++gState.tutorialOpens;
}

int IsTutorialDone()
{
    return gState.tutorialHeld ? 0 : 1;
}

void CloseTutorial()
{
    gState.tutorialOpen = false;
}

void ShowTally(int points, int shots, int total, float progress)
{
    static_cast<void>(total);
    gState.tallyShown = true;
    gState.tallyPoints = points;
    gState.tallyShots = shots;
    gState.tallyProgress = progress;
}

void CloseTally()
{
    gState.tallyShown = false;
}

void FadeOutMain(float rate)
{
    gState.mainFadeRate = rate;
}

void CloseCounter()
{
    gState.counterOpen = false;
}

} // namespace GalleryHud
