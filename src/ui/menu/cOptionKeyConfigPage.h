#pragma once
// The key configuration page (0x60300815): keyboard keys and mouse buttons
// bound to the game buttons of the key list (two slots each) and the mouse
// camera speed on a 17-position slider. Leaving is refused while a button
// has no key or two rows share one, unless the changes are dropped.

#include "ui/menu/HudTween.h"
#include "ui/menu/cHudMenuPage.h"
#include "ui/menu/cKeyBindingList.h"

class cOptionKeyConfigPage : public cHudMenuPage {
public:
    static constexpr std::uint32_t kHudId = 0x60300815u;
    enum eState : int {
        kSetup, kFlip, kList, kColumn, kCapture, kAssign, kSlider, kReset, kClear, kSave, kRevert, kLeaving, kDone
    };
    static constexpr std::uint32_t kSaveQuestion = 0x50000013u, kConflictQuestion = 0x50000040u,
                                   kUnboundQuestion = 0x50000041u, kResetQuestion = 0x5000003Fu,
                                   kCaptureHelp = 0x50000070u;
    static constexpr std::uint32_t kDeleteTrigger = 0x200u, kResetTrigger = 0x80u;
    static constexpr int kDefaultSpeed = 5;
    static constexpr float kSliderLeft = 820.0f, kSliderWidth = 295.0f;
    using KeyTest = int (*)(int code);

    cOptionKeyConfigPage();
    int Start() override;
    void Update() override;
    void OnClose() override;
    int IsReady() override { return IsState(kSetup, 3); }
    void Activate() override;
    int IsLeaving() override { return GetState() == kLeaving || GetState() == kDone ? 1 : 0; }
    int IsDone() override { return IsState(kDone); }
    void Resume() override;
    int OnHit(int rect) override;

    cKeyBindingList& List() { return list; }
    int GetColumn() const { return column; }
    int GetSliderPosition() const { return slider; }
    int GetAskedMessage() const { return static_cast<int>(asked); }
    // The slider position of a stored speed: the k with k / 17 exactly
    // equal to it, else 0.
    static int ExactPosition(float speed);
    // The key test of the capture (a key pressed this frame); null
    // restores the game's key state.
    static void SetKeyTest(KeyTest test);

protected:
    int CreateElements() override;
    void ReadValues() override;
    int HasChanges() const override;
    void Draw(int entry) override;

private:
    void PageListStep();
    void LeaveCheck();
    void ColumnStep();
    void CaptureStep();
    void SliderStep();
    void ResetStep();
    void SaveStateStep();
    void RevertStep();
    void PageLeavingStep();
    int IsDeleteTriggered() const;
    int IsResetTriggered() const;
    void OpenAsk(std::uint32_t message, int subState);
    int ReadAnswer();

    cKeyBindingList list;
    std::int32_t column = 0;
    std::int32_t assignCode = 205;
    std::int32_t slider = 0;
    std::int32_t sliderStart = 0;
    std::int32_t sliderChanged = 0;
    std::uint32_t asked = 0;
};
