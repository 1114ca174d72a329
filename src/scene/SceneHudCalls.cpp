/*
 * Forwards the scene's HUD requests through one shared record of function pointers. The UI fills
 * that record through the reference SceneHudCalls returns, and the SceneHud wrappers read it
 * afresh on every call, so a pointer handed in late works from the next call on. Each wrapper
 * tests its own pointer first, and a missing one gives a fixed answer or no action.
 */
#include "scene/SceneHudCalls.h"

namespace {

// Constant-initialised, so it is whole before any static initialiser
// writes a part.
cSceneHudCalls gSceneHudCalls;

// Serves the queries without arguments; those with arguments repeat the test themselves, as this
// signature does not fit them. A missing call reads as 0, so no flag is set and the message style
// is 0.
int HudAsk(int (*call)())
{
    return call != nullptr ? call() : 0;
}

} // namespace

// Hands out the record itself and not a copy, so a writer can set just its own pointers and leave
// the others as they are.
cSceneHudCalls& SceneHudCalls()
{
    return gSceneHudCalls;
}

namespace SceneHud {

cHudWork* CreateWork(unsigned hudId, int priority)
{
    return gSceneHudCalls.createWork != nullptr ? gSceneHudCalls.createWork(hudId, priority) : nullptr;
}

void ReleaseWork(cHudWork* work)
{
    if (gSceneHudCalls.releaseWork != nullptr)
        gSceneHudCalls.releaseWork(work);
}

void CloseWork(cHudWork* work)
{
    if (gSceneHudCalls.closeWork != nullptr)
        gSceneHudCalls.closeWork(work);
}

void PlayAll(cHudWork* work, int mode)
{
    if (gSceneHudCalls.playAll != nullptr)
        gSceneHudCalls.playAll(work, mode);
}

int PartDone(cHudWork* work, int part)
{
    // The answer without a call is 1, not 0: a caller that polls until the part has ended would
    // otherwise wait for good.
    return gSceneHudCalls.partDone != nullptr ? gSceneHudCalls.partDone(work, part) : 1;
}

void PlayPartReverse(cHudWork* work, int part)
{
    if (gSceneHudCalls.playPartReverse != nullptr)
        gSceneHudCalls.playPartReverse(work, part);
}

void CloseAfter(cHudWork* work, float alpha, float frames)
{
    if (gSceneHudCalls.closeAfter != nullptr)
        gSceneHudCalls.closeAfter(work, alpha, frames);
}

void ShowGauge(int frames)
{
    if (gSceneHudCalls.showGauge != nullptr)
        gSceneHudCalls.showGauge(frames);
}

int GetHoldFlag() { return HudAsk(gSceneHudCalls.holdFlag); }
int GetScreenStateFlags() { return HudAsk(gSceneHudCalls.screenStateFlags); }

void OpenGuidePanel(int messageKey, bool secondFiles)
{
    if (gSceneHudCalls.openGuidePanel != nullptr)
        gSceneHudCalls.openGuidePanel(messageKey, secondFiles);
}

void OpenItemPanel(int item)
{
    if (gSceneHudCalls.openItemPanel != nullptr)
        gSceneHudCalls.openItemPanel(item);
}

void PlayMessage(std::uint32_t messageId, int x, int y, int forceNew, int centreH, int centreV, int priority)
{
    if (gSceneHudCalls.playMessage != nullptr)
        gSceneHudCalls.playMessage(messageId, x, y, forceNew, centreH, centreV, priority);
}

int MessageStyle() { return HudAsk(gSceneHudCalls.messageStyle); }

void SetMessageStyle(int style)
{
    if (gSceneHudCalls.setMessageStyle != nullptr)
        gSceneHudCalls.setMessageStyle(style);
}

int RequestMessageFile(int kind, int number)
{
    return gSceneHudCalls.requestMessageFile != nullptr ? gSceneHudCalls.requestMessageFile(kind, number) : 0;
}

int IsMessageFileReady(int kind, int number)
{
    // Ready without a call, although RequestMessageFile then answers 0: a poll for the file ends
    // at once.
    return gSceneHudCalls.isMessageFileReady != nullptr ? gSceneHudCalls.isMessageFileReady(kind, number) : 1;
}

void ReleaseMessageFile(int kind, int number)
{
    if (gSceneHudCalls.releaseMessageFile != nullptr)
        gSceneHudCalls.releaseMessageFile(kind, number);
}

void SubtitlePlay(std::uint32_t messageId)
{
    if (gSceneHudCalls.subtitlePlay != nullptr)
        gSceneHudCalls.subtitlePlay(messageId);
}

int SubtitleShows(int kind, std::uint32_t number)
{
    return gSceneHudCalls.subtitleShows != nullptr ? gSceneHudCalls.subtitleShows(kind, number) : 0;
}

void SubtitleSetSelector(int section, float value)
{
    if (gSceneHudCalls.subtitleSetSelector != nullptr)
        gSceneHudCalls.subtitleSetSelector(section, value);
}

void SubtitleStop()
{
    if (gSceneHudCalls.subtitleStop != nullptr)
        gSceneHudCalls.subtitleStop();
}

void BattleBannerOpen(int verse)
{
    if (gSceneHudCalls.battleBannerOpen != nullptr)
        gSceneHudCalls.battleBannerOpen(verse);
}

int ContinueScreenWord(cHudWork* work, int word)
{
    // The element is tested here as well as the call, so the handler never sees null. For
    // kContinueDecided the 0 reads as not answered yet.
    if (work == nullptr || gSceneHudCalls.continueScreenWord == nullptr)
        return 0;
    return gSceneHudCalls.continueScreenWord(work, word);
}

void ContinueScreenArgument(cHudWork* work, int argument)
{
    if (work != nullptr && gSceneHudCalls.continueScreenArgument != nullptr)
        gSceneHudCalls.continueScreenArgument(work, argument);
}

} // namespace SceneHud
