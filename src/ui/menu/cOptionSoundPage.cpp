/*
 * Runs the sound options page as a state machine: Update takes one step for the current state,
 * then advances the slider tweens whatever that state is. Sliders are held as position indexes and
 * the output switch as 0 or 1, and an edit goes to the live sound options as soon as it is made,
 * whether it comes from a step or from a pointer hit in OnHit. ReadValues also keeps a saved copy;
 * HasChanges compares with it, CommitValues replaces it and RestoreValues goes back to it. Draw
 * derives the page's look from the state, cursor and values.
 */
#include "ui/menu/cOptionSoundPage.h"

#include "state/GameProgress.h"
#include "sound/SoundOptions.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudWorkManager.h"
#include "ui/menu/MenuHolders.h"
#include "ui/menu/MenuSlider.h"

namespace {

using cSound = cOptionSoundPage;

constexpr MenuPageItem kSoundItems[] = {
    {0, 101, 800, 0, 0, cSound::kVolumeA, 0x50000015u}, {1, 102, 801, 0, 0, cSound::kVolumeB, 0x50000017u},
    {2, 103, 802, 0, 0, cSound::kOutput, 0x50000019u},  {3, 104, 803, 0, 0, cSound::kDefaults, 0x5000001Cu},
    {MenuPageItem::kEnd, 0, 0, 0, 0, -1, MenuPageItem::kNoMessage},
};

constexpr int kSoundSliderColour[cSound::kSliders] = {301, 311};
constexpr int kSoundKnob[cSound::kSliders] = {201, 211};
// Indexed by the switch value, so Draw reaches the choice not taken as 1 - output.
constexpr int kSoundOutputLabel[2] = {401, 402};
constexpr int kSoundOutputCursor[2] = {811, 812};

// The list: sliders 0 and 1, the switch's choices 2 and 3, the item rows
// 5, 7, 9, 11 (hover copies after each), the back prompt 15.
constexpr MenuHitRect kSoundListRects[] = {
    {3, 820, 120, 1115, 160}, {3, 820, 170, 1115, 210}, {2, 897, 220, 960, 260},  {2, 961, 220, 1050, 260},
    {0, 0, 0, 0, 0},          {1, 470, 120, 800, 160},  {0, 470, 120, 800, 160},  {1, 470, 170, 800, 210},
    {0, 470, 170, 800, 210},  {1, 470, 220, 880, 260},  {0, 470, 220, 880, 260},  {1, 470, 270, 880, 310},
    {0, 470, 270, 880, 310},  {0, 0, 0, 0, 0},          {0, 0, 0, 0, 0},          {2, 1060, 650, 1175, 685},
};
// The edit states: region 0 the slider (or choice 0), 2 choice 1, 4 back.
constexpr MenuHitRect kVolumeARects[] = {
    {3, 820, 120, 1115, 160}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {2, 1060, 650, 1175, 685}};
constexpr MenuHitRect kVolumeBRects[] = {
    {3, 820, 170, 1115, 210}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {2, 1060, 650, 1175, 685}};
// The choices sit at regions 0 and 2 with an empty one between, so OnHit gets the switch value as
// rect / 2.
constexpr MenuHitRect kOutputRects[] = {
    {2, 897, 220, 960, 260}, {0, 0, 0, 0, 0}, {2, 961, 220, 1050, 260}, {0, 0, 0, 0, 0}, {2, 1060, 650, 1175, 685}};

// The counts must equal the array lengths: 16 regions on the list, 5 in each edit state.
constexpr MenuHitTable kSoundListTable = {cHudMenuPage::HitCallback, 16, kSoundListRects};
constexpr MenuHitTable kVolumeATable = {cHudMenuPage::HitCallback, 5, kVolumeARects};
constexpr MenuHitTable kVolumeBTable = {cHudMenuPage::HitCallback, 5, kVolumeBRects};
constexpr MenuHitTable kOutputTable = {cHudMenuPage::HitCallback, 5, kOutputRects};

// The switch value of an output word: 1 when the word is 0, else 0.
int OutputValueOf(int word) { return word == 0 ? 1 : 0; }
// The inverse: value 0 is stored as word 1 and value 1 as word 0. A word of 2 reads as value 0 and
// would be written back as 1.
int OutputWordOf(int value) { return value == 0 ? 1 : 0; }

} // namespace

