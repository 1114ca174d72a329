#pragma once
// One enemy's health gauge: a frame by kind, a bar with its shadow, a name
// plate and, while focused, the highlight. The enemy posts its values every
// frame; the gauge manager stacks the gauges and runs their frames.

#include "obj/ObjSystemSteps.h"
#include "platform/math/D3DXMath.h"
#include "ui/hud/HudWord.h"

#include <cstdint>

class cHudGauge;
class cHudWork;

class cHudEnemyGauge final : public cEnemyGaugeView {
public:
    static constexpr std::uint32_t kFrameId = 0x30000010u, kFrameKind1Id = 0x30000013u, kFrameKind4Id = 0x30000018u,
                                   kFrameKind2Id = 0x30030000u, kFrameKind3Id = 0x30031000u,
                                   kFrameKind5Id = 0x30031001u;
    static constexpr std::uint32_t kPlateId = 0x30000011u, kPlateKind4Id = 0x30000019u, kPlateStyledId = 0x30000100u;
    static constexpr std::uint32_t kBarId = 0x30000021u, kHighlightId = 0x30000014u, kPopId = 0x30000040u,
                                   kFocusFrameId = 0x30000020u;
    static constexpr int kLayer = 46;
    static constexpr std::uint32_t kMask = 0xFFFF0000u;
    static constexpr int kSlot = 3;
    static constexpr float kShowFrames = 60.0f, kFadeFrom = 10.0f, kFadeStep = 0.1f;
    static constexpr float kLowRatio = 0.3f, kLagStep = 0.05f, kAppearStep = 0.013f, kFastAppearStep = 0.053f;
    static constexpr float kStackStep = 0.2f, kStackSpacing = 30.0f;
    static constexpr float kFocusedAlpha = 1.0f, kUnfocusedAlpha = 0.7f, kAlphaStep = 0.1f, kSlideWidth = 470.0f;
    static constexpr int kFramePart = 115, kNodeA = 900, kNodeB = 901;
    static constexpr int kBigFlashNode = 912, kSmallFlashNode = 911, kShowNode = 950;
    static constexpr int kShowCue = 235, kHideCue = 236;

    enum eKind : std::int32_t { kKindNormal = 0, kKind1 = 1, kKind2 = 2, kKind3 = 3, kKind4 = 4, kKind5 = 5 };

    // The look of an enemy id: boss flag, kind request and frame node.
    static void LookOfEnemy(std::uint32_t objId, int* boss, int* kindRequest, int* frameNode);

    // Makes the frame, bar, shadow and name plate; 0 (with nothing left
    // made) when one cannot be made.
    int Init(cHudWork* sharedFocusFrame);
    // Closes every element.
    void Release();
    // The enemy's id look, applied once after Init.
    void ApplyEnemyId(std::uint32_t objId) override;

    // Held until the next frame; ignored once ended.
    void SetValues(int max, int hp, int shown) override;
    void SetShowRequest(int on) override { showRequest = on; }
    void SetHidden(int on) { hidden = on; }
    void SetNameStyle(int style) override;
    void RequestKind(int kind) { kindRequest = kind; }
    void SetBoss(int on) { boss = on; }
    void RequestFrameNode(int node) { frameNodeRequest = node; }
    void RequestBigFlash() override { bigFlash = 1; }
    void RequestSmallFlash() override { smallFlash = 1; }
    void SetEnd(int on) { ended = on; }
    void SetFastAppear(int on) { fastAppear = on; }
    // The enemy base's flag word and fade request, kept for its callers.
    void SetFlags(std::uint32_t bits) override { flags |= bits; }
    void ClearFlags(std::uint32_t bits) override { flags &= ~bits; }
    std::uint32_t GetFlags() const { return flags; }
    void StartFadeOut(float frames) override { fadeFrames = frames; }
    float GetFadeFrames() const { return fadeFrames; }

    // The manager's step: stack index, focus and the focus gauge's index.
    void SetStack(int index) { stackIndex = static_cast<std::int16_t>(index); }
    void SetStackOffset(int index) { stackOffset = index; }
    void ApplyFocusState(int focused);
    void SetFocusState(int focused) { focusRequest = focused; }
    void Frame();
    void RestartBar();
    // The layouts of every element the gauge holds restarted.
    void RestartLayouts();
    // Handles to the element (null: every handle) dropped without a close.
    void Forget(const cHudWork* work);

