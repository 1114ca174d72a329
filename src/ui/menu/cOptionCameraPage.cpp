/*
 * Runs an option page whose edits reach the live progress record at once while a saved copy is
 * kept beside them. ReadValues fills both the working and the saved values, OnHit changes the
 * working ones through WriteChoice and SetSpeed, HasChanges compares the two sets, and
 * CommitValues or RestoreValues settles them. Update dispatches on the state, leaving the shared
 * steps to the base class, then advances the slider's colour and knob tweens. Pointer hits arrive
 * in OnHit as indexes into the rectangle table that CreateElements picked for the language.
 */
#include "ui/menu/cOptionCameraPage.h"

#include "state/GameProgress.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudWorkManager.h"
#include "hw/os/HwOs.h"
#include "ui/menu/MenuHolders.h"
#include "ui/menu/MenuSlider.h"

#include <array>

namespace {

using cState = cOptionCameraPage;

// The row order is the cursor value: OnHit stores the index of a hit item as the cursor, and
// kCameraItemRect follows the same order. The column before the message holds the state that
// handles the item. The kEnd row closes the list, so kItems must stay one less than the number of
// rows.
constexpr MenuPageItem kCameraItems[] = {
    {0, 101, 800, 700, 0, cState::kEditRow0, 0x5000000Bu}, {1, 102, 801, 701, 0, cState::kEditRow1, 0x5000000Cu},
    {2, 103, 802, 702, 0, cState::kEditRow2, 0x5000000Du}, {3, 104, 803, 703, 0, cState::kEditRow3, 0x5000000Eu},
    {4, 105, 804, 0, 0, cState::kEditSpeed, 0x5000000Fu},  {5, 106, 805, 0, 0, cState::kReset, 0x50000011u},
    {MenuPageItem::kEnd, 0, 0, 0, 0, -1, MenuPageItem::kNoMessage},
};

// The two choices of each row: {label, value cursor part}, and the row
// part hidden when drawn.
constexpr int kCameraChoiceLabel[cState::kRows][2] = {{401, 402}, {411, 412}, {421, 422}, {431, 432}};
constexpr int kCameraChoicePart[cState::kRows][2] = {{811, 812}, {821, 822}, {831, 832}, {841, 842}};
constexpr int kCameraRowPart[cState::kRows] = {403, 413, 423, 433};
// Rectangles of the rows' choices, and of the items.
constexpr int kCameraChoiceRect[cState::kRows][2] = {{0, 1}, {2, 3}, {5, 6}, {7, 8}};
// Only the even rectangles from 10 to 20 stand for items; each one's odd neighbour covers the same
// area with a first field of 0 and matches nothing in OnHit.
constexpr int kCameraItemRect[cState::kItems] = {10, 12, 14, 16, 18, 20};
constexpr int kCameraSliderColour = 301, kCameraKnob = 201, kCameraKnobMiddle = 203, kCameraEndA = 980, kCameraEndB = 981;

constexpr int kCameraLanguages = 6;
constexpr int kCameraRectCount = 25;
// The prompt rectangles 23 and 24 by language slot.
constexpr int kCameraPromptLeft[kCameraLanguages] = {940, 850, 880, 890, 820, 940};
constexpr int kCameraPromptRight[kCameraLanguages] = {1050, 1000, 1000, 1025, 985, 1050};

// Builds the table for one language slot at compile time. Only rectangles 23 and 24 depend on the
// slot, which must be 0 to 5 because it indexes the prompt arrays.
constexpr std::array<MenuHitRect, kCameraRectCount> CameraRects(int slot)
{
    std::array<MenuHitRect, kCameraRectCount> r{};
    r[0] = {2, 897, 120, 960, 160};
    r[1] = {2, 961, 120, 1050, 160};
    r[2] = {2, 897, 170, 960, 210};
    r[3] = {2, 961, 170, 1050, 210};
    r[4] = {0, 0, 0, 0, 0};
    r[5] = {2, 897, 220, 960, 260};
    r[6] = {2, 961, 220, 1050, 260};
    r[7] = {2, 897, 270, 960, 310};
    r[8] = {2, 961, 270, 1050, 310};
    r[9] = {3, 800, 310, 1140, 360};
    constexpr int tops[6] = {120, 170, 220, 270, 320, 370};
    for (int i = 0; i < 6; ++i) {
        // The speed item ends at 780 instead of 880 so that it stays clear of the slider
        // rectangle, which begins at 800 and overlaps its height from 320 to 360. For i = 4 the
        // pair written is 18 and 19.
        const int right = i == 4 ? 780 : 880;
        r[10 + 2 * i] = {1, 470, tops[i], right, tops[i] + 40};
        r[11 + 2 * i] = {0, 470, tops[i], right, tops[i] + 40};
    }
    r[22] = {2, 1060, 650, 1175, 685};
    r[23] = {1, kCameraPromptLeft[slot], 650, kCameraPromptRight[slot], 685};
    r[24] = {0, kCameraPromptLeft[slot], 650, kCameraPromptRight[slot], 685};
    return r;
}

constexpr std::array<std::array<MenuHitRect, kCameraRectCount>, kCameraLanguages> kCameraRects = {
    CameraRects(0), CameraRects(1), CameraRects(2), CameraRects(3), CameraRects(4), CameraRects(5)};

const MenuHitTable kCameraTables[kCameraLanguages] = {
    {cHudMenuPage::HitCallback, kCameraRectCount, kCameraRects[0].data()},
    {cHudMenuPage::HitCallback, kCameraRectCount, kCameraRects[1].data()},
    {cHudMenuPage::HitCallback, kCameraRectCount, kCameraRects[2].data()},
    {cHudMenuPage::HitCallback, kCameraRectCount, kCameraRects[3].data()},
    {cHudMenuPage::HitCallback, kCameraRectCount, kCameraRects[4].data()},
    {cHudMenuPage::HitCallback, kCameraRectCount, kCameraRects[5].data()},
};



} // namespace

