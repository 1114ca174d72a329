#pragma once
// The HUD's three-bar gauge (elements 0x30000000, 0x30000011, 0x30000016,
// 0x30000019): each bar is a part scaled in x and y by its value times the
// gauge's scale (0..100). It attaches an extension piece and, for
// 0x30000016, a refill piece that waits 30 frames and then raises the
// shown level by 0.01 a frame to bar A's value. The HUD manager creates it
// and feeds it every frame.

#include "ui/element/cHudWork.h"

class cHudDamageChunk;
class cHudLagOverlay;

class cHudGauge : public cHudWork {
public:
    static constexpr std::uint32_t kRefillId = 0x30000016u;
    static constexpr int kRootPart = 1, kTrackPart = 101, kAttachPart = 102, kEndPart = 302;
    static constexpr int kRefillWaitFrames = 30;
    static constexpr float kRefillStep = 0.01f;
    static constexpr int kPiecePriority = 255;

    struct cBar {
        std::uint16_t part = 0;
        float value = 0.0f;
    };

    void Update() override;
    int Start() override;
    void OnClose() override;
    virtual void SetBarA(float a, float b) { SetBar(barA, a * levelMultiplier, b); }
    virtual void SetBarB(float a, float b) { SetBar(barB, a * levelMultiplier, b); }
    virtual void SetBarC(float a, float b) { SetBar(barC, a * levelMultiplier, b); }
    virtual void SetEndAlpha(float x);

    void SetBar(cBar& bar, float a, float b);
    void SetScale(float value) { scale = value; }
    void SetTrackAlpha(float x);
    void SetLevelMultiplier(float value) { levelMultiplier = value; }
    int HasExtension() const { return extension != nullptr ? 1 : 0; }
    void UpdateExtension();
    void CloseExtension();
    void StartRefill();
    void SetLayerAndMask(int layer, std::uint32_t mask);
    void SetPiecesLayerAndMask(int layer, std::uint32_t mask);
    void SetPosition(const D3DXVECTOR4& position);
    D3DXVECTOR4 GetPosition() { return *GetPartPosition(kRootPart); }

    const cBar& GetBarA() const { return barA; }
    const cBar& GetBarB() const { return barB; }
    const cBar& GetBarC() const { return barC; }
    float GetShownLevel() const { return shownLevel; }
    int IsRefillActive() const { return refillActive; }
    cHudDamageChunk* GetExtension() const { return extension; }
    cHudLagOverlay* GetRefill() const { return refill; }

private:
    void PlaceExtension();
    void CloseRefill();
    void SetColourAlpha(int part, float alpha255);

    cBar barA, barB, barC;
    float scale = 1.0f;
    std::int32_t refillActive = 0;
    std::int32_t refillStarted = 0;
    std::int32_t refillFrames = 0;
    float shownLevel = 0.0f;
    cHudDamageChunk* extension = nullptr;
    cHudLagOverlay* refill = nullptr;
    float levelMultiplier = 1.0f;
    std::uint32_t displayMask = 0;
    std::int32_t gaugeLayer = 0;
};
