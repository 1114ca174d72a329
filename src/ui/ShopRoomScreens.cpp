#include "ui/ShopRoomScreens.h"

#include "hw/debug/HwDebug.h"
#include "ui/element/HudMenuInput.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kMoneyCap = 99999999;

ShopRoomScreens::cState gShop;

struct cShopInputStep {
    int frames;
    std::uint32_t trigger, direction;
};
struct cShopInputScript {
    cShopInputStep steps[ShopRoomScreens::kInputSteps];
    int count = 0;
    int next = 0;
    int polls = 0;
    // What the last applied step put in: taken out again the next frame.
    std::uint32_t trigger = 0, direction = 0;
};
cShopInputScript gShopInput;

} // namespace

const ShopRoomScreens::cState& ShopRoomScreens::State()
{
    return gShop;
}

void ShopRoomScreens::Reset()
{
    gShop = cState{};
    gShopInput = cShopInputScript{};
}

void ShopRoomScreens::ScriptInput(int frames, std::uint32_t trigger, std::uint32_t direction)
{
    if (gShopInput.count < kInputSteps)
        gShopInput.steps[gShopInput.count++] = {frames, trigger, direction};
}

int ShopRoomScreens::ScriptInputText(const char* text)
{
    if (text == nullptr)
        return 0;
    const char* p = text;
    while (*p != '\0') {
        int frames = 0, used = 0;
        unsigned trigger = 0, direction = 0;
        if (std::sscanf(p, " %d %x %x%n", &frames, &trigger, &direction, &used) != 3)
            return 0;
        ScriptInput(frames, trigger, direction);
        p += used;
        while (*p == ' ' || *p == ',')
            ++p;
    }
    return 1;
}

void ShopRoomScreens::ApplyInput()
{
    HudMenuTrigger &= ~gShopInput.trigger;
    HudMenuDirection &= ~gShopInput.direction;
    gShopInput.trigger = gShopInput.direction = 0;
    ++gShopInput.polls;
    while (gShopInput.next < gShopInput.count && gShopInput.steps[gShopInput.next].frames <= gShopInput.polls) {
        const cShopInputStep& step = gShopInput.steps[gShopInput.next++];
        HudMenuTrigger |= step.trigger;
        HudMenuDirection |= step.direction;
        gShopInput.trigger |= step.trigger;
        gShopInput.direction |= step.direction;
        HwDebugPrint("[ShopInput] frame %d: trigger 0x%x direction 0x%x", gShopInput.polls, step.trigger,
                     step.direction);
    }
}

void ShopMenu::SetCursor(cUiStandIn* screen, int index)
{
    if (screen != nullptr)
        gShop.menuCursor = index;
}

void ShopMenu::Decide(cUiStandIn* screen)
{
    if (screen == nullptr)
        return;
    ++gShop.menuDecides;
    UiStandIn::Note("shop menu decide %d", gShop.menuCursor);
}

void ShopMenu::Reopen(cUiStandIn* screen)
{
    if (screen != nullptr)
        ++gShop.menuReopens;
}

void ShopList::Setup(cUiStandIn* screen, int category, const int* items, int count)
{
    if (screen == nullptr)
        return;
    count = std::clamp(count, 0, kMaxItems);
    gShop.listCategory = category;
    gShop.listCount = count;
    std::copy_n(items, count, gShop.listItems);
    gShop.listCursor = 0;
    gShop.listClosing = 0;
    UiStandIn::Note("shop list %d: %d items", category, count);
}

int ShopList::GetSelected(cUiStandIn* screen)
{
    if (screen == nullptr || gShop.listCount == 0)
        return -1;
    return gShop.listItems[std::clamp(gShop.listCursor, 0, gShop.listCount - 1)];
}

void ShopList::Close(cUiStandIn* screen)
{
    if (screen != nullptr)
        gShop.listClosing = 1;
}

int ShopList::IsClosed(cUiStandIn* screen)
{
    return screen == nullptr || gShop.listClosing != 0 ? 1 : 0;
}

void ShopList::SetVisible(cUiStandIn* screen, int on)
{
    if (screen != nullptr)
        gShop.listVisible = on;
}

void ShopList::SetCursor(int index)
{
    gShop.listCursor = gShop.listCount == 0 ? 0 : std::clamp(index, 0, gShop.listCount - 1);
}

void ShopDialog::Setup(cUiStandIn* screen, int category, int item, int mode)
{
    static_cast<void>(mode);
    if (screen == nullptr)
        return;
    gShop.dialogCategory = category;
    gShop.dialogItem = item;
    gShop.dialogDecided = -1;
    gShop.dialogDescription = 1;
    gShop.dialogAnimation = 0;
    UiStandIn::Note("shop dialog %d item %d", category, item);
}

void ShopDialog::SetCursor(cUiStandIn* screen, int answer, int withCue)
{
    if (screen == nullptr)
        return;
    gShop.dialogCursor = answer;
    if (withCue != 0)
        ++gShop.dialogCues;
}

void ShopDialog::Update(cUiStandIn* screen)
{
    if (screen == nullptr)
        return;
    ++gShop.dialogUpdates;
}

void ShopDialog::UpdateKeyGlyphs(cUiStandIn* screen)
{
    static_cast<void>(screen);
}

void ShopDialog::Decide(cUiStandIn* screen, int answer)
{
    if (screen == nullptr)
        return;
    gShop.dialogDecided = answer;
    gShop.dialogAnimation = gShop.animationFrames;
    UiStandIn::Note("shop dialog decide %d", answer);
}

int ShopDialog::IsAnimating(cUiStandIn* screen)
{
    if (screen == nullptr || gShop.dialogAnimation <= 0)
        return 0;
    --gShop.dialogAnimation;
    return 1;
}

int ShopDialog::GetPageCount(cUiStandIn* screen)
{
    return screen == nullptr ? 1 : gShop.dialogPages;
}

void ShopDialog::ShowDescription(cUiStandIn* screen)
{
    if (screen != nullptr)
        gShop.dialogDescription = 1;
}

void ShopDialog::HideDescription(cUiStandIn* screen)
{
    if (screen != nullptr)
        gShop.dialogDescription = 0;
}

void ShopDialog::SetPageCount(int pages)
{
    gShop.dialogPages = pages;
}

void ShopDialog::SetAnimationFrames(int frames)
{
    gShop.animationFrames = std::max(frames, 0);
}

void MoneyDisplay::SetHidden(cUiStandIn* display, int on)
{
    if (display != nullptr)
        gShop.moneyHidden = on;
}

void MoneyDisplay::SetValue(cUiStandIn* display, int amount)
{
    if (display != nullptr)
        gShop.moneyValue = std::clamp(amount, 0, kMoneyCap);
}
