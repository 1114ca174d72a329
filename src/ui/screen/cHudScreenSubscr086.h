#pragma once
// The pause menu's accessory page (subscr086): a grid of the owned
// accessories (accessory 12 always at difficulty 0 and 1), then the slot
// the chosen one goes to (accessory 12 only to slot 2). Its step returns
// 1 to leave and 3, 30 frames after decide, for the menu to equip the
// chosen accessory in the chosen slot.

#include "ui/screen/cHudPausePage.h"

#include <cstdint>

struct WeaponSetState;

class cHudScreenSubscr086 : public cHudPausePage {
public:
    static constexpr std::uint32_t kScreenId = 0x60086000u, kLayoutId = 0x60b11000u;
    static constexpr int kMaxListed = 12, kColumns = 3, kRows = 4, kSpecial = 12, kSpecialSlot = 2;
    static constexpr int kEquipDelay = 30, kSlotGuide = 9, kEquippedGuide = 10;
    static constexpr int kLeaveCue = 32, kDecideCue = 296, kBackCue = 288, kSlotCue = 284, kEquipCue = 286;
    static constexpr int kLockedRoomA = 0xb00, kLockedRoomB = 0xf00;
    enum ePhase : int { kBuild, kGrid, kSlot, kEquipping };

    // The accessories listed, in grid order, into out; their count.
    static int ListAccessories(const WeaponSetState& sets, int difficulty, int* out);
    // The slot cursor an accessory starts on.
    static int FirstSlot(int accessory) { return accessory == kSpecial ? kSpecialSlot : 0; }
    // Whether the accessory may go into the slot in the room: in room
    // 0xf00 (and 0xb00 while its state flag holds, where accessory 11 too)
    // accessory 12 cannot replace a different accessory.
    static int MayEquip(const WeaponSetState& sets, int accessory, int slot, int room, int roomFlag);
    // Where the room and its state flag are read (tests); null: the scene's
    // room and no flag.
    static void SetRoomSource(int (*room)(), int (*roomFlag)());

    void OnStart() override;
    void OnEnd() override;
    int StepPage() override;
    int GetEntryCount() const override { return listed_; }
    void Refresh() override;
    int GetPhase086() const { return phase_; }
    int GetGridCursor() const { return cursor_; }
    int GetSlotCursor() const { return slotCursor_; }
    int GetListed(int i) const { return i >= 0 && i < listed_ ? list_[i] : 0; }

private:
    int phase_ = kBuild;
    int cursor_ = 0;
    int slotCursor_ = 0;
    int timer_ = 0;
    int listed_ = 0;
    int list_[kMaxListed] = {};
};
