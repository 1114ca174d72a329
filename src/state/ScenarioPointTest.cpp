/*
 * Answers flag questions from the progress record and forwards the place area calls to installed
 * hooks; until SetPlaceAreaHooks runs, reset and step do nothing.
 */
#include "state/ScenarioPointTest.h"

#include "state/GameProgress.h"

namespace ScenarioManager {
int PointTest(const D3DXVECTOR3&, int, int)
{
    return 0;
}
} // namespace ScenarioManager

int ProgressFlagsAllow(int flagA, int flagB)
{
    // The -1 test comes first, so an unused side never reaches the flag set. With (5, -1) only
    // flag 5 decides.
    return (flagA == -1 || IsProgressFlagSet(flagA)) && (flagB == -1 || !IsProgressFlagSet(flagB)) ? 1 : 0;
}

void ChapterProgressMark()
{
    constexpr int kLastChapter = 20;
    const int chapter = gGameProgress.chapter;
    // Any other chapter number leaves the mark bits unchanged.
    if (chapter >= 0 && chapter <= kLastChapter)
        cGameProgress::SetMarkBit(chapter);
}

namespace SceneSide {

namespace {
cPlaceAreaHook gReset = nullptr;
cPlaceAreaHook gStep = nullptr;
} // namespace

void SetPlaceAreaHooks(cPlaceAreaHook reset, cPlaceAreaHook step)
{
    gReset = reset;
    gStep = step;
}

void PlaceAreaReset()
{
    if (gReset != nullptr)
        gReset();
}

void PlaceAreaStep()
{
    if (gStep != nullptr)
        gStep();
}

} // namespace SceneSide
