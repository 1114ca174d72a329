/*
 * Shows one catalogue entry at a time: a Show method sets the cell or pattern of both form parts,
 * restarts the parts and pushes the entry's text on cHudMessageStack. The panel keeps at most one
 * message there, tracked by pushed, and pops it before the next push or on closing. Update
 * refreshes the page indicator and the arrows. Close has two stages, the first starting the
 * play-out and a later call reaching the base class.
 */
#include "ui/element/cHudInfoPanel.h"

#include "scene/SceneManager.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/MenuCatalogue.h"
#include "ui/element/HudTextPlayer.h"
#include "ui/element/cHudMessageStack.h"

namespace {

constexpr int kFirstForm = 10, kSecondForm = 11;
// In each pair the first pattern is for part 10 and the second for part 11.
constexpr int kAccessoryPatterns[2] = {304, 305};
constexpr int kCollectionPatterns[2] = {327, 328}, kItemPatterns[2] = {85, 307};
constexpr int kShopRoom = 0xf00, kMenuRoom = 0xb00;
constexpr int kPageIndicator = 300, kPageCountPart = 301, kPageShownPart = 302;
constexpr int kPadArrows[2] = {22, 24}, kKeyArrows[2] = {21, 23};

} // namespace

int cHudInfoPanel::AnyConfirm()
{
    return (HudMenuTrigger & kConfirmMask) != 0 ? 1 : 0;
}

void cHudInfoPanel::PushText(std::uint32_t text)
{
    shownText = text;
    // Without this pop, each change of entry would leave the previous message on the stack.
    if (pushed != 0)
        cHudMessageStack::Pop();
    this->text = cHudMessageStack::Push(text, Placement());
    // Stays 0 when Push returns null, so a later Pop cannot remove a message that is not the
    // panel's.
    pushed = this->text != nullptr ? 1 : 0;
}

// With more than one text page: the page count and the shown page.
void cHudInfoPanel::ShowPages()
{
    // The player is used only while this panel's text is on top; when another message covers it,
    // null is passed on instead.
    const cMessPlayerHud* player = pushed != 0 && cHudMessageStack::Top() == shownText ? text : nullptr;
    const int pages = HudTextPlayer::PageCount(player);
    SetPartVisible(kPageIndicator, pages > 1 ? 1 : 0, 1);
    if (pages <= 1)
        return;
    SetPartCell(kPageCountPart, pages, 1, 0);
    // Page numbers start at 0, so page 0 is shown with cell 1.
    SetPartCell(kPageShownPart, HudTextPlayer::PageNumber(player) + 1, 1, 0);
}

void cHudInfoPanel::ShowWeapon(int weapon)
{
    SetPartCell(kFirstForm, MenuCatalogue::GetWeaponCell(weapon), 1, 0);
    SetPartCell(kSecondForm, MenuCatalogue::GetWeaponCell(weapon), 1, 0);
    PlayAll(kStop);
    PlayAll(kPlay);
    PushText(MenuCatalogue::GetWeaponText(weapon));
}

void cHudInfoPanel::ShowAccessory(int accessory)
{
    const int cell = MenuCatalogue::GetAccessoryCell(accessory);
    SetPartPattern(kFirstForm, kAccessoryPatterns[0], cell, 1, 0);
    SetPartPattern(kSecondForm, kAccessoryPatterns[1], cell, 1, 0);
    PlayAll(kStop);
    PlayAll(kPlay);
    // Room 0xf00 replaces the text of accessory 12 only, room 0xb00 that of 11 and 12. Accessory
    // 11 in 0xf00 therefore keeps its catalogue text.
    const int room = SceneManager::GetRoomId();
    const int shopText = room == kShopRoom ? (accessory == 12 ? 1 : 0)
                                           : (room == kMenuRoom && (accessory == 12 || accessory == 11) ? 1 : 0);
    PushText(shopText != 0 ? kShopAccessoryText : MenuCatalogue::GetAccessoryText(accessory));
}

void cHudInfoPanel::ShowItem(int item)
{
    // Both ends count: items 69 and 73 use patterns 327 and 328, item 68 uses 85 and 307.
    const int* patterns = item >= 69 && item <= 73 ? kCollectionPatterns : kItemPatterns;
    const int cell = MenuCatalogue::GetItemCell(item);
    SetPartPattern(kFirstForm, patterns[0], cell, 1, 0);
    SetPartPattern(kSecondForm, patterns[1], cell, 1, 0);
    PlayAll(kStop);
    PlayAll(kPlay);
    PushText(MenuCatalogue::GetItemText(item));
}

void cHudInfoPanel::Update()
{
    cHudBasicWork::Update();
    // A closing panel has already popped its text, so its pages are left alone while the arrows
    // still follow the device.
    if (closing == 0)
        ShowPages();
    OnInputModeChanged(HudInputDevice);
}

void cHudInfoPanel::OnInputModeChanged(int device)
{
    NoteInputDevice(device);
    // Any nonzero device counts as a pad; the xor below shows the other pair, so one pair is
    // visible at a time.
    const int pad = device != 0 ? 1 : 0;
    for (int part : kPadArrows)
        SetPartVisible(part, pad, 1);
    for (int part : kKeyArrows)
        SetPartVisible(part, pad ^ 1, 1);
}

void cHudInfoPanel::Close()
{
    // A repeated call, or one on a dead element, skips the play-out. Clearing pushed below keeps
    // the message from being popped twice.
    if (closing != 0 || IsDead() != 0) {
        cHudBasicWork::Close();
        return;
    }
    closing = 1;
    if (pushed != 0)
        cHudMessageStack::Pop();
    pushed = 0;
    text = nullptr;
    PlayAll(kPlayReverse);
    CloseAfter(1.0f, static_cast<float>(kCloseFrames));
}
