/*
 * Edits the game options as small step numbers in value[], with saved[] holding the numbers the
 * page goes back to. ReadValues turns gGameProgress into steps and WriteLive turns a step back
 * into a setting, so a change takes effect while the player is still on the page. Leaving then
 * either commits, which makes value[] the new saved[], or restores and writes the old settings
 * again. Each edit state is kEditFirst plus its item number, which ties Update, EditStep and Draw
 * to the item order. The HUD style and the reset to defaults have steps of their own.
 */
#include "ui/menu/cOptionGamePage.h"

#include "state/GameProgress.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/HudWorkManager.h"
#include "ui/menu/MenuHolders.h"
#include "ui/menu/cOptionSoundPage.h"
#include "ui/menu/cPageIndicator.h"

#include <cmath>

namespace {

using cGame = cOptionGamePage;

// The first number is the item, the index used for value[] and saved[]. Rows are not in item
// order: 6 and 7 come before 5.
constexpr MenuPageItem kGameItems[] = {
    {0, 101, 800, 0, 0, 3, 0x50000020u}, {1, 102, 801, 0, 0, 4, 0x50000022u},
    {2, 105, 804, 0, 0, 5, 0x50000025u}, {3, 106, 806, 0, 0, 6, 0x5000006Fu},
    {4, 103, 802, 0, 0, 7, 0x50000027u}, {6, 106, 805, 0, 0, 9, 0x50000042u},
    {7, 104, 803, 0, 0, 10, 0x5000002Bu}, {5, 107, 807, 0, 0, 8, 0x50000043u},
    {MenuPageItem::kEnd, 0, 0, 0, 0, -1, MenuPageItem::kNoMessage},
};

// The values each edit state steps through.
constexpr int kGameValueCounts[cGame::kItems] = {cGame::kBrightnessSteps, 2, 7, 2, 2, 2, 3, 0};
// Indexed by the step number. Code 2 is absent, so SubtitleLanguageValueOf has to fold it into
// another step.
constexpr std::int32_t kSubtitleLanguageCodes[7] = {-1, 0, 1, 3, 4, 5, 6};
constexpr float kBrightnessBelow = 0.0125f, kBrightnessAbove = 0.025f;
constexpr std::uint32_t kGameBit31 = 0x80000000u, kGameBit30 = 0x40000000u;

GameOptionHooks gGameOptionHooks;

// The two-choice rows: subtitles, the chapter override, the HUD switch.
struct cChoiceRow {
    int item;
    int labels[2];
    int cursors[2];
    std::uint32_t help[2];
};
// Labels, cursors and help are indexed by the row's value, 0 or 1. The place of a row here also
// picks its entry in valueCursors.
constexpr cChoiceRow kGameChoiceRows[cGame::kChoiceRows] = {
    {cGame::kSubtitles, {401, 402}, {811, 812}, {0x50000023u, 0x50000024u}},
    {cGame::kChapter, {411, 412}, {821, 822}, {0x50000028u, 0x50000029u}},
    {cGame::kHudSwitch, {407, 406}, {809, 808}, {0x50000044u, 0x50000045u}},
};
constexpr int kLanguageCells[7] = {6, 0, 1, 4, 3, 5, 2};
constexpr int kBrightnessKnob = 201, kBrightnessColour = 301;

// Inverse of kSubtitleLanguageCodes. Negative codes and codes above 6 give step 0, and codes 1 and
// 2 both give step 2, which is written back as 1; 3 to 6 are their own steps.
int SubtitleLanguageValueOf(std::int32_t code)
{
    if (code < 0)
        return 0;
    if (code == 0)
        return 1;
    if (code <= 2)
        return 2;
    return code <= 6 ? code : 0;
}

} // namespace

const MenuPageItem* cOptionGamePage::ItemTable() { return kGameItems; }

void cOptionGamePage::SetHooks(const GameOptionHooks& hooks) { gGameOptionHooks = hooks; }

float cOptionGamePage::BrightnessAt(int index)
{
    const int i = index < 0 ? 0 : (index >= kBrightnessSteps ? kBrightnessSteps - 1 : index);
    return i < 8 ? -static_cast<float>(8 - i) * kBrightnessBelow : static_cast<float>(i - 8) * kBrightnessAbove;
}