const MenuPageItem* cOptionCameraPage::ItemTable() { return kCameraItems; }

const MenuHitTable& cOptionCameraPage::HitTableFor(int language)
{
    return kCameraTables[MenuHitLanguageSlot(language)];
}

const MenuHitTable* cOptionCameraPage::HitTable() const { return hitTable; }

cOptionCameraPage::cOptionCameraPage()
{
    // The base class's shared steps are told which state numbers mean question, leaving and done,
    // as the numbering belongs to this page's own enum.
    questionState = kQuestion;
    leavingState = kLeaving;
    doneState = kDone;
    questionMessage = kSaveQuestion;
}

int cOptionCameraPage::Start()
{
    return StartInSetup(kSetup, false);
}

void cOptionCameraPage::Update()
{
    WatchInputDevice();
    TestCloseAll();
    switch (GetState()) {
    case kSetup: SetupStep(); break;
    case kFlip: PageFlipStep(); break;
    case kList: ListStep(); break;
    case kEditRow0:
    case kEditRow1:
    case kEditRow2:
    case kEditRow3: EditRowStep(); break;
    case kEditSpeed: EditSpeedStep(); break;
    case kReset: ResetStep(); break;
    case kQuestion: QuestionStep(); break;
    case kLeaving: LeavingStep(); break;
    default: break;
    }
    // The tweens run after the state's step, so a target set by DrawSlider in this update is
    // already advanced here. They also run in states that draw nothing, which lets a movement
    // finish after the edit has ended.
    sliderColour.Run(kTweenStep, layoutElement, kCameraSliderColour, HudTween::kColour);
    knob.Run(kTweenStep, layoutElement, kCameraKnob, HudTween::kPosition);
}

void cOptionCameraPage::OnClose()
{
    HudCloseHeld(layoutElement);
    for (cHudWork*& c : valueCursors)
        HudCloseHeld(c);
    cHudMenuPage::OnClose();
}

void cOptionCameraPage::Resume()
{
    ResumeInSetup(kSetup, true);
}

int cOptionCameraPage::CreateElements()
{
    hitTable = &HitTableFor(GetLanguage());
    if (CreatePageLayout(kLayoutId) == 0)
        return 0;
    for (cHudWork*& c : valueCursors) {
        if (c == nullptr)
            c = HudWorkManager::Create(kValueCursorId, GetPriority(), -1);
        if (c == nullptr)
            return 0;
    }
    // The slider's travel comes from two marker parts of the layout rather than from constants, so
    // DrawSlider needs this to have run first.
    endA = layoutElement->GetPartBasePosition(kCameraEndA).x;
    endB = layoutElement->GetPartBasePosition(kCameraEndB).x;
    return 1;
}

void cOptionCameraPage::ReadValues()
{
    for (int r = 0; r < kRows; ++r) {
        // A set bit is stored as 0, the first choice, and a clear bit as 1. With bit 29 set, row 2
        // reads 0 and Draw leaves its first label undimmed.
        rowValue[r] = (gGameProgress.optionsA & RowBit(r)) != 0 ? 0 : 1;
        savedRow[r] = rowValue[r];
    }
    savedSpeedLevel = gGameProgress.padCameraSpeed;
    speed = MenuSlider::PositionOf(savedSpeedLevel);
    savedSpeed = speed;
}

int cOptionCameraPage::HasChanges() const
{
    for (int r = 0; r < kRows; ++r)
        if (rowValue[r] != savedRow[r])
            return 1;
    // The speed is compared by slider position, so a stored level that falls between two steps
    // does not count as a change by itself.
    return speed != savedSpeed ? 1 : 0;
}

