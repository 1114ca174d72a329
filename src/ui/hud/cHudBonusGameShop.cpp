/*
 * Runs the bonus shop's screen from a few flags and a points total. SetPoints must come first, as
 * Frame does nothing until then; after that Frame creates missing elements, retrying while
 * creation fails, and steps the counter, panel, prompt, info and question in turn. In count-up
 * mode only the counter is handled. ConfirmInput and OpenResult are not called by Frame: the owner
 * calls them to turn menu triggers into the choice flags, which it then polls.
 */
#include "ui/hud/cHudBonusGameShop.h"

#include "hw/input/cInputMapper.h"
#include "ui/element/HudMenuInput.h"
#include "ui/hud/HudWorkHandle.h"
#include "ui/hud/cHudBonusPanels.h"
#include "ui/menu/MenuHitTable.h"
#include "ui/menu/cBonusShopRow.h"

#include <algorithm>

namespace {
cHudBonusGameShop gBonusShop;

// The size is fixed by kTableSize, which is also the count given to Fill, so a shorter list would
// hand zeroed entries to the panel.
constexpr cBonusShopPanel::cEntry kBonusShopTable[cHudBonusGameShop::kTableSize] = {
    {3, 30, 0x2c00000cu}, {5, 30, 0x2c00000bu},  {7, 30, 0x2c00000au},  {9, 30, 0x2c000009u},
    {80, 40, 0x2c000001u}, {81, 40, 0x2c000002u}, {4, 50, 0x2c000008u},  {6, 50, 0x2c000007u},
    {8, 50, 0x2c000006u},  {10, 50, 0x2c000005u}, {13, 70, 0x2c000003u}, {11, 30, 0x2c000004u},
};
constexpr std::uint32_t kShopCancelButton = HudMenuInput::kCancelA; // game button 27
constexpr MenuHitRect kShopConfirmRect = {MenuHitRect::kChoice, 675, 440, 870, 480};

int ShopConfirmClicked(cHudWork*, int)
{
    // The click does not set cancelChosen itself; it adds the cancel button to the pressed bits
    // and keeps the others.
    gInputMapper.recordB.pressed |= kShopCancelButton;
    return 1;
}

constexpr MenuHitTable kShopConfirmTable = {ShopConfirmClicked, 1, &kShopConfirmRect};

int ShopDecideTriggered()
{
    return (HudMenuTrigger & HudMenuInput::kDecide) != 0 ? 1 : 0;
}

int ShopCancelTriggered()
{
    return (HudMenuTrigger & (HudMenuInput::kCancelA | HudMenuInput::kCancelB)) != 0 ? 1 : 0;
}
} // namespace

const MenuHitTable& cHudBonusGameShop::ConfirmHitTable()
{
    return kShopConfirmTable;
}

void cHudBonusGameShop::ConfirmInput()
{
    if (confirm == 0)
        return;
    MenuPublishHitTable(&kShopConfirmTable, panel);
    // Decide wins when both triggers arrive together. The choice stays set until StepConfirm runs
    // with the question off.
    if (ShopDecideTriggered() != 0)
        decideChosen = 1;
    else if (ShopCancelTriggered() != 0)
        cancelChosen = 1;
}

void cHudBonusGameShop::OpenResult()
{
    // Item and price are read once, when the offer is made, so a later change of selection does
    // not alter an open offer. The result flags stay set until CloseResult.
    if (offer == nullptr) {
        offer = CreateWork(kOfferId, HudWorkManager::kPriorityDefault);
        if (auto* o = dynamic_cast<cHudBonusOffer*>(offer)) {
            o->SetItem(GetSelectedItem());
            o->ShowPrice(GetSelectedPrice());
        }
    }
    if (ShopDecideTriggered() != 0)
        resultDecide = 1;
    else if (ShopCancelTriggered() != 0)
        resultCancel = 1;
}

void cHudBonusGameShop::CloseResult()
{
    HudCloseHeld(offer);
    resultDecide = resultCancel = 0;
}

cHudBonusGameShop& HudBonusGameShop()
{
    return gBonusShop;
}

const cBonusShopPanel::cEntry* cHudBonusGameShop::Table()
{
    return kBonusShopTable;
}

// The step is an integer division, so the end value may jump. For 250 the step is 12: frame 79
// gives 0, frame 80 gives 12, frame 99 gives 240 and frame 100 gives 250. A value below 20 stays
// at 0 until frame 100.
int cHudBonusGameShop::CountUpValue(int frame, int value)
{
    if (frame < kCountUpStart)
        return 0;
    if (frame <= kCountUpEnd)
        return (frame - kCountUpStart) * (value / 20);
    return value;
}

void cHudBonusGameShop::Start()
{
    active = points = countUp = countUpFrames = 0;
    prompt = confirm = cancelChosen = decideChosen = resultDecide = resultCancel = 0;
    // -1 means that no points were set yet; SetPoints then starts the counter at the total instead
    // of counting toward it.
    shown = -1;
    panel = nullptr;
    counter = nullptr;
    offer = nullptr;
    info = hint = promptWork = confirmDialog = nullptr;
}

