/*
 * Runs the controls page: a vibration switch, a screen for choosing a button layout and viewing
 * its diagram, and a reset. Vibration and the extra options have a working and a saved copy, and
 * edits reach optionsB at once, so leaving only has to commit or restore them. The chosen layout
 * goes to ControllerDiagram instead and has no saved copy here. Update dispatches on the state,
 * and LayoutScreenStep runs its own chain of sub-states, from choosing through opening and showing
 * the diagram to closing it. OnHit either changes values itself or raises menu input flags.
 */
#include "ui/menu/cOptionControlsPage.h"

#include "hw/input/HwPad.h"
#include "state/GameProgress.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/HudWorkManager.h"
#include "ui/menu/ControllerDiagram.h"
#include "ui/menu/MenuHolders.h"

namespace {

using cControls = cOptionControlsPage;

constexpr MenuPageItem kControlsItems[] = {
    {0, 101, 800, 0, 0, cControls::kEditVibration, 0x50000003u},
    {1, 102, 801, 0, 0, cControls::kLayoutScreen, 0x50000006u},
    {2, 103, 802, 0, 0, cControls::kReset, 0x50000007u},
    {MenuPageItem::kEnd, 0, 0, 0, 0, -1, MenuPageItem::kNoMessage},
};
// The vibration choices: on, off.
constexpr int kVibrationLabel[2] = {201, 202};
constexpr int kVibrationCursor[2] = {811, 812};
constexpr std::uint32_t kVibrationHelp[2] = {0x50000004u, 0x50000005u};
// Per layout: the name's cell of part 342, the extra option's part.
constexpr int kLayoutNameCell[ControllerDiagram::kLayouts] = {2, 4, 5, 6};
// 0 marks a layout without an extra option, and ShowExtraOption tests for it. Only layouts 2 and 3
// have one, matching ExtraBit.
constexpr int kExtraPart[ControllerDiagram::kLayouts] = {0, 0, 100, 101};
constexpr int kPicturePart = 601, kPictureFirstPattern = 383, kNamePart = 342, kLayoutCellPart = 387;

// OnHit compares these positions by number: 0 and 1 are the vibration choices, 5, 7 and 9 the
// three items and 15 the way back. The empty entries hold the numbering in place, so removing one
// would shift the meaning of those after it.
constexpr MenuHitRect kControlsListRects[] = {
    {2, 897, 120, 960, 160}, {2, 961, 120, 1050, 160}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0},         {1, 470, 120, 880, 160},  {0, 470, 120, 880, 160}, {1, 470, 170, 880, 210},
    {0, 470, 170, 880, 210}, {1, 470, 220, 880, 260},  {0, 470, 220, 880, 260}, {0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0},         {0, 0, 0, 0, 0},          {0, 0, 0, 0, 0},         {2, 1060, 650, 1175, 685},
};
// Here the choices sit at 0 and 2, unlike the list's 0 and 1, so OnHit halves the index to get the
// value. Going back is 4 in this table and the two below.
constexpr MenuHitRect kControlsEditRects[] = {
    {2, 897, 120, 960, 160}, {0, 0, 0, 0, 0}, {2, 961, 120, 1050, 160}, {0, 0, 0, 0, 0}, {2, 1060, 650, 1175, 685}};
constexpr MenuHitRect kControlsLayoutRects[] = {
    {2, 300, 330, 360, 390}, {2, 920, 330, 980, 390}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {2, 1060, 650, 1175, 685}};
constexpr MenuHitRect kControlsDiagramRects[] = {
    {2, 540, 560, 740, 600}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {2, 1060, 650, 1175, 685}};
constexpr MenuHitTable kControlsListTable = {cHudMenuPage::HitCallback, 16, kControlsListRects};
constexpr MenuHitTable kControlsEditTable = {cHudMenuPage::HitCallback, 5, kControlsEditRects};
constexpr MenuHitTable kControlsLayoutTable = {cHudMenuPage::HitCallback, 5, kControlsLayoutRects};
constexpr MenuHitTable kControlsDiagramTable = {cHudMenuPage::HitCallback, 5, kControlsDiagramRects};

