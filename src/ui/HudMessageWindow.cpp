/*
 * Keeps one message window behind a lock: both open calls share a single static element, and the
 * state, close and choice calls go by its held flag. The answer is set from outside and outlives a
 * close, so the next window reports it too. Each public function takes the lock itself, directly
 * or through Open, and the mutex is not recursive, so none may be called with it held.
 */
#include "ui/HudMessageWindow.h"

#include "hw/debug/HwDebug.h"
#include "ui/UiSystem.h"

#include <mutex>

namespace {

// The state reported while no window is held; a held one reports kAnsweredNo until another answer
// is set.
constexpr int kNoWindow = 3;
constexpr int kAnsweredNo = 2;

class cMessageWindow final : public cHudWork {
public:
    // Closing through the element leaves the window held; CloseMessageWindow2 is what clears that.
    void Close() override {}
};

struct cWindowState {
    cMessageWindow element;
    bool held = false;
    int answer = kAnsweredNo;
    int choiceEnables = 0;
    bool running = true;
    std::vector<HudMessageWindowCall> calls;
};

std::mutex gLock;
cWindowState gWindow;

cHudWork* Open(std::uint32_t messageId, bool question)
{
    std::lock_guard<std::mutex> hold(gLock);
    // While a window is held, a second open is neither recorded nor logged and its id is dropped,
    // yet the caller still gets the element.
    if (!gWindow.held) {
        gWindow.held = true;
        gWindow.choiceEnables = 0;
        gWindow.calls.push_back({messageId, question});
        HwDebugPrint("[HudSystem] message window %08x (%s)", static_cast<unsigned>(messageId),
                     question ? "question" : "notice");
    }
    return &gWindow.element;
}

} // namespace

namespace HudSystem {

cHudWork* OpenNoticeWindow(std::uint32_t messageId, int, int)
{
    return Open(messageId, false);
}

cHudWork* OpenMessageWindow(std::uint32_t messageId, int, int, int, int, int flagC)
{
    // Only a flagC of exactly 1 makes a question; 2 would be recorded as a notice.
    return Open(messageId, flagC == 1);
}

int IsMessageWindowOpen()
{
    std::lock_guard<std::mutex> hold(gLock);
    return gWindow.held ? 1 : 0;
}

void EnableMessageWindowChoice()
{
    std::lock_guard<std::mutex> hold(gLock);
    if (gWindow.held)
        ++gWindow.choiceEnables;
}

int GetMessageWindowState2()
{
    std::lock_guard<std::mutex> hold(gLock);
    // With the answer set to 1, this gives 1 while held and 3 once closed.
    return gWindow.held ? gWindow.answer : kNoWindow;
}

void CloseMessageWindow2()
{
    std::lock_guard<std::mutex> hold(gLock);
    gWindow.held = false;
}

int IsRunning()
{
    std::lock_guard<std::mutex> hold(gLock);
    return gWindow.running ? 1 : 0;
}

} // namespace HudSystem

std::vector<HudMessageWindowCall> HudMessageWindowCalls()
{
    std::lock_guard<std::mutex> hold(gLock);
    // The copy is made under the lock, so later opens do not change the caller's list.
    return gWindow.calls;
}

void HudClearMessageWindowCalls()
{
    std::lock_guard<std::mutex> hold(gLock);
    gWindow.calls.clear();
}

void HudSetMessageWindowAnswer(int state)
{
    std::lock_guard<std::mutex> hold(gLock);
    gWindow.answer = state;
}

int HudMessageWindowChoiceEnables()
{
    std::lock_guard<std::mutex> hold(gLock);
    return gWindow.choiceEnables;
}

void HudSetRunning(bool running)
{
    std::lock_guard<std::mutex> hold(gLock);
    gWindow.running = running;
}
