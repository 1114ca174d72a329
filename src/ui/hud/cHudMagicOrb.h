#pragma once
// One orb of the player's magic gauge (element 0x30000027): a cap child
// (0x30000026) shown once the orb overflows into the next, eight unit
// children (0x30000025) and eight glows (0x30000030). The player gauge
// writes the filled, capacity and shown counts; the orb turns them into
// units, glows and a flash when it starts overflowing.

#include "ui/element/cHudWork.h"

#include <cstdint>

class cHudMagicOrb : public cHudWork {
public:
    static constexpr std::uint32_t kId = 0x30000027u;
    static constexpr std::uint32_t kCapId = 0x30000026u, kUnitId = 0x30000025u, kGlowId = 0x30000030u;
    static constexpr int kUnits = 8;
    static constexpr int kOverflowCue = 234;
    static constexpr int kBasePriority = 250;
    static constexpr float kFlashDecay = 1.0f / 15.0f;
    // The frame's node a unit shows when its magic is spent.
    static constexpr int kSpentNode = 912;

    int Start() override;
    void OnOpen() override;
    void OnClose() override;
    void Update() override;

    void SetNumber(int n);
    void SetBasePriority(int p);
    // Own, the cap's, the units' and the glows' layer and display mask.
    void SetLayerMask(int layer, std::uint32_t mask);
    void SetOverflow(int on);
    void Fade(float rate, int out);
    void SetScale(float s) { scale = s; }
    int HasFlash() const { return flash > 0.0f ? 1 : 0; }
    // The rows of the frame element (the gauge's orb cap): row k's orb at
    // its part 100 + 100 k, its units ending at part 101 + 100 k, spaced by
    // part 101's x less part 102's; the cap (orbs 0 and 1) at part 10 +
    // number; a spent unit shows its node 912.
    void Link(cHudWork* frame);
    // Applied in the next Update: part 1 at the x of the orb number's row
    // and the y of row `row`, moved by the position, (6, 20) with the
    // extension and (-32, -32) in the alternate display.
    void RequestPlace(int row, int extension, int alternateDisplay);
    void RequestColour(const D3DXVECTOR4& colour);
    void RequestAnchor(const D3DXVECTOR4& point);
    const D3DXVECTOR4& GetPosition() const { return position; }
    // The "core" cues the orb played (tests read the last).
    int GetLastCue() const { return lastCue; }
    cHudWork* GetCap() const { return cap; }
    cHudWork* GetUnit(int i) const { return i >= 0 && i < kUnits ? units[i] : nullptr; }
    cHudWork* GetGlow(int i) const { return i >= 0 && i < kUnits ? glows[i] : nullptr; }
    int IsGlowPlaying(int i) const { return i >= 0 && i < kUnits ? glowPlaying[i] : 0; }
    float GetUnitSpacing() const { return spacing; }
    // The unit's colour factor below the capacity.
    static D3DXVECTOR4 UnitColour(const D3DXVECTOR4& colour, int belowCapacity);

    std::int32_t filledUnits = 0;
    std::int32_t previousFilled = 0;
    std::int32_t capacityUnits = 0;
    std::int32_t previousCapacity = 0;
    std::int32_t shownUnits = 0;
    std::int32_t previousShown = -1;
    std::int32_t overflow = 0;
    float flash = 0.0f;
    std::int32_t started = 0;
    std::int32_t number = 0;
    std::int32_t basePriority = kBasePriority;
    float scale = 1.0f;

    static constexpr int kRows = 3;
    static constexpr int kRowPart = 100, kRowPartStep = 100;
    static constexpr int kUnitRowPart = 101, kSpacingPart = 102, kCapPart = 10;

private:
    void ApplyRequests();
    void Place();
    void ApplyColour();
    void StepUnits();
    void StepVisibility();
    // Every child: the cap, then the units and the glows.
    template <typename F>
    void ForChildren(F f)
    {
        f(cap);
        for (cHudWork* u : units)
            f(u);
        for (cHudWork* g : glows)
            f(g);
    }

    int lastCue = -1;
    D3DXVECTOR4 position{0, 0, 0, 0};
    D3DXVECTOR4 capOffset{0, 0, 0, 0};
    D3DXVECTOR4 anchorRequest{0, 0, 0, 0};
    D3DXVECTOR4 baseScale{0, 0, 0, 0};
    D3DXVECTOR4 unitBaseScale{0, 0, 0, 0};
    D3DXVECTOR4 glowBaseSize{0, 0, 0, 0};
    D3DXVECTOR4 colourRequest{1, 1, 1, 1};
    std::int32_t placeRow = 0, placeExtension = 0, placeDirty = 0, anchorDirty = 0, colourDirty = 0;
    cHudWork* cap = nullptr;
    cHudWork* units[kUnits] = {};
    cHudWork* glows[kUnits] = {};
    std::int32_t glowPlaying[kUnits] = {};
    std::int32_t alternate = 0;
    float unitRowX[kRows] = {}, unitRowY[kRows] = {}, orbY[kRows] = {}, orbX[kRows] = {};
    float spacing = 0.0f;
    cHudWork* frameElement = nullptr;
    float previousScale = 1.0f;
};
