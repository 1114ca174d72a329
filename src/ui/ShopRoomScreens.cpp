#include "ui/ShopRoomScreens.h"

#include "hw/debug/HwDebug.h"
#include "ui/element/HudMenuInput.h"
#include "ui/menu/cHudValueCounter.h"
#include "ui/screen/ShopScreens.h"

#include <cstdio>

namespace {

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

void ShopRoomScreens::Reset()
{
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

namespace {

cHudScreenSubscr500* Frame(cHudScreen* screen)
{
    return dynamic_cast<cHudScreenSubscr500*>(screen);
}

cHudScreenSubscr501* List(cHudScreen* screen)
{
    return dynamic_cast<cHudScreenSubscr501*>(screen);
}

cHudScreenSubscr506* Offer(cHudScreen* screen)
{
    return dynamic_cast<cHudScreenSubscr506*>(screen);
}

} // namespace

void ShopMenu::SetCursor(cHudScreen* screen, int index)
{
    if (cHudScreenSubscr500* s = Frame(screen))
        s->SelectTab(index);
}

void ShopMenu::Decide(cHudScreen* screen)
{
    if (cHudScreenSubscr500* s = Frame(screen))
        s->Close();
}

void ShopMenu::Reopen(cHudScreen* screen)
{
    if (cHudScreenSubscr500* s = Frame(screen))
        s->Open();
}

void ShopList::Setup(cHudScreen* screen, int category, const int* items, int count)
{
    if (cHudScreenSubscr501* s = List(screen))
        s->Show(category, items, count);
}

int ShopList::GetSelected(cHudScreen* screen)
{
    cHudScreenSubscr501* s = List(screen);
    return s != nullptr ? s->UpdateList() : -1;
}

void ShopList::Close(cHudScreen* screen)
{
    if (cHudScreenSubscr501* s = List(screen))
        s->Close();
}

int ShopList::IsClosed(cHudScreen* screen)
{
    cHudScreenSubscr501* s = List(screen);
    return s == nullptr ? 1 : s->IsClosed();
}

void ShopList::SetVisible(cHudScreen* screen, int on)
{
    if (cHudScreenSubscr501* s = List(screen)) {
        s->ShowRows(on);
        s->ShowAll(on);
    }
}

void ShopDialog::Setup(cHudScreen* screen, int category, int item, int value)
{
    if (cHudScreenSubscr506* s = Offer(screen))
        s->Show(category, item, value);
}

void ShopDialog::SetCursor(cHudScreen* screen, int answer, int withCue)
{
    if (cHudScreenSubscr506* s = Offer(screen))
        s->HighlightChoice(answer, withCue);
}

void ShopDialog::Decide(cHudScreen* screen, int answer)
{
    if (cHudScreenSubscr506* s = Offer(screen))
        s->ConfirmChoice(answer);
}

int ShopDialog::IsAnimating(cHudScreen* screen)
{
    cHudScreenSubscr506* s = Offer(screen);
    return s != nullptr ? s->IsConfirmBusy() : 0;
}

int ShopDialog::GetPageCount(cHudScreen* screen)
{
    cHudScreenSubscr506* s = Offer(screen);
    return s != nullptr ? s->GetPageCount() : 0;
}

void ShopDialog::ShowDescription(cHudScreen* screen)
{
    if (cHudScreenSubscr506* s = Offer(screen))
        s->StartText();
}

void ShopDialog::HideDescription(cHudScreen* screen)
{
    if (cHudScreenSubscr506* s = Offer(screen))
        s->KillText();
}

void MoneyDisplay::SetHidden(cHudWork* display, int on)
{
    if (auto* counter = dynamic_cast<cHudValueCounter*>(display))
        counter->SetHidden(on);
}

void MoneyDisplay::SetValue(cHudWork* display, int amount)
{
    if (auto* counter = dynamic_cast<cHudValueCounter*>(display))
        counter->SetValue(amount);
}