// Finds the nearest step for a level within the table's range, using half a step as the margin.
// For 0.03 the margin is 0.0125, so step 9 covers 0.0125 up to 0.0375 and is returned.
int cOptionGamePage::BrightnessIndexOf(float v)
{
    const float half = (v > 0.0f ? kBrightnessAbove : kBrightnessBelow) * 0.5f;
    for (int i = 0; i + 1 < kBrightnessSteps; ++i)
        if (v >= BrightnessAt(i) - half && v < BrightnessAt(i + 1) - half)
            return i;
    return kBrightnessSteps - 1;
}

cOptionGamePage::cOptionGamePage()
{
    questionState = kQuestion;
    leavingState = kLeaving;
    doneState = kDone;
    questionMessage = kSaveQuestion;
}

int cOptionGamePage::Start()
{
    if (cHudMenuPage::Start() == 0)
        return 0;
    chooser = nullptr;
    cursor = prevCursor = 0;
    ChangeState(kSetup);
    return 1;
}

void cOptionGamePage::OnClose()
{
    HudCloseHeld(layoutElement);
    for (cHudWork*& c : valueCursors)
        HudCloseHeld(c);
    if (chooser != nullptr)
        chooser->Close();
    chooser = nullptr;
    cHudMenuPage::OnClose();
}

void cOptionGamePage::Resume()
{
    ResumeInSetup(kSetup, true);
}

int cOptionGamePage::CreateElements()
{
    const int layout = CreatePageLayout(kLayoutId);
    if (layout == 0)
        return 0;
    if (layout == 2) {
        // DrawValues adds the slider offset to this rest position, so it is read after the part
        // has been reset and not from a knob that has already moved.
        layoutElement->ResetPartPosition(kBrightnessKnob);
        knobRest = layoutElement->GetPartBasePosition(kBrightnessKnob);
    }
    for (cHudWork*& c : valueCursors) {
        // Cursors made by an earlier call are kept, so a call after a failure creates just the
        // ones still absent.
        if (c == nullptr)
            c = HudWorkManager::Create(kValueCursorId, GetPriority(), -1);
        if (c == nullptr)
            return 0;
    }
    return 1;
}

// The subtitle language, voice and chapter rows share one condition, the context's open mode; the
// other items can be changed in any mode.
int cOptionGamePage::IsEditable(int item) const
{
    if (item != kSubtitleLanguage && item != kVoice && item != kChapter)
        return 1;
    return MenuContext::Get().openMode == kEditableMode ? 1 : 0;
}

void cOptionGamePage::ReadValues()
{
    const cGameProgress& g = gGameProgress;
    // The exact level is kept beside the step, because a level between two steps would be lost by
    // rounding.
    savedBrightness = g.displayLevel;
    value[kBrightness] = BrightnessIndexOf(g.displayLevel);
    // For this bit, the chapter bit and setting67C, a set state is step 0 and a clear one is step
    // 1. WriteLive uses the same inversion, so the two must change together.
    value[kSubtitles] = (g.optionsD & kGameBit31) != 0 ? 0 : 1;
    value[kSubtitleLanguage] = SubtitleLanguageValueOf(g.optionValue);
    value[kVoice] = g.voiceSelection == 0 ? 0 : 1;
    value[kChapter] = (g.optionsE & kGameBit31) != 0 ? 0 : 1;
    value[kHudSwitch] = g.setting67C != 0 ? 0 : 1;
    value[kHudStyle] = g.setting674 < 3 ? static_cast<int>(g.setting674) : 0;
    value[kDefaults] = 0;
    for (int i = 0; i < kItems; ++i)
        saved[i] = value[i];
}

// In kAlwaysAskMode the page reports a change even when no value differs; GameQuestionStep then
// sorts out whether a question is needed.
int cOptionGamePage::HasChanges() const
{
    return MenuContext::Get().openMode == kAlwaysAskMode ? 1 : HasValueChanges();
}

