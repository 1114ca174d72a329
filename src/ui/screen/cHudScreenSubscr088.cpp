/*
 * Steps the mixing page through four phases: setting amounts, mixing, a short wait and the result.
 * The amounts decide the recipe, the recipe decides whether the preview exists, and the preview is
 * also the hold prompt that starts and drives the mix. Amounts can change only in the first phase,
 * so the recipe stays fixed while a mix runs. Ingredients are taken only after the wait, so a mix
 * broken off earlier costs nothing.
 */
#include "ui/screen/cHudScreenSubscr088.h"

#include "hw/input/HwPad.h"
#include "hw/input/cInputMapper.h"
#include "state/GameProgress.h"
#include "scene/ItemInventory.h"
#include "ui/element/HudIconCell.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudWork.h"
#include "ui/hud/cHudHoldPrompt.h"
#include "ui/screen/PauseMixRecipe.h"

#include <initializer_list>

namespace {

constexpr std::uint32_t kMixDecide = 0x10;
constexpr int kMixPreviewPriorityOffset = 20, kMixTrack = 4, kRecipeTrack = 3;
// The pad's light buzz of a mix step and the strong one of a match and of
// the finished mix.
constexpr float kMixStepLeft = 0.1f, kMixStepRight = 0.8f, kMixDoneLeft = 1.0f, kMixDoneRight = 0.5f;
constexpr int kMixStepFrames = 2, kMixDoneFrames = 10;

// 0 is a stop too, which keeps the drop from taking an amount below zero.
int IsStop(int amount)
{
    return amount % 5 == 0 ? 1 : 0;
}

} // namespace

void cHudScreenSubscr088::OnStart()
{
    OpenFrame();
    for (int& a : amounts_)
        a = 0;
    cursor_ = 0;
    dropTimer_ = kDropFrames;
    previewShown_ = 0;
    preview_ = nullptr;
    mixPhase_ = kAmounts;
    stepsLeft_ = kMixSteps;
    mixTimer_ = 0;
    mixedItem_ = -1;
    result_ = resultIcon_ = nullptr;
    for (int& shown : recipeShown_)
        shown = 0;
}

void cHudScreenSubscr088::OnEnd()
{
    // The preview and result elements are held by this page apart from its frame, so each is
    // closed here as well.
    CloseFrame();
    ClosePreview();
    CloseResult();
}

// Clears the flag together with the pointer; UpdatePreview compares against the flag and would not
// create a new preview if it stayed set.
void cHudScreenSubscr088::ClosePreview()
{
    if (preview_ != nullptr)
        preview_->Close();
    preview_ = nullptr;
    previewShown_ = 0;
}

// Nulls each pointer after closing it, so OnEnd can call this again after StepResult has done so.
void cHudScreenSubscr088::CloseResult()
{
    for (cHudWork** w : {&result_, &resultIcon_}) {
        if (*w != nullptr)
            (*w)->Close();
        *w = nullptr;
    }
}

void cHudScreenSubscr088::SetAmount(int i, int amount)
{
    if (i < 0 || i >= kIngredients)
        return;
    // The held count caps the amount along with kMaxAmount: asking for 7 with 3 held gives 3,
    // asking for 20 with 50 held gives 15.
    const int held = ItemGetCount(kIngredientItems[i]);
    amounts_[i] = amount < 0 ? 0 : amount > kMaxAmount ? kMaxAmount : amount > held ? held : amount;
}

// The table's columns are the amounts of items 2, 0 and 1.
int cHudScreenSubscr088::GetRecipe() const
{
    return PauseMixRecipe::Find(amounts_[1], amounts_[2], amounts_[0]);
}

// Three straight pieces that meet at the stops: 0 gives 105/255, 5 gives 165/255, 10 gives 205/255
// and 15 gives 1.0. Changing one piece's range means changing the next one's start.
float cHudScreenSubscr088::Glow(int a)
{
    if (a <= 5)
        return (a * 0.2f * 60.0f + 105.0f) / 255.0f;
    if (a <= 10)
        return ((a - 5) * 0.2f * 40.0f + 165.0f) / 255.0f;
    return ((a - 10) * 0.2f * 50.0f + 205.0f) / 255.0f;
}

