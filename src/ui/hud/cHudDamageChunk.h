#pragma once
// The two pieces a lagging HUD bar attaches at its part 102 to show lost
// health: the damage chunk (element 0x30000022), done once it has been
// shown for more than 25 frames, which splits a wide loss into child
// chunks of at most 150 units; and the lag overlay (0x30000023), done once
// its owner marks it.

#include "ui/element/cHudWork.h"

class cHudDamageChunk : public cHudWork {
public:
    static constexpr std::uint32_t kId = 0x30000022u;
    static constexpr int kFinishFrames = 25;
    static constexpr int kGlowPart = 100;

    static constexpr int kMaxChildren = 16;
    static constexpr float kChildWidth = 150.0f;
    static constexpr int kChunkPart = 900;
    static constexpr float kGlowHeight = 7.36f;

    void Update() override;
    void OnClose() override;
    // The widths of the child chunks a split chunk of that width makes
    // (at most 16); their count.
    static int SplitWidths(float width, float out[kMaxChildren]);
    // Part 900's mode byte of a single chunk of that width.
    static int SingleMode(float width);
    // A split chunk makes children in place of its own piece.
    void SetSplit(int on)
    {
        split = on;
        built = 0;
    }
    int IsWide() const { return length > kChildWidth ? 1 : 0; }
    cHudDamageChunk* GetChild(int i) const { return i >= 0 && i < kMaxChildren ? children[i] : nullptr; }
    void SetLength(float value)
    {
        if (value != length)
            built = 0;
        length = value;
    }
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
    std::int32_t split = 0;
    std::int32_t built = 0;
    std::int32_t chunkMode = 0;
    cHudDamageChunk* children[kMaxChildren] = {};
};

class cHudLagOverlay : public cHudWork {
public:
    static constexpr std::uint32_t kId = 0x30000023u;

    int IsFinished() const { return finished; }

    float width = 0.0f;
    float y = 0.0f;
    float scale = 1.0f;
    D3DXVECTOR4 position{0, 0, 0, 0};
    std::int32_t finished = 0;
};

// The gauge's names for the two pieces.
using cHudGaugeExtension = cHudDamageChunk;
using cHudGaugeRefill = cHudLagOverlay;
