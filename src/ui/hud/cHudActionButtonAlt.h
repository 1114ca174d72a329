#pragma once
// The alternate action button (element 0x20000101): a mash or turn prompt
// whose arrow flips while the stick is turned one way or the other, with a
// charge gauge and a pulse on each press.

#include "ui/element/cHudWork.h"

class cHudChargeGauge;

class cHudActionButtonAlt : public cHudWork {
public:
    static constexpr std::uint32_t kId = 0x20000101u, kChargeId = 0x20000019u;
    static constexpr int kPulsePerPress = 8, kPulseCap = 30, kCloseFrames = 120, kWrongSenseFrames = 4;
    static constexpr float kFlipStep = 0.2f, kStickRadius = 800.0f;

    // The stick read by the sense: pad mode the left stick, keyboard mode
    // the movement input x100; the HUD-wide flag OnOpen sets.
    struct cSource {
        void (*stick)(int inputMode, float* x, float* y) = nullptr;
        void (*setHudFlag)(int on) = nullptr;
    };
    static void SetSource(const cSource& source);

    int Start() override;
    void Update() override;
    void OnOpen() override;
    void OnClose() override;
    void OnInputModeChanged(int device) override;

    void AddPress(int pressed);
    void SetCharge(float current, int maximum, int flagA, int flagB, const D3DXVECTOR4& anchor);
    void StartCloseTimer();
    int CanClose();
    void SetVariant(int on);
    void ShowInputParts();
    void ForceSense(int on)
    {
        if (on != 0)
            forceOn = 1;
        else
            forceOff = 1;
    }
    void RequestFade() { FadeOut(0.1f); }
    void SetPosition(const D3DXVECTOR4& at);
    void SetLayerMask(int layer, std::uint32_t mask);
    // The displayed sense after one stick reading.
    int ReadStickTurn();
    // The quadrant of a stick vector, -1 below the radius.
    static int Quadrant(float x, float y);

    float GetFlipAngle() const { return flipAngle; }
    int GetPulseFrames() const { return pulseFrames; }
    int GetShownSense() const { return shownSense; }
    int GetCloseTimer() const { return closeTimer; }
    cHudChargeGauge* GetCharge() const { return charge; }

private:
    D3DXVECTOR4 anchor{0, 0, 0, 1};
    cHudChargeGauge* charge = nullptr;
    std::int32_t pressed = 0;
    float fill = 0.0f;
    std::int32_t closeTimer = 0;
    std::int32_t pulseFrames = 0;
    std::int32_t altLayer = 0;
    std::int32_t forceOn = 0, forceOff = 0;
    std::int32_t shownSense = 0;
    float flipAngle = 0.0f;
    std::int32_t lastQuadrant = -1;
    std::int32_t detectedSense = 0;
    std::int32_t displayedSense = 0;
    std::int32_t wrongSenseFrames = 0;
    std::uint32_t displayMask = 0xFFFFFFFFu;
};