// Piecewise like Glow and joined at the same stops: 0 gives 10, 5 gives -50, 10 gives -80 and 15
// gives -120.
float cHudScreenSubscr088::Needle(int a)
{
    if (a <= 5)
        return a * 0.2f * -60.0f + 10.0f;
    if (a <= 10)
        return (a - 5) * 0.2f * -30.0f - 50.0f;
    return (a - 10) * 0.2f * -40.0f - 80.0f;
}

// Once a frame while the page is active. Out: 1 leave, 5 a mix finished
// and its result closed, 0 otherwise (a posted result first).
int cHudScreenSubscr088::StepPage()
{
    if (const int posted = cHudPausePage::StepPage(); posted != 0)
        return posted;
    if (active_ == 0)
        return 0;
    switch (mixPhase_) {
    case kMixing:
        return StepMix();
    case kMixed:
        return StepMixed();
    case kResultShown:
        return StepResult();
    default:
        return StepAmounts();
    }
}

int cHudScreenSubscr088::StepAmounts()
{
    ShowGuide(kAmountGuide);
    if (IsCancelPressed(1) != 0) {
        PlaySe(kLeaveCue);
        return 1;
    }
    // While decide is down the drop timer stands still and the cursor cannot move to another dial.
    const int held = (gInputMapper.recordB.down & kMixDecide) != 0 ? 1 : 0;
    if (IsPressedMask(kMixDecide) != 0 || (gInputMapper.recordB.repeat & kMixDecide) != 0) {
        const int before = amounts_[cursor_];
        SetAmount(cursor_, before + 1);
        // The cue follows the new amount, 340 for 1 up to 354 for 15. At the cap the amount stays
        // the same and no cue plays, but the drop is still put off.
        if (amounts_[cursor_] != before && amounts_[cursor_] != 0)
            PlaySe(kAmountCueBase + amounts_[cursor_]);
        dropTimer_ = held != 0 ? kHeldDelay : kPressDelay;
    } else if (IsPressedMask(kResetButton) != 0) {
        for (int& a : amounts_)
            a = 0;
        PlaySe(kLeaveCue);
    } else if (held == 0 && --dropTimer_ <= 0) {
        // All three dials drop together, each until its own stop: 7 goes to 6, then 5, and stays
        // there.
        dropTimer_ = kDropFrames;
        for (int& a : amounts_)
            if (IsStop(a) == 0)
                --a;
    }
    // The three dials in a row: the grid's cursor.
    if (held == 0)
        MoveCursorClamp(&cursor_, kIngredients, kIngredients, 1, kMoveCue);
    UpdateRecipeParts();
    // Must run before the prompt is looked up, since it may create or close preview_ in this
    // frame.
    UpdatePreview();
    // The mix starts once the preview reports a hold.
    auto* prompt = dynamic_cast<cHudHoldPrompt*>(preview_);
    if (prompt != nullptr) {
        prompt->SetHeld(kMixButtons);
        if (prompt->IsHolding() != 0) {
            mixPhase_ = kMixing;
            stepsLeft_ = kMixSteps;
            mixTimer_ = 0;
        }
    }
    return 0;
}

