#pragma once
// Item cursors: an element that sits on one part of another element (the
// target) and marks it as the selected item, taking the part's position,
// alpha and priority and, on request, its pattern and cell. cHudItemCursor
// (0x700, 0x702 with side arrows) lends the target part its glow node and
// plays a 30-frame confirm flash when its owner sets the flash request;
// cHudItemFrame (0x701) is a plain frame.

#include "ui/element/cHudWork.h"

class cHudItemCursor : public cHudWork {
public:
    static constexpr std::uint32_t kId = 0x700, kArrowId = 0x702;
    static constexpr int kRoot = 900, kShape = 910, kGlow = 911, kLoop = 912, kFlash = 920, kArrowL = 930,
                         kArrowR = 931;
    static constexpr int kFlashFrames = 30;

    void Update() override;
    int Start() override;

    void MoveTo(cHudWork* target, int part, int cell, int copy);
    void Follow(cHudWork* target, int part);
    static int AttachHighlight(cHudItemCursor* cursor, cHudWork* target, int part, int cell);
    int Show(int visible);
    void SetPosition(const D3DXVECTOR4& position) { SetPartPosition(kRoot, position); }
    int SetPatternScaled(int pattern, int cell, float scale);

    // Written by the owner (1 starts the flash); cleared after 30 frames.
    std::int32_t flashRequest = 0;
    std::int32_t flashCounter = 0;
    std::int32_t keptPriority = -1;
    std::int32_t copyPattern = 0;

private:
    void PlayHighlight(cHudWork* target, int part);
};

class cHudItemFrame : public cHudWork {
public:
    static constexpr std::uint32_t kId = 0x701;

    void Update() override;
    int Start() override;
    void MoveTo(cHudWork* target, int part);

    std::int32_t keptPriority = -1;
};