const MenuPageItem* cOptionSoundPage::ItemTable() { return kSoundItems; }

// Turns a position index into an x offset held within the track. With 17 positions the last index
// is 16, so index 8 gives 295 * 0.5 = 147.5.
float cOptionSoundPage::KnobOffset(int index)
{
    const float f = static_cast<float>(index) / static_cast<float>(MenuSlider::kLast);
    return kSliderWidth * (f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f));
}

cOptionSoundPage::cOptionSoundPage()
{
    questionState = kQuestion;
    leavingState = kLeaving;
    doneState = kDone;
    questionMessage = kSaveQuestion;
}

// Region numbers change meaning with the state: region 2 is switch choice 0 on the list but choice
// 1 while the switch is edited. OnHit branches on the same states, so tables and handler must
// change together.
const MenuHitTable* cOptionSoundPage::HitTable() const
{
    switch (GetState()) {
    case kVolumeA: return &kVolumeATable;
    case kVolumeB: return &kVolumeBTable;
    case kOutput: return &kOutputTable;
    default: return &kSoundListTable;
    }
}

int cOptionSoundPage::Start()
{
    previewRequested = 0;
    return StartInSetup(kSetup, false);
}

void cOptionSoundPage::Update()
{
    WatchInputDevice();
    TestCloseAll();
    switch (GetState()) {
    case kSetup: SetupStep(); break;
    case kFlip: PageFlipStep(); break;
    case kList: ListStep(); break;
    case kVolumeA:
    case kVolumeB: VolumeStep(); break;
    case kOutput: TwoChoiceStep(&output, 0); break;
    case kDefaults: DefaultsStep(); break;
    case kQuestion: QuestionStep(); break;
    case kLeaving: PageLeavingStep(); break;
    default: break;
    }
    // Run after the step and in every state, so a slide begun while editing goes on after the
    // return to the list.
    for (int s = 0; s < kSliders; ++s) {
        sliderColour[s].Run(kTweenStep, layoutElement, kSoundSliderColour[s], HudTween::kColour);
        knob[s].Run(kTweenStep, layoutElement, kSoundKnob[s], HudTween::kPosition);
    }
}

void cOptionSoundPage::OnClose()
{
    HudCloseHeld(layoutElement);
    HudCloseHeld(valueCursor);
    // Stopped here as well as in PageLeavingStep, so a page closed without passing through
    // kLeaving does not leave the loop playing.
    SoundPreviewStop();
    previewRequested = 0;
    cHudMenuPage::OnClose();
}

void cOptionSoundPage::Activate()
{
    ChangeState(kList);
    // Keeps a repeated Activate from starting the loop again; Start, PageLeavingStep and OnClose
    // clear the flag.
    if (previewRequested == 0) {
        SoundPreviewStart();
        previewRequested = 1;
    }
}

void cOptionSoundPage::Resume()
{
    ResumeInSetup(kSetup, true);
}

int cOptionSoundPage::CreateElements()
{
    const int layout = CreatePageLayout(kLayoutId);
    if (layout == 0)
        return 0;
    if (layout == 2) {
        for (int s = 0; s < kSliders; ++s) {
            // knobRest is the origin DrawSliders adds KnobOffset to, so it has to be read before
            // the first draw.
            layoutElement->ResetPartPosition(kSoundKnob[s]);
            knobRest[s] = layoutElement->GetPartBasePosition(kSoundKnob[s]);
        }
    }
    if (valueCursor == nullptr)
        valueCursor = HudWorkManager::Create(kValueCursorId, GetPriority(), -1);
    return valueCursor != nullptr ? 1 : 0;
}

// Takes the live options as both current and saved values. A level between two slider steps gets a
// position, while savedLevel keeps the exact number.
void cOptionSoundPage::ReadValues()
{
    savedLevel[0] = SoundGetVolumeA();
    savedLevel[1] = SoundGetVolumeB();
    output = OutputValueOf(SoundGetOutputSwitch());
    for (int s = 0; s < kSliders; ++s) {
        volume[s] = MenuSlider::PositionOf(savedLevel[s]);
        savedVolume[s] = volume[s];
    }
    savedOutput = output;
}

