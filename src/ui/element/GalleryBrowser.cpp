/*
 * Runs the gallery from one global state, gBrowser. Update merges the trigger and direction words,
 * lets StepPage settle the page, then runs StepSlideshow or StepBrowse, which push the result to
 * the panel, and publishes the matching hit table. StepPage has to come first, because it
 * refreshes the entry count and last page that the later steps test against. Pointer hits arrive
 * through OnPointer, which either adds button bits to HudMenuTrigger, so a click follows the path
 * of a key press, or moves the index directly.
 */
#include "ui/element/GalleryBrowser.h"

#include "state/ProgressFlags.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/HudWorkManager.h"
#include "ui/hud/HudCueLog.h"
#include "ui/hud/cHudGalleryPanel.h"
#include "ui/menu/MenuHitTable.h"
#include "ui/screen/MenuRoomSelector.h"

int GalleryGetEntryCount()
{
    // The count depends on two progress flags, so StepPage asks for it again on every Update
    // instead of keeping the first answer.
    return GalleryGrid::EntryCount(GalleryKind, IsProgressFlagSet(21), IsProgressFlagSet(22));
}

namespace GalleryBrowser {

namespace {

// page * kPerPage + index names the current picture. The index runs from 0 to 5, but can stand at
// 6 between two Updates while a page turn is being finished.
struct cBrowser {
    std::int32_t exit = 0;
    std::int32_t detail = 0;
    std::int32_t entryCount = 0;
    std::int32_t lastPage = 0;
    std::int32_t page = 0;
    std::int32_t index = 0;
    // Set by StepSlideshow when a page has run out and consumed by StepPage on the next Update.
    std::int32_t advance = 0;
    std::int32_t caption = 0;
    std::int32_t captionTimer = 0;
    std::int32_t slideCounter = 0;
    // Updates left before another cursor cue may sound; shared by key and pointer moves.
    std::int32_t cueGuard = 0;
    cGalleryGridPanel* panel = nullptr;
    const MenuHitTable* published = nullptr;
};

cBrowser gBrowser;

constexpr std::uint32_t kUp = HudMenuInput::kUp | HudMenuInput::kUpRepeat;
constexpr std::uint32_t kDown = HudMenuInput::kDown | HudMenuInput::kDownRepeat;
constexpr std::uint32_t kLeft = HudMenuInput::kLeft | HudMenuInput::kLeftRepeat;
constexpr std::uint32_t kRight = HudMenuInput::kRight | HudMenuInput::kRightRepeat;
constexpr std::uint32_t kDecide = HudMenuInput::kDecide, kCancel = HudMenuInput::kCancelA;
constexpr std::uint32_t kPrevPage = HudMenuInput::kPrevPageA, kNextPage = HudMenuInput::kNextPageA;
constexpr int kCursorCue = 31, kOpenCue = 30, kLeaveCue = 32, kCueGuardFrames = 4;

int BrowserHit(cHudWork* owner, int entry)
{
    return owner != nullptr ? OnPointer(entry) : 0;
}

constexpr MenuHitRect kPrevArrow = MenuHitClick(100, 280, 230, 390), kNextArrow = MenuHitClick(1045, 280, 1175, 390);
// Picture i: column i % 3 (x 230-475, 520-760, 800-1045), row i / 3 (y 70-315, 355-600).
constexpr MenuHitRect kPic0 = MenuHitHover(230, 70, 475, 315), kPic1 = MenuHitHover(520, 70, 760, 315),
                      kPic2 = MenuHitHover(800, 70, 1045, 315), kPic3 = MenuHitHover(230, 355, 475, 600),
                      kPic4 = MenuHitHover(520, 355, 760, 600), kPic5 = MenuHitHover(800, 355, 1045, 600);
constexpr MenuHitRect kNo = kMenuHitNone;
// The position in this table is the entry number OnPointer receives: 0 and 1 the arrows, 4 cancel,
// and 5, 7 ... 15 the pictures. The kNo fillers keep that numbering, so removing one would shift
// the entries after it.
constexpr MenuHitRect kBrowseRects[17] = {
    kPrevArrow, kNextArrow, kNo, kNo, MenuHitClick(880, 610, 1175, 660),
    kPic0,      kNo,        kPic1, kNo, kPic2, kNo, kPic3, kNo, kPic4, kNo, kPic5, kNo};
constexpr MenuHitRect kDetailRects[5] = {kPrevArrow, kNextArrow, kNo, kNo, MenuHitClick(960, 640, 1120, 680)};
constexpr MenuHitRect kSlideshowRects[5] = {kNo, kNo, kNo, kNo, MenuHitClick(845, 640, 1120, 680)};
constexpr MenuHitTable kBrowseMap = {BrowserHit, 17, kBrowseRects};
constexpr MenuHitTable kDetailMap = {BrowserHit, 5, kDetailRects};
constexpr MenuHitTable kSlideshowMap = {BrowserHit, 5, kSlideshowRects};

void Cue(int cue)
{
    HudPlayBankCue("core", cue);
}

void Publish(const MenuHitTable* map)
{
    gBrowser.published = map;
    MenuPublishHitTable(map, gBrowser.panel);
}

int IsSlideshow()
{
    return GalleryKind == kSlideshowKind ? 1 : 0;
}

// The panel takes grid and page input: there is one, it shows the grid and
// no transition runs.
int Browsing()
{
    cBrowser& b = gBrowser;
    return b.panel != nullptr && b.detail == 0 && cHudGalleryPanel(b.panel).IsBusy() == 0 ? 1 : 0;
}

int Beyond(int index)
{
    // Page 2, index 3 is picture 15, which is beyond the end when there are 15 entries.
    return gBrowser.page * kPerPage + index >= gBrowser.entryCount ? 1 : 0;
}

void StepPage(std::uint32_t input)
{
    cBrowser& b = gBrowser;
    const int oldPage = b.page;
    if (IsSlideshow() != 0) {
        if (b.advance != 0) {
            ++b.page;
            b.index = 0;
        }
        b.advance = 0;
    } else if (Browsing() != 0) {
        if ((input & kPrevPage) != 0)
            --b.page;
        if ((input & kNextPage) != 0)
            ++b.page;
    }
    b.entryCount = GalleryGetEntryCount();
    // 13 entries give 12 / 6 = 2 as the last page. With no entries, -1 / 6 truncates to 0, so the
    // last page is never negative.
    b.lastPage = (b.entryCount - 1) / kPerPage;
    // The count may have shrunk or the turn gone too far: the slideshow wraps to the start, while
    // browsing stays on the last page.
    if (b.page > b.lastPage)
        b.page = IsSlideshow() != 0 ? 0 : b.lastPage;
    if (b.page != oldPage)
        b.index = 0;
}

void StepSlideshow(std::uint32_t input)
{
    cBrowser& b = gBrowser;
    // The counter must exceed 360, so a picture changes on the 361st Update.
    if (++b.slideCounter > kSlideFrames) {
        ++b.index;
        b.slideCounter = 0;
    }
    if (b.index >= kPerPage)
        b.advance = 1;
    // With 14 entries the show restarts at page 2, index 2. With 12 it restarts at page 1, index
    // 6, where the block above has just set advance.
    if (b.page * kPerPage + b.index == b.entryCount) {
        b.page = 0;
        b.index = 0;
        // The show starts again on page 0: a turn left pending by a full
        // last page would skip it.
        b.advance = 0;
    }
    cHudGalleryPanel panel(b.panel);
    panel.SetFirstPage(1);
    panel.SetLastPage(0);
    panel.SetPage(b.page);
    panel.SetIndex(b.index);
    panel.SetDetail(1);
    panel.SetCaption(0);
    if ((input & kCancel) != 0) {
        Cue(kLeaveCue);
        b.exit = 1;
    }
}

void StepBrowse(std::uint32_t input)
{
    cBrowser& b = gBrowser;
    const int oldIndex = b.index;
    // An index of 6 gives column 0 and the lower row here, which would come out as 3; the test on
    // oldIndex below turns it into 5.
    int column = b.index % kColumns;
    int lower = b.index > 2 ? 1 : 0;
    // Sampled once, so the press that opens the detail view is not handled again by the detail
    // branch in the same Update.
    const int browsing = Browsing();
    if (browsing != 0) {
        if ((input & kLeft) != 0)
            --column;
        if ((input & kRight) != 0)
            ++column;
        // With two rows, up and down are the same move, and both wrap.
        if ((input & (kUp | kDown)) != 0)
            lower ^= 1;
        column = column < 0 ? kColumns - 1 : (column >= kColumns ? 0 : column);
    }
    // An index of 6 left by the previous frame's turn back is the last
    // picture of its page.
    b.index = lower == 0 ? column : (oldIndex == kPerPage ? kPerPage - 1 : column + kColumns);
    // A short last page has no picture in some cells. With 8 entries on page 1, a move right from
    // index 1 reaches picture 8 and is undone.
    if (Beyond(b.index) != 0)
        b.index = oldIndex;
    if (browsing != 0) {
        // A page turn in the same frame takes precedence over decide and cancel.
        if ((input & (kPrevPage | kNextPage)) == 0) {
            if ((input & kDecide) != 0) {
                b.detail = 1;
                b.caption = 1;
                b.captionTimer = 0;
                Cue(kOpenCue);
            } else if ((input & kCancel) != 0) {
                Cue(kLeaveCue);
                b.exit = 1;
            }
        }
    } else {
        const int before = b.index;
        if (b.detail != 0) {
            if ((input & kPrevPage) != 0)
                --b.index;
            if ((input & kNextPage) != 0)
                ++b.index;
        }
        // Tested before the page turn below, so an index of 6 survives only if the next page has a
        // picture.
        if (Beyond(b.index) != 0)
            b.index = before;
        if (b.index != before) {
            b.captionTimer = 0;
            if (b.detail != 0)
                b.caption = 1;
        }
        if (b.index >= kPerPage) {
            if (b.page >= b.lastPage) {
                b.index = kPerPage - 1;
            } else {
                ++b.page;
                b.index = 0;
            }
        } else if (b.index < 0) {
            if (b.page <= 0) {
                b.index = 0;
            } else {
                --b.page;
                // Left at 6 as a mark of a turn back; the next StepBrowse resolves it to 5.
                b.index = kPerPage;
            }
        }
        // The caption hides when the timer reaches 180. The timer then stays there, so the hiding
        // happens once per picture.
        if (b.captionTimer < kCaptionFrames && ++b.captionTimer == kCaptionFrames)
            b.caption = 0;
        if (b.detail != 0) {
            if ((input & kDecide) != 0) {
                // Ending the timer by hand keeps the automatic hiding from undoing a caption the
                // player has just switched on.
                b.captionTimer = kCaptionFrames;
                b.caption ^= 1;
            } else if ((input & kCancel) != 0) {
                b.detail = 0;
                b.caption = 0;
                Cue(kLeaveCue);
            }
        }
    }
    // A turn back from page 0 leaves StepPage with -1; it is brought into range before the panel
    // sees it.
    b.page = b.page < 0 ? 0 : (b.page > b.lastPage ? b.lastPage : b.page);
    cHudGalleryPanel panel(b.panel);
    panel.SetFirstPage(b.page <= 0 ? 1 : 0);
    panel.SetLastPage(b.page >= b.lastPage ? 1 : 0);
    panel.SetPage(b.page);
    panel.SetIndex(b.index);
    panel.SetDetail(b.detail);
    panel.SetCaption(b.caption);
    // After a cue the next four Updates only count down, so quick cursor moves in that time are
    // silent. oldIndex was read after StepPage and OnPointer had their turn, so only moves made in
    // this method sound here.
    if (b.cueGuard > 0) {
        --b.cueGuard;
    } else if (b.detail == 0 && b.index != oldIndex) {
        Cue(kCursorCue);
        b.cueGuard = kCueGuardFrames;
    }
}

} // namespace

void Init()
{
    gBrowser = cBrowser{};
    gBrowser.panel = dynamic_cast<cGalleryGridPanel*>(HudWorkManager::Create(cGalleryGridPanel::kId, kPriority, -1));
}

int Close()
{
    cGalleryGridPanel* panel = gBrowser.panel;
    gBrowser.panel = nullptr;
    // The selection must not go on naming a panel that is closing. The rest of gBrowser is kept,
    // so IsExit and the other getters still answer after Close.
    if (HudPointerSelection.owner == panel && panel != nullptr)
        HudPointerSelection = {};
    if (panel == nullptr)
        return 0;
    panel->Close();
    return 1;
}

void Update()
{
    const std::uint32_t input = HudMenuTrigger | HudMenuDirection;
    if (IsSlideshow() != 0) {
        StepPage(input);
        StepSlideshow(input);
        Publish(&kSlideshowMap);
        return;
    }
    StepPage(input);
    StepBrowse(input);
    // In the detail view with the caption hidden neither table is published, and GetPublishedMap
    // goes on returning the earlier one.
    if (gBrowser.detail == 0)
        Publish(&kBrowseMap);
    else if (gBrowser.caption != 0)
        Publish(&kDetailMap);
}

int OnPointer(int entry)
{
    cBrowser& b = gBrowser;
    if (IsSlideshow() != 0) {
        if (entry == 4)
            HudMenuTrigger |= kCancel;
        return 1;
    }
    if (entry == 0)
        HudMenuTrigger |= kPrevPage;
    else if (entry == 1)
        HudMenuTrigger |= kNextPage;
    else if (entry == 4)
        HudMenuTrigger |= kCancel;
    // Entry 9 is picture (9 - 5) / 2 = 2. Hovering the picture already selected, or an empty cell,
    // changes nothing and makes no sound.
    if (b.detail == 0 && entry >= 5 && entry <= 15 && entry % 2 == 1) {
        const int index = (entry - 5) / 2;
        if (Beyond(index) == 0 && index != b.index) {
            b.index = index;
            if (b.cueGuard == 0) {
                Cue(kCursorCue);
                b.cueGuard = kCueGuardFrames;
            }
        }
    }
    return 1;
}

int IsExit() { return gBrowser.exit; }
int IsDetail() { return gBrowser.detail; }
int IsCaption() { return gBrowser.caption; }
int GetPage() { return gBrowser.page; }
int GetIndex() { return gBrowser.index; }
int GetLastPage() { return gBrowser.lastPage; }
int GetEntryCount() { return gBrowser.entryCount; }
const MenuHitTable* GetPublishedMap() { return gBrowser.published; }

} // namespace GalleryBrowser
