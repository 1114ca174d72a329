/*
 * Shows the option list and keeps a sub-page object for the entry under the cursor, which serves
 * first as a preview and then as the running page. Update steps through set-up, list, run-page and
 * fade states. Moving the cursor swaps the sub-page, and decide hands control to it through
 * Activate once it is ready. When the sub-page has left, Resume returns it to its waiting state
 * and the list takes over again. Leaving closes the sub-page, fades the menu out and then releases
 * its resources.
 */
#include "ui/menu/cOptionMenuPage.h"

#include "ui/element/HudFacade.h"
#include "ui/element/HudWorkManager.h"
#include "ui/menu/MenuBackdrop.h"
#include "ui/menu/MenuHolders.h"

namespace {

// The state column holds the entry's page.
constexpr MenuPageItem kOptionEntries[] = {
    {0, 10, 800, 810, 0, 0x60300811, 0x50000002u}, {1, 15, 805, 815, 0, 0x60300815, 0x5000003Cu},
    {2, 11, 801, 811, 0, 0x60300812, 0x5000000Au}, {3, 12, 802, 812, 0, 0x60300813, 0x5000008Cu},
    {4, 13, 803, 813, 0, 0x60300814, 0x5000001Fu}, {5, 14, 804, 814, 0, 0x60300816, 0x5000003Au},
    {MenuPageItem::kEnd, 0, 0, 0, 0, -1, MenuPageItem::kNoMessage},
};

// Entries 0..5 at 0, 2, .. 10 (hover copies after each), the back prompt 14.
constexpr MenuHitRect kOptionRects[] = {
    {1, 470, 120, 880, 160}, {0, 470, 120, 880, 160}, {1, 470, 170, 880, 210}, {0, 470, 170, 880, 210},
    {1, 470, 220, 880, 260}, {0, 470, 220, 880, 260}, {1, 470, 270, 880, 310}, {0, 470, 270, 880, 310},
    {1, 470, 320, 880, 360}, {0, 470, 320, 880, 360}, {1, 470, 370, 880, 410}, {0, 470, 370, 880, 410},
    {0, 0, 0, 0, 0},         {0, 0, 0, 0, 0},         {2, 1060, 650, 1175, 685},
};
// The 15 is the number of rectangles above, empty ones included, and has to change with the array.
constexpr MenuHitTable kOptionTable = {cHudMenuPage::HitCallback, 15, kOptionRects};

} // namespace

const MenuPageItem* cOptionMenuPage::EntryTable() { return kOptionEntries; }

// The table's end row holds -1, which becomes 0 here; SwapPreview takes 0 as "no page".
std::uint32_t cOptionMenuPage::EntryPage(int entry)
{
    const int state = MenuItemState(kOptionEntries, entry);
    return state > 0 ? static_cast<std::uint32_t>(state) : 0u;
}

const MenuHitTable* cOptionMenuPage::HitTable() const { return &kOptionTable; }

int cOptionMenuPage::Start()
{
    if (cHudMenuPage::Start() == 0)
        return 0;
    ClaimHelpLine();
    cursor = 0;
    setupDone = 0;
    closeAllHandled = 0;
    layoutElement = nullptr;
    subPage = nullptr;
    // No entry has this index, so the first SwapPreview cannot mistake the entry for one already
    // shown.
    previewEntry = -1;
    fade = 1.0f;
    ChangeState(kSetup);
    return 1;
}

// Null both when no sub-page is held and when the held object is not a menu page, so callers need
// one test for the two cases.
cHudMenuPage* cOptionMenuPage::Page() const { return dynamic_cast<cHudMenuPage*>(subPage); }

