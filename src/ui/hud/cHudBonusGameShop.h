#pragma once
// The bonus game's shop manager: the exchange panel with the shop table,
// the points counter (0x10020011) counting down by 2 a frame toward the
// points, the selected item's info panel and the key hint, the prompt, the
// confirm question with the points, and the count-up of the game's end.

#include "ui/hud/cHudManagerBase.h"
#include "ui/menu/cBonusShopPanel.h"

struct MenuHitTable;

class cHudBonusGameShop : public cHudManagerBase {
public:
    static constexpr std::uint32_t kPanelId = cBonusShopPanel::kId, kCounterId = 0x10020011u;
    static constexpr int kMaxPoints = 999, kDropPerFrame = 2, kCountUpStart = 79, kCountUpEnd = 99;
    static constexpr int kTableSize = 12;
    static constexpr std::uint32_t kOfferId = 0x10020031u, kInfoId = 0x10020013u, kHintId = 0x10020014u,
                                   kPromptId = 0x10020014u, kConfirmId = 0x10020022u;
    static constexpr int kInfoOffset = -10, kHintOffset = 25, kPromptPriority = 240;
    // The prompt without points: part 101 hidden, part 21 this picture.
    static constexpr int kNoPointsPattern = 18, kNoPointsCell = 4;

    // The confirm question's one mouse rectangle: a click posts the cancel
    // trigger.
    static const MenuHitTable& ConfirmHitTable();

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
    void SetPrompt(int on) { prompt = on; }
    void SetConfirm(int on) { confirm = on; }
    // In confirm mode: the question's rectangle is the mouse target; the
    // decide trigger chooses decide, else a cancel trigger cancel.
    void ConfirmInput();
    // The exchange offer made once with the selected item and price; the
    // decide or cancel trigger of this frame recorded.
    void OpenResult();
    void CloseResult();
    int IsCancelChosen() const { return cancelChosen; }
    int IsDecideChosen() const { return decideChosen; }
    int IsResultCancel() const { return resultCancel; }
    int IsResultDecide() const { return resultDecide; }
    int GetPrompt() const { return prompt; }
    int IsConfirm() const { return confirm; }
    int GetSelectedPrice() const { return panel != nullptr ? panel->GetPrice() : 0; }
    int GetSelectedFlags() const { return panel != nullptr ? panel->GetSoldOut() : 0; }
    cHudWork* GetOffer() const { return offer; }
    int GetShownPoints() const { return shown; }
    int GetSelectedItem() const { return panel != nullptr ? panel->GetItem() : cBonusShopPanel::kDefaultItem; }
    cBonusShopPanel* GetPanel() const { return panel; }
    cHudWork* GetCounter() const { return counter; }
    cHudWork* GetInfo() const { return info; }
    cHudWork* GetHint() const { return hint; }
    cHudWork* GetPromptElement() const { return promptWork; }
    cHudWork* GetConfirmDialog() const { return confirmDialog; }
    // The count-up's value at a frame.
    static int CountUpValue(int frame, int points);

private:
    void ShowPoints(int value);
    void StepPrompt();
    void StepInfo();
    void StepConfirm();

    std::int32_t active = 0;
    std::int32_t points = 0;
    std::int32_t shown = -1;
    cBonusShopPanel* panel = nullptr;
    cHudWork* counter = nullptr;
    std::int32_t countUp = 0;
    std::int32_t countUpFrames = 0;
    std::int32_t prompt = 0;
    std::int32_t confirm = 0;
    std::int32_t cancelChosen = 0, decideChosen = 0;
    std::int32_t resultDecide = 0, resultCancel = 0;
    cHudWork* offer = nullptr;
    cHudWork* info = nullptr;
    cHudWork* hint = nullptr;
    cHudWork* promptWork = nullptr;
    cHudWork* confirmDialog = nullptr;
};

cHudBonusGameShop& HudBonusGameShop();
