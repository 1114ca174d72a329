#pragma once
// The player gauge's alternate panel (element 0x10010000): five icon pairs
// over the frame child, a back icon for each of the total and a full front
// for each filled one; an icon that just emptied plays its front and "rb00"
// cue 939 once.

#include "ui/element/cHudWork.h"

class cHudPlayerAltPanel : public cHudWork {
public:
    static constexpr std::uint32_t kId = 0x10010000u, kBackId = 0x10010001u, kFrontId = 0x10010002u,
                                   kFrameId = 0x10010100u;
    static constexpr int kIcons = 5, kFirstPart = 10, kEmptiedCue = 939;

    // The HUD's global x offset and the magic unit count (none: 0).
    struct cSource {
        float (*offsetX)() = nullptr;
        int (*magicUnits)() = nullptr;
    };
    static void SetSource(const cSource& source);

    int Start() override;
    void Update() override;
    void OnOpen() override;
    void OnClose() override;

    void SetCounts(int totalCount, int filledCount)
    {
        total = totalCount;
        filled = filledCount;
    }
    int GetTotal() const { return total; }
    int GetFilled() const { return filled; }
    void SetPanelPriority(int p);
    void SetLayerMask(int layer, std::uint32_t mask);

    cHudWork* GetBack(int i) const { return i >= 0 && i < kIcons ? back[i] : nullptr; }
    cHudWork* GetFront(int i) const { return i >= 0 && i < kIcons ? front[i] : nullptr; }

private:
    cHudWork* back[kIcons] = {};
    cHudWork* front[kIcons] = {};
    cHudWork* frame = nullptr;
    std::int32_t cueLatch[kIcons] = {};
    std::int32_t total = 0;
    std::int32_t filled = 0;
    std::int32_t firstFrame = 1;
    std::int32_t blinkOn = 0;
    std::int32_t blinking = 0;
};