void cOptionMenuPage::Update()
{
    WatchInputDevice();
    // Close-all is obeyed only after set-up has finished, and closeAllHandled makes this menu
    // react to it once.
    if (setupDone != 0 && closeAllHandled == 0 && MenuContext::Get().closeAll != 0 && GetState() != kLeaving &&
        GetState() != kDone) {
        closeAllHandled = 1;
        ChangeState(kLeaving);
    }
    switch (GetState()) {
    case kSetup: MenuSetupStep(); break;
    case kList: MenuListStep(); break;
    case kRunPage: RunPageStep(); break;
    case kLeaving: FadeStep(); break;
    default: break;
    }
    // These run after the state step whatever the state, so they work on the layout as this update
    // left it.
    MenuBackdrop::Step();
    shade999.Apply(layoutElement, kColourPart);
}

void cOptionMenuPage::OnClose()
{
    HudCloseHeld(layoutElement);
    HudCloseHeld(subPage);
    cHudMenuPage::OnClose();
}

// A single-purpose menu skips the list and runs the entry under the cursor directly.
void cOptionMenuPage::Activate()
{
    ChangeState(MenuContext::Get().IsSinglePurpose() != 0 ? kRunPage : kList);
}

void cOptionMenuPage::SwapPreview()
{
    // Both tests are needed: when no sub-page is held, creation is tried again even though the
    // entry has not changed.
    if (previewEntry == cursor && subPage != nullptr)
        return;
    HudCloseHeld(subPage);
    previewEntry = cursor;
    const std::uint32_t id = EntryPage(cursor);
    if (id == 0)
        return;
    subPage = HudWorkManager::Create(id, GetPriority(), -1);
    // An entry whose page class is not a menu page has no page yet.
    if (subPage != nullptr && Page() == nullptr)
        HudCloseHeld(subPage);
}

void cOptionMenuPage::RestartEntryParts()
{
    if (layoutElement == nullptr)
        return;
    for (int i = 0; i < kEntries; ++i) {
        layoutElement->ReplayPart(MenuItemPartA(kOptionEntries, i), kPlayReverse, 1);
        layoutElement->ReplayPart(MenuItemPartC(kOptionEntries, i), kPlayReverse, 1);
    }
}

void cOptionMenuPage::Draw(int entry)
{
    if (layoutElement == nullptr)
        return;
    // While a sub-page runs, the menu's own cursors are hidden. RunPageStep relies on this when it
    // calls Draw with kDrawPlain.
    if (entry == kDrawExit || GetState() == kRunPage) {
        HideCursor(kItemCursorSlot);
        HideCursor(kArrowCursorSlot);
        return;
    }
    ShowItemCursor(layoutElement, MenuItemPartB(kOptionEntries, cursor), kItemCursorSlot);
    ShowItemCursor(layoutElement, MenuItemPartC(kOptionEntries, cursor), kArrowCursorSlot);
    MenuHelpLine::Show(MenuItemMessage(kOptionEntries, cursor));
}

void cOptionMenuPage::MenuSetupStep()
{
    if (backAllowed != 0 && IsCancelTriggered() != 0) {
        ChangeState(kLeaving);
        return;
    }
    switch (GetSubState()) {
    case 0:
        RequestResources();
        MenuBackdrop::Prepare();
        cursor = 0;
        prevCursor = 0;
        enabledMask = kEntryMask;
        // Creates the first sub-page now, so that its own set-up can run while the next step waits
        // for the menu's resources.
        SwapPreview();
        waitCounter = 0;
        backAllowed = 0;
        SetStateQuiet(kSetup, 1);
        return;
    case 1: {
        // A short load shows no sign. After kLoadingShowFrames waits the loading sign appears, and
        // after kBackAllowedFrames cancel is accepted, so a long load can be abandoned.
        if (waitCounter > kLoadingShowFrames)
            MenuBusyIndicator::ShowLoading(GetPriority() + 1);
        if (waitCounter > kBackAllowedFrames)
            backAllowed = 1;
        ++waitCounter;
        cHudMenuPage* page = Page();
        // Set-up waits for the resources and for the first sub-page, but an entry without a page
        // does not hold it up.
        if (AreResourcesReady() == 0 || (page != nullptr && page->IsReady() == 0))
            return;
        OpenHelpLine();
        SetStateQuiet(kSetup, 2);
        [[fallthrough]];
    }
    case 2:
        MenuBusyIndicator::Close();
        if (layoutElement == nullptr) {
            layoutElement = HudWorkManager::Create(kLayoutId, GetPriority(), -1);
            // The sub-state is still 2 here, so a failed creation is tried again on the next
            // update.
            if (layoutElement == nullptr)
                return;
            layoutElement->SetLayer(kMenuLayer);
            layoutElement->PlayAll(kPlay);
            shade999.Take(layoutElement, kColourPart, D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f));
        }
        MenuBackdrop::Show(GetPriority() - 1);
        RestartEntryParts();
        Draw(kDrawEntry);
        SwapPreview();
        backAllowed = 1;
        MenuContext::Get().SetActive(1);
        setupDone = 1;
        SetStateQuiet(kSetup, kReadySubState);
        return;
    default:
        return;
    }
}