cControls::cVibrationHooks gVibrationHooks;

// A hook that is set takes the place of the hardware call instead of adding to it. The two hooks
// are tested separately, so setting one leaves the other function on the hardware.
void AllowVibration(int pad, int on)
{
    if (gVibrationHooks.allow != nullptr)
        gVibrationHooks.allow(pad, on);
    else
        Hw::SetPadVibrationAllowed(pad, on);
}

void Vibrate(int pad, float left, float right, int frames, int mode)
{
    if (gVibrationHooks.vibrate != nullptr)
        gVibrationHooks.vibrate(pad, left, right, frames, mode);
    else
        SetPadVibration(pad, left, right, frames, mode);
}

} // namespace

void cOptionControlsPage::SetVibrationHooks(const cVibrationHooks& hooks) { gVibrationHooks = hooks; }

const MenuPageItem* cOptionControlsPage::ItemTable() { return kControlsItems; }

// Gives bits of optionsB, with 0 for a layout that has no extra option. UnlockBit returns the same
// values for layouts 2 and 3, 0x40000000 and 0x20000000, but its bits belong to optionsC, so the
// two must not be mixed.
std::uint32_t cOptionControlsPage::ExtraBit(int layout)
{
    return layout == 2 ? 0x40000000u : (layout == 3 ? 0x20000000u : 0u);
}

std::uint32_t cOptionControlsPage::UnlockBit(int layout)
{
    return layout >= 1 && layout <= 3 ? 0x80000000u >> (layout - 1) : 0u;
}

int cOptionControlsPage::IsLayoutAvailable(int layout)
{
    if (layout == 0)
        return 1;
    const std::uint32_t bit = UnlockBit(layout);
    return bit != 0 && (gGameProgress.optionsC & bit) != 0 ? 1 : 0;
}

cOptionControlsPage::cOptionControlsPage()
{
    questionState = kQuestion;
    leavingState = kLeaving;
    doneState = kDone;
    questionMessage = kSaveQuestion;
}

const MenuHitTable* cOptionControlsPage::HitTable() const
{
    switch (GetState()) {
    case kEditVibration: return &kControlsEditTable;
    // OnHit uses the same kLayoutOpen test. The two must change together, since rectangle 0 means
    // left in one table and toggle in the other.
    case kLayoutScreen: return GetSubState() >= kLayoutOpen ? &kControlsDiagramTable : &kControlsLayoutTable;
    default: return &kControlsListTable;
    }
}

int cOptionControlsPage::Start()
{
    return StartInSetup(kSetup, false);
}

void cOptionControlsPage::Update()
{
    WatchInputDevice();
    ControllerDiagram::Step();
    TestCloseAll();
    switch (GetState()) {
    case kSetup: SetupStep(); break;
    case kFlip: PageFlipStep(); break;
    case kList: ListStep(); break;
    case kEditVibration: TwoChoiceStep(&vibration, 0); break;
    case kLayoutScreen: LayoutScreenStep(); break;
    case kReset: ResetStep(); break;
    case kQuestion: QuestionStep(); break;
    case kLeaving: LeavingStep(); break;
    default: break;
    }
}

void cOptionControlsPage::OnClose()
{
    HudCloseHeld(layoutElement);
    HudCloseHeld(valueCursor);
    HudCloseHeld(diagram);
    cHudMenuPage::OnClose();
}

void cOptionControlsPage::Activate()
{
    const MenuContext& context = MenuContext::Get();
    // A menu opened for a single purpose skips the list. An openMode equal to kModeLayout1 gives
    // layout 1, and the next mode gives 2.
    if (context.IsSinglePurpose() != 0) {
        // The menu was opened to present that layout.
        layout = context.openMode - MenuContext::kModeLayout1 + 1;
        ControllerDiagram::SetLayout(layout);
        ChangeState(kLayoutScreen);
    } else {
        ChangeState(kList);
    }
}

void cOptionControlsPage::Resume()
{
    ResumeInSetup(kSetup, true);
}

int cOptionControlsPage::ExtraResourcesReady() { return ControllerDiagram::IsReady(); }

