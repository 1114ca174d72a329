#pragma once
// The title's main menu panel (0xa0200015) with its two sub-menus (A
// 0xa0200017 with three items, B 0xa0200018 with two), made on their first
// highlight and shown no earlier than the third frame after it. The title
// menu element decides what the items do; the panel lights, greys, slides
// and dollies the camera on entering and leaving a menu.

#include "ui/element/cHudWork.h"

class cTitleSwitchPanel;

class cTitleMenuPanel : public cHudWork {
public:
    static constexpr std::uint32_t kHudId = 0xa0200015u;
    static constexpr std::uint32_t kSubMenuAId = 0xa0200017u, kSubMenuBId = 0xa0200018u;
    static constexpr std::uint32_t kTwoPositionSwitchId = 0xa0500010u;
    static constexpr int kSubMenuPriority = 255;
    static constexpr int kMainItems = 6, kSubItemsA = 3, kSubItemsB = 2;
    static constexpr int kItemFlags = 5;
    // Frames a sub-menu request waits before its sub-menu shows.
    static constexpr int kShowDelay = 3;
    enum eKind : int { kMain, kSubA, kSubB };

    int Start() override;
    void Update() override;
    void OnClose() override;

    void SelectItem(int item, int previous);
    void SelectSubItemA(int item, int previous);
    void SelectSubItemB(int item, int previous);
    void EnterItem();
    void EnterSubItemA();
    void EnterSubItemB();
    // Flags 0..4; 0 greys the item (the state after Start).
    void SetItemEnabled(int flag);
    void SetItemDisabled(int flag);
    int IsItemEnabled(int flag) const;
    void ReplayPart100();
    void HidePart100Quickly();
    int IsTwoPositionSwitch() const;
    int IsSwitchLoopOn() const;
    int IsSwitchDimmed() const;
    // Fades out the switch's loop cue.
    void StopSwitchLoop();

    cHudWork* GetSubMenuA() const { return sub[0]; }
    cHudWork* GetSubMenuB() const { return sub[1]; }
    int IsMainEntered() const { return mainEntered; }
    int IsSubEntered(int kind) const { return kind == kSubA || kind == kSubB ? subEntered[kind - 1] : 0; }
    const D3DXVECTOR4& GetNormalColor() const { return normalColor; }
    // The highlight part of an item of a menu kind.
    static int HighlightPart(int kind, int item);
    // The last item whose highlight part is lit, else 0.
    int FindLitItem(int kind) const;

private:
    cHudWork* Target(int kind);
    void SelectSub(int kind, int item, int previous);
    void Slide(int kind, int item, int entering);
    void ClearShowDelays();

    cHudWork* sub[2] = {};
    cTitleSwitchPanel* switchPanel = nullptr;
    std::int32_t delayWanted[2] = {};
    std::int32_t delayCounter[2] = {};
    std::int32_t pendingItem[2] = {};
    std::int32_t pendingPrevious[2] = {};
    std::int32_t pending[2] = {};
    D3DXVECTOR4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::int32_t itemEnabled[kItemFlags] = {};
    std::int32_t mainEntered = 0;
    std::int32_t subEntered[2] = {};
};

// The title menu's name for its list.
using cHudTitleList = cTitleMenuPanel;
