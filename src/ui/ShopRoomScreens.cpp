/*
 * Passes the shop room's calls on to the shop screens and the money counter. The room hands in
 * base class pointers; a cast picks the class a call needs, and the call goes through when the
 * cast succeeds. Otherwise an action is dropped and a query gives a fixed answer. The scripted
 * input is separate state: steps are added by number or as text, and ApplyInput plays them.
 */
#include "ui/ShopRoomScreens.h"

#include "hw/debug/HwDebug.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/cMenuInputScript.h"
#include "ui/menu/cHudValueCounter.h"
#include "ui/screen/ShopScreens.h"

#include <cstdio>

namespace {
// Filled by ScriptInput and ScriptInputText; Reset drops its steps by assigning a fresh object.
cMenuInputScript gShopInput;
} // namespace

void ShopRoomScreens::Reset()
{
    gShopInput = cMenuInputScript{};
}

void ShopRoomScreens::ScriptInput(int frames, std::uint32_t trigger, std::uint32_t direction)
{
    gShopInput.Add(frames, trigger, direction);
}

int ShopRoomScreens::ScriptInputText(const char* text)
{
    return gShopInput.AddText(text);
}

void ShopRoomScreens::ApplyInput()
{
    gShopInput.Apply("ShopInput");
}

namespace {

// dynamic_cast gives null both for a null pointer and for a screen of another class, so one test
// in the caller covers both.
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

// Not a plain getter: UpdateList also steps the list, so call this once a frame.
int ShopList::GetSelected(cHudScreen* screen)
{
    cHudScreenSubscr501* s = List(screen);
    // A missing list gives the same -1 as an empty one; the caller cannot tell them apart.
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
    // A missing list counts as closed, so a wait for the closing ends.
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
    // 0 for a missing panel, so a wait on the played choice ends at once.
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