void cOptionMenuPage::MenuListStep()
{
    if (GetSubState() == 0) {
        Draw(kDrawPlain);
        prevCursor = cursor;
        SetStateQuiet(kList, 1);
        return;
    }
    MenuPublishHitTable(&kOptionTable, this);
    int clickedEntry = 0;
    if (IsPointerClicked() != 0) {
        // A click on a choice rectangle goes to OnHit. Otherwise, a click on the item rectangle
        // that OnHit last recorded counts as decide.
        const int rect = MenuHitTest(kOptionTable, MenuHitRect::kChoice);
        const int item = MenuHitTest(kOptionTable, MenuHitRect::kItem);
        if (rect >= 0)
            OnHit(rect);
        else if (item >= 0 && item == lastRect)
            clickedEntry = 1;
    }
    if (backAllowed != 0 && IsCancelTriggered() != 0) {
        PlayCancelSe();
        ChangeState(kLeaving);
        return;
    }
    ReportHover();
    MoveGridCursorMasked(&cursor, &enabledMask, kEntries, 1, kEntries, kCursorCue);
    if (IsDecideTriggered() != 0 || clickedEntry != 0) {
        PlayDecideSe();
        ChangeState(kRunPage);
        return;
    }
    // prevCursor is the entry last drawn, so the redraw and the costly sub-page swap happen only
    // on a real move.
    if (cursor != prevCursor) {
        prevCursor = cursor;
        Draw(kDrawPlain);
        SwapPreview();
    }
}

void cOptionMenuPage::RunPageStep()
{
    const int single = MenuContext::Get().IsSinglePurpose();
    cHudMenuPage* page = Page();
    // Sub-state 0 makes sure the page exists, 1 waits until it is ready and 2 activates it. Then 3
    // waits for it to start leaving, 4 for it to be done, and 5 brings the menu back.
    switch (GetSubState()) {
    case 0:
        MenuContext::Get().SetActive(0);
        SwapPreview();
        // SwapPreview may have replaced the object behind the local page pointer, so the step ends
        // here and the next update fetches it again.
        SetStateQuiet(kRunPage, 1);
        return;
    case 1:
        if (page == nullptr) {
            // No page behind this entry: back to the list.
            MenuContext::Get().SetActive(1);
            ChangeState(single != 0 ? kLeaving : kList);
            return;
        }
        // A page that leaves during its own set-up is never activated; the menu goes straight to
        // the return step.
        if (page->IsLeaving() != 0) {
            SetStateQuiet(kRunPage, 5);
            return;
        }
        if (page->IsReady() == 0)
            return;
        SetStateQuiet(kRunPage, 2);
        [[fallthrough]];
    case 2:
        page->Activate();
        MenuHelpLine::Clear();
        Draw(kDrawPlain);
        RestartEntryParts();
        MenuBackdrop::Hide();
        SetStateQuiet(kRunPage, 3);
        return;
    case 3:
        if (page == nullptr || page->IsLeaving() != 0)
            SetStateQuiet(kRunPage, 4);
        return;
    case 4:
        // A single-purpose menu does not wait for the page to be done; its own leaving state
        // closes the page.
        if (single != 0) {
            ChangeState(kLeaving);
            return;
        }
        if (page != nullptr && page->IsDone() == 0)
            return;
        SetStateQuiet(kRunPage, 5);
        [[fallthrough]];
    case 5:
        MenuBackdrop::Show(GetPriority() - 1);
        // The same object is used again as the preview, so returning to the list needs no new
        // sub-page.
        if (page != nullptr)
            page->Resume();
        MenuContext::Get().SetActive(1);
        if (single != 0) {
            ChangeState(kLeaving);
        } else {
            // The state must change before Draw, which would hide the cursors if it still saw
            // kRunPage.
            ChangeState(kList);
            Draw(kDrawPlain);
        }
        return;
    default:
        return;
    }
}

