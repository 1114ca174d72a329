#pragma once
// The pause menu's item page (subscr087): a grid of the usable items of
// its table, an option step for the chosen one (use or assign; on or off
// for the special items) and the shortcut slot step. Its step returns 1
// to leave, 3 to use the item, 4 to put it into the chosen shortcut slot,
// 5 and 6 to switch a special item on and off.

#include "ui/screen/cHudPausePage.h"

#include <cstdint>

class cHudScreenSubscr087 : public cHudPausePage {
public:
    static constexpr std::uint32_t kScreenId = 0x60087000u, kLayoutId = 0x60071000u;
    enum eKind : int { kViewOnly = 0, kUseOrAssign = 1, kSpecial = 2 };
    struct cEntry {
        int item, kind;
    };
    static constexpr int kEntries = 18;
    static const cEntry kItemTable[kEntries];
    // The shortcut slot of each slot cursor position (left, right, up).
    static constexpr int kSlotOfPosition[3] = {1, 2, 0};
    // The input actions whose keys pick positions 0, 1 and 2.
    static constexpr int kActionOfPosition[3] = {16, 18, 17};
    static constexpr int kAssignDelay = 30, kOptionGuide = 15, kAssignGuide = 11, kAssignedGuide = 10;
    static constexpr int kLeaveCue = 32, kDecideCue = 296, kRefuseCue = 98, kOptionCue = 285, kMoveCue = 31,
                         kSlotCue = 284, kAssignCue = 287, kUseCue = 301, kSwitchCue = 300;
    enum ePhase : int { kBuild = 0, kGrid = 1, kOption = 2, kAssign = 3, kSwitch = 4, kUse = 5, kAssigned = 10 };

    // What "usable now" asks of the player (tests); null: the scene's
    // player (no player: nothing below its maximum, the state word clear).
    struct cPlayerSource {
        int (*vitalityBelowMax)() = nullptr;
        int (*gaugeFull)() = nullptr;
        int (*quickState)() = nullptr;
    };
    static void SetPlayerSource(const cPlayerSource& source);
    // Items 3 and 4 only below full vitality, 5 and 6 only below a full
    // gauge, 11 only while the player's state word is set, others always.
    static int IsUsableNow(int item);
    static int KindOf(int item);

    void OnStart() override;
    void OnEnd() override;
    int StepPage() override;
    int GetEntryCount() const override { return listed_; }
    void Refresh() override;
    int GetPhase087() const { return phase_; }
    int GetOptionCursor() const { return option_; }
    int GetSlotCursor() const { return slotCursor_; }
    void SetGridCursor(int i) { cursor_ = i < 0 ? 0 : i; }
    int GetListed(int i) const { return i >= 0 && i < listed_ ? list_[i] : -1; }

    void ShowShortcuts();

private:
    int StepOption(int item, int kind);
    int StepAssign(int item);

    int phase_ = kBuild;
    int cursor_ = 0;
    int option_ = 0;
    int slotCursor_ = 0;
    int timer_ = 0;
    int listed_ = 0;
    int list_[kEntries] = {};
};
