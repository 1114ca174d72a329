#pragma once
// The pause menu's mixing page (subscr088): three ingredient amounts (for
// items 1, 2 and 0), raised by decide up to 15 and the held count, reset
// by trigger 0x80, and left alone dropping one a step every 10 frames to
// the nearest stop (0, 5, 10, 15). A recipe match whose result is held
// fewer than 99 times shows the result preview.

#include "ui/screen/cHudPausePage.h"

#include <cstdint>

class cHudScreenSubscr088 : public cHudPausePage {
public:
    static constexpr std::uint32_t kScreenId = 0x60088000u, kPreviewId = 0x20000113u;
    static constexpr int kIngredients = 3;
    static constexpr int kIngredientItems[kIngredients] = {1, 2, 0};
    static constexpr int kMaxAmount = 15, kMaxHeld = 98;
    static constexpr int kDropFrames = 10, kPressDelay = 20, kHeldDelay = 15;
    static constexpr std::uint32_t kResetButton = 0x80;
    static constexpr int kLeaveCue = 32, kAmountCueBase = 339;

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
    // The shown value moving 10 % to the target, and the glow and needle
    // of an amount.
    static float Smooth(float shown, float target) { return shown + (target - shown) * 0.1f; }
    static float Glow(int amount);
    static float Needle(int amount);

private:
    void UpdatePreview();

    int amounts_[kIngredients] = {};
    int cursor_ = 0;
    int dropTimer_ = kDropFrames;
    int previewShown_ = 0;
    cHudWork* preview_ = nullptr;
};
