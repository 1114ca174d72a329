#pragma once
// The charge gauge's eight-step meter (element 0x20000109): steps 0..7
// (parts 10..17) shown as the fill rises, each with its rising "core" cue
// (110 + step, 117 once for the last), a completion arrow at the last step
// and a blinking flash child (0x20000111) that speeds up with the fill.

#include "ui/element/cHudWork.h"

class cHudDirectionPrompt;

class cHudChargeFlash : public cHudWork {
public:
    static constexpr std::uint32_t kId = 0x20000111u;

    int Start() override;
    void Update() override;
    void SetFill(float value) { fill = value; }
    // The blink interval of part 1 for a fill: 120 below 0.11 down to 15.
    static int BlinkInterval(float fill);
    int GetBlinkInterval() const { return blinkInterval; }

private:
    float fill = 0.0f;
    std::int32_t blinkInterval = 0;
};

class cHudChargeMeter : public cHudWork {
public:
    static constexpr std::uint32_t kId = 0x20000109u;
    static constexpr std::uint32_t kFlashId = cHudChargeFlash::kId, kDirectionId = 0x20000120u,
                                   kBurstId = 0x30030010u;
    static constexpr int kSteps = 8, kFirstStepPart = 10, kOpenFrames = 8;
    static constexpr int kFirstStepCue = 110, kFullCue = 117, kDropCueCap = 116;
    static constexpr int kHoldCloseFrames = 240, kLeaveFrames = 20;

    // The completion arrows: left, second, third, fourth, centre.
    enum eCompletion : int { kLeft, kSecond, kThird, kFourth, kCentre, kCompletions };

    int Start() override;
    void Update() override;
    void OnClose() override;

    void SetFill(float value);
    // Fill below 1: close now; hold style: nothing (it closes itself);
    // else fade out and close after 20 frames.
    void Leave();
    void SetLayerMask(int layer, std::uint32_t mask);
    void SetPosition(const D3DXVECTOR4& at);
    void SetCompletion(const int flags[kCompletions], int holdStyle);
    void SetAccent(int on) { accent = on; }

    int GetShownSteps() const { return shownSteps; }
    int GetPhase() const { return phase; }
    int IsClosing() const { return closing; }
    float GetClosingFrames() const { return closingFrames; }
    cHudChargeFlash* GetFlash() const { return flash; }
    cHudDirectionPrompt* GetDirection() const { return direction; }
    cHudWork* GetBurst() const { return burst; }

private:
    void ShowStep(int step);
    void ShowCompletion();

    D3DXVECTOR4 layoutPosition{0, 0, 0, 1};
    D3DXVECTOR4 anchor{0, 0, 0, 1};
    std::int32_t openFrames = 0;
    std::int32_t shownSteps = 0;
    std::int32_t previousSteps = 0;
    std::int32_t phase = 0;
    std::int32_t settle = 0;
    float fill = 0.0f;
    std::int32_t accent = 0;
    std::int32_t accentFrames = 0;
    std::int32_t closing = 0;
    float closingFrames = 0.0f;
    std::int32_t completion[kCompletions] = {};
    std::int32_t holdStyle = 0;
    cHudChargeFlash* flash = nullptr;
    cHudDirectionPrompt* direction = nullptr;
    cHudWork* burst = nullptr;
    std::uint32_t displayMask = 0xFFFFFFFFu;
    std::int32_t fullCuePlayed = 0;
    std::int32_t completed = 0;
    std::int32_t meterLayer = 0;
};
