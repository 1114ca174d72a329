#pragma once
// The button-mash gauge (element 0x10000005): the mash count in digit
// parts 10-13, shown from life 150 when the number flag is set, fading
// from life 60; the HUD manager closes it once expired.

#include "ui/element/cHudWork.h"

class cHudMashGauge : public cHudWork {
public:
    static constexpr std::uint32_t kId = 0x10000005u;
    static constexpr int kLife = 160, kNumberLife = 150, kReplayLife = 140, kFadeLife = 60;
    static constexpr int kWideCount = 900;
    static constexpr float kWideShift = 32.0f, kNumberX = 50.0f, kFadeRate = 0.05f;

    // The HUD's global offset (none: zero).
    static void SetOffsetSource(D3DXVECTOR4 (*offset)());

    int Start() override;
    void Update() override;

    void SetCountA(int n) { countA = n; }
    void SetCountB(int n) { countB = n; }
    void SetAnchor(const D3DXVECTOR4& at) { anchor = at; }
    void SetNumberFlag(int on) { numberFlag = on; }
    void SetPart100Visible(int on) { SetPartVisible(100, on, 1); }
    int IsExpired() const { return life <= 0 ? 1 : 0; }
    void Expire(int n);

    int GetLife() const { return life; }
    int GetCountA() const { return countA; }

private:
    D3DXVECTOR4 anchor{0, 0, 0, 1};
    std::int32_t countA = 0;
    std::int32_t countB = 0;
    std::int32_t life = 0;
    std::int32_t numberFlag = 0;
};
