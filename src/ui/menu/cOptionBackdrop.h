#pragma once
// The stage-room backdrop of the option pages (0x60300002): the chapter
// in part 6 (cell chapter - 1, cell 19 for chapter 0), chapter 19's own
// placement of part 1 with part 60 hidden, the difficulty in part 61 and
// part 62 on its companion's (0x501) difficulty mark.

#include "ui/element/cHudWork.h"

class cOptionBackdrop : public cHudWork {
public:
    static constexpr std::uint32_t kHudId = 0x60300002u;
    static constexpr std::uint32_t kCompanionId = 0x501u;
    static constexpr int kLastChapter = 19;

    int Start() override;
    void OnOpen() override;
    void OnClose() override;
    void Update() override;

    // The cell of part 6 for a chapter, and of part 61 for a difficulty
    // (-1 outside their ranges: the part is left as it is).
    static int ChapterCell(int chapter);
    static int DifficultyCell(int difficulty);
    cHudWork* GetCompanion() const { return companion; }

private:
    cHudWork* companion = nullptr;
    D3DXVECTOR4 offset{0, 0, 0, 0};
};
