#pragma once
// The option menu (0x60300810): the list of the six option pages. The
// page of the entry under the cursor is created at once and sets itself
// up behind the list, so choosing it opens it without waiting; the menu
// then waits until the page has left, resumes it and shows the list. Opened
// for one purpose (menu modes 6-8) it runs the current entry's page and
// leaves when that page does. Leaving fades the menu out over 15 frames.

#include "ui/element/cHudPartShade.h"
#include "ui/menu/cHudMenuPage.h"

class cOptionMenuPage : public cHudMenuPage {
public:
    static constexpr std::uint32_t kHudId = 0x60300810u;
    static constexpr std::uint32_t kLayoutId = 0x60300000u;
    static constexpr int kEntries = 6;
    static constexpr std::uint32_t kEntryMask = 0xFC000000u;
    enum eState : int { kSetup, kList, kRunPage, kLeaving, kDone };
    static constexpr int kReadySubState = 4;
    static constexpr int kFadeFrames = 15;
    static constexpr int kColourPart = 999;
    static constexpr int kBackRect = 14;

    int Start() override;
    void Update() override;
    void OnClose() override;
    int IsReady() override { return IsState(kSetup, kReadySubState); }
    void Activate() override;
    int IsLeaving() override { return GetState() == kLeaving || GetState() == kDone ? 1 : 0; }
    int IsDone() override { return IsState(kDone); }
    int OnHit(int rect) override;

    cHudWork* GetSubPage() const { return subPage; }
    float GetFade() const { return fade; }
    // Part 999's layout colour as the menu was set up, factors 0..1.
    const D3DXVECTOR4& GetColour999() const { return shade999.Colour(); }
    int GetFadeCounter() const { return fadeCounter; }
    static const MenuPageItem* EntryTable();
    // The entry's page id (0 outside the table).
    static std::uint32_t EntryPage(int entry);

protected:
    const MenuHitTable* HitTable() const override;
    const MenuPageItem* Items() const override { return EntryTable(); }
    int ItemCount() const override { return kEntries; }
    std::uint32_t SetupMask() const override { return kEntryMask; }
    void Draw(int entry) override;

private:
    void MenuSetupStep();
    void MenuListStep();
    void RunPageStep();
    void FadeStep();
    // The previous preview closed and the entry's page created (none when
    // the entry has no page class).
    void SwapPreview();
    cHudMenuPage* Page() const;
    void RestartEntryParts();
    void ApplyFadeAlpha(int withBackdrop);

    std::int32_t setupDone = 0;
    std::int32_t closeAllHandled = 0;
    std::int32_t backAllowed = 0;
    std::int32_t previewEntry = -1;
    std::int32_t fadeCounter = 0;
    std::int32_t fadeOthers = 0;
    float fade = 1.0f;
    cHudPartShade shade999;
    cHudWork* subPage = nullptr;
};