void cOptionGamePage::WriteLive(int item) const
{
    cGameProgress& g = gGameProgress;
    const int v = value[item];
    switch (item) {
    case kBrightness:
        g.displayLevel = BrightnessAt(v);
        // Level 0 gives a gamma of 1.0, and step 0, at -0.1, gives 0.5.
        if (gGameOptionHooks.setGamma != nullptr)
            gGameOptionHooks.setGamma(5.0f * g.displayLevel + 1.0f);
        break;
    case kSubtitles: g.optionsD = v == 0 ? (g.optionsD | kGameBit31) : (g.optionsD & ~kGameBit31); break;
    case kSubtitleLanguage: g.optionValue = kSubtitleLanguageCodes[v >= 0 && v < 7 ? v : 0]; break;
    case kVoice: g.voiceSelection = static_cast<std::uint32_t>(v); break;
    case kChapter: g.optionsE = v == 0 ? (g.optionsE | kGameBit31) : (g.optionsE & ~kGameBit31); break;
    case kHudSwitch: g.setting67C = v == 0 ? 1u : 0u; break;
    case kHudStyle:
        g.setting674 = static_cast<std::uint32_t>(v);
        if (gGameOptionHooks.setHudStyle != nullptr)
            gGameOptionHooks.setHudStyle(v);
        break;
    default: break;
    }
}

void cOptionGamePage::WriteAllLive() const
{
    // Stops before kDefaults, which is an action and has no setting to write.
    for (int i = 0; i < kDefaults; ++i)
        WriteLive(i);
}

void cOptionGamePage::CommitValues()
{
    // Both comparisons need the old saved[], so they come before the loop that overwrites it.
    if (value[kChapter] != saved[kChapter])
        gGameProgress.optionsE |= kGameBit30;
    if (value[kHudStyle] != saved[kHudStyle] && gGameOptionHooks.restartHud != nullptr)
        gGameOptionHooks.restartHud();
    for (int i = 0; i < kItems; ++i)
        saved[i] = value[i];
    savedBrightness = gGameProgress.displayLevel;
}

void cOptionGamePage::RestoreValues()
{
    for (int i = 0; i < kItems; ++i)
        value[i] = saved[i];
    WriteAllLive();
    // WriteAllLive has just written the rounded step, so the exact level and its gamma are set
    // afterwards. A saved 0.03 would otherwise come back as 0.025.
    gGameProgress.displayLevel = savedBrightness;
    if (gGameOptionHooks.setGamma != nullptr)
        gGameOptionHooks.setGamma(5.0f * savedBrightness + 1.0f);
}

// The values: the brightness slider, the value cursors of the two-choice
// rows, the language, voice and HUD-style pictures, and items 2-4 tinted
// with their arrows hidden while they cannot be changed.
void cOptionGamePage::DrawValues(int immediate)
{
    cHudWork* w = layoutElement;
    if (w == nullptr)
        return;
    knob.SetFromPart(w, kBrightnessKnob, HudTween::kPosition,
                     D3DXVECTOR3(knobRest.x + cOptionSoundPage::KnobOffset(value[kBrightness]), knobRest.y,
                                 knobRest.z),
                     immediate);
    TintLikeValueCursor(GetState() == int(kEditFirst) + int(kBrightness) ? 1 : 0, w, kBrightnessColour, 0, &sliderColour,
                        immediate);
    for (int r = 0; r < kChoiceRows; ++r) {
        const cChoiceRow& row = kGameChoiceRows[r];
        const int v = value[row.item] != 0 ? 1 : 0;
        ValueCursorFollow(valueCursors[r], w, row.cursors[v]);
        w->ResetPartColor(row.labels[v]);
        DimChoice(w, row.labels[1 - v]);
    }
    const int language = value[kSubtitleLanguage] >= 0 && value[kSubtitleLanguage] < 7 ? value[kSubtitleLanguage] : 0;
    w->SetPartPattern(kLanguagePart, kLanguagePattern, kLanguageCells[language], 1, 0);
    w->SetPartPattern(kVoicePart, kLanguagePattern, value[kVoice] != 0 ? 1 : 0, 1, 0);
    w->SetPartPattern(kStylePart, kStylePattern, kFirstStyleCell + value[kHudStyle], 1, 0);
    // One test serves all three locked items and the language arrows, since IsEditable treats
    // those items alike.
    const int editable = IsEditable(kSubtitleLanguage);
    for (int item : {int(kSubtitleLanguage), int(kVoice), int(kChapter)}) {
        const int part = MenuItemPartA(kGameItems, item);
        if (editable == 0)
            w->SetPartTint(part, D3DXVECTOR4(kLockedTint[0], kLockedTint[1], kLockedTint[2], kLockedTint[3]));
    }
    for (int arrow : kLanguageArrows)
        w->SetPartVisible(arrow, editable, 1);
}

