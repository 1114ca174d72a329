#pragma once
// The icon views of the sub-pause pages: subscr005 and subscr006 show a
// weapon, an accessory or an item on parts 60 and 61 of track 2, with
// the mode marks on parts 50 and 51 and a part selector over them;
// subscr024 shows only items, on track 1. subscr006 stops after the icons
// for weapons and items.

#include "ui/screen/cHudScreen.h"

#include <cstdint>

class cHudCursor;

class cHudScreenSubscr005 : public cHudScreen {
public:
    static constexpr std::uint32_t kScreenId = 0x60005000u, kSecondScreenId = 0x60006000u,
                                   kItemScreenId = 0x60024000u, kSelectorId = 0x60000102u;
    static constexpr int kIconPartA = 60, kIconPartB = 61, kModePart = 51, kModeHiddenPart = 50;
    static constexpr int kAccessoryPatternA = 304, kAccessoryPatternB = 305, kItemPatternA = 420,
                         kItemPatternB = 307;
    static constexpr int kSelectorPriority = 2;

    void OnEnd() override;
    void ShowWeapon(int weapon, int mode);
    void ShowAccessory(int accessory, int mode);
    void ShowItem(int item, int mode);
    void Select(int index);
    cHudCursor* GetSelector() const { return selector_; }

protected:
    // The track whose element shows the icons: 1 on subscr024, else 2.
    int IconTrack() const { return GetScreenId() == kItemScreenId ? 1 : 2; }
    void MakeSelector();

    cHudCursor* selector_ = nullptr;
};

// subscr024: the item view alone.
class cHudScreenSubscr024 : public cHudScreenSubscr005 {
public:
    static constexpr std::uint32_t kScreenId = kItemScreenId;
};