void cHudBonusGameShop::Reset()
{
    HudCloseHeld(panel);
    HudCloseHeld(counter);
    HudCloseHeld(offer);
    // Closed before Start, which would otherwise null the pointers to elements still open.
    for (cHudWork** held : {&info, &hint, &promptWork, &confirmDialog})
        HudCloseHeld(*held);
    Start();
}

void cHudBonusGameShop::Forget(const cHudWork* work)
{
    if (work == nullptr || work == panel)
        panel = nullptr;
    if (work == nullptr || work == counter)
        counter = nullptr;
    if (work == nullptr || work == offer)
        offer = nullptr;
    for (cHudWork** held : {&info, &hint, &promptWork, &confirmDialog}) {
        if (work == nullptr || work == *held)
            *held = nullptr;
    }
}

void cHudBonusGameShop::SetPoints(int n)
{
    active = 1;
    points = std::clamp(n, 0, kMaxPoints);
    if (shown < 0)
        shown = points;
}

void cHudBonusGameShop::ShowPoints(int value)
{
    if (counter != nullptr)
        counter->ShowNumber(static_cast<std::uint32_t>(std::clamp(value, 0, kMaxPoints)), 0, 12, 11, 10);
}

void cHudBonusGameShop::Frame()
{
    if (active == 0)
        return;
    if (counter == nullptr) {
        counter = CreateWork(kCounterId, HudWorkManager::kPriorityDefault);
        if (counter != nullptr)
            counter->SetPriorityOffset(1);
    }
    // The counter above serves both modes. Elements already open are neither closed nor stepped
    // while the count-up runs.
    if (countUp != 0) {
        ShowPoints(CountUpValue(countUpFrames++, points));
        return;
    }
    if (panel == nullptr) {
        panel = dynamic_cast<cBonusShopPanel*>(CreateWork(kPanelId, HudWorkManager::kPriorityDefault));
        if (panel != nullptr)
            panel->Fill(kBonusShopTable, kTableSize);
    }
    if (info == nullptr && (info = CreateWork(kInfoId, HudWorkManager::kPriorityDefault)) != nullptr)
        info->SetPriorityOffset(kInfoOffset);
    if (hint == nullptr && (hint = CreateWork(kHintId, HudWorkManager::kPriorityDefault)) != nullptr)
        hint->SetPriorityOffset(kHintOffset);
    // Only a drop is animated; a rise shows at once. The max stops the last step at the total:
    // from 101 toward 100 it gives 100, not 99.
    if (shown > points)
        shown = std::max(shown - kDropPerFrame, points);
    else
        shown = points;
    ShowPoints(shown);
    // Stepped ahead of StepInfo, which reads the panel's current item and message.
    if (panel != nullptr)
        panel->Step();
    StepPrompt();
    StepInfo();
    StepConfirm();
}

void cHudBonusGameShop::StepPrompt()
{
    if (prompt == 0) {
        HudCloseHeld(promptWork);
        return;
    }
    if (promptWork == nullptr && (promptWork = CreateWork(kPromptId, kPromptPriority)) == nullptr)
        return;
    // Tests the real total and not the shown one, so the picture can change while the counter is
    // still running down.
    if (points == 0) {
        promptWork->SetPartVisible(101, 0, 1);
        promptWork->SetPartPattern(21, kNoPointsPattern, kNoPointsCell, 1, 0);
        promptWork->OnInputModeChanged(HudInputDevice);
    }
}

// The selected item, its text and how many are held; hidden, with the
// hint's part 1, while the question is asked.
void cHudBonusGameShop::StepInfo()
{
    const int outside = confirm == 0 ? 1 : 0;
    // Updated even while hidden, so the panel is current when the question closes.
    if (auto* panelInfo = dynamic_cast<cHudBonusItemInfo*>(info)) {
        const int item = GetSelectedItem();
        panelInfo->SetItem(item, panel != nullptr ? panel->GetMessage() : 0u);
        panelInfo->ShowCount(cBonusShopRow::HeldCount(item));
    }
    if (info != nullptr)
        info->SetAllVisible(outside);
    if (hint != nullptr)
        hint->SetPartVisible(1, outside, 1);
}

void cHudBonusGameShop::StepConfirm()
{
    if (confirm == 0) {
        HudCloseHeld(confirmDialog);
        // Clearing both choices here lets the next question start unanswered.
        cancelChosen = decideChosen = 0;
        return;
    }
    // Once answered, the dialog is no longer made or refreshed, but it stays open until
    // SetConfirm(0).
    if (cancelChosen != 0 || decideChosen != 0)
        return;
    if (confirmDialog == nullptr)
        confirmDialog = CreateWork(kConfirmId, HudWorkManager::kPriorityDefault);
    if (auto* dialog = dynamic_cast<cHudBonusValue*>(confirmDialog))
        dialog->ShowValue(points);
}