void cOptionCameraPage::CommitValues()
{
    for (int r = 0; r < kRows; ++r)
        savedRow[r] = rowValue[r];
    savedSpeed = speed;
    savedSpeedLevel = gGameProgress.padCameraSpeed;
}

void cOptionCameraPage::RestoreValues()
{
    for (int r = 0; r < kRows; ++r)
        rowValue[r] = savedRow[r];
    speed = savedSpeed;
    // WriteLive has to come first: it stores the level of the slider position, and the exact level
    // read earlier must overwrite that rounded value.
    WriteLive();
    cGameProgress::SetLevelValue(savedSpeedLevel);
}

void cOptionCameraPage::WriteLive() const
{
    for (int r = 0; r < kRows; ++r) {
        // Each row touches its own bit alone, leaving the rest of the word as it was. If the rows
        // are 0, 1, 1, 0, bits 31 and 28 are set and bits 30 and 29 cleared.
        if (rowValue[r] == 0)
            gGameProgress.optionsA |= RowBit(r);
        else
            gGameProgress.optionsA &= ~RowBit(r);
    }
    cGameProgress::SetLevelValue(MenuSlider::Value(speed));
}

// Sets one row and its live bit; a row outside 0 to 3 is ignored, and any nonzero value counts as
// 1. The saved copy is untouched, so HasChanges can see the difference. Drawing is left to the
// caller.
void cOptionCameraPage::WriteChoice(int row, int value)
{
    if (row < 0 || row >= kRows)
        return;
    rowValue[row] = value != 0 ? 1 : 0;
    if (rowValue[row] == 0)
        gGameProgress.optionsA |= RowBit(row);
    else
        gGameProgress.optionsA &= ~RowBit(row);
}

void cOptionCameraPage::SetSpeed(int position)
{
    speed = position < 0 ? 0 : (position > MenuSlider::kLast ? MenuSlider::kLast : position);
    cGameProgress::SetLevelValue(MenuSlider::Value(speed));
    DrawSlider(0);
}

void cOptionCameraPage::DrawSlider(int immediate)
{
    if (layoutElement == nullptr)
        return;
    // The casts keep the division in floating point; whole numbers would give 0 for every position
    // but the last. At half of kLast, f is 0.5 and the knob's target lies midway between endA and
    // endB.
    float f = static_cast<float>(speed) / static_cast<float>(MenuSlider::kLast);
    f = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
    const D3DXVECTOR4 at = layoutElement->GetPartBasePosition(kCameraKnob);
    knob.SetFromPart(layoutElement, kCameraKnob, HudTween::kPosition, D3DXVECTOR3(endA + (endB - endA) * f, at.y, at.z),
                     immediate);
    const D3DXVECTOR4 middle = layoutElement->GetPartBasePosition(kCameraKnobMiddle);
    layoutElement->SetPartPosition(kCameraKnobMiddle, D3DXVECTOR4((endA + endB) * 0.5f, middle.y, middle.z, middle.w));
    TintLikeValueCursor(GetState() == kEditSpeed ? 1 : 0, layoutElement, kCameraSliderColour, 0, &sliderColour,
                        immediate);
}

void cOptionCameraPage::Draw(int entry)
{
    if (layoutElement == nullptr)
        return;
    for (int r = 0; r < kRows; ++r) {
        layoutElement->SetPartVisible(kCameraRowPart[r], 0, 1);
        const int chosen = rowValue[r] != 0 ? 1 : 0;
        ValueCursorFollow(valueCursors[r], layoutElement, kCameraChoicePart[r][chosen]);
        layoutElement->ResetPartColor(kCameraChoiceLabel[r][chosen]);
        DimChoice(layoutElement, kCameraChoiceLabel[r][1 - chosen]);
    }
    DrawSlider(entry == kDrawEntry ? 1 : 0);
    DrawItemCursor(entry, 1);
}

// A move within the list: nothing is highlighted there, so only the cursors
// and the help line change.
void cOptionCameraPage::DrawCursor(int) { DrawItemCursor(kDrawPlain, 0); }

