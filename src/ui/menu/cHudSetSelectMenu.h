#pragma once
// The set select menu (element 0x60099000): the full-screen equipment and
// item menu outside the pause menu. The controller opens its six tab pages
// and the front elements, moves the tab over the six pages while the tab
// bar has focus (depth 0) and reports done once it left; its owner closes
// it then. The in-game HUD stays in its menu mode from Start to OnClose.
// Element priorities come from the back screen's default plus a role
// offset.

#include "ui/element/cHudMenuWork.h"

#include <cstdint>

// The priority of a role: the category default of 0x60100001 plus the
// role's offset, then the small offset when the sum stays below 256.
int SetSelectPriority(int role, int offset = 0);
// The set display's cells of weapons and accessories.
int SetSelectWeaponCell(int weapon);
int SetSelectAccessoryCell(int accessory);
// The weapon set grid's message of row 0..2 and column 0..1.
std::uint32_t SetSelectGridMessage(int row, int column);
// The accessory row's decide: the accessory already in that column comes
// off, any other goes on; 1 when the slot changed. Nothing for a column
// outside the equip slots or an id outside 1..12.
int SetSelectEquipAccessory(int column, int accessory);

class cObj;
class cHudSetSelectPage;

class cHudSetSelectMenu : public cHudMenuWork {
public:
    // What tests give the menu in place of the object manager.
    struct cServices {
        // The preview object (the event object id0000), or null; without
        // it the object manager makes it.
        cObj* (*makePreview)() = nullptr;
    };
    static void SetServices(const cServices& services);
    static constexpr std::uint32_t kPreviewId = 0xa0000u;
    static constexpr int kEntryFadeFrames = 10, kLeaveFadeFrames = 20, kFadeOrder = 123;
    static constexpr int kMessKind = 4, kMessNumber = 0;

    static constexpr std::uint32_t kId = 0x60099000u, kBackId = 0x60100001u, kStripId = 0x60100002u,
                                   kTabCursorId = 0x60100009u, kTextFrameId = 0x300u, kTitleId = 0x60100007u;
    static constexpr int kTabs = 6, kFrontElements = 5;
    static constexpr std::uint32_t kLeaveTrigger = 0x200u, kPrevPage = 0x400u, kNextPage = 0x2000u;
    static constexpr int kTabCue = 31;
    enum eState : int { kEnter = 0, kLeaving = 1, kLoading = 2, kRunning = 3 };

    static std::uint32_t PageId(int tab);
    static int StripPart(int tab);

    int Start() override;
    void OnOpen() override;
    void OnClose() override;
    void Update() override;
    void Leave() { ChangeState(kLeaving); }

    int IsDone() const { return done; }
    int GetTab() const { return tab; }
    int GetDepth() const { return depth; }
    void SetDepth(int d) { depth = d < 0 ? 0 : d; }
    void SetCountdown(int frames) { countdown = frames; }
    void EnableHorizontal(int on) { horizontal = on; }
    void EnablePageKeys(int on) { pageKeys = on; }
    cHudWork* GetPage(int tab) const { return tab >= 0 && tab < kTabs ? pages[tab] : nullptr; }
    int GetPreviousDepth() const { return previousDepth; }
    cObj* GetPreview() const { return preview; }
    int GetFade() const { return fade; }

private:
    void Run();
    void FollowTab();
    void Load();
    void LeaveMenu();
    cHudSetSelectPage* Page(int t) const;

    std::int32_t tab = 0;
    std::int32_t previousTab = 0;
    std::int32_t depth = 1;
    std::int32_t previousDepth = 1;
    std::int32_t horizontal = 1;
    std::int32_t pageKeys = 1;
    std::int32_t countdown = 0;
    std::int32_t done = 0;
    cHudWork* front[kFrontElements] = {};
    cHudWork* pages[kTabs] = {};
    cObj* preview = nullptr;
    std::int32_t fade = 0;
    std::int32_t requested = 0;
    std::int32_t paused = 0;
    std::int32_t hudHidden = 0;
};