// The layout fades in either case; the backdrop and button guide follow only when withBackdrop is
// set.
void cOptionMenuPage::ApplyFadeAlpha(int withBackdrop)
{
    if (layoutElement != nullptr)
        layoutElement->SetAlpha(fade);
    if (withBackdrop != 0) {
        MenuBackdrop::SetAlpha(fade, 0);
        HudSystem::SetButtonGuideAlpha(fade);
    }
}

void cOptionMenuPage::FadeStep()
{
    if (GetSubState() == 0) {
        cHudMenuPage* page = Page();
        // A sub-page still in set-up is left to finish before it is closed, unless it is already
        // leaving.
        if (page != nullptr && page->IsReady() == 0 && page->IsLeaving() == 0)
            return;
        fadeCounter = kFadeFrames;
        fade = 1.0f;
        HudCloseHeld(subPage);
        Draw(kDrawExit);
        // Decided once and kept for the whole fade. The shared parts fade only if this menu owns
        // the help line or all menus are closing; otherwise they stay for the menu that remains.
        fadeOthers = ownsHelpLine != 0 || MenuContext::Get().closeAll != 0 ? 1 : 0;
        if (fadeOthers != 0)
            MenuHelpLine::Close();
        ApplyFadeAlpha(fadeOthers);
        SetStateQuiet(kLeaving, 1);
        return;
    }
    // The frame counter ends the fade, not the alpha; the clamp stops rounding from taking the
    // alpha below zero.
    fade -= 1.0f / static_cast<float>(kFadeFrames);
    if (fade < 0.0f)
        fade = 0.0f;
    ApplyFadeAlpha(fadeOthers);
    if (--fadeCounter > 0)
        return;
    HudCloseHeld(layoutElement);
    ReleaseResources();
    MenuBackdrop::Release();
    ChangeState(kDone);
}

int cOptionMenuPage::OnHit(int rect)
{
    if (GetState() != kList)
        return 0;
    // Recorded before the range checks; the list step compares a later click with it to recognise
    // a click on the same rectangle.
    lastRect = rect;
    if (rect == kBackRect) {
        // The back prompt raises a trigger bit instead of changing state here, so the reaction is
        // left to the normal input checks.
        HudMenuTrigger |= 0x20u;
        return 1;
    }
    // Only even indices up to 10 select an entry, for example 6 gives entry 3. The odd ones are
    // the hover copies.
    if (rect < 0 || rect > 10 || rect % 2 != 0)
        return 0;
    const int entry = rect / 2;
    if (entry != cursor) {
        cursor = entry;
        PlaySe(kCursorCue);
        // Keeping prevCursor in step stops MenuListStep from redrawing and swapping a second time
        // for the same move.
        prevCursor = cursor;
        Draw(kDrawPlain);
        SwapPreview();
    }
    return 1;
}
