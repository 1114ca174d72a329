#pragma once
// The bonus shooting game's display manager: the ammunition bars centred
// on the bar element (0x10020007), the score counter (0x10020001) and the
// hit markers (digit counters over the hit targets, rising and fading with
// their age) and the hit popups (0x10020009) at the points of the hits.

#include "platform/math/D3DXMath.h"
#include "ui/hud/cHudDigitCounter.h"
#include "ui/hud/cHudManagerBase.h"

class cHudBonusGameDisplay : public cHudManagerBase {
public:
    static constexpr std::uint32_t kBarId = 0x10020007u, kScoreId = 0x10020001u;
    static constexpr int kMaxBars = 33, kBarSlots = 41, kFirstBarPart = 120, kMaxScore = 999;
    static constexpr std::uint32_t kCrosshairId = 0x10020008u, kHintId = 0x10020002u, kResultId = 0x10020006u,
                                   kEndPanelId = 0x10020005u, kTallyId = 0x10020024u, kMessageId = 0x10020025u;
    static constexpr int kMessagePriority = 210, kMarkers = 32, kIntroOver = 86;
    static constexpr std::uint32_t kPopupId = 0x10020009u;
    static constexpr int kPopups = 64, kPopupFadeAge = 89, kPopupCloseAge = 180, kMarkerLife = 2;
    static constexpr int kPopupPoints = 10, kPopupBCell = 20;
    static constexpr float kPopupFade = 0.05f, kScreenRise = 32.0f;

    // Where a world point falls on the 1280 x 720 screen (x right, y down);
    // 0 when it cannot be placed. The current camera's projection unless a
    // test sets another (null: that one again).
    using ScreenSource = int (*)(const D3DXVECTOR4& world, float* x, float* y);
    static void SetScreenSource(ScreenSource source);
    static constexpr std::uint32_t kIntroBit = 0x400000u;
    static constexpr float kCrosshairFade = 0.05f, kPointBRise = 0.5f;

    // A hit marker posted this frame.
    struct cMarker {
        D3DXVECTOR4 position{0, 0, 0, 0};
        std::int32_t value = 0;
        float alpha = 0.0f;
        float distance = 0.0f;
    };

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
    void SetCrosshair(float x, float y);
    // A hit popup requested at point A or B; B is raised 0.5 when A was
    // given too.
    void HitA(const D3DXVECTOR4& point);
    void HitB(const D3DXVECTOR4& point);
    // Kept while fewer than 32 were posted this frame; returns the value.
    int AddHitMarker(int value, const D3DXVECTOR4& position, float alpha, float distance);
    // The result panel opened; the score counter and the crosshair closed.
    void ShowResult();
    void ShowEndPanel();
    // The tally panel, made when absent, shows (a, c) and (b, d).
    void ShowTally(int a, int b, float c, float d);
    void CloseTally();
    void OpenMessage();
    int IsMessageFinished() const;
    void PlayMessageOut();
    int IsIntroOver() const { return introFrames > kIntroOver ? 1 : 0; }
    void FadeOutCrosshair();
    // The crosshair's group replayed when its part 1 is fully shown.
    void ReplayCrosshair();
    void PlayOutCrosshair();
    // 1 while the element exists and its group has not finished playing.
    static int IsPlaying(const cHudWork* work);

    cHudWork* GetCrosshair() const { return crosshair; }
    cHudWork* GetResultPanel() const { return resultPanel; }
    cHudWork* GetEndPanel() const { return endPanel; }
    cHudWork* GetTally() const { return tally; }
    cHudWork* GetMessage() const { return message; }
    int GetMarkerCount() const { return markerCount; }
    // The digit counter of marker slot i (its value, place and look).
    const cHudDigitCounter& GetMarkerDigits(int i) const { return markerSlots[i].digits; }
    int IsMarkerShown(int i) const { return markerSlots[i].active; }
    cHudWork* GetPopup(int i) const { return popups[i].element; }
    int GetPopupAge(int i) const { return popups[i].age; }
    // The popups' part 1 put at their points' screen places (the facade's
    // update-popups row; the frame does it too).
    void PlacePopups();
    const cMarker& GetMarker(int i) const { return markers[i]; }
    int IsHitRequested(int b) const { return b != 0 ? hitB : hitA; }
    const D3DXVECTOR4& GetHitPoint(int b) const { return b != 0 ? pointB : pointA; }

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
    D3DXVECTOR4 pointB{0, 0, 0, 0}, pointA{0, 0, 0, 0};
    std::int32_t hitA = 0, hitB = 0;
    std::int32_t crosshairSet = 0;
    float crosshairX = 0.0f, crosshairY = 0.0f;
    std::int32_t introFrames = 0;
    cHudWork* crosshair = nullptr;
    cHudWork* hint = nullptr;
    cHudWork* resultPanel = nullptr;
    cHudWork* endPanel = nullptr;
    cHudWork* tally = nullptr;
    cHudWork* message = nullptr;
    cMarker markers[kMarkers];
    std::int32_t markerCount = 0;

    struct cMarkerSlot {
        cHudDigitCounter digits;
        std::int32_t age = 0;
        std::int32_t active = 0;
    };
    struct cPopup {
        D3DXVECTOR4 position{0, 0, 0, 0};
        cHudWork* element = nullptr;
        std::int32_t age = 0;
    };
    cMarkerSlot markerSlots[kMarkers];
    cPopup popups[kPopups];

    void SpawnPopup(const D3DXVECTOR4& at, int pointB);
    void StepPopups();
    void StepMarkers();
    void ClearPopupsAndMarkers();
};

cHudBonusGameDisplay& HudBonusGameDisplay();
