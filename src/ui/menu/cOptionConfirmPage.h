#pragma once
// The button-layout confirmation (0x60300902): shows the controller
// diagram of the current layout (unless the skip-diagram word is set),
// unlocks that layout, waits for a confirming input, then saves the system
// data when the layout changed and fades out over 15 frames.

#include "ui/menu/cHudMenuPage.h"

class cOptionConfirmPage : public cHudMenuPage {
public:
    static constexpr std::uint32_t kHudId = 0x60300902u;
    static constexpr std::uint32_t kSavingLayout = 0xB0200000u;
    enum eState : int { kSetup, kWait, kSave, kFade, kDone };
    static constexpr int kReadySubState = 5;
    static constexpr int kHoldFrames = 30, kFadeFrames = 15;
    static constexpr int kConfirmButton = 39;
    static constexpr std::uint32_t kPointerClickBit = 0x400u;

    int Start() override;
    void Update() override;
    void OnClose() override;
    int IsReady() override { return IsState(kSetup, kReadySubState); }
    void Activate() override;
    int IsLeaving() override { return GetState() == kFade || GetState() == kDone ? 1 : 0; }
    int IsDone() override { return IsState(kDone); }
    void Resume() override { ResumeAt(kSetup, kReadySubState); }
    void RequestResources() override;
    int AreResourcesReady() override;
    void ReleaseResources() override;

    // The unlock bit of the current layout set in the unlock word (layouts
    // with a row in the unlock table: 1, 2, 3).
    static void UnlockCurrentLayout();
    // The current layout is available: its unlock bit, 1 for layout 0.
    static int IsCurrentLayoutAvailable();
    int GetSkipDiagram() const { return skipDiagram; }
    int GetAccept() const { return accept; }
    cHudWork* GetDiagram() const { return diagram; }
    float GetFade() const { return fade; }
    // The current layout (0 with none chosen yet).
    static int CurrentLayout();

private:
    void SetupSteps();
    void WaitStep();
    void FadeStep();
    // Decide, the pointer click, or a key bound to button 39.
    int IsConfirmInput() const;
    void AfterConfirm();

    std::int32_t accept = 0;
    std::int32_t counter = 0;
    std::int32_t rememberedLayout = 0;
    std::int32_t skipDiagram = 0;
    std::int32_t resourceLayout = -1;
    std::int32_t fadeFrames = 0;
    std::int32_t saveStarted = 0;
    float fade = 1.0f;
    cHudWork* diagram = nullptr;
};
