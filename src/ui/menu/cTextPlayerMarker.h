#pragma once
// The marker a text control code puts beside a message window (element
// 0x90201000): part 200 stands at its layout place while part 100 is
// mostly opaque, else it is moved away; it closes itself 600 frames after
// it was made.

#include "ui/element/cHudBasicWork.h"

class cTextPlayerMarker : public cHudBasicWork {
public:
    static constexpr std::uint32_t kId = 0x90201000u;
    static constexpr int kLifeFrames = 600, kMarkPart = 200, kFadePart = 100;
    static constexpr float kShownAlpha = 0.7f, kAwayY = 2000.0f;

    int Start() override;
    void Update() override;
    const D3DXVECTOR4& GetSavedPosition() const { return saved; }

private:
    D3DXVECTOR4 saved{0, 0, 0, 0};
};
