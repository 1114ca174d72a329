#pragma once
// The chapter detail (0x70000021): the chapter number and the difficulty
// 0..4, moved by right and left and written to the progress record at
// once, with its arrows, label and colour source children.

#include "ui/element/cHudMenuWork.h"

class cHudChapterDetail : public cHudMenuWork {
public:
    static constexpr std::uint32_t kHudId = 0x70000021u;
    static constexpr std::uint32_t kChildIds[5] = {0x70000030u, 0x70000022u, 0x70000024u, 0x70000023u, 0x70000031u};
    enum eChild : int { kFrameChild, kArrowsChild, kLabelChild, kFourthChild, kColourChild, kChildren };
    static constexpr int kMaxDifficulty = 4;

    void Update() override;
    void OnOpen() override;
    void OnClose() override;

    void SetChapter(int chapter, int difficulty);
    int GetChapter() const { return chapter; }
    int GetDifficulty() const { return difficulty; }
    cHudWork* GetChild(int n) const { return n >= 0 && n < kChildren ? children[n] : nullptr; }

private:
    void ShowDifficulty();

    std::int32_t chapter = 0;
    std::int32_t difficulty = 0;
    cHudWork* children[kChildren] = {};
};
