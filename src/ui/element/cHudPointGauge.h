/*
 * Keeps requested values beside the last applied ones, so that Update changes visibility and level
 * animation only on a difference. The badge is a child held from OnOpen to OnClose and may be
 * null, which the methods using it check.
 */
#pragma once
// The HUD's points gauge (element 0x20000020): the points value over five
// digit groups, ten level parts for the thresholds 100..1000, a multiplier
// badge (child 0x10000700) and a 110-frame exit once activated.

#include "ui/element/cHudWork.h"

class cHudPointGauge : public cHudWork {
public:
    static constexpr std::uint32_t kBadgeId = 0x10000700u;
    static constexpr int kExitFrames = 110;
    static constexpr int kLevelParts[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11};
    static constexpr int kSlidePart = 100, kIconPart = 20, kExitPart = 300, kCapPart = 82;

    void Update() override;
    void OnOpen() override;
    void OnClose() override;

    // Starts the slide and the exit countdown. Calling it again restarts the countdown at 110 but
    // leaves slideIn where it is.
    void Activate();
    void SetPoints(int value) { points = value; }
    void SetVisibleRequest(int visible) { visibleRequest = visible; }
    void SetModes(int single, int dual, int triple)
    {
        singleMode = single;
        doubleMode = dual;
        tripleMode = triple;
    }
    void SetMultiplier1() { SetMultiplier(0); }
    void SetMultiplier2() { SetMultiplier(1); }
    void SetMultiplier3() { SetMultiplier(2); }
    void SetIconScale(const D3DXVECTOR4& factors);
    void Place(const D3DXVECTOR4& at);
    void SetPosition(const D3DXVECTOR4& at) { position = at; }
    void SetLayerAndMask(int value, std::uint32_t mask);

    int GetShownValue() const { return shownValue; }
    int GetCountdown() const { return countdown; }
    cHudWork* GetBadge() const { return badge; }
    float GetSlideIn() const { return slideIn; }

private:
    void SetMultiplier(int n);
    void ShowValue();
    void PlayLevel();

    D3DXVECTOR4 position{0, 0, 0, 0};
    std::int32_t points = 0;
    // No valid count equals -1, so the first Update plays a level even for 0 points.
    std::int32_t previousPoints = -1;
    // Counts down once per Update after Activate; -1 means idle or finished.
    std::int32_t countdown = -1;
    std::int32_t active = 0;
    std::int32_t visibleRequest = 1;
    // Neither 0 nor 1, which makes the first Update apply the requested visibility.
    std::int32_t appliedVisible = -1;
    std::int32_t singleMode = 0, doubleMode = 0, tripleMode = 0;
    std::int32_t shownValue = 0;
    float slideIn = 0.0f;
    cHudWork* badge = nullptr;
    std::uint32_t displayMask = 0;
    std::int32_t gaugeLayer = 0;
    // One factor per component of the icon scale; the first also stretches the slide in Place.
    float factors[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    D3DXVECTOR4 iconScale{1, 1, 1, 1};
};
