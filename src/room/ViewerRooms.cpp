/*
 * Runs four small rooms for looking at UI pieces. The first opens the combo list and closes it on
 * leaving, the second opens menu pages and shows a running counter, and the other two step an
 * index through a row table and show the chosen row's value on confirm. Start sets a room up, the
 * rooms with work in Update poll pad 0 there, and Release closes what was shown.
 */
#include "room/ViewerRooms.h"

#include "hw/input/InputPoll.h"
#include "hw/math/cRandom.h"
#include "obj/ObjManager.h"
#include "state/GameProgress.h"
#include "ui/FrontScreens.h"
#include "ui/FrontUi.h"
#include "ui/HudSwitches.h"
#include "ui/PauseMenuFront.h"
#include "ui/ViewerUi.h"

namespace {

constexpr std::uint32_t kViewerConfirm = 0x10;
constexpr std::uint32_t kViewerLeft = 0x1;
constexpr std::uint32_t kViewerRight = 0x2;
constexpr std::uint32_t kViewerDown = 0x4;
constexpr std::uint32_t kViewerUp = 0x8;
constexpr std::uint32_t kPageTestHeld = 0x8000;
constexpr int kViewerComboBit = 22;
constexpr std::uint32_t kViewerMessage = 0x20e10000;

// Our own debug labels: the game's tables name enemy kinds and stages.
constexpr ViewerRow kCaptions[kCaptionRows + 1] = {
    {0, 0, "caption 00"},   {1, 1, "caption 01"},   {2, 2, "caption 02"},   {3, 3, "caption 03"},
    {4, 4, "caption 04"},   {5, 5, "caption 05"},   {6, 6, "caption 06"},   {7, 7, "caption 07"},
    {8, 8, "caption 08"},   {9, 9, "caption 09"},   {10, 10, "caption 10"}, {11, 11, "caption 11"},
    {12, 12, "caption 12"}, {13, 13, "caption 13"}, {14, 14, "caption 14"}, {15, 15, "caption 15"},
    {16, 16, "caption 16"}, {17, 17, "caption 17"}, {18, 18, "caption 18"}, {19, 19, "caption 19"},
    {20, 20, "caption 20"}, {21, 21, "caption 21"}, {22, 22, "caption 22"}, {23, 23, "caption 23"},
    {24, 24, "caption 24"}, {25, 25, "caption 25"}, {-1, 0, ""},
};
constexpr ViewerRow kAreaTitles[kAreaTitleRows + 1] = {
    {0, 0, "area title 00"},   {1, 1, "area title 01"},   {2, 2, "area title 02"},   {3, 3, "area title 03"},
    {4, 4, "area title 04"},   {5, 5, "area title 05"},   {6, 6, "area title 06"},   {7, 7, "area title 07"},
    {8, 8, "area title 08"},   {9, 9, "area title 09"},   {10, 10, "area title 10"}, {11, 11, "area title 11"},
    {12, 12, "area title 12"}, {13, 13, "area title 13"}, {14, 14, "area title 14"}, {15, 15, "area title 15"},
    {16, 16, "area title 16"}, {17, 17, "area title 17"}, {18, 18, "area title 18"}, {-1, 0, ""},
};

// Kept across visits: neither Start nor Release of the counter room resets it, so a count left
// running resumes from where it stopped.
std::int32_t gCounterValue = 0;
cUiStandIn* gViewerMessage = nullptr;
// Tells that the message was attempted, not that it exists: gViewerMessage may be null while this
// is true.
bool gViewerMessageShown = false;

// The row index moved by the repeat word, kept within the rows.
std::int32_t StepIndex(std::int32_t index, int rows)
{
    // Left and right together cancel out. The ends hold and do not wrap: with 26 rows, right at
    // index 25 gives 26, which comes back as 25.
    const std::uint32_t repeat = gPadState[0].repeat;
    if (repeat & kViewerLeft)
        --index;
    if (repeat & kViewerRight)
        ++index;
    return index < 0 ? 0 : index >= rows ? rows - 1 : index;
}

bool ConfirmPressed()
{
    return (gPadState[0].pressed & kViewerConfirm) != 0;
}

} // namespace

