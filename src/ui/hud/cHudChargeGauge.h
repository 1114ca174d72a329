#pragma once
// The charge gauge (element 0x20000019): how far a held or mashed button
// has come toward its goal. A fill child (the points gauge 0x20000020)
// counts the peak value up, an eight-step meter child (0x20000109) follows
// the ratio. Its owner feeds it every frame in this order: flags,
// SetMaximum, SetCurrent, EnsureMeter, SetLayerMask.

#include "ui/element/cHudWork.h"
#include "ui/hud/cHudChargeMeter.h"

class cHudPointGauge;

class cHudChargeGauge : public cHudWork {
public:
    static constexpr std::uint32_t kId = 0x20000019u, kFillId = 0x20000020u, kMeterId = cHudChargeMeter::kId;
    static constexpr float kPeakDrop = 0.5f;

    int Start() override;
    void Update() override;
    void OnClose() override;

    void SetMaximum(int value) { maximum = value; }
    void SetCurrent(float current);
    void EnsureMeter();
    void SetLayerMask(int layer, std::uint32_t mask);
    void SetPosition(const D3DXVECTOR4& anchor);
    void SetFillVisible(int visible);
    void Fade();
    void SetMeterPriority(int value);
    void SetMeterGlyphs();
    void RefreshVector();

    // Flags set by the owner before it feeds the values.
    void SetCompletion(int flag, int on)
    {
        if (flag >= 0 && flag < cHudChargeMeter::kCompletions)
            completion[flag] = on;
    }
    void SetStyles(int styleAFlag, int accentFlag, int styleBFlag, int holdFlag)
    {
        styleA = styleAFlag;
        accent = accentFlag;
        styleB = styleBFlag;
        holdStyle = holdFlag;
    }
    void SetVariant(int word) { variant = word; }
    int GetVariant() const { return variant; }

    float GetRatio() const { return ratio; }
    float GetPeak() const { return peak; }
    int GetFillValue() const { return fillValue; }
    int GetMaximum() const { return maximum; }
    cHudPointGauge* GetFill() const { return fill; }
    cHudChargeMeter* GetMeter() const { return meter; }

    // value / maximum, or 0 when either is 0, at most 1.
    static float Ratio(float value, int maximum);

private:
    void FeedFill();

    D3DXVECTOR4 savedColour{0, 0, 0, 0};
    D3DXVECTOR4 gradient[3]{};
    D3DXVECTOR4 vector901{0, 0, 0, 0};
    float ratio = 0.0f;
    float peak = 0.0f;
    std::int32_t fillValue = 0;
    std::int32_t maximum = 0;
    std::int32_t completion[cHudChargeMeter::kCompletions] = {};
    std::int32_t accent = 0, holdStyle = 0, styleA = 0, styleB = 0;
    std::int32_t variant = 0;
    std::uint32_t displayMask = 0xFFFFFFFFu;
    std::int32_t gaugeLayer = 0;
    std::int32_t layerSet = 0;
    cHudPointGauge* fill = nullptr;
    cHudChargeMeter* meter = nullptr;
};
