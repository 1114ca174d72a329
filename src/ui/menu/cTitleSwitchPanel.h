#pragma once
// The title's sliding switch: three positions (0xa0500000) or two
// (0xa0500010). The stored position s is the negated argument of
// SetPosition; the slider and the marker slide toward it, its label blinks
// and the others fade in; cue 20 of "core" loops while the switch is on.

#include "ui/element/cHudWork.h"

class cTitleSwitchPanel : public cHudWork {
public:
    static constexpr std::uint32_t kThreeId = 0xa0500000u, kTwoId = 0xa0500010u;
    static constexpr int kLoopCue = 20;
    static constexpr float kLoopStopFrames = 60.0f;
    static constexpr float kSlotWidth = 844.8f;
    static constexpr int kBlinkEnd = 10;

    int Start() override;
    void Update() override;
    void OnClose() override;

    void SetPosition(int a);
    void MoveRight();
    void MoveLeft();
    void Activate();
    void SetSoundOn(int on);
    void SetSoundDimmed(int dimmed);
    void ReplayHighlight();
    void CloseEffect();

    int GetPosition() const { return position; }
    int IsMovingLeft() const { return movingLeft; }
    int GetBlink() const { return blink; }
    int IsShown() const { return shown; }
    int IsLoopCueOn() const { return loopOn; }
    int IsDimmed() const { return dimmed; }
    // The alpha a label part of offset i (-1, 0, 1) has for the blink
    // counter when it is the selected label.
    static float BlinkAlpha(int counter);

private:
    int IsTwo() const { return GetHudId() == kTwoId ? 1 : 0; }

    std::int32_t position = 0;
    std::int32_t movingLeft = 0;
    std::int32_t blink = 0;
    std::int32_t shown = 0;
    std::int32_t loopOn = 0;
    std::int32_t dimmed = 0;
};
