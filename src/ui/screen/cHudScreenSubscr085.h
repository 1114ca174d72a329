#pragma once
// The weapon set editor (subscr085): a list of the owned weapons in a
// fixed order and the four slots of sets 0 and 1 (hand and foot each).
// The owner calls Edit once a frame: browse the list, pick a weapon, then
// a slot it may take. Slot and set indices come from the cursor and are
// checked against WeaponSetState before anything is written.

#include "ui/screen/cHudScreen.h"

#include <cstdint>

class cHudCursor;
struct WeaponSetState;

class cHudScreenSubscr085 : public cHudScreen {
public:
    static constexpr std::uint32_t kScreenId = 0x60085000u, kLayoutId = 0x60B11000u, kTabId = 0x60B00100u,
                                   kCoreId = 0x300u, kSlotCursorId = 0x60B10011u, kPreviewId = 0x60B00020u;
    static constexpr std::uint32_t kHelpMessage = 0x40000170u;
    static constexpr int kSlots = 4, kMaxListed = 15, kLockedWeapon = 10;
    static constexpr int kSlotParts[kSlots] = {100, 101, 110, 111};
    static constexpr int kDecideCue = 296, kPlaceCue = 286, kRefuseCue = 36, kSlotMoveCue = 284, kBackCue = 288,
                         kLeaveCue = 32, kListCue = 31;
    static constexpr int kPlaceDelay = 30, kSlotTrack = 4, kDetailStep = 4;
    static constexpr std::uint32_t kDetailId = 0x60B00925u;
    static constexpr int kDetailPriority = 251, kListGuide = 8, kSlotGuide = 9, kFlashPart = 12, kFlashBase = 500;
    static constexpr float kListGuideY = 240.0f;
    static constexpr float kPlaceVibrationLeft = 1.0f, kPlaceVibrationRight = 0.5f;
    static constexpr int kPlaceVibrationFrames = 10;

    // Every weapon may be chosen unless the area room is 0x1B0 or 0x1C0
    // and chapter 1 is not cleared at any difficulty.
    static int AllowsEveryWeapon(int areaRoom, int chapterOneCleared);
    // The listed weapons into out (at most kMaxListed); their count.
    static int ListWeapons(const WeaponSetState& sets, int allowed, int* out);
    // 1 when the weapon may go to slot 0..3 (set 0 hand, set 0 foot, set 1
    // hand, set 1 foot); 0 for a slot outside them.
    static int MayTakeSlot(const WeaponSetState& sets, int weapon, int slot);
    // Where the area room is read (tests); null: the scene's.
    static void SetRoomSource(int (*room)());

    void OnStart() override;
    void OnEnd() override;
    void OnTrackStart(int track) override;
    void Update() override;

    void SetEditing(int on);
    // 0 browsing, 1 left, 2 choosing a slot, 3 a weapon placed.
    int Edit();

    int GetListedCount() const { return listed; }
    int GetListed(int i) const { return i >= 0 && i < listed ? list[i] : -1; }
    int GetListIndex() const { return listIndex; }
    int GetSlotCursor() const { return slotCursor; }
    cHudWork* GetDetail() const { return detail; }
    cHudCursor* GetSlotCursorWork() const { return slotCursorWork; }
    int IsEveryWeaponAllowed() const { return allowed; }
    // The weapon shown in slot 0..3.
    int GetShownWeapon(int slot) const { return slot >= 0 && slot < kSlots ? shown[slot] : -1; }

private:
    void ShowSlots();
    int SlotStep();
    // The placed slot's flash: the cursor's part 12 and the slot's part 500 + slot part.
    void FlashSlot(int slot);
    // The slot cursor shown on the slot or hidden.
    void ShowSlotCursor(int visible);

    cHudWork* tab = nullptr;
    cHudWork* core = nullptr;
    cHudCursor* slotCursorWork = nullptr;
    cHudWork* preview = nullptr;
    cHudWork* detail = nullptr;
    std::int32_t editing = 0;
    std::int32_t helpPushed = 0;
    std::int32_t inputMode = 0;
    std::int32_t built = 0;
    std::int32_t allowed = 1;
    std::int32_t listed = 0;
    std::int32_t list[kMaxListed] = {};
    std::int32_t listIndex = 0;
    std::int32_t slotCursor = 0;
    std::int32_t delay = 0;
    std::int32_t shown[kSlots] = {};
};
