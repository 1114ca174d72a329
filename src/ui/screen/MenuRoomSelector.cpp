/*
 * Runs the room menu as a small state machine held in one selector: a mode (top or one of two
 * sub-menus), a cursor index and a leave question. Open restores the cursor from the saved code,
 * Update is called once a frame until it returns 1, GetResultCode then turns mode and index into a
 * code, and Close resets the selector. Pointer hits come in through OnPointer, which moves the
 * same index or sets the cancel bit that Update reads. GetResultCode must run before Close, since
 * a reset selector yields only the leave code.
 */
#include "ui/screen/MenuRoomSelector.h"

#include "hw/app/GameFlags.h"
#include "hw/os/HwOs.h"
#include "sound/SoundApi.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudMenuInput.h"
#include "ui/menu/MenuHitTable.h"
#include "ui/menu/cExtrasMenuPanel.h"
#include "ui/screen/HudScreenFacade.h"
#include "ui/screen/cHudScreen.h"

// Written by GetResultCode and used up by Open, which sets it back to 0.
std::int32_t MenuRoomSavedCode = 0;
std::int32_t GalleryKind = 0;

namespace MenuRoomSelector {

namespace {

// The default values are the closed state; Open and Close both reset by assigning a fresh object.
struct cSelector {
    cHudScreen* screen = nullptr;
    std::int32_t mode = kTop;
    // Counts within the list of the current mode, so it must be set anew whenever the mode
    // changes.
    std::int32_t index = 0;
    // While this is 1, Update only polls the message window and the menu doesn't move.
    std::int32_t confirming = 0;
    // Calls of Move left in which the cursor cue stays silent.
    std::int32_t cueGuard = 0;
};

cSelector gSelector;
// Kept outside cSelector so that the resets in Open and Close don't drop it.
cExtrasMenuPanel* gTestMenu = nullptr;

constexpr std::uint32_t kUp = HudMenuInput::kUp | HudMenuInput::kUpRepeat;
constexpr std::uint32_t kDown = HudMenuInput::kDown | HudMenuInput::kDownRepeat;
constexpr std::uint32_t kLeft = HudMenuInput::kLeft | HudMenuInput::kLeftRepeat;
constexpr std::uint32_t kRight = HudMenuInput::kRight | HudMenuInput::kRightRepeat;
constexpr std::uint32_t kCancelBit = 0x20u;
constexpr int kEnterCue = 975, kLastCue = 976, kSubDecideCue = 34, kCancelCue = 33, kCursorCue = 31;
constexpr int kCueGuardFrames = 4, kCancelGuardFrames = 2;
constexpr int kWindowPriority = 254;

int RoomHit(cHudWork* owner, int entry)
{
    return owner != nullptr ? OnPointer(entry) : 0;
}

// Four items in two rows of two, each hover rectangle followed by an
// inactive entry; then the cancel prompt of a sub-menu (8) and of the top
// menu (9).
constexpr MenuHitRect kFourRects[10] = {
    MenuHitHover(180, 75, 620, 310),    kMenuHitNone, MenuHitHover(665, 75, 1100, 310),  kMenuHitNone,
    MenuHitHover(180, 355, 620, 585),   kMenuHitNone, MenuHitHover(665, 355, 1100, 585), kMenuHitNone,
    MenuHitClick(1025, 615, 1180, 655), MenuHitClick(880, 615, 1180, 655)};
// Eight items in two columns of four (rows y 95 + 130 r .. 185 + 130 r).
constexpr MenuHitRect EightRect(int entry)
{
    // Entry 16 is tested first, because as an even number above 8 it would otherwise get a hover
    // rectangle. Entry 10 falls in the right column at row (10 - 8) / 2 = 1, so y runs from 225 to
    // 315; OnPointer maps it to item 10 / 2 = 5.
    return entry == 16      ? MenuHitClick(1025, 615, 1160, 655)
           : entry % 2 != 0 ? kMenuHitNone
           : entry < 8      ? MenuHitHover(330, 95 + 130 * (entry / 2), 710, 185 + 130 * (entry / 2))
                            : MenuHitHover(755, 95 + 130 * ((entry - 8) / 2), 1135, 185 + 130 * ((entry - 8) / 2));
}
constexpr MenuHitRect kEightRects[17] = {EightRect(0),  EightRect(1),  EightRect(2),  EightRect(3),  EightRect(4),
                                         EightRect(5),  EightRect(6),  EightRect(7),  EightRect(8),  EightRect(9),
                                         EightRect(10), EightRect(11), EightRect(12), EightRect(13), EightRect(14),
                                         EightRect(15), EightRect(16)};
// The counts 10 and 17 must match the lengths of the rectangle arrays.
constexpr MenuHitTable kFourMap = {RoomHit, 10, kFourRects};
constexpr MenuHitTable kEightMap = {RoomHit, 17, kEightRects};

// Called before a decision or cancel can change the page, so that no hit map or selection of the
// old page stays set; Move publishes a table again on its next run.
void ClearPointer()
{
    HudPointerSelection.hitMap = nullptr;
    HudPointerSelection.selection = 0;
    HudPointerSelection.owner = nullptr;
}

void Cue(const char* bank, int cue)
{
    SoundPlaySe(bank, cue);
}

int ItemCount()
{
    const cExtrasMenuPanel* menu = GetMenu();
    return menu != nullptr ? menu->GetEntryCount() : 0;
}

// Writes the selector's state to the panel and changes nothing in the selector. Any mode other
// than the top and the first sub-menu shows list C.
void Refresh()
{
    cExtrasMenuPanel* menu = GetMenu();
    if (menu == nullptr)
        return;
    cSelector& s = gSelector;
    if (s.mode == kTop) {
        menu->ShowTop(1);
        menu->SelectTop(s.index);
    } else if (s.mode == kFirstMenu) {
        menu->ShowB(1);
        menu->SelectB(s.index);
    } else {
        menu->ShowC(1);
        menu->SelectC(s.index);
    }
}

void Move()
{
    cSelector& s = gSelector;
    const int n = ItemCount();
    if (n == 0)
        return;
    s.index = s.index < -1 ? -1 : (s.index > n ? n : s.index);
    const int before = s.index;
    const std::uint32_t t = HudMenuTrigger | HudMenuDirection;
    MenuPublishHitTable(n == 4 ? &kFourMap : &kEightMap, GetMenu());
    if (n == 4) {
        int next = s.index;
        if ((t & (kUp | kDown)) != 0)
            next = s.index ^ 2;
        // Items 0 and 1 form the upper row, 2 and 3 the lower, so XOR 2 swaps rows and XOR 1 swaps
        // columns, with wrap-around built in. This step starts from s.index again, so when both
        // axes are pressed the horizontal one wins: from 0, down with right gives 1, not 3.
        if ((t & (kLeft | kRight)) != 0)
            next = s.index ^ 1;
        s.index = next;
    } else {
        int row = s.index % 4;
        int column = s.index >= 4 ? 1 : 0;
        if ((t & kDown) != 0)
            ++row;
        if ((t & kUp) != 0)
            --row;
        // Adding 4 first keeps the remainder non-negative: up from row 0 gives -1 and then 3. Down
        // from item 7 gives row 4, then 0, and so item 4 in the same column.
        row = (row + 4) % 4;
        if ((t & (kLeft | kRight)) != 0)
            column ^= 1;
        s.index = row + 4 * column;
    }
    if (s.index == -1)
        s.index = n - 1;
    if (s.index == n)
        s.index = 0;
    // After a cue the next four calls are silent even if the cursor moves, so held repeats don't
    // stack the sound.
    if (s.cueGuard > 0) {
        --s.cueGuard;
    } else if (s.index != before) {
        Cue("core", kCursorCue);
        s.cueGuard = kCueGuardFrames;
    }
    if (cExtrasMenuPanel* menu = GetMenu()) {
        const int inSub = s.mode != kTop ? 1 : 0;
        // In the top menu, part 3 separates the two items that open sub-menus (cell 9) from the
        // two that finish the menu (cell 8).
        menu->SetPartCell(3, inSub != 0 ? (s.mode == kSecondMenu && GetLanguage() != 0 ? 9 : 5) : (s.index < 2 ? 9 : 8), 1,
                          0);
        menu->SetPartCell(4, inSub != 0 ? 3 : 7, 1, 0);
        menu->OnInputModeChanged(GameFlags::Test(14, 0x2) ? 1 : HudInputDevice);
    }
}

// Returns 1 when the menu is finished. Mode and index are left as they are in that case, because
// GetResultCode works out the code from them.
int Decide()
{
    cExtrasMenuPanel* menu = GetMenu();
    if (menu == nullptr)
        return 0;
    cSelector& s = gSelector;
    if (s.mode != kTop) {
        Cue("core", kSubDecideCue);
        return 1;
    }
    switch (s.index) {
    case 0:
    case 1:
        // The mode is taken from the index before the index is reset for the new list.
        s.mode = s.index == 0 ? kFirstMenu : kSecondMenu;
        s.index = 0;
        if (s.mode == kFirstMenu)
            menu->ShowB(1);
        else
            menu->ShowC(1);
        Cue("ra70", kEnterCue);
        return 0;
    case 2:
        Cue("ra70", kEnterCue);
        return 1;
    case 3:
        Cue("ra70", kLastCue);
        return 1;
    default:
        return 0;
    }
}

// Returns 1 only from the top menu, where Update then asks for confirmation. From a sub-menu it
// goes back to the top with the cursor on the item that opened it.
int Cancel()
{
    Cue("core", kCancelCue);
    cExtrasMenuPanel* menu = GetMenu();
    if (menu == nullptr)
        return 0;
    cSelector& s = gSelector;
    if (s.mode != kTop) {
        const int top = s.mode == kFirstMenu ? 0 : 1;
        menu->ShowTop(1);
        menu->SelectTop(top);
        s.mode = kTop;
        s.index = top;
        return 0;
    }
    // If the player stays after the question, the cursor is on the first item.
    s.index = 0;
    return 1;
}

} // namespace

void SetScreen(cHudScreen* screen)
{
    gSelector.screen = screen;
}

void SetTestMenu(cExtrasMenuPanel* menu)
{
    gTestMenu = menu;
}

cExtrasMenuPanel* GetMenu()
{
    if (gTestMenu != nullptr)
        return gTestMenu;
    // The cast gives null when track 0 holds no work or one of another class, so callers must test
    // the result.
    return gSelector.screen != nullptr ? dynamic_cast<cExtrasMenuPanel*>(gSelector.screen->GetTrackWork(0)) : nullptr;
}

int GetMode()
{
    return gSelector.mode;
}

int GetIndex()
{
    return gSelector.index;
}

int IsConfirming()
{
    return gSelector.confirming;
}

void Open()
{
    cSelector& s = gSelector;
    // This only forgets a held screen and doesn't request its end, so Close has to come before a
    // second Open.
    s = cSelector{};
    s.screen = HudSystem::OpenScreen(kScreenId);
    const int code = MenuRoomSavedCode;
    // The inverse of GetResultCode: 7 gives the second sub-menu at index 2, and 13 gives the top
    // menu at index 2. Codes 0 and 15 match no range and leave the cursor on the first top item.
    if (code >= 1 && code <= 4) {
        s.mode = kFirstMenu;
        s.index = code - 1;
    } else if (code >= 5 && code <= 12) {
        s.mode = kSecondMenu;
        s.index = code - 5;
    } else if (code == 13 || code == 14) {
        s.index = code - 11;
    }
    MenuRoomSavedCode = 0;
    Refresh();
}

int Update(int inputEnabled)
{
    cSelector& s = gSelector;
    if (GetMenu() == nullptr)
        return 0;
    if (s.confirming != 0) {
        // State 1 finishes with confirming still set, which makes GetResultCode return the leave
        // code. States 2 and 3 go back to the menu, and other values keep waiting.
        const int state = HudSystem::GetMessageWindowState2();
        if (state == 1)
            return 1;
        if (state == 2 || state == 3) {
            s.confirming = 0;
            if (HudSystem::IsMessageWindowOpen() != 0)
                HudSystem::CloseMessageWindow2();
        }
        return 0;
    }
    const int decide = (HudMenuTrigger & HudMenuInput::kDecide) != 0 ? 1 : 0;
    const int cancel = (HudMenuTrigger & kCancelBit) != 0 ? 1 : 0;
    // The first Refresh shows the list of the current mode before Move reads its entry count; the
    // second passes the moved cursor to the panel.
    Refresh();
    Move();
    Refresh();
    // Disabled input blocks only decide and cancel; the cursor has already moved by now.
    if (inputEnabled == 0)
        return 0;
    if (decide != 0) {
        ClearPointer();
        return Decide();
    }
    if (cancel != 0) {
        ClearPointer();
        const int leave = Cancel();
        // Keeps the cursor cue silent for the next two calls of Move, after the cancel cue.
        s.cueGuard = kCancelGuardFrames;
        if (leave != 0) {
            if (HudSystem::IsMessageWindowOpen() == 0)
                HudSystem::OpenMessageWindow(kLeaveMessage, kWindowPriority, 0, 0, -1, 1);
            s.confirming = 1;
        }
    }
    return 0;
}

// Codes are 1 to 4 for the first sub-menu, 5 to 12 for the second, 13 and 14 for top items 2 and
// 3, and 15 for leaving or anything else. Index 2 in the second sub-menu gives 7. The call also
// overwrites the saved code, so it is not a plain getter.
int GetResultCode()
{
    const cSelector& s = gSelector;
    int code = kLeaveCode;
    if (s.confirming == 0 || s.mode != kTop) {
        if (s.mode == kFirstMenu && s.index >= 0 && s.index < 4)
            code = s.index + 1;
        else if (s.mode == kSecondMenu && s.index >= 0 && s.index < 8)
            code = s.index + 5;
        else if (s.mode == kTop && (s.index == 2 || s.index == 3))
            code = s.index + 11;
    }
    MenuRoomSavedCode = code;
    return code;
}

void Close()
{
    cSelector& s = gSelector;
    if (HudSystem::IsMessageWindowOpen() != 0)
        HudSystem::CloseMessageWindow2();
    // The end is only requested here; the screen manager deletes the screen later, so the reset
    // below drops the pointer at once.
    if (s.screen != nullptr)
        s.screen->RequestEnd();
    s = cSelector{};
}

int OnPointer(int entry)
{
    cSelector& s = gSelector;
    const int n = ItemCount();
    if (n == 0)
        return 1;
    const int selectEntries = n == 4 ? 8 : 16;
    // Even entries are the items and odd ones the inactive fillers, so with four items entry 6
    // selects index 3.
    if (entry >= 0 && entry < selectEntries && entry % 2 == 0) {
        s.index = entry / 2;
        Cue("core", kCursorCue);
        return 1;
    }
    // The rectangle of entry 8 lies inside that of entry 9, so the mode decides which prompt
    // counts: each refuses the hit in the other's mode.
    if (n == 4 && entry == 8) {
        if (s.mode == kTop)
            return 0;
        // Sets the bit Update tests for cancel, so the prompt and the button take the same path.
        HudMenuTrigger |= kCancelBit;
        return 1;
    }
    if (n == 4 && entry == 9) {
        if (s.mode != kTop)
            return 0;
        HudMenuTrigger |= kCancelBit;
        return 1;
    }
    if (n == 8 && entry == 16)
        HudMenuTrigger |= kCancelBit;
    return 1;
}

} // namespace MenuRoomSelector
