#pragma once
// The small managers of the battle banner (core element 6, slot 4), the
// pip counter (0x10000040-0x10000042), the time readout (core element 20)
// and the stage overlay (0x10050000 / 0x10050001).

#include "ui/hud/cHudManagerBase.h"

class cHudBattleBanner : public cHudManagerBase {
public:
    static constexpr std::uint32_t kId = 6u;
    static constexpr int kSlot = 4, kPriority = 255, kOpenCue = 260, kEndCue = 261, kShownOffset = 20;

    void Start();
    void Reset();
    void Frame();
    void Forget(const cHudWork* work);
    // 99 shows as 0.
    void Open(int number);
    void End() { endRequest = 1; }
    void CancelEnd() { endRequest = 0; }
    void Kill() { killRequest = 1; }
    void SetValue(int n) { value = n; }
    // 0 while requested or shown, else 20: the combo display and the
    // currency counter add it to their y.
    int GetOffset() const { return IsShown() != 0 ? 0 : kShownOffset; }
    int IsShown() const { return openRequest != 0 || element != nullptr ? 1 : 0; }
    cHudWork* GetElement() const { return element; }
    int GetNumber() const { return number; }
    int IsEndRequested() const { return endRequest; }
    int IsKillRequested() const { return killRequest; }
    int GetValue() const { return value; }

private:
    cHudWork* element = nullptr;
    std::int32_t openRequest = 0, endRequest = 0, killRequest = 0;
    std::int32_t number = 0;
    std::int32_t value = 0, shownValue = -1;
};

class cHudPipCounter : public cHudManagerBase {
public:
    static constexpr std::uint32_t kSmallId = 0x10000040u, kLargeId = 0x10000041u, kFrameId = 0x10000042u;
    static constexpr int kSmall = 10, kLarge = 4;
    static constexpr float kLargeStep = 25.0f, kSmallStep = 18.0f, kSmallDrop = 23.0f;

    void Start() {}
    void Reset();
    void Forget(const cHudWork* work);
    void Show(int n);
    int GetLargeShown() const { return largeShown; }
    int GetSmallShown() const { return smallShown; }
    cHudWork* GetSmall(int i) const { return i >= 0 && i < kSmall ? small[i] : nullptr; }
    cHudWork* GetLarge(int i) const { return i >= 0 && i < kLarge ? large[i] : nullptr; }

private:
    cHudWork* frame = nullptr;
    cHudWork* small[kSmall] = {};
    cHudWork* large[kLarge] = {};
    std::int32_t largeShown = 0, smallShown = 0;
};

cHudBattleBanner& HudBattleBanner();
cHudPipCounter& HudPipCounter();
