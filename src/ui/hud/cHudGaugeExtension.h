#pragma once
// The two pieces a HUD gauge attaches at its part 102, in the least form
// the gauge needs: the fields it writes and the end tests it reads. The
// extension (element 0x30000022) is finished once its frame counter has
// passed 25; the refill (0x30000023) once its owner marks it done.

#include "ui/element/cHudWork.h"

class cHudGaugeExtension : public cHudWork {
public:
    static constexpr std::uint32_t kId = 0x30000022u;
    static constexpr int kFinishFrames = 25;
    static constexpr int kGlowPart = 100;

    void Update() override { ++frameCounter; }
    void SetLength(float value) { length = value; }
    void SetPosition(const D3DXVECTOR4& value)
    {
        position = value;
        SetPartPosition(1, value);
    }
    void SetLengthAndScale(float value) { SetLength(value); }
    void SetLayerAndMask(int value, std::uint32_t displayMask)
    {
        SetLayer(value);
        SetDisplayMask(displayMask);
    }
    void PlayGlow() { PlayPart(kGlowPart, kPlay, 1); }
    int IsFinished() const { return frameCounter > kFinishFrames ? 1 : 0; }

    float length = 0.0f;
    D3DXVECTOR4 position{0, 0, 0, 0};
    std::int32_t showA = 0;
    std::int32_t showB = 0;
    std::int32_t frameCounter = 0;
};

class cHudGaugeRefill : public cHudWork {
public:
    static constexpr std::uint32_t kId = 0x30000023u;

    int IsFinished() const { return finished; }

    float width = 0.0f;
    float y = 0.0f;
    float scale = 1.0f;
    D3DXVECTOR4 position{0, 0, 0, 0};
    std::int32_t finished = 0;
};
