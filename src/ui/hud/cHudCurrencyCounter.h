#pragma once
// The currency counter (element 0x10000000, position slot 4): eight digits
// counting towards the stored amount. The currency code gives it a target
// and a pending amount; the frame step counts the pending amount off in
// about 60 frames, at least 1 a frame.

#include "ui/element/cHudWork.h"

#include <cstdint>

class cHudCurrencyCounter {
public:
    static constexpr std::uint32_t kId = 0x10000000u;
    static constexpr int kSlot = 4;
    static constexpr int kDigits = 8;
    static constexpr std::int32_t kCap = 99999999;
    static constexpr int kCountFrames = 60;
    static constexpr int kHighlightFrames = 220;
    static constexpr int kRootPart = 1, kPulsePart = 2, kMarkPart = 3, kHighlightPart = 300;
    static constexpr int kDigitShowPart = 101, kDigitCellPart = 201, kDecreaseNode = 900;
    static constexpr int kMenuRoom = 0xA10;
    static constexpr int kLayer = 39, kHighlightLayer = 9;
    static constexpr std::uint32_t kMask = 0xFFFF0118u, kHighlightMask = 0xFFFFFFFFu;

    void Start();
    void Close();
    void Frame();
    void SetTarget(std::int32_t value);
    void StartCounting() { counting = 1; }
    void AddPending(std::int32_t amount);
    int IsBusy(int hudDisabled) const { return hudDisabled != 0 || pending != 0 ? 1 : 0; }
    void Pulse();
    void SetLayerMode(int mode, int priority);
    void Hide(int flag);
    // The element (null: any) dropped without a close.
    void Forget(const cHudWork* work)
    {
        if (work == nullptr || element == work)
            element = nullptr;
    }
    void RequestHighlight();
    // The battle banner's y offset (0 or 20) the counter follows.
    void SetBannerOffset(float value) { bannerOffset = value; }
    float GetBannerOffset() const { return bannerOffset; }

    cHudWork* GetElement() const { return element; }
    int GetLayerMode() const { return layerMode; }
    std::int32_t GetDisplayed() const { return displayed; }
    std::int32_t GetPending() const { return pending; }
    std::int32_t GetStep() const { return step; }
    int GetDigit(int i) const { return i >= 0 && i < kDigits ? digits[i] : 0; }
    // Digit i visible (the units always).
    int IsDigitVisible(int i) const { return i >= 0 && i < kDigits && i <= topDigit ? 1 : 0; }
    float GetMarkX() const { return markX; }

    // The mark's x for a displayed value.
    static float MarkX(std::int32_t value);

private:
    void Open();
    void Display(std::int32_t value);
    void ApplyLayerMode();

    std::uint8_t positionSlot = kSlot;
    D3DXVECTOR4 rootPosition{0, 0, 0, 0};
    cHudWork* element = nullptr;
    std::int32_t displayed = 0;
    std::int32_t cap = kCap;
    std::uint8_t digits[kDigits] = {};
    std::int32_t topDigit = 0;
    std::int32_t updateRequest = 0;
    std::int32_t target = 0;
    std::int32_t counting = 0;
    std::int32_t pending = 0;
    std::int32_t step = 0;
    std::int32_t highlightCountdown = 0;
    std::uint8_t layerModePending = 0;
    std::int32_t layerMode = 0;
    std::int32_t layerPriority = -1;
    float bannerOffset = 0.0f;
    float markX = 0.0f;
};
