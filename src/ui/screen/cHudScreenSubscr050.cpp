/*
 * Counts the collected entries of two pages, shows the totals and single entries, and switches
 * pages with a fade. OnStart settles whether the screen runs inside or outside a room, which
 * decides where first-page entries are looked up and whether counts go to a track element or a
 * separately made panel. UpdatePage runs once a frame and returns the list index on the first
 * page, or -1 on the second page and during a switch.
 */
#include "ui/screen/cHudScreenSubscr050.h"

#include "render/FadeManager.h"
#include "save/HwAchievements.h"
#include "scene/ItemInventory.h"
#include "scene/SceneManager.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudWork.h"

namespace {

// Shared by all instances and kept until replaced; null means the real achievement query is used.
int (*gCollectionAchievementTest)(int n) = nullptr;

int CollectionAchievement(int n)
{
    return gCollectionAchievementTest != nullptr ? gCollectionAchievementTest(n) : AchievementIsUnlocked(0, n);
}

// Two-digit counts, units first.
void ShowCollectionCount(cHudWork* work, int value, int units, int tens)
{
    work->ShowNumber(static_cast<std::uint32_t>(value), 1, units, tens);
}

} // namespace

void cHudScreenSubscr050::SetAchievementTest(int (*test)(int n))
{
    gCollectionAchievementTest = test;
}

int cHudScreenSubscr050::IsCollected(int entry, int inRoom)
{
    if (entry < 0 || entry >= kEntries)
        return 0;
    // Entries count from 0, achievements and item bits from 1, so entry 0 asks for number 1.
    // Second-page entries use the item bit even outside a room. The answer is reduced to 0 or 1
    // because CountCollected adds it up.
    if (inRoom == 0 && entry < kFirstEntries)
        return CollectionAchievement(entry + 1) != 0 ? 1 : 0;
    return ItemTestExtraBit(entry + 1);
}

int cHudScreenSubscr050::CountCollected(int first, int count, int inRoom)
{
    int n = 0;
    for (int e = first; e < first + count; ++e)
        n += IsCollected(e, inRoom);
    return n;
}

void cHudScreenSubscr050::OnStart()
{
    page_ = switchStep_ = timer_ = listIndex_ = 0;
    switchEnabled_ = 1;
    // No guide is shown yet, so the first idle UpdatePage shows one.
    guide_ = -1;
    fade_ = 0;
    shown_[0] = shown_[1] = shown_[2] = 0;
    panel_ = nullptr;
    // A room id of 0 or below counts as outside.
    outsideRoom_ = SceneManager::GetRoomId() <= 0 ? 1 : 0;
    AddLayoutData(kExtraLayoutId, nullptr);
    if (outsideRoom_ != 0) {
        AddLayoutData(kOutsideLayoutId, nullptr);
        // The count panel is made as the tracks start: its layout in by then.
        AddLayoutData(kPanelId, nullptr);
    }
}

void cHudScreenSubscr050::EndFade()
{
    // 0 stands for no fade, so calling this again does nothing.
    if (fade_ != 0)
        cFadeManager::Remove(fade_);
    fade_ = 0;
}

void cHudScreenSubscr050::OnEnd()
{
    // A switch cut short leaves no black screen behind.
    EndFade();
    HudCloseHeld(panel_);
    guide_ = -1;
}

void cHudScreenSubscr050::ShowPage()
{
    if (cHudWork* list = GetTrackWork(kListTrack)) {
        list->SetPartVisible(kFirstPagePart, page_ == 0 ? 1 : 0, 1);
        list->SetPartVisible(kSecondPagePart, page_ != 0 ? 1 : 0, 1);
    }
}

void cHudScreenSubscr050::OnTrackStart(int track)
{
    if (track == kListTrack)
        ShowPage();
    if (outsideRoom_ == 0) {
        if (track == kCountTrack)
            ShowCounts();
        return;
    }
    // Made by whichever track starts first; if creation fails, the next track start tries again.
    // It has to come before ShowCounts below, which writes to the panel when outside a room.
    if (panel_ == nullptr) {
        panel_ = HudWorkManager::Create(kPanelId, kPanelPriority, -1);
        if (panel_ != nullptr)
            panel_->SetLayer(GetLayer());
    }
    if (track == kOutsideHiddenTrack)
        if (cHudWork* hidden = GetTrackWork(track))
            hidden->SetAllVisible(0);
    if (track == kCountTrack)
        ShowCounts();
}