int cOptionSoundPage::HasChanges() const
{
    return volume[0] != savedVolume[0] || volume[1] != savedVolume[1] || output != savedOutput ? 1 : 0;
}

void cOptionSoundPage::CommitValues()
{
    for (int s = 0; s < kSliders; ++s)
        savedVolume[s] = volume[s];
    // Read again because the live options now hold the edits; with the old levels kept, a later
    // RestoreValues would undo what was just committed.
    savedLevel[0] = SoundGetVolumeA();
    savedLevel[1] = SoundGetVolumeB();
    savedOutput = output;
}

// Undoes the live writes too: edits reach the sound options at once, so putting back only the
// members would leave the rejected settings in force.
void cOptionSoundPage::RestoreValues()
{
    for (int s = 0; s < kSliders; ++s)
        volume[s] = savedVolume[s];
    output = savedOutput;
    SoundSetVolumeA(savedLevel[0]);
    SoundSetVolumeB(savedLevel[1]);
    SoundSetOutputSwitch(OutputWordOf(output));
}

// Writes both volumes at their slider steps, unlike SetVolume, which leaves the other slider's
// exact level alone.
void cOptionSoundPage::WriteLive() const
{
    SoundSetVolumeA(MenuSlider::Value(volume[0]));
    SoundSetVolumeB(MenuSlider::Value(volume[1]));
    SoundSetOutputSwitch(OutputWordOf(output));
}

// The row is ignored, as the page has one switch. Any nonzero value becomes 1, which keeps output
// a valid index into the two-entry part and help tables.
void cOptionSoundPage::WriteChoice(int, int value)
{
    output = value != 0 ? 1 : 0;
    SoundSetOutputSwitch(OutputWordOf(output));
}

// Ignores an unknown slider and holds the index to the track, so -3 becomes 0. The new level is
// written live and the knob glides to its place.
void cOptionSoundPage::SetVolume(int slider, int index)
{
    if (slider < 0 || slider >= kSliders)
        return;
    volume[slider] = index < 0 ? 0 : (index > MenuSlider::kLast ? MenuSlider::kLast : index);
    if (slider == 0)
        SoundSetVolumeA(MenuSlider::Value(volume[0]));
    else
        SoundSetVolumeB(MenuSlider::Value(volume[1]));
    DrawSliders(0);
}

void cOptionSoundPage::DrawSliders(int immediate)
{
    if (layoutElement == nullptr)
        return;
    for (int s = 0; s < kSliders; ++s) {
        const D3DXVECTOR4& rest = knobRest[s];
        // Measured from the rest position each time, so repeated draws do not add up: rest x 500
        // and index 4 give 500 + 73.75.
        knob[s].SetFromPart(layoutElement, kSoundKnob[s], HudTween::kPosition,
                            D3DXVECTOR3(rest.x + KnobOffset(volume[s]), rest.y, rest.z), immediate);
        // Relies on kVolumeA and kVolumeB being adjacent in eState: kVolumeB matches s = 1.
        TintLikeValueCursor(GetState() == kVolumeA + s ? 1 : 0, layoutElement, kSoundSliderColour[s], 0,
                            &sliderColour[s], immediate);
    }
}

void cOptionSoundPage::Draw(int entry)
{
    if (layoutElement == nullptr)
        return;
    DrawSliders(entry == kDrawEntry ? 1 : 0);
    ValueCursorFollow(valueCursor, layoutElement, kSoundOutputCursor[output]);
    layoutElement->ResetPartColor(kSoundOutputLabel[output]);
    DimChoice(layoutElement, kSoundOutputLabel[1 - output]);
    const int partB = MenuItemPartB(kSoundItems, cursor);
    if (entry == kDrawExit) {
        HideCursor(kItemCursorSlot);
        return;
    }
    // Needs kVolumeA, kVolumeB and kOutput to stay consecutive. While one of them is edited, its
    // row is highlighted in place of the item cursor.
    if (GetState() >= kVolumeA && GetState() <= kOutput) {
        HideCursor(kItemCursorSlot);
        HighlightPart(layoutElement, partB);
    } else {
        UnhighlightPart(layoutElement, partB);
        ShowItemCursor(layoutElement, partB, kItemCursorSlot);
    }
    MenuHelpLine::Show(GetState() == kOutput ? kOutputHelp[output] : MenuItemMessage(kSoundItems, cursor));
}