    // The style offset of a kind for a HUD style.
    static float StyleOffset(int hudStyle, int kind, int boss, int stackOffset);
    // hp / max, 0 for a zero maximum.
    static float Ratio(int hp, int max);

    int GetKind() const { return kind; }
    int GetVariant() const { return variant; }
    int IsBoss() const { return boss; }
    int IsEnded() const { return ended; }
    int IsFocused() const { return focusState; }
    int IsLow() const { return low; }
    int IsShown() const { return shownState; }
    int GetStack() const { return stackIndex; }
    float GetShownStack() const { return shownStack; }
    float GetFill() const { return fill; }
    float GetLag() const { return lag; }
    float GetAlpha() const { return alpha; }
    float GetAppear() const { return appear; }
    float GetVerticalOffset() const { return verticalOffset; }
    float GetShowTimer() const { return showTimer; }
    float GetFrameAlpha() const { return frameAlpha; }
    int GetFrameNode() const { return frameNode; }
    int GetLastFlash() const { return lastFlash; }
    int GetFrameLook() const { return frameLook; }
    float GetBarWidth() const { return barWidth; }
    const D3DXVECTOR4& GetBarPlace() const { return barPlace; }
    cHudWork* GetFrame() const { return frame; }
    cHudWork* GetPlate() const { return plate; }
    cHudWork* GetBar() const { return bar; }
    cHudWork* GetHighlight() const { return highlight; }
    cHudWork* GetMarker() const { return marker; }
    std::uint32_t FrameId() const;
    std::uint32_t PlateId() const;

private:
    void ApplyValues();
    void BuildKindFrame(int request);
    void Flash(int big, int small);
    void StepShowTimer();
    void StepShowRequest();
    void StepStack();
    void Place();
    void RebuildPlate();
    void SetAllShown(int shown);

    cHudWork* frame = nullptr;
    cHudWork* plate = nullptr;
    cHudWork* bar = nullptr;
    cHudWork* shadow = nullptr;
    cHudWork* marker = nullptr;
    cHudWork* highlight = nullptr;
    cHudWork* pop = nullptr;
    cHudWork* focusFrame = nullptr;
    D3DXVECTOR4 frameBase{0, 0, 0, 0};
    D3DXVECTOR4 barBase{0, 0, 0, 0};
    D3DXVECTOR4 plateBase{0, 0, 0, 0};
    // The shown state last given to every element, -1 after an element was
    // made or played (its parts may then differ).
    int appliedShown = -1;
    // The bar as a fill gauge, when its class is one (null otherwise).
    cHudGauge* barGauge = nullptr;
    D3DXVECTOR4 barPlace{0, 0, 0, 0};
    float fill = 0.0f;
    float lag = 0.0f;
    float lagHold = 1.0f;
    float appear = 0.0f;
    std::int32_t displayedHp = 0;
    std::int32_t maxHp = 1;
    std::int32_t hp = 0;
    std::int32_t shown = 0;
    std::int16_t stackIndex = 0;
    float shownStack = -1.0f;
    std::int32_t stackOffset = 0;
    float showTimer = kShowFrames;
    float frameAlpha = 1.0f;
    std::int32_t kind = kKindNormal;
    cHudWord<std::int32_t> kindRequest = -1;
    std::int32_t variant = 0;
    std::int32_t boss = 0;
    std::int32_t nameStyle = 0;
    std::int32_t low = 0;
    std::int32_t focusState = 0;
    std::int32_t focusRequest = 0;
    std::int32_t fastAppear = 0;
    std::int32_t hidden = 0;
    // The enemy's posts, taken by the gauge's frame.
    cHudPost<std::int32_t> bigFlash = 0;
    cHudPost<std::int32_t> smallFlash = 0;
    cHudWord<std::int32_t> frameNodeRequest = 0;
    std::int32_t frameNode = 0;
    std::int32_t frameLook = 0;
    std::int32_t lastFlash = 0;
    float alpha = 1.0f;
    float alphaTarget = -1.0f;
    std::int32_t ended = 0;
    std::int32_t showRequest = 1;
    std::int32_t shownState = 0;
    std::int32_t showAnimation = 0;
    cHudWord<std::int32_t> pendingMax = 0, pendingHp = 0, pendingShown = 0;
    cHudPost<std::int32_t> pending = 0;
    float verticalOffset = 0.0f;
    std::uint32_t flags = 0;
    float fadeFrames = 0.0f;
    float barWidth = 0.71f;
};