int cOptionControlsPage::CreateElements()
{
    if (CreatePageLayout(kLayoutId) == 0)
        return 0;
    if (valueCursor == nullptr)
        valueCursor = HudWorkManager::Create(kValueCursorId, GetPriority(), -1);
    return valueCursor != nullptr ? 1 : 0;
}

void cOptionControlsPage::ReadValues()
{
    const std::uint32_t word = gGameProgress.optionsB;
    vibration = (word & kVibrationBit) != 0 ? 0 : 1;
    extra[0] = (word & ExtraBit(2)) != 0 ? 0 : 1;
    extra[1] = (word & ExtraBit(3)) != 0 ? 0 : 1;
    savedVibration = vibration;
    savedExtra[0] = extra[0];
    savedExtra[1] = extra[1];
    layout = ControllerDiagram::GetLayout();
    // A layout that was never chosen, or is still locked, falls back to 0, and ControllerDiagram
    // is told so that both agree.
    if (layout < 0 || IsLayoutAvailable(layout) == 0) {
        layout = 0;
        ControllerDiagram::SetLayout(0);
    }
    prevLayout = layout;
    layoutMask = 0;
    // The mask counts layouts from bit 31 with layout 0 included, so it is one place off
    // UnlockBit. With layouts 0 and 2 available it is 0x80000000 | 0x20000000 = 0xA0000000.
    for (int l = 0; l < ControllerDiagram::kLayouts; ++l)
        if (IsLayoutAvailable(l) != 0)
            layoutMask |= 0x80000000u >> l;
}

int cOptionControlsPage::HasChanges() const
{
    // The layout is not compared, so changing it alone reports no change here.
    return vibration != savedVibration || extra[0] != savedExtra[0] || extra[1] != savedExtra[1] ? 1 : 0;
}

void cOptionControlsPage::CommitValues()
{
    savedVibration = vibration;
    savedExtra[0] = extra[0];
    savedExtra[1] = extra[1];
}

void cOptionControlsPage::RestoreValues()
{
    vibration = savedVibration;
    extra[0] = savedExtra[0];
    extra[1] = savedExtra[1];
    WriteLive();
}

// Writes the working values over their live bits, leaving the other bits of the word alone, and
// passes the vibration setting on through AllowVibration.
void cOptionControlsPage::WriteLive() const
{
    std::uint32_t& word = gGameProgress.optionsB;
    word = vibration == 0 ? word | kVibrationBit : word & ~kVibrationBit;
    for (int i = 0; i < kExtras; ++i) {
        const std::uint32_t bit = ExtraBit(2 + i);
        word = extra[i] == 0 ? word | bit : word & ~bit;
    }
    AllowVibration(0, vibration == 0 ? 1 : 0);
}

void cOptionControlsPage::WriteVibration(int value, int preview)
{
    // The old setting is read from the record before the record is changed. The vibration member
    // cannot serve, as TwoChoiceStep is handed a pointer to it and may already have altered it.
    // The preview thus plays only when vibration goes from off to on.
    const int wasOn = (gGameProgress.optionsB & kVibrationBit) != 0 ? 1 : 0;
    vibration = value != 0 ? 1 : 0;
    if (vibration == 0)
        gGameProgress.optionsB |= kVibrationBit;
    else
        gGameProgress.optionsB &= ~kVibrationBit;
    AllowVibration(0, vibration == 0 ? 1 : 0);
    if (preview != 0 && vibration == 0 && wasOn == 0)
        Vibrate(0, 1.0f, 1.0f, kPreviewFrames, 0);
}

void cOptionControlsPage::WriteChoice(int, int value) { WriteVibration(value, 1); }

