#pragma once
// The item sub-menu's shortcut page (0x60100023): the player's three item
// shortcuts on an embedded slot selector, and four steps the owner page
// runs to choose a slot, choose an item from its item list and confirm.
// Confirming the item a slot already holds empties the slot.

#include "ui/element/cHudMenuWork.h"
#include "ui/hud/cHudSlotSelector.h"

#include <cstdint>

class cHudList;

class cItemShortcutPage : public cHudSubPage {
public:
    static constexpr std::uint32_t kHudId = 0x60100023u, kFrameId = 0x60100009u, kChooserId = 0x60100017u,
                                   kConfirmId = 0x60100018u;
    static constexpr int kSelectorLayer = 41;
    static constexpr std::uint32_t kSelectorMask = 0xFFFFFDFFu;
    static constexpr int kConfirmPattern = 420;
    static constexpr float kSelectorDrop = 30.0f;
    // Selector position of shortcut slot 0, 1, 2.
    static constexpr int kSelectorOf[3] = {1, 0, 2};
    // Step results beside 1 (decide) and -1 (cancel).
    static constexpr int kAssigned = -2;

    int Start() override;
    void Update() override;
    void OnOpen() override;
    void OnClose() override;
    void BuildPage() override { flagWord = 0; }
    void UpdatePage() override {}

    int StepIdle();
    int StepChooseSlot();
    int StepChooseItem();
    int StepConfirm();

    void SetItemList(cHudList* list) { itemList = list; }
    void SetChosenItem(int item) { chosenItem = item; }
    int GetChosenItem() const { return chosenItem; }
    int GetChosenSlot() const { return chosenSlot; }
    void RefreshSelector();
    const cHudSlotSelector& GetSelector() const { return selector; }

private:
    int StepInput() { return StepDecideCancel(0, 0); }
    void RestoreListPriority();

    cHudSlotSelector selector;
    std::uint8_t savedListPriority = 0;
    std::int32_t chosenItem = -1;
    std::int32_t flagWord = 0;
    cHudWork* extra = nullptr;
    cHudList* itemList = nullptr;
    std::int32_t chosenSlot = 0;
};
