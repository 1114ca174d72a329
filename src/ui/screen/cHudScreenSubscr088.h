#pragma once
// The pause menu's mixing page (subscr088): three ingredient amounts (for
// items 1, 2 and 0), raised by decide up to 15 and the held count, reset
// by trigger 0x80, and left alone dropping one a step every 10 frames to
// the nearest stop (0, 5, 10, 15). A recipe match whose result is held
// fewer than 99 times shows the result preview, a hold prompt: once it
// reports a hold the mix runs, one of its 80 steps a frame while the hold
// goes on (20 frames without one go back to the amounts); the finished
// mix counts, waits 40 frames, adds the result, takes the ingredients and
// shows the result until decide or cancel, when the step returns 5.

#include "ui/screen/cHudPausePage.h"

#include <cstdint>

class cHudScreenSubscr088 : public cHudPausePage {
public:
    static constexpr std::uint32_t kScreenId = 0x60088000u, kPreviewId = 0x20000113u;
    static constexpr int kIngredients = 3, kAmountGuide = 12;
    static constexpr int kIngredientItems[kIngredients] = {1, 2, 0};
    static constexpr int kMaxAmount = 15, kMaxHeld = 98;
    static constexpr int kDropFrames = 10, kPressDelay = 20, kHeldDelay = 15;
    static constexpr std::uint32_t kResetButton = 0x80;
    static constexpr int kLeaveCue = 32, kAmountCueBase = 339, kMoveCue = 31;
    static constexpr std::uint32_t kResultId = 0x60b00021u, kResultIconId = 0x60b20018u;
    static constexpr int kMixSteps = 80, kMixIdleFrames = 20, kMixedFrames = 40, kResultPriority = 230;
    static constexpr float kMixStepProgress = 0.0125f;
    static constexpr int kResultIconPattern = 85, kResultItemPattern = 307, kResultCue = 299;
    // The hold prompt's button group.
    static constexpr int kMixButtons = 1;
    // The recipes' results of track 3's parts 10-18: the matching one plays
    // (and the pad buzzes) once while it matches.
    static constexpr int kRecipeParts = 9, kFirstRecipePart = 10;
    static constexpr int kRecipeResults[kRecipeParts] = {3, 4, 7, 8, 9, 10, 5, 6, 11};
    enum eMixPhase : int { kAmounts = 1, kMixing = 2, kMixed = 3, kResultShown = 4 };

    void OnStart() override;
    void OnEnd() override;
    int StepPage() override;

    void SetCursor(int i) { cursor_ = i < 0 ? 0 : i >= kIngredients ? kIngredients - 1 : i; }
    int GetCursor() const { return cursor_; }
    // The amount of ingredient i (0..2 in kIngredientItems order).
    int GetAmount(int i) const { return i >= 0 && i < kIngredients ? amounts_[i] : 0; }
    void SetAmount(int i, int amount);
    // The recipe's result of the amounts shown (0 none).
    int GetRecipe() const;
    int IsPreviewShown() const { return previewShown_; }
    int GetMixPhase() const { return mixPhase_; }
    int IsRecipePartShown(int i) const { return i >= 0 && i < kRecipeParts ? recipeShown_[i] : 0; }
    int GetMixStepsLeft() const { return stepsLeft_; }
    // The item the last mix made (-1 none).
    int GetMixedItem() const { return mixedItem_; }
    cHudWork* GetResultWork() const { return result_; }
    cHudWork* GetResultIcon() const { return resultIcon_; }
    // The shown value moving 10 % to the target, and the glow and needle
    // of an amount.
    static float Smooth(float shown, float target) { return shown + (target - shown) * 0.1f; }
    static float Glow(int amount);
    static float Needle(int amount);

private:
    int StepAmounts();
    int StepMix();
    int StepMixed();
    int StepResult();
    void UpdatePreview();
    void UpdateRecipeParts();
    void ClosePreview();
    void CloseResult();

    int amounts_[kIngredients] = {};
    int cursor_ = 0;
    int dropTimer_ = kDropFrames;
    int previewShown_ = 0;
    cHudWork* preview_ = nullptr;
    int mixPhase_ = kAmounts;
    int recipeShown_[kRecipeParts] = {};
    int stepsLeft_ = kMixSteps;
    int mixTimer_ = 0;
    int mixedItem_ = -1;
    cHudWork* result_ = nullptr;
    cHudWork* resultIcon_ = nullptr;
};
