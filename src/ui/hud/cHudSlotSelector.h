#pragma once
// The item slot selector: three item slots on a shared panel with a
// selection frame. One instance (position slot 6) is the quick-item HUD;
// menu elements embed the class and call Open, Apply, Show and Select.

#include "ui/hud/cHudSelectorSlot.h"

#include <cstdint>

class cHudWork;

class cHudSlotSelector {
public:
    static constexpr int kSlots = 3;
    static constexpr int kSlot = 6;
    static constexpr std::uint32_t kPanelId = 0x10000302u, kFrameId = 0x10000303u;
    static constexpr int kShowFrames = 80, kShowAtLeast = 12, kFadeFrames = 10;
    static constexpr float kSlideShownX = -310.0f, kSlideHiddenX = -484.0f, kSlideStartX = -454.0f,
                           kSlideY = -248.0f, kSlideStep = 34.8f;
    static constexpr int kUseCue = 232, kMoveCue = 231;

    int Open(int layer, std::uint32_t mask);
    void Start();
    void Reset();
    void Frame();
    void Apply();
    void SetItem(int slot, int id);
    void SetCount(int slot, int count);
    void SetSelection(int slot, int state, int flag);
    void Use();
    void Show(int on);
    void SetDim(int on);
    void SetAlpha(float a);
    void SetPriority(int p);
    void SetPosition(const D3DXVECTOR4& p);
    void SetScale(const D3DXVECTOR4& s);
    void Select(int index, int state, int flag);
    // Apply selects nothing and replays the frame parts.
    void RequestResetSelection() { resetSelectionRequest = 1; }
    // The show countdown of the menu's minimum show dropped (the HUD's
    // return from a menu).
    void DropMenuShow()
    {
        if (showCountdown == kShowAtLeast)
            showCountdown = 0;
    }
    // The weapon-set display's show or the accessory mark this frame.
    void SetSideShown(int on) { sideShown = on; }
    void Forget(const cHudWork* work);
    // The layouts of the panel, the frame and the slots' elements restarted.
    void RestartLayouts();

    int IsShown() const { return showCountdown > 0 || showRequest != 0 ? 1 : 0; }
    int GetCountdown() const { return showCountdown; }
    float GetSlideX() const { return slide.x; }
    float GetAlpha() const { return alpha; }
    int IsActive() const { return active; }
    const cHudSelectorSlot& GetSlot(int i) const { return slots[i]; }
    int GetRememberedCount(int i) const { return remembered[i]; }

private:
    void CloseAll();

    std::uint8_t positionSlot = kSlot;
    D3DXVECTOR4 position{0, 0, 0, 0};
    D3DXVECTOR4 scale{1, 1, 1, 1};
    D3DXVECTOR4 pendingPosition{0, 0, 0, 0};
    D3DXVECTOR4 pendingScale{1, 1, 1, 1};
    cHudWork* panel = nullptr;
    cHudWork* frame = nullptr;
    cHudSelectorSlot slots[kSlots];
    std::uint32_t mask = 0xFFFF0000u;
    float part900X = 0.0f, part900Y = 0.0f;
    std::int32_t layer = 40;
    std::int32_t cueRequest = 0, positionRequest = 0, alphaRequest = 0, priorityRequest = 0, scaleRequest = 0,
                 resetSelectionRequest = 0;
    std::int32_t dim = 0;
    float alpha = 1.0f;
    std::int32_t priority = 0;
    struct cSlotWords {
        std::int32_t selectState = 0, selectFlag = 0, item = -1, count = 0;
        std::int32_t countChanged = 0, itemChanged = 0, selectChanged = 0;
    } words[kSlots];
    std::int32_t remembered[kSlots] = {};
    D3DXVECTOR4 slide{kSlideStartX, kSlideY, 0, 0};
    std::int32_t showCountdown = -1;
    std::int32_t showRequest = 0;
    std::int32_t active = 0;
    std::int32_t sideShown = 0;
};
