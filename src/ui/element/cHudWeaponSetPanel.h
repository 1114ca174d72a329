#pragma once
// The weapon set panel (0x60010003): the two weapon sets of two slots and
// the three accessory slots as icons, with a cursor frame and a moving
// icon that shows where a chosen weapon or accessory goes. The screen
// calls Begin, Step each frame, then Commit (or CommitUnequip) and End;
// applying the choice to the weapon sets is its owner's.

#include "ui/element/cHudMenuWork.h"

class cHudWeaponIcon;

class cHudWeaponSetPanel : public cHudMenuWork {
public:
    static constexpr std::uint32_t kHudId = 0x60010003u;
    static constexpr std::uint32_t kWeaponIconId = 0x60010022u, kAccessoryIconId = 0x60010032u,
                                   kFrameId = 0x60000102u;
    static constexpr int kWeaponSlots = 4, kAccessorySlots = 3;
    static constexpr int kFirstWeaponPart = 100, kFirstAccessoryPart = 104;
    static constexpr int kSetLabel0 = 10, kSetLabel1 = 11, kAccessoryLabel = 12;
    static constexpr int kAlwaysLastAccessory = 12;
    static constexpr int kIconKind = 0;

    void Update() override {}
    void OnOpen() override;
    void OnClose() override;

    void BeginWeapon(int weapon, int set, int slot);
    void StepWeapon();
    void EndWeapon();
    void CommitWeapon();
    void BeginAccessory(int accessory, int slot);
    void StepAccessory();
    void EndAccessory() { EndWeapon(); }
    void CommitAccessory();
    void CommitUnequip();
    int GetCursor() const { return cursor; }
    int GetWeaponClass() const { return weaponClass; }
    cHudWeaponIcon* GetWeaponIcon(int i) const { return i >= 0 && i < kWeaponSlots ? weaponIcons[i] : nullptr; }
    cHudWeaponIcon* GetAccessoryIcon(int i) const
    {
        return i >= 0 && i < kAccessorySlots ? accessoryIcons[i] : nullptr;
    }
    cHudWeaponIcon* GetMovingIcon() const { return moving != nullptr ? moving : movingAccessory; }

    // 0 free over the four slots, 1 hand weapons, 2 foot weapons; -1 keeps
    // the class as it was.
    static int ClassOfWeapon(int weapon);

private:
    cHudWeaponIcon* MakeIcon(std::uint32_t id, int priority);
    void FollowCursor(int part, int accessory);

    cHudWeaponIcon* weaponIcons[kWeaponSlots] = {};
    cHudWeaponIcon* accessoryIcons[4] = {};
    cHudWork* frame = nullptr;
    cHudWeaponIcon* moving = nullptr;
    cHudWeaponIcon* movingAccessory = nullptr;
    std::int32_t chosenWeapon = 0;
    std::int32_t chosenAccessory = 0;
    std::int32_t weaponClass = 0;
    std::int32_t cursor = 0;
};