void cOptionControlsPage::Draw(int entry)
{
    if (layoutElement == nullptr)
        return;
    ValueCursorFollow(valueCursor, layoutElement, kVibrationCursor[vibration]);
    layoutElement->ResetPartColor(kVibrationLabel[vibration]);
    DimChoice(layoutElement, kVibrationLabel[1 - vibration]);
    layoutElement->SetPartCell(kNamePart, kLayoutNameCell[layout], 1, 0);
    layoutElement->SetPartCell(kLayoutCellPart, layout, 1, 0);
    const int partB = MenuItemPartB(kControlsItems, cursor);
    if (entry == kDrawExit) {
        HideCursor(kItemCursorSlot);
        return;
    }
    if (GetState() == kEditVibration || GetState() == kLayoutScreen) {
        HideCursor(kItemCursorSlot);
        HighlightPart(layoutElement, partB);
    } else {
        UnhighlightPart(layoutElement, partB);
        ShowItemCursor(layoutElement, partB, kItemCursorSlot);
    }
    MenuHelpLine::Show(GetState() == kEditVibration ? kVibrationHelp[vibration] : MenuItemMessage(kControlsItems, cursor));
}

void cOptionControlsPage::ShowExtraOption(int mode)
{
    const int part = kExtraPart[layout];
    if (diagram == nullptr || part == 0)
        return;
    diagram->SetPartVisible(part, 1, 1);
    diagram->PlayPart(part, mode, 1);
}

// A menu opened for a single layout leaves at once. Otherwise the diagram plays backwards, and
// kLayoutClose waits for that to end before closing it.
void cOptionControlsPage::CloseDiagramScreen()
{
    HudSystem::ShowButtonGuide(kGuideMenu, GetPriority(), 0.0f);
    if (MenuContext::Get().IsSinglePurpose() != 0) {
        HudCloseHeld(diagram);
        TakeBack(1);
        return;
    }
    PlayCancelSe();
    if (diagram != nullptr)
        diagram->PlayAll(kPlayReverse);
    SetStateQuiet(kLayoutScreen, kLayoutClose);
}

void cOptionControlsPage::LayoutScreenStep()
{
    const int single = MenuContext::Get().IsSinglePurpose();
    switch (GetSubState()) {
    case kLayoutDraw:
        Draw(kDrawPlain);
        SetStateQuiet(kLayoutScreen, single != 0 ? kLayoutOpen : kLayoutChoose);
        return;
    case kLayoutChoose: {
        ClickAny();
        // Leaving keeps the layout, since each move below has already been applied through
        // SetLayout.
        if (IsCancelTriggered() != 0) {
            PlayDecideSe();
            ChangeState(kList);
            return;
        }
        if (IsDecideTriggered() != 0) {
            sleepFrames = kChooseSleepFrames;
            SetStateQuiet(kLayoutScreen, kLayoutPause);
            return;
        }
        // The helper moves layout in place. Unless it has moved to an available layout, the old
        // value is put back, so that a locked one is not left selected.
        const int before = layout;
        MoveGridCursorMasked(&layout, &layoutMask, ControllerDiagram::kLayouts, ControllerDiagram::kLayouts, 1,
                             kCursorCue);
        if (layout != before && IsLayoutAvailable(layout) != 0) {
            ControllerDiagram::SetLayout(layout);
            Draw(kDrawPlain);
        } else {
            layout = before;
        }
        return;
    }
    case kLayoutPause:
        if (--sleepFrames <= 0)
            SetStateQuiet(kLayoutScreen, kLayoutOpen);
        return;
    case kLayoutOpen:
        // The player can still back out while the diagram's data is loading. The button guide has
        // not been switched yet at this point, so it needs no restoring.
        if (IsCancelTriggered() != 0 || IsDecideTriggered() != 0) {
            PlayCancelSe();
            SetStateQuiet(kLayoutScreen, kLayoutClose);
            return;
        }
        if (ControllerDiagram::IsReady() == 0)
            return;
        if (diagram == nullptr) {
            diagram = HudWorkManager::Create(ControllerDiagram::kElementId, GetPriority() + 3, -1);
            if (diagram == nullptr)
                return;
            diagram->SetLayer(kMenuLayer);
        }
        diagram->PlayAll(kStop);
        diagram->PlayAll(kPlay);
        // The pictures lie one after another from pattern 383, so layout 2 shows 385.
        diagram->SetPartPattern(kPicturePart, kPictureFirstPattern + layout, 0, 1, 0);
        ShowExtraOption(kStop);
        HudSystem::ShowButtonGuide(kGuideDiagram, GetPriority(), 0.0f);
        PlaySe(kDiagramCue);
        SetStateQuiet(kLayoutScreen, kLayoutShown);
        return;
    case kLayoutShown: {
        ClickAny();
        // ExtraBit doubles as the guard for the index: layouts 2 and 3 use extra[0] and extra[1],
        // while 0 or 1 would make it negative.
        if (IsTriggerMask(kToggleTrigger) != 0 && ExtraBit(layout) != 0) {
            PlaySe(kCursorCue);
            int& value = extra[layout - 2];
            value = 1 - value;
            std::uint32_t& word = gGameProgress.optionsB;
            word = value == 0 ? word | ExtraBit(layout) : word & ~ExtraBit(layout);
            ShowExtraOption(value == 0 ? kStop : kJumpToEnd);
        }
        if (IsDecideTriggered() != 0 || IsCancelTriggered() != 0)
            CloseDiagramScreen();
        return;
    }
    case kLayoutClose:
        if (diagram != nullptr && diagram->IsGroupFinished() == 0)
            return;
        HudCloseHeld(diagram);
        if (single != 0)
            TakeBack(1);
        else
            SetStateQuiet(kLayoutScreen, kLayoutChoose);
        return;
    default:
        return;
    }
}

