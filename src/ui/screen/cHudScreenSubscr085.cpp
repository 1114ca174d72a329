/*
 * Runs the weapon set editor as a small state machine. Edit's phase 0 waits for the list that the
 * first Update builds, phase 1 browses it, phase 2 hands the frame to SlotStep, and phase 3
 * reports one placement and returns to phase 0. A placed weapon goes straight into the game's
 * weapon sets through ApplyWeaponSelection, and ShowSlots reads the sets back for display.
 * helpPushed records that this screen has its help message on the message stack, so that
 * SetEditing, Edit and OnEnd pop it just when it is there.
 */
#include "ui/screen/cHudScreenSubscr085.h"

#include "scene/ChapterRecords.h"
#include "state/GameProgress.h"
#include "scene/SceneManager.h"
#include "hw/input/HwPad.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudPicturePanel.h"
#include "ui/element/MenuCatalogue.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/cHudCursor.h"
#include "ui/WeaponSelection.h"
#include "ui/element/cHudMessageStack.h"
#include "ui/element/cHudWork.h"

namespace {
// The order of the list. Weapons 4, 5, 10 and 12 are not in it; 10 is listed alone when the choice
// is locked.
constexpr int kEditorOrder[cHudScreenSubscr085::kMaxListed] = {0, 1, 13, 2, 3, 6, 14, 7, 15, 8, 9, 11, 16, 17, 18};
// Weapons that may sit in both slots of one set.
constexpr int kEditorBothSlots[] = {0, 2, 3, 8, 9, 10, 11, 16, 17, 18};
constexpr int kEditorRoomA = 0x1B0, kEditorRoomB = 0x1C0;
constexpr int kEditorDetailButton = 0x80;
constexpr int kEditorSlotPreviewPriority = 200;
constexpr int kEditorHandIcon[2] = {10, 20}, kEditorFootIcon[2] = {11, 21};

int (*gEditorRoom)() = nullptr;

int EditorAreaRoom()
{
    return gEditorRoom != nullptr ? gEditorRoom() : SceneManager::GetRoomId();
}

int ChapterOneCleared()
{
    for (int d = 0; d < cGameProgress::kDifficulties; ++d)
        if (ChapterRecordIsCleared(1, d) != 0)
            return 1;
    return 0;
}

bool BothSlots(int weapon)
{
    for (int w : kEditorBothSlots)
        if (w == weapon)
            return true;
    return false;
}
} // namespace

int cHudScreenSubscr085::AllowsEveryWeapon(int areaRoom, int chapterOneCleared)
{
    return (areaRoom == kEditorRoomA || areaRoom == kEditorRoomB) && chapterOneCleared == 0 ? 0 : 1;
}

int cHudScreenSubscr085::ListWeapons(const WeaponSetState& sets, int all, int* out)
{
    if (all == 0) {
        out[0] = kLockedWeapon;
        return 1;
    }
    int n = 0;
    // The first entry, weapon 0, is listed without an ownership test, so the list is never empty.
    // The caller's array must hold kMaxListed values.
    for (int i = 0; i < kMaxListed; ++i)
        if (i == 0 || sets.IsWeaponOwned(kEditorOrder[i]) != 0)
            out[n++] = kEditorOrder[i];
    return n;
}

int cHudScreenSubscr085::MayTakeSlot(const WeaponSetState& sets, int weapon, int slot)
{
    if (slot < 0 || slot >= kSlots)
        return 0;
    // Slot 3 is set 1, place 1; 1 - inSet then names place 0, the other slot of the same set.
    const int set = slot / WeaponSetState::kSlotsPerSet, inSet = slot % WeaponSetState::kSlotsPerSet;
    if (sets.GetWeapon(set, inSet) == weapon)
        return 0;
    // Weapon 1 is not in the both-slots table, so it is refused at slot 1 while it sits in slot 0;
    // weapon 2 would be accepted there. The weapon's mask is not tested here, since SlotStep
    // already limits the cursor by it.
    if (sets.GetWeapon(set, 1 - inSet) == weapon && !BothSlots(weapon))
        return 0;
    return 1;
}

void cHudScreenSubscr085::SetRoomSource(int (*room)())
{
    gEditorRoom = room;
}

void cHudScreenSubscr085::OnStart()
{
    tab = HudWorkManager::Create(kTabId, HudWorkManager::kPriorityDefault, -1);
    core = HudWorkManager::Create(kCoreId, HudWorkManager::kPriorityDefault, -1);
    if (core != nullptr) {
        core->PlayAll(cHudWork::kPlay);
        core->PlayAll(cHudWork::kStop);
    }
    AddLayoutData(kLayoutId, nullptr);
    inputMode = HudInputDevice;
    // Read once per opening. It decides both the list's contents and what the slots show, so the
    // two agree while the screen is open.
    allowed = AllowsEveryWeapon(EditorAreaRoom(), ChapterOneCleared());
    built = listed = listIndex = slotCursor = delay = editing = helpPushed = 0;
}