void cOptionGamePage::Draw(int entry)
{
    DrawValues(entry == kDrawEntry ? 1 : 0);
    const int partB = MenuItemPartB(kGameItems, cursor);
    if (entry == kDrawExit) {
        HideCursor(kItemCursorSlot);
        return;
    }
    const int state = GetState();
    std::uint32_t help = MenuItemMessage(kGameItems, cursor);
    if (state >= kEditFirst && state <= kEditStyle) {
        HideCursor(kItemCursorSlot);
        HighlightPart(layoutElement, partB);
        // While a two-choice row is edited, the help line describes the current choice instead of
        // the row.
        for (const cChoiceRow& row : kGameChoiceRows)
            if (state == int(kEditFirst) + row.item)
                help = row.help[value[row.item] != 0 ? 1 : 0];
    } else if (layoutElement != nullptr) {
        UnhighlightPart(layoutElement, partB);
        ShowItemCursor(layoutElement, partB, kItemCursorSlot);
    }
    MenuHelpLine::Show(help);
}

void cOptionGamePage::Update()
{
    WatchInputDevice();
    TestCloseAll();
    const int state = GetState();
    if (state == kSetup)
        SetupStep();
    else if (state == kFlip)
        PageFlipStep();
    else if (state == kList)
        PageListStep();
    else if (state >= kEditFirst && state < kEditStyle)
        EditStep();
    else if (state == kEditStyle)
        StyleStep();
    else if (state == kEditDefaults)
        DefaultsStep();
    else if (state == kQuestion)
        GameQuestionStep();
    else if (state == kLeaving)
        LeavingStep();
    // The tweens run after the state step, so a movement started by Draw begins in the same frame.
    knob.Run(cOptionSoundPage::kTweenStep, layoutElement, kBrightnessKnob, HudTween::kPosition);
    sliderColour.Run(cOptionSoundPage::kTweenStep, layoutElement, kBrightnessColour, HudTween::kColour);
}

int cOptionGamePage::HasValueChanges() const
{
    for (int i = 0; i < kItems; ++i)
        if (value[i] != saved[i])
            return 1;
    return 0;
}

// The shared question, but without value changes (context mode 4) the
// save starts at once, and "no" in context mode 4 still saves.
void cOptionGamePage::GameQuestionStep()
{
    // With no value changed there is nothing to ask. A save that starts is followed in sub-state
    // 2, which falls through to QuestionStep below.
    if (GetSubState() == 0 && HasValueChanges() == 0) {
        CommitValues();
        if (StartSave() != 0)
            SetStateQuiet(kQuestion, 2);
        else
            ChangeState(kLeaving);
        return;
    }
    // This is tested before QuestionStep so that "no" is handled here first. The old values are
    // restored before StartSave, so the save does not contain the refused ones.
    if (GetSubState() == 1 && HudSystem::GetMessageWindowState() == kAnswerNo &&
        MenuContext::Get().openMode == kAlwaysAskMode) {
        HudSystem::CloseMessageWindow();
        RestoreValues();
        Draw(kDrawPlain);
        if (StartSave() != 0)
            SetStateQuiet(kQuestion, 2);
        else
            ChangeState(kLeaving);
        return;
    }
    QuestionStep();
}

void cOptionGamePage::PageListStep()
{
    // A decide press on a locked row plays the refusal cue and skips ListStep, so the row's edit
    // state is not entered.
    if (GetSubState() != 0 && IsDecideTriggered() != 0 && IsEditable(cursor) == 0) {
        PlaySe(kRefusedCue);
        return;
    }
    ListStep();
}

