#pragma once
// The five-segment name plate of enemy gauges with name style 2 and above
// (element 0x30000100): a lagging bar whose three fill records are split
// over five segments (part pairs 301 + 10k / 302 + 10k), with the
// segments above the current count fading out.

#include "ui/element/cHudGauge.h"

class cHudSegmentedPlate : public cHudGauge {
public:
    static constexpr std::uint32_t kId = 0x30000100u;
    static constexpr int kSegments = 5;
    static constexpr float kAlphaStep = 0.1f;

    int Start() override;
    void Update() override {}
    void OnOpen() override {}
    void SetBarA(float a, float b) override;
    void SetBarB(float a, float b) override;
    void SetBarC(float a, float b) override;
    void SetEndAlpha(float x) override;

    void SetSegmentFactor(float c) { factor = c; }
    float GetCount() const { return count; }
    float GetLastAlpha() const { return lastAlpha; }
    float GetSegmentAlpha(int k) const { return k >= 0 && k < kSegments ? alpha[k] : 0.0f; }
    const cBar& GetSegment(int record, int k) const { return records[record][k]; }

private:
    void SetRecord(int record, float a, float b);

    cBar records[3][kSegments];
    float alpha[kSegments] = {1, 1, 1, 1, 1};
    float factor = 1.0f;
    float count = 0.0f;
    float lastAlpha = 1.0f;
};
