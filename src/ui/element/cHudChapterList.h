#pragma once
// The chapter menu's list (0x70000012) of the chapters opened on some
// difficulty, and its rows (0x70000011): each row shows its chapter
// number and, for a chapter cleared on some difficulty, the cleared mark.

#include "ui/element/cHudList.h"
#include "ui/element/cHudListItem.h"

class cHudChapterRow : public cHudListItem {
public:
    static constexpr std::uint32_t kHudId = 0x70000011u;
    void SetChapter(int chapter);
    int GetChapter() const { return chapter; }

private:
    std::int32_t chapter = 0;
};

class cHudChapterList : public cHudList {
public:
    static constexpr std::uint32_t kHudId = 0x70000012u, kCursorId = 0x70000014u, kSourceId = 0x70000015u;
    static constexpr int kChapters = 20;

    int Start() override;
    // A row for each chapter opened on at least one difficulty.
    void Build(int rowPriority);
    // The row Build gives the chapter: the opened chapters before it.
    static int RowOf(int chapter);
};
