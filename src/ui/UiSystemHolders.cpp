/*
 * Holds the words of the mode state, the three flow holders and the message holder in one
 * file-local record that the functions below read and write. The mode words and flow holders are
 * plain values, reset at both start-up and shut-down. The message holder also owns an element:
 * Open takes it from the installed source, Get lends it out and Close gives it up. Its two layouts
 * are requested and released separately from opening and closing.
 */
#include "ui/UiSystemHolders.h"

#include "ui/element/cHudWork.h"
#include "ui/layout/IdDataManager.h"
#include "ui/layout/IdDataNames.h"

namespace {

struct cUiHolderWords {
    int mode[2] = {0, 0};
    int aux1Frames = 0;
    int aux2Word = 0;
    int aux3Running = 0;
    int messageOpen = 0;
    int messageParameter = -1;
    int messageLayouts = 0;
    cHudWork* messageElement = nullptr;
    UiMessageLayout::cElementSource messageSource = nullptr;
};

cUiHolderWords gUiHolders;

} // namespace

namespace UiModeState {

void Startup()
{
    ClearWords();
}

void Shutdown()
{
    ClearWords();
}

void ClearWords()
{
    gUiHolders.mode[0] = gUiHolders.mode[1] = 0;
}

int GetWord(int which)
{
    // Any index other than 0 or 1 reads as 0, and SetWord ignores it, so neither call reaches
    // outside the array.
    return which == 0 || which == 1 ? gUiHolders.mode[which] : 0;
}

void SetWord(int which, int value)
{
    if (which == 0 || which == 1)
        gUiHolders.mode[which] = value;
}

} // namespace UiModeState

namespace UiFlowAux1 {

void Startup()
{
    gUiHolders.aux1Frames = 0;
}

void Update()
{
    // Counts the updates since the last start-up or shut-down.
    ++gUiHolders.aux1Frames;
}

void Shutdown()
{
    gUiHolders.aux1Frames = 0;
}

int Frames()
{
    return gUiHolders.aux1Frames;
}

} // namespace UiFlowAux1

namespace UiFlowAux2 {

void Startup()
{
    gUiHolders.aux2Word = 0;
}

void Update() {}

void Shutdown()
{
    ClearWord();
}

void ClearWord()
{
    gUiHolders.aux2Word = 0;
}

int GetWord()
{
    return gUiHolders.aux2Word;
}

void SetWord(int value)
{
    gUiHolders.aux2Word = value;
}

} // namespace UiFlowAux2

namespace UiFlowAux3 {

void Startup()
{
    gUiHolders.aux3Running = 0;
}

void Update()
{
    gUiHolders.aux3Running = 1;
}

void End()
{
    gUiHolders.aux3Running = 0;
}

void Shutdown()
{
    End();
}

int IsRunning()
{
    return gUiHolders.aux3Running;
}

} // namespace UiFlowAux3

namespace UiMessageLayout {

void SetElementSource(cElementSource source)
{
    gUiHolders.messageSource = source;
}

// Forgets the element without closing it (start-up: nothing is held yet).
void Clear()
{
    // The installed source and the layout request word are left alone, so the holder can open
    // again without a new SetElementSource.
    gUiHolders.messageOpen = 0;
    gUiHolders.messageParameter = -1;
    gUiHolders.messageElement = nullptr;
}

// A second open while one is held keeps the element it has.
void Open(int parameter)
{
    if (gUiHolders.messageOpen != 0)
        return;
    // Set before the source runs and whatever it returns: the holder counts as open even when it
    // has no element.
    gUiHolders.messageOpen = 1;
    gUiHolders.messageParameter = parameter;
    if (gUiHolders.messageSource != nullptr)
        gUiHolders.messageElement = gUiHolders.messageSource(parameter);
}

void Close()
{
    // Has to come before Clear, which drops the element pointer kept here.
    HudCloseHeld(gUiHolders.messageElement);
    Clear();
}

int IsClosed()
{
    return gUiHolders.messageOpen == 0 ? 1 : 0;
}

int GetParameter()
{
    return gUiHolders.messageParameter;
}

cHudWork* Get()
{
    return gUiHolders.messageElement;
}

void Update() {}

void RequestLayouts()
{
    // One request stays outstanding however often this is called, which matches the single release
    // per layout in ReleaseLayouts.
    if (gUiHolders.messageLayouts != 0)
        return;
    IdDataManager::Request(kIdKindMessage, kLayoutA);
    IdDataManager::Request(kIdKindMessage, kLayoutB);
    gUiHolders.messageLayouts = 1;
}

int AreLayoutsReady()
{
    // Without a request from this holder the answer is 0, even if both layouts happen to be
    // loaded.
    return gUiHolders.messageLayouts != 0 && IdDataManager::IsReady(kIdKindMessage, kLayoutA) != 0 &&
                   IdDataManager::IsReady(kIdKindMessage, kLayoutB) != 0
               ? 1
               : 0;
}

void ReleaseLayouts()
{
    if (gUiHolders.messageLayouts == 0)
        return;
    IdDataManager::Release(kIdKindMessage, kLayoutA);
    IdDataManager::Release(kIdKindMessage, kLayoutB);
    gUiHolders.messageLayouts = 0;
}

} // namespace UiMessageLayout