void cOptionGamePage::EditStep()
{
    const int item = GetState() - kEditFirst;
    if (GetSubState() == 0) {
        Draw(kDrawPlain);
        SetStateQuiet(GetState(), 1);
        return;
    }
    // Each step was already written live, so both buttons simply end the edit; undoing it is left
    // to the page's question.
    if (IsDecideTriggered() != 0 || IsCancelTriggered() != 0) {
        PlayDecideSe();
        ChangeState(kList);
        return;
    }
    if (IsEditable(item) == 0)
        return;
    const int count = kGameValueCounts[item];
    int v = value[item];
    // The cursor moves on a copy, so the comparison below can tell whether the setting has to be
    // written and drawn again.
    MoveGridCursor(&v, count, count, 1, kCursorCue);
    if (v != value[item]) {
        value[item] = v;
        WriteLive(item);
        Draw(kDrawPlain);
    }
}

// Opens the style chooser, takes input, starts its closing and waits for the end before going back
// to the list. Unlike EditStep, it writes the style when the player decides or cancels, not while
// paging. If the chooser could not be created, the steps still run without it.
void cOptionGamePage::StyleStep()
{
    switch (GetSubState()) {
    case 0:
        enteredStyle = value[kHudStyle];
        chooser = dynamic_cast<cPageIndicator*>(HudWorkManager::Create(cPageIndicator::kHudId, GetPriority() + 3, -1));
        if (chooser != nullptr)
            chooser->SetPage(value[kHudStyle], 1);
        SetStateQuiet(kEditStyle, 1);
        return;
    case 1: {
        // Input is ignored until the chooser is idle, so a page turn finishes before the next one
        // starts.
        if (chooser != nullptr && chooser->IsIdle() == 0)
            return;
        if (IsDecideTriggered() != 0) {
            PlayDecideSe();
            WriteLive(kHudStyle);
            SetStateQuiet(kEditStyle, 2);
            return;
        }
        if (IsCancelTriggered() != 0) {
            PlayCancelSe();
            value[kHudStyle] = enteredStyle;
            WriteLive(kHudStyle);
            SetStateQuiet(kEditStyle, 2);
            return;
        }
        int v = value[kHudStyle];
        if (IsTriggerMask(HudMenuInput::kPrevPageA) != 0 && v > 0)
            --v;
        else if (IsTriggerMask(HudMenuInput::kNextPageA) != 0 && v < 2)
            ++v;
        if (v != value[kHudStyle]) {
            value[kHudStyle] = v;
            if (chooser != nullptr)
                chooser->SetPage(v, 0);
        }
        return;
    }
    case 2:
        if (chooser != nullptr)
            chooser->BeginClose();
        SetStateQuiet(kEditStyle, 3);
        return;
    default:
        if (chooser != nullptr && chooser->IsClosed() == 0)
            return;
        if (chooser != nullptr)
            chooser->Close();
        chooser = nullptr;
        ChangeState(kList);
        return;
    }
}

// Resets the options but leaves the result as an unsaved edit. ReadValues also overwrites saved[]
// and savedBrightness, so both are put back afterwards; the page then still sees the differences,
// asks on leaving and can restore the earlier settings.
void cOptionGamePage::DefaultsStep()
{
    const int answer = AskQuestion(kDefaultsQuestion, true);
    if (answer == 0)
        return;
    if (answer == kAnswerYes) {
        const int keep[3] = {value[kSubtitleLanguage], value[kVoice], value[kChapter]};
        cGameProgress::ResetGameOptions();
        const int savedCopy[kItems] = {saved[0], saved[1], saved[2], saved[3], saved[4], saved[5], saved[6], saved[7]};
        const float savedLevel = savedBrightness;
        ReadValues();
        for (int i = 0; i < kItems; ++i)
            saved[i] = savedCopy[i];
        savedBrightness = savedLevel;
        // Outside kEditableMode the three locked rows take back the values they had before the
        // reset, and WriteAllLive then writes these to the settings again.
        if (MenuContext::Get().openMode != kEditableMode) {
            value[kSubtitleLanguage] = keep[0];
            value[kVoice] = keep[1];
            value[kChapter] = keep[2];
        }
        WriteAllLive();
    } else {
        PlayCancelSe();
    }
    // The state changes before drawing, because Draw picks the item cursor or the edit highlight
    // from the current state.
    ChangeState(kList);
    Draw(kDrawPlain);
}
