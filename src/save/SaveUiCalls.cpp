/*
 * Passes the save code's questions and orders to whatever functions the UI has stored in one
 * shared record. Each wrapper tests its own pointer, so a partly filled record works: an order
 * without a function does nothing and a question without one answers 0.
 */
#include "save/SaveUiCalls.h"

namespace {

// Constant-initialised, so it is whole before any static initialiser
// writes a part.
cSaveUiCalls gSaveUiCalls;

int UiAsk(int (*call)(), int otherwise)
{
    return call != nullptr ? call() : otherwise;
}

void UiTell(void (*call)())
{
    if (call != nullptr)
        call();
}

} // namespace

// Handed out as a writable reference, through which the UI stores its functions; a later write
// replaces an earlier one.
cSaveUiCalls& SaveUiCalls()
{
    return gSaveUiCalls;
}

namespace SaveUi {

int InterfaceUp() { return UiAsk(gSaveUiCalls.interfaceUp, 0); }

void OpenMessageWindow(std::uint32_t messageId, int priority, int cancelSelectsSecond, int frameChoice, int layer,
                       int withChoice)
{
    if (gSaveUiCalls.openMessageWindow != nullptr)
        gSaveUiCalls.openMessageWindow(messageId, priority, cancelSelectsSecond, frameChoice, layer, withChoice);
}

void OpenNoticeWindow(std::uint32_t messageId, int priority, int layer)
{
    if (gSaveUiCalls.openNoticeWindow != nullptr)
        gSaveUiCalls.openNoticeWindow(messageId, priority, layer);
}

int IsMessageWindowOpen() { return UiAsk(gSaveUiCalls.messageWindowOpen, 0); }
void EnableMessageWindowChoice() { UiTell(gSaveUiCalls.enableMessageWindowChoice); }
// The fallback 0 is also the value for an unanswered window, so code waiting for an answer should
// ask InterfaceUp first.
int GetMessageWindowState() { return UiAsk(gSaveUiCalls.messageWindowState, 0); }
void CloseMessageWindow() { UiTell(gSaveUiCalls.closeMessageWindow); }
void OpenAchievementNotice() { UiTell(gSaveUiCalls.openAchievementNotice); }
void CloseAchievementNotice() { UiTell(gSaveUiCalls.closeAchievementNotice); }
int IsAchievementNoticeOpen() { return UiAsk(gSaveUiCalls.achievementNoticeOpen, 0); }

} // namespace SaveUi
