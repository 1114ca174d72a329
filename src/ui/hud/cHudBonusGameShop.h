#pragma once
// The bonus game's shop manager: the exchange panel with the shop table,
// the points counter (0x10020011) counting down by 2 a frame toward the
// points, and the count-up of the game's end.

#include "ui/hud/cHudManagerBase.h"
#include "ui/menu/cBonusShopPanel.h"

class cHudBonusGameShop : public cHudManagerBase {
public:
    static constexpr std::uint32_t kPanelId = cBonusShopPanel::kId, kCounterId = 0x10020011u;
    static constexpr int kMaxPoints = 999, kDropPerFrame = 2, kCountUpStart = 79, kCountUpEnd = 99;
    static constexpr int kTableSize = 12;

    static const cBonusShopPanel::cEntry* Table();

    void Start();
    void Reset();
    void Frame();
    void Forget(const cHudWork* work);

    void SetPoints(int n);
    void SetCountUp(int on)
    {
        countUp = on;
        countUpFrames = 0;
    }
    int GetShownPoints() const { return shown; }
    int GetSelectedItem() const { return panel != nullptr ? panel->GetItem() : cBonusShopPanel::kDefaultItem; }
    cBonusShopPanel* GetPanel() const { return panel; }
    cHudWork* GetCounter() const { return counter; }
    // The count-up's value at a frame.
    static int CountUpValue(int frame, int points);

private:
    void ShowPoints(int value);

    std::int32_t active = 0;
    std::int32_t points = 0;
    std::int32_t shown = -1;
    cBonusShopPanel* panel = nullptr;
    cHudWork* counter = nullptr;
    std::int32_t countUp = 0;
    std::int32_t countUpFrames = 0;
};

cHudBonusGameShop& HudBonusGameShop();
