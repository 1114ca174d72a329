#include "save/SaveUiCalls.h"

namespace {

// Constant-initialised, so it is whole before any static initialiser
// writes a part.
cSaveUiCalls gSaveUiCalls;

int Ask(int (*call)(), int otherwise)
{
    return call != nullptr ? call() : otherwise;
}

void Tell(void (*call)())
{
    if (call != nullptr)
        call();
}

} // namespace

cSaveUiCalls& SaveUiCalls()
{
    return gSaveUiCalls;
}

namespace SaveUi {

int InterfaceUp() { return Ask(gSaveUiCalls.interfaceUp, 0); }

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

int IsMessageWindowOpen() { return Ask(gSaveUiCalls.messageWindowOpen, 0); }
void EnableMessageWindowChoice() { Tell(gSaveUiCalls.enableMessageWindowChoice); }
int GetMessageWindowState() { return Ask(gSaveUiCalls.messageWindowState, 0); }
void CloseMessageWindow() { Tell(gSaveUiCalls.closeMessageWindow); }
void OpenAchievementNotice() { Tell(gSaveUiCalls.openAchievementNotice); }
void CloseAchievementNotice() { Tell(gSaveUiCalls.closeAchievementNotice); }
int IsAchievementNoticeOpen() { return Ask(gSaveUiCalls.achievementNoticeOpen, 0); }

} // namespace SaveUi
