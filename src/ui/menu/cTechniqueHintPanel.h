#pragma once
// The shop room's technique hint (element 0x60500030): a technique's move
// icons and its control hint text, which starts about 2.8 seconds after
// opening and follows the input device (pad or keyboard texts, and in
// keyboard mode the glyph of the bound key).

#include "ui/element/cHudWork.h"

class cMessPlayerHud;

class cTechniqueHintPanel : public cHudWork {
public:
    static constexpr std::uint32_t kId = 0x60500030u;
    static constexpr int kTextDelay = 166, kTextX = 80, kTextY = 200;
    static constexpr int kFirstGlyphPart = 51, kLastGlyphPart = 80;

    struct cHintRow {
        std::int32_t technique;
        std::uint32_t pad;
        std::uint32_t keyboard;
        std::int32_t action;     // 0: no glyph
        std::int32_t firstPart;
    };
    // The table's row of the technique, or null.
    static const cHintRow* FindHint(int technique);
    // The message for the device (pad 1, keyboard otherwise); the current
    // one for a technique without a row.
    static std::uint32_t HintMessage(int technique, int pad, std::uint32_t current);

    int Start() override;
    void OnClose() override;
    void OnInputModeChanged(int device) override;
    void Update() override;

    void SetTechnique(int technique);
    void Layout(int restartText);
    // Re-lays out with a text restart when the device changed since the
    // last layout.
    void RefreshIfDeviceChanged();

    int GetTechnique() const { return technique; }
    std::uint32_t GetMessage() const { return message; }
    int GetStarts() const { return starts; }
    int GetGlyphPattern() const { return glyphPattern; }

private:
    void StartText(int pad);

    std::int32_t technique = -1;
    std::int32_t delay = 0;
    std::uint32_t message = 0;
    std::int32_t modeSeen = 0;
    std::int32_t starts = 0;
    std::int32_t glyphPattern = 0;
};