// A step a frame while the hold goes on; kMixIdleFrames without one go
// back to the amounts.
int cHudScreenSubscr088::StepMix()
{
    // With no hold prompt there is nothing to drive the mix, so it falls back to the amounts.
    auto* prompt = dynamic_cast<cHudHoldPrompt*>(preview_);
    if (prompt == nullptr) {
        mixPhase_ = kAmounts;
        return 0;
    }
    prompt->SetHeld(kMixButtons);
    if (prompt->IsHolding() == 0) {
        // A shorter break keeps stepsLeft_, so the mix resumes where it stopped. After 20 idle
        // frames in a row the phase goes back, and the next start sets the full 80 steps again.
        if (++mixTimer_ >= kMixIdleFrames)
            mixPhase_ = kAmounts;
        return 0;
    }
    mixTimer_ = 0;
    SetPadVibration(0, kMixStepLeft, kMixStepRight, kMixStepFrames, 0);
    --stepsLeft_;
    // 80 steps of 0.0125 bring the progress to 1.0; with 20 steps left it is 0.75. kMixSteps and
    // kMixStepProgress must change together.
    prompt->SetProgress(static_cast<float>(kMixSteps - stepsLeft_) * kMixStepProgress);
    if (stepsLeft_ > 0)
        return 0;
    cGameProgress::CountMix();
    SetPadVibration(0, kMixDoneLeft, kMixDoneRight, kMixDoneFrames, 0);
    // Kept now because StepMixed clears the amounts, after which the recipe could no longer be
    // found.
    mixedItem_ = GetRecipe();
    mixTimer_ = kMixedFrames;
    mixPhase_ = kMixed;
    return 0;
}

// After kMixedFrames: the result added, the ingredients taken, the result
// shown (its panel only while the item is not usable).
int cHudScreenSubscr088::StepMixed()
{
    if (--mixTimer_ > 0)
        return 0;
    ClosePreview();
    if (mixedItem_ > 0)
        ItemAdd(mixedItem_, 1);
    for (int i = 0; i < kIngredients; ++i) {
        // The amounts are still those the mix started with; each must be removed before it is
        // zeroed.
        ItemRemove(kIngredientItems[i], amounts_[i]);
        amounts_[i] = 0;
    }
    if (mixedItem_ > 0 && ItemIsUsable(mixedItem_) == 0)
        result_ = HudWorkManager::Create(kResultId, kResultPriority, -1);
    resultIcon_ = HudWorkManager::Create(kResultIconId, kResultPriority, -1);
    if (resultIcon_ != nullptr) {
        resultIcon_->SetPartPattern(20, kResultIconPattern, 0, 1, 0);
        resultIcon_->SetPartPattern(10, kResultItemPattern, HudIconCellOf(mixedItem_), 1, 0);
    }
    PlaySe(kResultCue);
    mixPhase_ = kResultShown;
    return 0;
}

int cHudScreenSubscr088::StepResult()
{
    if (IsDecidePressed() == 0 && IsCancelPressed(1) == 0)
        return 0;
    PlaySe(kLeaveCue);
    CloseResult();
    mixPhase_ = kAmounts;
    // Gives the dials a full drop interval again before the amounts phase resumes.
    dropTimer_ = kDropFrames;
    return 5;
}

void cHudScreenSubscr088::UpdateRecipeParts()
{
    const int result = GetRecipe();
    cHudWork* track = GetTrackWork(kRecipeTrack);
    for (int i = 0; i < kRecipeParts; ++i) {
        // Clearing the mark when the recipe stops matching lets the part play and buzz again on
        // the next match.
        if (result == 0 || kRecipeResults[i] != result) {
            recipeShown_[i] = 0;
            continue;
        }
        if (recipeShown_[i] != 0)
            continue;
        recipeShown_[i] = 1;
        if (track != nullptr)
            track->PlayPart(kFirstRecipePart + i, cHudWork::kPlay, 1);
        SetPadVibration(0, kMixDoneLeft, kMixDoneRight, kMixDoneFrames, 0);
    }
}

void cHudScreenSubscr088::UpdatePreview()
{
    const int result = GetRecipe();
    // With 98 of the result held the mix is still offered, and the added one makes 99; from 99 on
    // the preview stays away.
    const int wanted = result != 0 && ItemGetCount(result) <= kMaxHeld ? 1 : 0;
    // Acts on changes only, so a preview is created once and not on each frame. Going straight
    // from one valid recipe to another keeps the open preview.
    if (wanted == previewShown_)
        return;
    previewShown_ = wanted;
    if (wanted != 0) {
        cHudWork* track = GetTrackWork(kMixTrack);
        preview_ = HudWorkManager::Create(kPreviewId, (track != nullptr ? track->GetPriority() : 0) +
                                                          kMixPreviewPriorityOffset, -1);
    } else {
        ClosePreview();
    }
}
