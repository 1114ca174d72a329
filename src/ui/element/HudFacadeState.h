#pragma once
// The facade's fields, shared by its two source files.

#include "ui/element/ComboLayout.h"
#include "ui/element/HudFacade.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

class cHudButtonGuide;
class cHudWork;
class cHudMessageWindow;

namespace HudFacadeState {

struct cScriptedWindow {
    // An answer every held window reports (-1: its own result).
    int answer = -1;
    // Held without an element (no element manager, answers scripted).
    bool held = false;
    int choiceEnables = 0;
    std::vector<HudSystem::cWindowCall> calls;
};

struct cFacade {
    std::uint32_t scratch[16] = {};
    cHudWork* globalElement = nullptr;
    cHudWork* acquireNotice = nullptr;
    cHudWork* itemNotice = nullptr;
    cHudWork* mouseCursor = nullptr;
    int active = 0;
    cHudMessageWindow* messageWindow = nullptr;
    std::atomic<int> hold{0};
    std::atomic<int> altPickup{0};
    std::atomic<int> noticeShown{0};
    std::atomic<int> resultRunning{0};
    cHudWork* chapterEndBanner = nullptr;
    cHudWork* buttonGuide = nullptr;
    // The guide slot's element as a guide (null: another element), taken
    // wherever the slot is filled; it speaks for the slot only while both
    // name one element.
    cHudButtonGuide* buttonGuideView = nullptr;
    cHudWork* subButtonGuide = nullptr;
    cHudWork* roomNotice = nullptr;
    // The chapter-end banner is guarded by the element manager's lock: the
    // manager's sweep forgets swept elements under it, so one lock in one
    // order.
    // Save code reads it as "the interface is up".
    std::atomic<int> interfaceUp{0};
    cHudWork* stageResult = nullptr;
    ComboLayout comboLayout;
    HudSystem::cFacadeHooks hooks;
    cScriptedWindow scripted;

    void ClearSlots()
    {
        globalElement = acquireNotice = itemNotice = mouseCursor = nullptr;
        messageWindow = nullptr;
        hold = altPickup = noticeShown = resultRunning = 0;
        chapterEndBanner = buttonGuide = subButtonGuide = roomNotice = stageResult = nullptr;
        buttonGuideView = nullptr;
        scripted.held = false;
    }
};

cFacade& Get();
void CloseSlot(cHudWork*& slot);

} // namespace HudFacadeState
