#pragma once
// What the save code asks of the UI above it: whether the interface is up,
// the message window it opens for a question or a notice and its answer,
// and the achievement notice. The UI hands its calls in from static
// initialisers beside them; a call not handed in answers as an interface
// that is not up: nothing opens, no answer comes, no notice is shown.

#include <cstdint>

struct cSaveUiCalls {
    int (*interfaceUp)() = nullptr;
    void (*openMessageWindow)(std::uint32_t messageId, int priority, int cancelSelectsSecond, int frameChoice,
                              int layer, int withChoice) = nullptr;
    void (*openNoticeWindow)(std::uint32_t messageId, int priority, int layer) = nullptr;
    int (*messageWindowOpen)() = nullptr;
    void (*enableMessageWindowChoice)() = nullptr;
    int (*messageWindowState)() = nullptr;
    void (*closeMessageWindow)() = nullptr;
    void (*openAchievementNotice)() = nullptr;
    void (*closeAchievementNotice)() = nullptr;
    int (*achievementNoticeOpen)() = nullptr;
};

// The one record of the calls.
cSaveUiCalls& SaveUiCalls();

namespace SaveUi {

// 1 while the interface is up (save code asks before it opens windows).
int InterfaceUp();
void OpenMessageWindow(std::uint32_t messageId, int priority, int cancelSelectsSecond, int frameChoice, int layer,
                       int withChoice);
void OpenNoticeWindow(std::uint32_t messageId, int priority, int layer);
int IsMessageWindowOpen();
void EnableMessageWindowChoice();
// The held window's state: 0 while it is open without an answer.
int GetMessageWindowState();
void CloseMessageWindow();
void OpenAchievementNotice();
void CloseAchievementNotice();
int IsAchievementNoticeOpen();

} // namespace SaveUi
