#pragma once
// Small elements of "core" that owners open for a moment: a free sprite
// (0x1), a status icon that closes 61 frames after Dismiss (0x5), a
// two-digit count pop-up (0x6, 0x30), a timed notice (0x9), a pair notice
// with two icons (0x53) and a caption with two cues (0x250).

#include "ui/element/cHudBasicWork.h"

class cHudSprite : public cHudWork {
public:
    static constexpr int kPart = 201;
    int Start() override;
    void Update() override {}
    void SetPosition(const D3DXVECTOR4& p) { SetPartPosition(kPart, p); }
    void SetCell(const std::uint8_t* cell) { SetPartCellFromByte(kPart, cell); }
    void SetColorRaw(const D3DXVECTOR4& rgba) { SetPartTint(kPart, rgba); }
    void SetColorUnit(const D3DXVECTOR4& rgba) { SetPartColor(kPart, rgba); }
    void SetScale(const D3DXVECTOR4& factors);
    void ShowFrom(const cHudWork* other, int otherPart) { ShowPartFrom(kPart, other, otherPart, kPlay, 1, 0x800, 0x210); }

    D3DXVECTOR4 rememberedScale{1, 1, 1, 1};
};

class cHudStatusIcon : public cHudBasicWork {
public:
    void Update() override;
    void Dismiss() { ChangeState(1); }
    std::int32_t counter = 0;
};

class cHudCountPopup : public cHudBasicWork {
public:
    int Start() override;
    void Update() override;
    void SetValue(int value);
    void SetVisible(int visible);
    void StartClose();
    std::int32_t value = 0;
    std::int32_t closing = 0;
    std::int32_t placed = 0;
};

class cHudTimedNotice : public cHudBasicWork {
public:
    void Update() override;
    void Dismiss();
    // Hides parts 10, 12..17 and shows the first n of them with the row's
    // codes; indexes outside 0..20 do nothing.
    void ShowSequence(int index);
    float timer = 0.0f;
};

// HudPairIconTable: 19 rows of two icons {pattern, cell}; pattern -1 none.
struct cHudPairIcons {
    std::int16_t patternA;
    std::uint8_t cellA;
    std::int16_t patternB;
    std::uint8_t cellB;
};
namespace HudPairIconTable {
constexpr int kRows = 19;
const cHudPairIcons* Get(int index);
} // namespace HudPairIconTable

class cHudPairNotice : public cHudBasicWork {
public:
    int Start() override;
    void Update() override;
    void Setup(int index);
    int IsFinished() const { return finished; }
    std::int32_t index = -1;
    std::int32_t finished = 1;
};

class cHudCaption : public cHudBasicWork {
public:
    static constexpr int kOpenCue = 325, kSecondCue = 326;
    int Start() override;
    void Update() override;
    std::int32_t secondCueFrames = 90;
    std::int32_t secondCuePlayed = 0;
};