void cHudScreenSubscr085::OnEnd()
{
    HudCloseHeld(tab);
    HudCloseHeld(core);
    HudCloseHeld(slotCursorWork);
    HudCloseHeld(preview);
    HudCloseHeld(detail);
    if (helpPushed != 0)
        cHudMessageStack::Pop();
    helpPushed = 0;
}

void cHudScreenSubscr085::ShowSlots()
{
    const WeaponSetState& sets = gGameProgress.weaponSets;
    // Filled before the element is looked up, so GetShownWeapon answers even when track 4 has
    // none. With the choice locked, each slot shows weapon 10 whatever the sets hold.
    for (int s = 0; s < kSlots; ++s)
        shown[s] = allowed != 0 ? sets.GetWeapon(s / 2, s % 2) : kLockedWeapon;
    cHudWork* work = GetTrackWork(4);
    if (work == nullptr)
        return;
    for (int set = 0; set < 2; ++set) {
        work->SetPartCell(kEditorHandIcon[set], MenuCatalogue::GetWeaponCell(shown[set * 2]), 1, 0);
        work->SetPartCell(kEditorFootIcon[set], MenuCatalogue::GetWeaponCell(shown[set * 2 + 1]), 1, 0);
    }
}

void cHudScreenSubscr085::OnTrackStart(int track)
{
    if (track == 1) {
        if (cHudWork* work = GetTrackWork(1))
            work->SetPartVisible(1, 0, 1);
    } else if (track == kSlotTrack) {
        cHudWork* work = GetTrackWork(kSlotTrack);
        // Made once even if the track starts again, and hidden until SlotStep opens the slot
        // choice.
        if (slotCursorWork == nullptr && work != nullptr) {
            slotCursorWork =
                cHudCursor::Make(kSlotCursorId, HudWorkManager::kPriorityDefault, work, kSlotParts, kSlots);
            if (slotCursorWork != nullptr)
                slotCursorWork->SetAllVisible(0);
        }
        ShowSlots();
    }
}

void cHudScreenSubscr085::Update()
{
    cHudScreen::Update();
    // The first Update after OnStart builds the list and lets Edit leave phase 0. The list is not
    // built again while the screen stays open, so a weapon gained meanwhile would not appear.
    if (built == 0) {
        built = 1;
        listed = ListWeapons(gGameProgress.weaponSets, allowed, list);
        ShowSlots();
    }
    if (HudInputDevice != inputMode) {
        inputMode = HudInputDevice;
        if (helpPushed != 0)
            cHudMessageStack::Push(kHelpMessage, 9);
    }
}

void cHudScreenSubscr085::SetEditing(int on)
{
    editing = on != 0 ? 1 : 0;
    // The same test as in Edit's phase 0. Whichever runs first pushes the help, and helpPushed
    // keeps the other from pushing a second one.
    if (editing != 0 && allowed != 0 && listed > 1 && helpPushed == 0) {
        cHudMessageStack::Push(kHelpMessage, 9);
        helpPushed = 1;
    } else if (editing == 0 && helpPushed != 0) {
        cHudMessageStack::Pop();
        helpPushed = 0;
    }
}

void cHudScreenSubscr085::FlashSlot(int slot)
{
    if (slotCursorWork != nullptr)
        slotCursorWork->ReplayPart(kFlashPart, cHudWork::kPlay, 1);
    // Slot 2 has part 110, so its flash is part 610. The slot must be 0..3, which SlotStep checks
    // before the call.
    if (cHudWork* work = GetTrackWork(kSlotTrack))
        work->ReplayPart(kFlashBase + kSlotParts[slot], cHudWork::kPlay, 1);
}

void cHudScreenSubscr085::ShowSlotCursor(int visible)
{
    if (slotCursorWork == nullptr)
        return;
    if (visible != 0)
        slotCursorWork->SetIndex(slotCursor, 1);
    slotCursorWork->SetAllVisible(visible);
}

