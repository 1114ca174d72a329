#pragma once
// The tutorial's hint panel (0x80100012): one of nine hints, its pictures
// by the input device (pad pictures, or in keyboard mode the glyph of the
// key bound to the hint's action) and its text, which fades in after a
// 170-frame delay at 0.05 a frame. A device change re-lays the hint out
// and keeps the fade.

#include "ui/element/cHudWork.h"

class cMessPlayerHud;

class cTutorialHintPanel : public cHudWork {
public:
    static constexpr std::uint32_t kId = 0x80100012u;
    static constexpr int kHints = 9, kTextDelay = 170, kTextX = 80, kTextY = 120;
    static constexpr int kPicturePart = 20, kCellPart = 10, kGlyphPanelPart = 50;
    static constexpr int kPadPattern = 507, kNoGlyphPattern = 508;
    static constexpr float kFadeStep = 0.05f;

    struct cHintRow {
        std::uint32_t message;
        std::int32_t cell10;
        std::int32_t cell20;
        std::int32_t action;    // 0: no key glyph
        std::int32_t firstSlot; // the glyph slot part is firstSlot + width
    };
    // TutorialHintTable: the row of hint 0..8, null outside.
    static const cHintRow* Hint(int hint);

    int Start() override;
    void Close() override;
    void Update() override;

    // Nothing when the hint is shown with a live text player.
    void ShowHint(int hint, int keepProgress);
    // The text player killed and the current hint shown again, its fade
    // kept (bindings or language changed).
    void ReLayout();

    int GetHint() const { return hint; }
    float GetFade() const { return fade; }
    int GetDelay() const { return delay; }
    cMessPlayerHud* GetPlayer() const { return player; }
    // The glyph slot part shown in keyboard mode (0: none).
    int GetGlyphSlot() const { return glyphSlot; }

private:
    void LayOutPictures(const cHintRow& row);

    cMessPlayerHud* player = nullptr;
    std::int32_t hint = -1;
    float fade = 0.0f;
    std::int32_t delay = 0;
    std::int32_t modeSeen = 0;
    std::int32_t glyphSlot = 0;
};
