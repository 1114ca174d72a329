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

private:
    int lastCue = -1;
};