// Step 0 opens the slot choice, 1 takes input, kDetailStep shows the weapon's picture, 2 closes
// after a cancel and 3 after a placement. It returns 2 throughout; the outcome reaches the owner
// through the phase it leaves for Edit.
int cHudScreenSubscr085::SlotStep()
{
    const int weapon = GetListed(listIndex);
    const int filter = MenuCatalogue::GetWeaponMask(weapon);
    switch (GetStep()) {
    case 0:
        // Mask 2 starts on slot 1, the foot of set 0; any other mask starts on slot 0, its hand.
        slotCursor = filter == 2 ? 1 : 0;
        ShowSlotCursor(1);
        if (preview == nullptr)
            preview = HudWorkManager::Create(kPreviewId, kEditorSlotPreviewPriority, -1);
        HudSystem::ShowButtonGuide(kSlotGuide, 0, 0.0f);
        SetPhase(2, 1);
        return 2;
    case kDetailStep:
        // The weapon's picture until a press dismisses it.
        if (IsDecidePressed() != 0 || IsCancelPressed(1) != 0 || IsPressedMask(kEditorDetailButton) != 0) {
            HudCloseHeld(detail);
            SetPhase(2, 1);
        }
        return 2;
    case 1: {
        if (IsPressedMask(kEditorDetailButton) != 0) {
            PlaySe(kLeaveCue);
            detail = HudWorkManager::Create(kDetailId, kDetailPriority, -1);
            // The cast gives null when no element was made or it has another type. Step 1 goes on
            // only when there is no element, as there is then no picture to dismiss.
            if (auto* picture = dynamic_cast<cHudPicturePanel*>(detail))
                picture->SetWeapon(weapon);
            if (detail != nullptr)
                SetPhase(2, kDetailStep);
            return 2;
        }
        if (IsCancelPressed(1) != 0) {
            PlaySe(kBackCue);
            delay = 0;
            SetPhase(2, 2);
            return 2;
        }
        if (IsDecidePressed() != 0 && allowed != 0) {
            if (MayTakeSlot(gGameProgress.weaponSets, weapon, slotCursor) == 0) {
                PlaySe(kRefuseCue);
                return 2;
            }
            PlaySe(kPlaceCue);
            // The cursor's slot, checked again before the write.
            if (slotCursor >= 0 && slotCursor < kSlots && WeaponSetState::IsWeaponCode(weapon)) {
                // Weapon 18 takes both slots of its set and leaves them together.
                ApplyWeaponSelection(slotCursor / 2, slotCursor % 2, weapon);
                FlashSlot(slotCursor);
            }
            ShowSlots();
            SetPadVibration(0, kPlaceVibrationLeft, kPlaceVibrationRight, kPlaceVibrationFrames, 0);
            delay = kPlaceDelay;
            SetPhase(2, 3);
            return 2;
        }
        const int before = slotCursor;
        // Mask 1 keeps the cursor on hand slots 0 and 2, mask 2 on foot slots 1 and 3, so up and
        // down switch sets. Other masks move over all four slots as a grid of two by two.
        if (filter == 1) {
            if (IsUpRepeat(1) != 0)
                slotCursor = 0;
            else if (IsDownRepeat(1) != 0)
                slotCursor = 2;
        } else if (filter == 2) {
            if (IsUpRepeat(1) != 0)
                slotCursor = 1;
            else if (IsDownRepeat(1) != 0)
                slotCursor = 3;
        } else {
            int index = slotCursor;
            MoveCursorClamp(&index, kSlots, 2, 2, kListCue);
            slotCursor = index;
        }
        if (slotCursor < 0 || slotCursor >= kSlots)
            slotCursor = before;
        if (slotCursor != before) {
            PlaySe(kSlotMoveCue);
            if (slotCursorWork != nullptr)
                slotCursorWork->SetIndex(slotCursor, 0);
        }
        return 2;
    }
    default:
        // A cancel sets delay to 0 and closes on the next call. A placement sets it to 30, so 30
        // calls wait and the 31st closes.
        if (--delay >= 0)
            return 2;
        ShowSlotCursor(0);
        HudCloseHeld(preview);
        if (cHudWork* work = GetTrackWork(1))
            work->SetPartVisible(1, 0, 1);
        // Step 2, a cancel, goes back to phase 0; step 3 goes to phase 3, where Edit returns 3
        // once.
        SetPhase(GetStep() == 2 ? 0 : 3, 0);
        return 2;
    }
}

int cHudScreenSubscr085::Edit()
{
    switch (GetPhase()) {
    case 0:
        // Phase 0 also follows each slot choice, so the core's animation and the help, both ended
        // when a weapon was picked, start again here.
        if (built != 0)
            SetPhase(1, 0);
        if (editing != 0 && allowed != 0 && listed > 1) {
            if (core != nullptr)
                core->PlayAll(cHudWork::kPlay);
            if (helpPushed == 0) {
                cHudMessageStack::Push(kHelpMessage, 9);
                helpPushed = 1;
            }
        }
        return 0;
    case 1:
        HudSystem::ShowButtonGuide(kListGuide, 0, kListGuideY);
        if (IsCancelPressed(1) != 0) {
            PlaySe(kLeaveCue);
            return 1;
        }
        if (listed > 0 && IsDecidePressed() != 0) {
            PlaySe(kDecideCue);
            if (helpPushed != 0)
                cHudMessageStack::Pop();
            helpPushed = 0;
            if (core != nullptr)
                core->PlayAll(cHudWork::kStop);
            SetPhase(2, 0);
            return 0;
        }
        MoveCursorWrap(&listIndex, listed, listed > 0 ? listed : 1, 1, kListCue);
        return 0;
    case 2:
        return SlotStep();
    case 3:
        SetPhase(0, 0);
        return 3;
    default:
        return 0;
    }
}
