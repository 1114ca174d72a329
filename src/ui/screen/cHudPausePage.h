#pragma once
// The base of the pause menu's page screens (accessories, items, mixing,
// the collection menu): an active word the menu sets, and the code of the
// page's per-frame step with the entry and slot it chose. Codes: 0 nothing
// yet, 1 leave, 2 busy, 3 and more a finished action of the page.

#include "ui/screen/cHudScreen.h"

class cHudPausePage : public cHudScreen {
public:
    void SetActive(int on) { active_ = on != 0 ? 1 : 0; }
    int IsActive() const { return active_; }
    // The step the menu calls each frame; a posted result is answered once.
    virtual int StepPage();
    // A result the page's own step reached (and tests) posts: answered by
    // the next StepPage.
    void PostResult(int code, int chosen, int slot);
    int GetChosen() const { return chosen_; }
    int GetChosenSlot() const { return slot_; }
    virtual int GetEntryCount() const { return entries_; }
    void SetEntryCount(int n) { entries_ = n < 0 ? 0 : n; }
    // The page's cells redrawn from the state it shows (weapon, item, ...).
    virtual void Refresh() { ++refreshes_; }
    int GetRefreshCount() const { return refreshes_; }
    // The button guide of the page's step (asked for every frame).
    static constexpr int kGridGuide = 8;
    static void ShowGuide(int type);
    // The pad's answer to an equip or assign: pad 0, 1 and 0.5, 10 frames.
    static void ConfirmVibration();
    // The look of the page: 0 normal, 1 typed (opened with a type), 2 locked.
    void SetLook(int look) { look_ = look; }
    int GetLook() const { return look_; }

    static constexpr std::uint32_t kFrameId = 0x60b00100u, kCoreId = 0x300u;
    static constexpr int kFramePriority = 255;
    // The detail popups of items and accessories, and the button that opens them.
    static constexpr std::uint32_t kItemDetailId = 0x60b00925u, kAccessoryDetailId = 0x60b00926u;
    static constexpr std::uint32_t kDetailButton = 0x80;
    static constexpr int kDetailPriority = 251, kDetailCue = 32;
    cHudWork* GetDetail() const { return detail_; }
    cHudWork* GetFrame() const { return frame_; }
    cHudWork* GetCore() const { return core_; }

protected:
    // The page frame and the core element, held from the page's start to
    // its end (the core is started, then stopped: hidden).
    void OpenFrame();
    void CloseFrame();
    // With the detail button pressed: its cue and the popup of the id,
    // showing the kind's code (0 item, 1 accessory); 1 then.
    int OpenDetail(std::uint32_t id, int kind, int code);
    // 1 while a popup is open: a decide, cancel or detail press closes it.
    int StepDetail();

    cHudWork* frame_ = nullptr;
    cHudWork* core_ = nullptr;
    cHudWork* detail_ = nullptr;
    int active_ = 0;
    int posted_ = 0;
    int chosen_ = -1;
    int slot_ = -1;
    int entries_ = 0;
    int refreshes_ = 0;
    int look_ = 0;
};
