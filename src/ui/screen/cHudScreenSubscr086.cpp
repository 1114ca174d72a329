/*
 * Lets the player pick an accessory from a grid and then one of two slots for it. StepPage moves
 * phase_ from kBuild through kGrid and kSlot to kEquipping. It does not change the equipment
 * itself: it leaves the pick in chosen_ and slot_ and returns 3 for its caller, while 1 means the
 * page is left. Refresh rebuilds the list that cursor_ indexes.
 */
#include "ui/screen/cHudScreenSubscr086.h"

#include "state/GameProgress.h"
#include "scene/SceneManager.h"
#include "state/WeaponSetState.h"

namespace {

int (*gAccessoryRoom)() = nullptr;
int (*gAccessoryRoomFlag)() = nullptr;

} // namespace

void cHudScreenSubscr086::SetRoomSource(int (*room)(), int (*roomFlag)())
{
    gAccessoryRoom = room;
    gAccessoryRoomFlag = roomFlag;
}

int cHudScreenSubscr086::ListAccessories(const WeaponSetState& sets, int difficulty, int* out)
{
    int n = 0;
    // The caller's array must hold kMaxListed values. kSpecial is listed at difficulty 0 and 1
    // even when it is not owned.
    for (int a = 1; a <= kMaxListed; ++a)
        if (sets.IsAccessoryOwned(a) != 0 || (a == kSpecial && difficulty >= 0 && difficulty <= 1))
            out[n++] = a;
    return n;
}

int cHudScreenSubscr086::MayEquip(const WeaponSetState& sets, int accessory, int slot, int room, int roomFlag)
{
    const int there = sets.GetEquippedAccessory(slot);
    // An empty slot, or one already holding this accessory, passes before the room rules, so those
    // can refuse only a replacement.
    if (there == 0 || there == accessory)
        return 1;
    if (room == kLockedRoomB && accessory == kSpecial)
        return 0;
    if (room == kLockedRoomA && roomFlag != 0 && (accessory == kSpecial || accessory == 11))
        return 0;
    return 1;
}

void cHudScreenSubscr086::OnStart()
{
    OpenFrame();
    AddLayoutData(kLayoutId, nullptr);
    phase_ = kBuild;
    cursor_ = slotCursor_ = timer_ = 0;
    Refresh();
}

void cHudScreenSubscr086::OnEnd()
{
    CloseFrame();
}

void cHudScreenSubscr086::Refresh()
{
    cHudPausePage::Refresh();
    listed_ = ListAccessories(gGameProgress.weaponSets, gGameProgress.difficulty, list_);
    // The list may have become shorter: cursor 5 with 3 entries left moves to 2, and an empty list
    // gives 0.
    if (cursor_ >= listed_)
        cursor_ = listed_ > 0 ? listed_ - 1 : 0;
}

int cHudScreenSubscr086::StepPage()
{
    if (const int posted = cHudPausePage::StepPage(); posted != 0)
        return posted;
    if (active_ == 0)
        return 0;
    switch (phase_) {
    case kBuild:
        phase_ = kGrid;
        return 0;
    case kGrid:
        ShowGuide(kGridGuide);
        if (IsCancelPressed(1) != 0) {
            PlaySe(kLeaveCue);
            return 1;
        }
        if (IsDecidePressed() != 0) {
            PlaySe(kDecideCue);
            // With nothing listed there is no entry to index, so the page stays on the grid.
            if (listed_ > 0) {
                slotCursor_ = FirstSlot(list_[cursor_]);
                phase_ = kSlot;
            }
            return 0;
        }
        MoveCursorClamp(&cursor_, listed_, kColumns, kRows, 31);
        return 0;
    case kSlot: {
        const int accessory = list_[cursor_];
        ShowGuide(gGameProgress.weaponSets.GetEquippedAccessory(slotCursor_) == accessory ? kEquippedGuide
                                                                                            : kSlotGuide);
        // A nonzero answer from either call ends the frame before cancel, slot change and decide
        // are read.
        if (StepDetail() != 0 || OpenDetail(kAccessoryDetailId, 1, accessory) != 0)
            return 0;
        if (IsCancelPressed(1) != 0) {
            PlaySe(kBackCue);
            phase_ = kGrid;
            return 0;
        }
        // With two slots, left and right both mean the other one. kSpecial stays in the slot that
        // FirstSlot gave.
        if (accessory != kSpecial && (IsLeftRepeat(1) != 0 || IsRightRepeat(1) != 0)) {
            slotCursor_ = slotCursor_ == 0 ? 1 : 0;
            PlaySe(kSlotCue);
            return 0;
        }
        if (IsDecidePressed() != 0) {
            const int room = gAccessoryRoom != nullptr ? gAccessoryRoom() : SceneManager::GetCurrentRoom();
            const int flag = gAccessoryRoomFlag != nullptr ? gAccessoryRoomFlag() : 0;
            if (MayEquip(gGameProgress.weaponSets, accessory, slotCursor_, room, flag) == 0)
                return 0;
            PlaySe(kEquipCue);
            ConfirmVibration();
            timer_ = kEquipDelay;
            phase_ = kEquipping;
        }
        return 0;
    }
    default:
        // The timer is set on the frame of the press, so a delay of n returns 3 on the nth call
        // after it.
        if (--timer_ > 0)
            return 0;
        phase_ = kGrid;
        chosen_ = list_[cursor_];
        slot_ = slotCursor_;
        return 3;
    }
}
