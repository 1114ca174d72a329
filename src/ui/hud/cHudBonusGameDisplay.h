#pragma once
// The bonus shooting game's display manager: the ammunition bars centred
// on the bar element (0x10020007), the score counter (0x10020001) and the
// hit markers' scale and fade by distance.

#include "ui/hud/cHudManagerBase.h"

class cHudBonusGameDisplay : public cHudManagerBase {
public:
    static constexpr std::uint32_t kBarId = 0x10020007u, kScoreId = 0x10020001u;
    static constexpr int kMaxBars = 33, kBarSlots = 41, kFirstBarPart = 120, kMaxScore = 999;

    void Start();
    void Reset();
    void Frame();
    void Forget(const cHudWork* work);

    void SetAmmunition(int n);
    void SetScore(int n)
    {
        score = n;
        scoreSet = 1;
    }
    void ShowBars();

    int GetBars() const { return bars; }
    int GetBarOffset() const { return barOffset; }
    cHudWork* GetBarElement() const { return barElement; }

    // A hit marker's scale for its value: 3.0 above 90, 2.0 up to 40, else
    // 2.5; beyond a distance of 10 it grows by (distance - 10) / 60 x 0.5.
    static float MarkerScale(int value, float distance);
    // The marker's alpha and rise beyond a distance of 10.
    static float MarkerAlpha(float alpha, float distance);
    static float MarkerRise(float distance);

private:
    std::int32_t score = 0;
    std::int32_t scoreSet = 0;
    std::int32_t bars = 0;
    std::int32_t highest = -1;
    std::int32_t barOffset = 0;
    cHudWork* barElement = nullptr;
    cHudWork* scoreCounter = nullptr;
};

cHudBonusGameDisplay& HudBonusGameDisplay();
