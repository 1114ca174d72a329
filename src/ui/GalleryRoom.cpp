/*
 * Drives a gallery visit from play through the prize menu to leaving, with the phase deciding what
 * Step advances. In the prize phase the HUD's selection and dialog answers become the menu's
 * input, and the menu's points, busy flag and state go back to the HUD.
 */
#include "ui/GalleryRoom.h"

#include "hw/input/InputPoll.h"
#include "scene/ItemInventory.h"
#include "scene/ButtonMashHud.h"
#include "ui/hud/HudFacade.h"
#include "ui/GalleryHud.h"

namespace GalleryRoom {

namespace {

constexpr int kConfirmState = 1;
constexpr int kConvertState = 10;
constexpr int kHighlightFrame = 250;

struct cRun {
    int phase = kIdle;
    ShootingGallery gallery;
    GalleryPrizeMenu menu;
};
cRun gRun;

// The dialog of a menu state (-1: none).
int DialogOf(int state)
{
    // The -1 matches no HUD dialog, so opening or closing it does nothing and its answer reads as
    // unanswered.
    return state == kConfirmState ? GalleryHud::kConfirmDialog
           : state == kConvertState ? GalleryHud::kConvertDialog
                                    : -1;
}

// A state's dialog opens when the state is entered and closes when it is
// left.
void FollowDialogs(int before, int after)
{
    // Reopening a dialog clears its answer, so an unchanged state must leave it alone. Going from
    // 0 to 1 closes nothing and opens the confirm dialog.
    if (before == after)
        return;
    GalleryHud::CloseDialog(DialogOf(before));
    GalleryHud::OpenDialog(DialogOf(after));
}

cGalleryMenuInput MenuInput(std::uint32_t trigger)
{
    cGalleryMenuInput in;
    in.buy = (trigger & kBuyBit) != 0;
    in.leave = (trigger & kLeaveBits) != 0;
    // Asked for the state before the step. For an open confirm dialog this call can also consume
    // the shop's input, so it is made once per frame.
    const int answer = GalleryHud::DialogAnswer(DialogOf(gRun.menu.State()));
    in.yes = answer == GalleryHud::kYes;
    in.no = answer == GalleryHud::kNo;
    in.selected.id = GalleryHud::SelectedPrizeItem();
    in.selected.cost = GalleryHud::SelectedPrizeCost();
    in.selected.blocked = GalleryHud::SelectedPrizeBlocked() != 0;
    return in;
}

void StepMenu(std::uint32_t trigger)
{
    GalleryHud::SetPoints(gRun.menu.Points());
    // Busy still holds the previous step's result here, so the cursor is already locked on the
    // frame after a dialog opens.
    GalleryHud::SetPrizeCursorEnabled(gRun.menu.Busy() ? 0 : 1);
    const int before = gRun.menu.State();
    const int running = gRun.menu.Step(MenuInput(trigger));
    FollowDialogs(before, gRun.menu.State());
    HudSetCounterHighlight(gRun.menu.Highlight() ? 1 : 0, kHighlightFrame);
    // Sent again so that a purchase or pay-out made in this step shows in the same frame.
    GalleryHud::SetPoints(gRun.menu.Points());
    if (running == 0) {
        // Closing the list also clears its dialogs, which matters when leaving with 0 points: the
        // convert dialog was opened just above.
        GalleryHud::ClosePrizeList();
        gRun.phase = kLeave;
    }
}

} // namespace

int IsPrizeBlocked(int item)
{
    // Bonus prizes raise counters instead of the inventory, so they are answered before the row
    // lookup, where an item without a row counts as blocked.
    if (item == GalleryPrizeMenu::kBonusAPrize || item == GalleryPrizeMenu::kBonusBPrize)
        return 0;
    const cItemRow* row = ItemFindRow(item);
    return row == nullptr || ItemGetCount(item) >= row->maximum ? 1 : 0;
}

void Start(const cGalleryHost* host)
{
    GalleryHud::SetPrizeBlockQuery(IsPrizeBlocked);
    gRun.gallery.Init(host);
    gRun.phase = kPlaying;
}

void StartPrizeMenu(int points)
{
    GalleryHud::SetPrizeBlockQuery(IsPrizeBlocked);
    gRun.menu.Init(points);
    GalleryHud::OpenPrizeList();
    gRun.phase = kPrizes;
}

int Step(const cGalleryInput& play, std::uint32_t menuTrigger)
{
    switch (gRun.phase) {
    case kPlaying:
        if (gRun.gallery.Step(play) != 0)
            break;
        // Reached once per run, because both paths below leave the playing phase.
        gRun.gallery.Cleanup();
        if (gRun.gallery.IsFinished()) {
            gRun.phase = kLeave;
            break;
        }
        StartPrizeMenu(gRun.gallery.Score().Points());
        break;
    case kPrizes:
        StepMenu(menuTrigger);
        break;
    default:
        break;
    }
    return gRun.phase;
}

int Phase()
{
    return gRun.phase;
}

const ShootingGallery& Gallery()
{
    return gRun.gallery;
}

const GalleryPrizeMenu& Menu()
{
    return gRun.menu;
}

void End()
{
    // In the later phases Step has already cleaned the gallery up.
    if (gRun.phase == kPlaying)
        gRun.gallery.Cleanup();
    if (gRun.phase == kPrizes)
        HudSetCounterHighlight(0, kHighlightFrame);
    GalleryHud::ClosePrizeList();
    ShootingGallery::CloseHud();
    gRun.phase = kIdle;
}

cGalleryInput PadInput()
{
    cGalleryInput in;
    in.stickX = static_cast<int>(gPadCombined.leftX);
    in.stickY = static_cast<int>(gPadCombined.leftY);
    in.pad = Hw::IsPadConnected(0) != 0;
    in.trigger = gPadCombined.pressed;
    return in;
}

std::uint32_t PadTrigger()
{
    return gPadCombined.pressed;
}

} // namespace GalleryRoom