void cOptionControlsPage::ResetStep()
{
    const int answer = AskQuestion(kResetQuestion);
    if (answer == 0)
        return;
    if (answer == kAnswerYes) {
        cGameProgress::ResetOptionsB();
        // ReadValues takes the record's reset values as the saved ones too, so the earlier saved
        // copies are put back and HasChanges can still notice the reset. The layout is kept as
        // well, because ReadValues may drop it to 0.
        const int keptVibration = savedVibration, keptA = savedExtra[0], keptB = savedExtra[1];
        const int keptLayout = layout;
        ReadValues();
        savedVibration = keptVibration;
        savedExtra[0] = keptA;
        savedExtra[1] = keptB;
        layout = keptLayout;
        // The values were just read from the record, but AllowVibration still has to hear of the
        // reset vibration setting.
        WriteLive();
    } else if (answer == kAnswerCancel) {
        PlayCancelSe();
    }
    loadingWait = 1;
    ChangeState(kList);
    Draw(kDrawPlain);
}

int cOptionControlsPage::OnHit(int rect)
{
    switch (GetState()) {
    case kList:
        lastRect = rect;
        if (rect == 0 || rect == 1) {
            if (vibration != rect) {
                PlayDecideSe();
                WriteVibration(rect, 1);
                Draw(kDrawPlain);
            }
            return 1;
        }
        if (rect == 5 || rect == 7 || rect == 9) {
            // Rectangles 5, 7 and 9 become items 0, 1 and 2. The hit moves the cursor without
            // entering the item's state.
            const int item = (rect - 5) / 2;
            if (cursor != item) {
                cursor = item;
                PlaySe(kCursorCue);
            }
            return 1;
        }
        if (rect == 15) {
            RaiseBack();
            return 1;
        }
        return 0;
    case kEditVibration:
        if (rect == 0 || rect == 2) {
            if (vibration != rect / 2) {
                PlaySe(kCursorCue);
                WriteVibration(rect / 2, 1);
                Draw(kDrawPlain);
            }
            return 1;
        }
        if (rect == 4) {
            RaiseBack();
            return 1;
        }
        return 0;
    case kLayoutScreen:
        // Hits on this screen are turned into input flags rather than acted on here, so
        // LayoutScreenStep can answer a click just as it does a button or a direction.
        if (GetSubState() >= kLayoutOpen) {
            if (rect == 0)
                HudMenuTrigger |= kToggleTrigger;
            else if (rect == 4)
                RaiseBack();
            return rect == 0 || rect == 4 ? 1 : 0;
        }
        if (rect == 0)
            HudMenuDirection |= HudMenuInput::kLeft;
        else if (rect == 1)
            HudMenuDirection |= HudMenuInput::kRight;
        else if (rect == 4)
            RaiseBack();
        return rect == 0 || rect == 1 || rect == 4 ? 1 : 0;
    default:
        return 0;
    }
}