void cOptionSoundPage::VolumeStep()
{
    const int slider = GetState() - kVolumeA;
    // The first pass only draws the edit look; input is read from the next one on.
    if (GetSubState() == 0) {
        Draw(kDrawPlain);
        SetStateQuiet(GetState(), 1);
        return;
    }
    ClickAny();
    // Decide and cancel both keep the volume, which is already live; giving it up is left to the
    // save question.
    if (IsDecideTriggered() != 0 || IsCancelTriggered() != 0) {
        PlayDecideSe();
        ChangeState(kList);
        return;
    }
    int index = volume[slider];
    MoveGridCursor(&index, MenuSlider::kPositions, MenuSlider::kPositions, 1, kCursorCue);
    if (index != volume[slider])
        SetVolume(slider, index);
}

void cOptionSoundPage::DefaultsStep()
{
    const int answer = AskQuestion(kDefaultsQuestion, true);
    // 0 means no answer yet, so the state stays and this step runs again.
    if (answer == 0)
        return;
    if (answer == kAnswerYes) {
        // The reset changes the live options, so the page reads them back. The saved copies are
        // left alone, so HasChanges notices defaults that differ and RestoreValues can still undo
        // them.
        cGameProgress::ResetSoundOptions();
        volume[0] = MenuSlider::PositionOf(SoundGetVolumeA());
        volume[1] = MenuSlider::PositionOf(SoundGetVolumeB());
        output = OutputValueOf(SoundGetOutputSwitch());
        WriteLive();
    } else {
        PlayCancelSe();
    }
    ChangeState(kList);
    Draw(kDrawPlain);
}

void cOptionSoundPage::PageLeavingStep()
{
    SoundPreviewStop();
    previewRequested = 0;
    LeavingStep();
}

// Handles a hit on a region of the table HitTable picks for the state; returns 1 when the hit was
// used and 0 when it has no meaning there.
int cOptionSoundPage::OnHit(int rect)
{
    const float x = MenuPointer.x;
    switch (GetState()) {
    case kList: {
        if (GetSubState() == 0)
            return 0;
        lastRect = rect;
        const int before = cursor;
        int changed = 0;
        if (rect == 0 || rect == 1) {
            cursor = rect;
            // The slider regions span x 820 to 1115, the same range as kSliderLeft plus
            // kSliderWidth, so the pointer's x gives the position directly.
            const int index = MenuSlider::PositionAt(x, kSliderLeft, kSliderWidth);
            if (index != volume[rect]) {
                SetVolume(rect, index);
                PlaySe(kCursorCue);
                changed = 1;
            }
        } else if (rect == 2 || rect == 3) {
            cursor = 2;
            if (output != rect - 2) {
                WriteChoice(0, rect - 2);
                changed = 1;
            }
        } else if (rect == 5 || rect == 7 || rect == 9 || rect == 11) {
            // The rows' odd regions 5, 7, 9 and 11 become cursor 0 to 3: region 9 gives (9 - 5) /
            // 2 = 2.
            cursor = (rect - 5) / 2;
        } else if (rect == kBackRect) {
            RaiseBack();
            return 1;
        } else {
            return 0;
        }
        if (cursor != before)
            PlaySe(kCursorCue);
        if (cursor != before || changed != 0) {
            prevCursor = cursor;
            Draw(kDrawPlain);
        }
        return 1;
    }
    case kVolumeA:
    case kVolumeB: {
        const int slider = GetState() - kVolumeA;
        if (rect == kEditBackRect) {
            RaiseBack();
            return 1;
        }
        if (rect != 0)
            return 0;
        PlaySe(kCursorCue);
        SetVolume(slider, MenuSlider::PositionAt(x, kSliderLeft, kSliderWidth));
        return 1;
    }
    case kOutput:
        if (rect == kEditBackRect) {
            RaiseBack();
            return 1;
        }
        if (rect != 0 && rect != 2)
            return 0;
        PlaySe(kCursorCue);
        WriteChoice(0, rect / 2);
        Draw(kDrawPlain);
        return 1;
    default:
        return 0;
    }
}
