/*
 * Keeps the current hint, its value and a show count in one record, with Show passing through
 * ShowEx.
 */
#include "ui/HintManager.h"

#include "hw/debug/HwDebug.h"

namespace HintManager {
namespace {

struct cHintState {
    int loaded = 0;
    int shown = -1;
    int value = 0;
    int shows = 0;
    int holdLoad = 0;
};
cHintState gHints;

} // namespace

void Load(int resourceGroup)
{
    gHints.loaded = 1;
    HwDebugPrint("[HintManager] load %d\n", resourceGroup);
}

void Unload()
{
    gHints.loaded = 0;
    // Unloading also hides the hint, but its value and the show count stay.
    gHints.shown = -1;
}

int IsLoaded()
{
    // The hold only masks the answer: once it is lifted, hints already loaded report 1 at once.
    return gHints.loaded != 0 && gHints.holdLoad == 0 ? 1 : 0;
}

void Show(int hint)
{
    ShowEx(hint, 0);
}

void ShowEx(int hint, int value)
{
    gHints.shown = hint;
    gHints.value = value;
    ++gHints.shows;
    HwDebugPrint("[HintManager] hint %d (%d)\n", hint, value);
}

void Hide()
{
    gHints.shown = -1;
}

int Shown()
{
    return gHints.shown;
}

int ShownValue()
{
    return gHints.value;
}

int ShowCount()
{
    return gHints.shows;
}

void HoldLoad(int on)
{
    gHints.holdLoad = on;
}

void Reset()
{
    gHints = cHintState{};
}

} // namespace HintManager
