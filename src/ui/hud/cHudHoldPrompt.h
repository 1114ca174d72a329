#pragma once
// The hold-to-confirm prompt of menu screens (element 0x20000113): a charge
// gauge that fills while the confirm button is held, kept held for eight
// frames after release, and a completion child once the screen completes.

#include "ui/element/cHudWork.h"

class cHudChargeGauge;

class cHudHoldPrompt : public cHudWork {
public:
    static constexpr std::uint32_t kId = 0x20000113u, kGaugeId = 0x20000019u, kCompletionId = 0x20000120u,
                                   kEffectId = 0x60b20017u, kIconId = 0x20000107u;
    static constexpr int kHeldFrames = 8, kReleaseFrames = 10, kCompleteCue = 298, kIconCell = 31;
    static constexpr int kConfirmButton = 3, kHintButton = 42;
    // Key-binding slot codes: 183-190 mouse buttons 0-7, 205 empty.
    static constexpr int kFirstMouseCode = 183, kLastMouseCode = 190, kEmptySlot = 205;

    // Where the prompt reads what is held: the pad state bits, the five
    // binding slots of a game button, whether a key code is down and the
    // UI's button-state word.
    struct cSource {
        std::uint32_t (*padState)() = nullptr;
        int (*binding)(int button, int slot) = nullptr;
        int (*keyDown)(int code) = nullptr;
        std::uint32_t (*uiButtons)() = nullptr;
    };
    static void SetSource(const cSource& source);

    int Start() override;
    void Update() override;
    void OnClose() override;

    void Open();
    void SetHeld(int group);
    void SetProgress(float x);
    void Complete();
    int IsHolding() const { return heldFrames >= 0 ? 1 : 0; }
    void SetPosition(const D3DXVECTOR4& at);
    void SetKeyHint(int inputMode, int on);

    int GetHeldFrames() const { return heldFrames; }
    float GetFill() const { return fill; }
    cHudChargeGauge* GetGauge() const { return gauge; }
    cHudWork* GetEffect() const { return effect; }
    cHudWork* GetCompletion() const { return completion; }

private:
    int IsButtonDown(int group) const;
    void EnsureGauge();

    D3DXVECTOR4 anchor{0, 0, 0, 1};
    cHudChargeGauge* gauge = nullptr;
    std::int32_t pressed = 0;
    float fill = 0.0f;
    std::int32_t closeTimer = 0;
    cHudWork* completion = nullptr;
    cHudWork* effect = nullptr;
    std::int32_t heldFrames = -1;
    std::int32_t releaseFrames = 0;
    cHudWork* icon = nullptr;
    std::int32_t keyHint = 0;
    std::int32_t holdLayer = 0;
    std::uint32_t displayMask = 0xFFFFFFFFu;
};

// The eight-segment bar of result panels (element 0x20000018).
class cHudSegmentBar : public cHudWork {
public:
    static constexpr std::uint32_t kId = 0x20000018u;
    static constexpr int kSegments = 8, kFirstSegmentPart = 101, kLevelPart = 10;

    int Start() override;
    void SetFill(float x);
    void MoveTo(const D3DXVECTOR4& at) { SetPartPosition(1, at); }
    void MoveBy(const D3DXVECTOR4& delta) { AddPartPosition(1, delta); }
    int GetNextSegment() const { return nextSegment; }

private:
    std::int32_t nextSegment = 0;
    float fullWidth = 10.0f;
};
