#pragma once
// The core and chapter key hints: elements that lay out pad button
// pictures (pattern 1) or the glyphs of the keys bound to game buttons as
// the input mode changes, and the help icon whose cell follows it.

#include "ui/element/cHudWork.h"

// Shared steps of the hints: a part widened to a game button's glyph, the
// size width of a part, a part put back at its layout x moved by dx.
class cHudKeyHintWork : public cHudWork {
public:
    void WidenToButton(int part, int button);
    void PadPicture(int part, int cell);
    float SizeWidth(int part) const { return GetPartBaseScale(part).x; }
    void PlaceFromLayout(int part, float dx);
};

// 0x101 (and the chapter form 0x70000010, which keeps part 30 where it is).
class cHudTwoKeyHint : public cHudKeyHintWork {
public:
    static constexpr std::uint32_t kHudId = 0x101u;
    void OnInputModeChanged(int usePad) override;
};

class cHudChapterTwoKeyHint : public cHudTwoKeyHint {
public:
    static constexpr std::uint32_t kHudId = 0x70000010u;
};

// 0x305.
class cHudSingleKeyHint : public cHudKeyHintWork {
public:
    static constexpr std::uint32_t kHudId = 0x305u;
    void OnInputModeChanged(int usePad) override;
};

// 0x310: two icon and label records laid out right to left.
class cHudKeyPairHint : public cHudKeyHintWork {
public:
    static constexpr std::uint32_t kHudId = 0x310u;
    void OnInputModeChanged(int usePad) override;
};

// 0x408: the cell of part 10 follows the input mode by kind.
class cHudHelpIcon : public cHudKeyHintWork {
public:
    static constexpr std::uint32_t kHudId = 0x408u;
    static constexpr int kCellPart = 10;
    void Update() override;
    void OnInputModeChanged(int usePad) override;
    void Set(int active, int kind, int cell);
    int GetCell() const { return cell; }
    // The cell a kind shows in a mode (the cell kept where the kind has none).
    static int CellFor(int kind, int cell, int usePad);

private:
    std::int32_t active = 0;
    std::int32_t kind = 0;
    std::int32_t cell = 0;
    std::int32_t lastMode = -1;
};

// 0x440: the glyph of game button 20 on part 18, or part 12 when wide.
class cHudKeyIcon : public cHudKeyHintWork {
public:
    static constexpr std::uint32_t kHudId = 0x440u;
    void OnInputModeChanged(int usePad) override;
};

// 0x70100015: three prompts and, with the variant flag, a fourth.
class cHudChapterKeyHint : public cHudKeyHintWork {
public:
    static constexpr std::uint32_t kHudId = 0x70100015u;
    int Start() override;
    void OnInputModeChanged(int usePad) override;
    void SetVariantFlag(int on) { variantFlag = on != 0 ? 1 : 0; }

private:
    std::int32_t variantFlag = 0;
};

// 0x70700010: the mode flag's four parts by input mode.
class cHudChapterModeHint : public cHudKeyHintWork {
public:
    static constexpr std::uint32_t kHudId = 0x70700010u;
    int Start() override;
    void OnInputModeChanged(int usePad) override;
    void SetModeFlag(int on) { modeFlag = on != 0 ? 1 : 0; }

private:
    std::int32_t modeFlag = 0;
};
