#pragma once
// The thin cockpit elements (0x1xxxxxxx): the progress dial, the count
// panel, the accessory mark and the key hints that show a pad picture or
// the bound key's glyph. Start and Update are those of the basic element.

#include "ui/element/cHudBasicWork.h"

// The progress dial (0x10000030), fed by the progress bar.
class cHudProgressDial : public cHudBasicWork {
public:
    static constexpr std::uint32_t kId = 0x10000030u;
    void SetNeedle(float v);
    void SetOffset(float v);
};

// The count panel (0x10010020, 0x10010021): a over b, part 12 flashing
// past three quarters.
class cHudCountPanel : public cHudBasicWork {
public:
    static constexpr std::uint32_t kFirstId = 0x10010020u, kSecondId = 0x10010021u;
    int Start() override;
    void ShowValues(int a, int b);
    void SetMarked();
    void SetPosition(const D3DXVECTOR4& at) { SetPartPosition(1, at); }
    void LinkFrame(cHudWork* frame) { frameElement = frame; }
    int GetMode() const { return mode; }
    // 1 when a is above floor(b x 0.75).
    static int IsPastThreeQuarters(int a, int b);

private:
    std::int32_t mode = 0;
    cHudWork* frameElement = nullptr;
};

// The accessory mark (0x10000015).
class cHudAccessoryMarkElement : public cHudBasicWork {
public:
    static constexpr std::uint32_t kId = 0x10000015u;
    int Start() override;
    void OnInputModeChanged(int device) override;
};

// The bonus game's pad or keyboard hint (0x10020002).
class cHudBonusGameHint : public cHudBasicWork {
public:
    static constexpr std::uint32_t kId = 0x10020002u;
    int Start() override;
    void OnInputModeChanged(int device) override;
};

// A key hint: its parts show pad pictures or the glyphs of game buttons,
// widened by the glyph's width class.
class cHudCockpitKeyHint : public cHudBasicWork {
public:
    int Start() override;
    void OnInputModeChanged(int device) override;

protected:
    struct cHint {
        int part, padPattern, padCell, button;
    };
    virtual int Hints(const cHint** out) const = 0;
    virtual void Arrange() {}
    // The part's current width (its scale x), 0 without it.
    float Width(int part);
    void ShowWideGlyph(int part, int button);
};

// The button hint (0x10010011): part 33.
class cHudButtonHint : public cHudCockpitKeyHint {
public:
    static constexpr std::uint32_t kId = 0x10010011u;

protected:
    int Hints(const cHint** out) const override;
};

// The bonus shop's hint (0x10020014): parts 10 and 20 in a row.
class cHudBonusShopHint : public cHudCockpitKeyHint {
public:
    static constexpr std::uint32_t kId = 0x10020014u;

protected:
    int Hints(const cHint** out) const override;
    void Arrange() override;
};

// The bonus key hint (0x10020023): parts 14 and 16, centred.
class cHudBonusKeyHint : public cHudCockpitKeyHint {
public:
    static constexpr std::uint32_t kId = 0x10020023u;

protected:
    int Hints(const cHint** out) const override;
    void Arrange() override;
};
