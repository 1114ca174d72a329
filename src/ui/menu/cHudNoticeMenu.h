#pragma once
// The notice menu (0x60890900): the pause menu's hold around one screen,
// subscr890, which draws everything; cancel closes it once it has shown
// for 20 frames, decide never does. The owner polls IsFinished and closes
// it as it does the pause menu.

#include "ui/element/cHudMenuWork.h"
#include "ui/menu/HudWaitWatch.h"
#include "ui/menu/cHudPauseMenuHold.h"

#include <cstdint>

class cHudScreen;

class cHudNoticeMenu : public cHudInputWork {
public:
    static constexpr std::uint32_t kHudId = 0x60890900u;
    static constexpr std::uint32_t kScreenIds[2] = {0x60890000u, 0xFFFFFFFFu};
    static constexpr int kOpenedFrames = 30, kShowFrames = 20, kCloseFrames = 15;
    static constexpr std::uint32_t kPauseTrigger = 0x200;
    static constexpr int kOpenCue = 181, kCloseCue = 285;
    enum eState : int { kOpen = 0, kFinished = 1, kClosing = 2, kLoading = 3, kShown = 4, kStateCount = 5 };

    int Start() override;
    void Update() override;
    void OnOpen() override;
    void OnClose() override;

    int IsFinished() const { return finished; }
    const cHudPauseMenuHold& GetHold() const { return hold; }
    const cHudWaitWatch& GetWatch() const { return watch; }
    cHudScreen* GetScreen();

private:
    void RunFrame();
    void StateOpen();
    void StateFinished();
    void StateClosing();
    void StateLoading();
    void StateShown();

    std::int32_t openedFrames = 0;
    std::int32_t nextState = kShown;
    std::int32_t finished = 0;
    cHudScreen* screens[2] = {};
    std::uint32_t screensFreed = 0;
    std::int32_t delay = 0;
    std::int32_t lastState = -1;
    std::int32_t countdown = 0;
    cHudPauseMenuHold hold;
    cHudWaitWatch watch;
};