const ViewerRow* CaptionTable()
{
    return kCaptions;
}

const ViewerRow* AreaTitleTable()
{
    return kAreaTitles;
}

void cR0e0::Start()
{
    ObjManager::Create(0x61000, nullptr, -1);
    ObjManager::Create(0x61001, nullptr, -1);
    cGameProgress::SetFlagSet3(kViewerComboBit);
    HudManagerResetAll();
    HudSetDisabled(1);
    HudSetListMode(1);
    ComboListOpen(0);
}

void cR0e0::Release()
{
    ComboListClose();
    HudSetListMode(0);
}

std::int32_t cR0e1::CounterValue()
{
    return gCounterValue;
}

void cR0e1::Start()
{
    UiFlowSetEnabled(0);
    gViewerMessageShown = false;
}

void cR0e1::Update()
{
    if (!gViewerMessageShown) {
        gViewerMessage = MessPlayerManager::PlayInList(kViewerMessage, 300, 200, 255);
        if (gViewerMessage != nullptr)
            gViewerMessage->SetSubAlpha(1.0f);
        gViewerMessageShown = true;
    }
    // While the held bit is down, one page at most opens per update, in the order up, down, left,
    // right. The in-game menu step runs just when none of these repeats.
    if (gPadState[0].down & kPageTestHeld) {
        const std::uint32_t repeat = gPadState[0].repeat;
        if (repeat & kViewerUp)
            PauseMenuOpenType4();
        else if (repeat & kViewerDown)
            PauseMenuOpenType6();
        else if (repeat & kViewerLeft)
            PauseMenuOpenType7();
        else if (repeat & kViewerRight)
            PauseMenuOpenType8();
        else if (InGameMenuAllowed() != 0)
            InGameMenuStep();
    }
    // The largest product, 65535 * 100 = 6553500, fits the signed 32-bit counter.
    if (ConfirmPressed())
        gCounterValue = static_cast<std::int32_t>(gRandom.RangeUInt(0, 0xffff) * 100u);
    CounterWidgetShow(100, 200, gCounterValue);
    CounterWidgetShowEx(100, 250, 32, 64, 0xff0000ff, gCounterValue);
    // Drawn before the decrement, so CounterValue() read after an update is one below the number
    // on screen until the count stops at 0.
    if (gCounterValue > 0)
        --gCounterValue;
}

void cR0e1::Release()
{
    MessPlayerManager::Kill(&gViewerMessage);
    gViewerMessageShown = false;
    UiFlowSetEnabled(1);
}

void cR0e2::Start()
{
    captionIndex = 0;
    captionWork = HudSystem::CreateFrontWork(kCaptionHolderId, 255);
}

void cR0e2::Update()
{
    // The index moves before the confirm test, so both in one update show the new row.
    captionIndex = StepIndex(captionIndex, kCaptionRows);
    if (ConfirmPressed())
        CaptionWork::Show(captionWork, kCaptions[captionIndex].value);
}

void cR0e2::Release()
{
    HudSystem::CloseFrontWork(captionWork);
    // The pointer is dropped with the work, so nothing later can reach the closed caption holder
    // through it.
    captionWork = nullptr;
}

void cR0e3::Start()
{
    areaTitleIndex = 0;
}

void cR0e3::Update()
{
    areaTitleIndex = StepIndex(areaTitleIndex, kAreaTitleRows);
    if (ConfirmPressed()) {
        // The former title is hidden first, so that a repeated confirm replaces it.
        HideAreaTitle();
        ShowAreaTitle(kAreaTitles[areaTitleIndex].value);
    }
}

void cR0e3::Release()
{
    HideAreaTitle();
}
