#pragma once
// One orb of the player's magic gauge (element 0x30000027): eight units,
// filled and capacity counts written by the player gauge, and a flash when
// it starts overflowing into the next orb.

#include "ui/element/cHudWork.h"

#include <cstdint>

class cHudMagicOrb : public cHudWork {
public:
    static constexpr std::uint32_t kId = 0x30000027u;
    static constexpr int kUnits = 8;
    static constexpr int kOverflowCue = 234;
    static constexpr int kBasePriority = 250;
    static constexpr float kFlashDecay = 1.0f / 15.0f;

    int Start() override;
    void Update() override;

    void SetNumber(int n);
    void SetBasePriority(int p);
    void SetOverflow(int on);
    void Fade(float rate, int out);
    void SetScale(float s) { scale = s; }
    int HasFlash() const { return flash > 0.0f ? 1 : 0; }
    // The orb rows of the frame element: row k's orb at the layout position
    // of the frame's part 100 + 100 k.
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

private:
    void ApplyRequests();

    int lastCue = -1;
    D3DXVECTOR4 position{0, 0, 0, 0};
    D3DXVECTOR4 anchorRequest{0, 0, 0, 0};
    D3DXVECTOR4 colourRequest{1, 1, 1, 1};
    std::int32_t placeRow = 0, placeExtension = 0, placeDirty = 0, anchorDirty = 0, colourDirty = 0;
    std::int32_t alternate = 0;
    cHudWork* frameElement = nullptr;
    float orbX[kRows] = {}, orbY[kRows] = {};
};