void cOptionCameraPage::DrawItemCursor(int entry, int unhighlight)
{
    const int editRow = GetState() >= kEditRow0 && GetState() <= kEditRow3 ? GetState() - kEditRow0 : -1;
    const int editing = editRow >= 0 || GetState() == kEditSpeed ? 1 : 0;
    const int partB = MenuItemPartB(kCameraItems, cursor), partC = MenuItemPartC(kCameraItems, cursor);
    if (entry == kDrawExit) {
        HideCursor(kItemCursorSlot);
        HideCursor(kArrowCursorSlot);
        return;
    }
    if (editing != 0) {
        HideCursor(kItemCursorSlot);
        HideCursor(kArrowCursorSlot);
        HighlightPart(layoutElement, partB);
        HighlightPart(layoutElement, partC);
    } else {
        if (unhighlight != 0) {
            UnhighlightPart(layoutElement, partB);
            UnhighlightPart(layoutElement, partC);
        }
        ShowItemCursor(layoutElement, partB, kItemCursorSlot);
        ShowItemCursor(layoutElement, partC, kArrowCursorSlot);
    }
    MenuHelpLine::Show(GetState() == kEditSpeed ? kSpeedHelp : MenuItemMessage(kCameraItems, cursor));
}

void cOptionCameraPage::EditRowStep()
{
    // The subtraction relies on kEditRow0 to kEditRow3 being consecutive in the enum; kEditRow2
    // gives row 2.
    const int row = GetState() - kEditRow0;
    TwoChoiceStep(&rowValue[row], row);
}

void cOptionCameraPage::EditSpeedStep()
{
    if (GetSubState() == 0) {
        Draw(kDrawPlain);
        SetStateQuiet(kEditSpeed, 1);
        return;
    }
    ClickAny();
    // Decide and cancel both end the edit and keep the speed, as SetSpeed has already stored it.
    // Undoing it is left to RestoreValues.
    if (IsDecideTriggered() != 0 || IsCancelTriggered() != 0) {
        PlayDecideSe();
        ChangeState(kList);
        return;
    }
    int position = speed;
    MoveGridCursor(&position, MenuSlider::kPositions, MenuSlider::kPositions, 1, kCursorCue);
    if (position != speed)
        SetSpeed(position);
}

void cOptionCameraPage::ResetStep()
{
    const int answer = AskQuestion(kResetQuestion);
    if (answer == 0)
        return;
    if (answer == kAnswerYes) {
        cGameProgress::ResetCameraOptions();
        // ReadValues is about to overwrite the saved rows and slider position with the reset ones,
        // so they are set aside and put back afterwards. HasChanges then still reports a reset
        // that altered something.
        const int keptRows[kRows] = {savedRow[0], savedRow[1], savedRow[2], savedRow[3]};
        const int keptSpeed = savedSpeed;
        ReadValues();
        for (int r = 0; r < kRows; ++r)
            savedRow[r] = keptRows[r];
        savedSpeed = keptSpeed;
        WriteLive();
    } else if (answer == kAnswerCancel) {
        PlayCancelSe();
    }
    loadingWait = 1;
    ChangeState(kList);
    Draw(kDrawPlain);
}

// Returns 1 when the rectangle was used and 0 otherwise. A hit on the choice or item that is
// already current also returns 1, but plays no sound and writes no value.
int cOptionCameraPage::OnHit(int rect)
{
    const int state = GetState();
    if (rect == kBackRect && state >= kList && state <= kEditSpeed) {
        if (state == kList)
            lastRect = rect;
        RaiseBack();
        return 1;
    }
    // Rectangle 7 gives row 3, value 0; a rectangle that belongs to no choice leaves row at -1.
    int row = -1, value = 0;
    for (int r = 0; r < kRows; ++r)
        for (int v = 0; v < 2; ++v)
            if (kCameraChoiceRect[r][v] == rect) {
                row = r;
                value = v;
            }
    if (state == kList) {
        lastRect = rect;
        if (row >= 0) {
            if (rowValue[row] != value) {
                PlayDecideSe();
                WriteChoice(row, value);
                Draw(kDrawPlain);
            }
            return 1;
        }
        if (rect == kSliderRect) {
            SetSpeed(MenuSlider::PositionAt(MenuPointer.x, kSliderLeft, kSliderWidth));
            return 1;
        }
        for (int i = 0; i < kItems; ++i)
            if (kCameraItemRect[i] == rect) {
                if (cursor != i) {
                    cursor = i;
                    PlaySe(kCursorCue);
                }
                return 1;
            }
        return 0;
    }
    if (state >= kEditRow0 && state <= kEditRow3) {
        // A row being edited accepts its own two choices alone. A row of -1 fails here as well,
        // which protects the rowValue index below.
        if (row != state - kEditRow0)
            return 0;
        if (rowValue[row] != value) {
            PlaySe(kCursorCue);
            WriteChoice(row, value);
            Draw(kDrawPlain);
        }
        return 1;
    }
    if (state == kEditSpeed && rect == kSliderRect) {
        const int position = MenuSlider::PositionAt(MenuPointer.x, kSliderLeft, kSliderWidth);
        if (position != speed) {
            PlaySe(kCursorCue);
            SetSpeed(position);
        }
        return 1;
    }
    return 0;
}