void cHudScreenSubscr050::ShowCounts()
{
    const int inRoom = outsideRoom_ == 0 ? 1 : 0;
    // Stored before the element check, so the counts are up to date even when there is nothing to
    // draw them on.
    shown_[0] = CountCollected(0, kFirstEntries, inRoom);
    shown_[1] = CountCollected(kFirstEntries, kSecondEntries, inRoom);
    shown_[2] = DiscoveryCount();
    cHudWork* work = inRoom != 0 ? GetTrackWork(kCountTrack) : panel_;
    if (work == nullptr)
        return;
    ShowCollectionCount(work, shown_[0], 10, 11);
    ShowCollectionCount(work, kFirstEntries, 14, 15);
    ShowCollectionCount(work, shown_[1], 12, 13);
    ShowCollectionCount(work, kSecondEntries, 16, 17);
    // Outside a room the panel's third count is the first one again.
    work->ShowNumber(static_cast<std::uint32_t>(inRoom != 0 ? shown_[2] : shown_[0]), 1, 20, 21, 22);
    work->ShowNumber(static_cast<std::uint32_t>(kEntries), 1, 23, 24, 25);
}

void cHudScreenSubscr050::ShowEntryOn(cHudScreen* detail, int entry, int inRoom)
{
    cHudWork* work = detail != nullptr ? detail->GetTrackWork(kCountTrack) : nullptr;
    if (work == nullptr || entry < 0 || entry >= kEntries)
        return;
    const int collected = IsCollected(entry, inRoom);
    // These four entries hide behind kUncollectedCell until collected; the others show their own
    // cell either way. Uncollected entry 10 is masked but still numbered 11.
    const bool masked = collected == 0 && (entry == 10 || entry == 11 || entry == 16 || entry == 17);
    work->SetPartCell(kEntryPart, masked ? kUncollectedCell : entry, 1, 0);
    work->SetPartVisible(kCollectedPart, collected, 1);
    ShowCollectionCount(work, entry + 1, 10, 11);
}

void cHudScreenSubscr050::ShowEntry(int entry)
{
    ShowEntryOn(this, entry, outsideRoom_ == 0 ? 1 : 0);
}

// Inputs: the page triggers, up and down. State: page, switch step
// (0 idle, 1 fading out, 2 black, 3 fading in, 4 settling), timer, list
// index. Outputs: the button guide, the fade, the list index.
int cHudScreenSubscr050::UpdatePage()
{
    switch (switchStep_) {
    case 0: {
        const int guide = page_ == 0 ? kFirstPageGuide : kSecondPageGuide;
        if (guide != guide_) {
            HudSystem::ShowButtonGuide(guide, kGuidePriority, 0.0f);
            guide_ = guide;
        }
        const std::uint32_t triggers = page_ == 0 ? kFirstPageTriggers : kSecondPageTriggers;
        if (switchEnabled_ != 0 && IsPressedMask(triggers) != 0) {
            // This fade has to keep the screen black after its frames run out, through step 2,
            // until EndFade removes it.
            fade_ = cFadeManager::Set(0, 0, kBlack, kFadeOutFrames, cFadeManager::kHold, 0, kFadeTable, -1);
            switchStep_ = 1;
            timer_ = 0;
            return -1;
        }
        const int count = page_ == 0 ? kFirstEntries : kSecondEntries;
        MoveCursorClamp(&listIndex_, count, 1, count, kListCue);
        // The cursor moves on the second page as well, but the caller gets -1 there.
        return page_ == 0 ? listIndex_ : -1;
    }
    case 1:
        // The timer counts the same constant that was given to the fade, so the two end together.
        if (++timer_ >= kFadeOutFrames) {
            switchStep_ = 2;
            timer_ = 0;
        }
        return -1;
    case 2:
        if (++timer_ >= kBlackFrames) {
            // The old fade must go before fade_ takes the new handle, or nothing could remove it
            // any more.
            EndFade();
            fade_ = cFadeManager::Set(0, kBlack, 0, kFadeInFrames, 0, 0, kFadeTable, -1);
            switchStep_ = 3;
            timer_ = 0;
        }
        return -1;
    case 3:
        if (++timer_ >= kFadeInFrames) {
            // The pages have separate entry counts, so the index returns to 0, which fits either
            // one.
            listIndex_ = 0;
            switchStep_ = 4;
            timer_ = 0;
        }
        return -1;
    default:
        if (++timer_ >= kSettleFrames) {
            // The page flips after the settle frames, 0 to 1 or 1 to 0; the next call is idle
            // again and shows the new page's guide.
            page_ = 1 - page_;
            ShowPage();
            switchStep_ = 0;
            timer_ = 0;
        }
        return -1;
    }
}
