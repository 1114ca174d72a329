#pragma once
// The file viewer's grid (0x60035001, 0x60036001, 0x60037001: file kinds
// 0, 1 and 2) of up to 36 collection file cells in two columns over two
// pages, and its cells (0x600x5002) with their "new" mark. The pause
// menu builds it, steps it each frame and reads the flat index.

#include "ui/element/cHudBasicWork.h"
#include "ui/element/cHudMenuWork.h"

class cHudFileCell : public cHudBasicWork {
public:
    void Update() override;

    void SetEntry(int kind, int index, int unlocked);
    void SetHidden(int hidden);
    void SetHighlight(int on);
    int GetIndex() const { return index; }
    int IsUnlocked() const { return unlocked; }
    int IsHidden() const { return hidden; }
    int IsHighlighted() const { return highlighted; }
    // "new": unlocked and its seen bit clear.
    int IsNew() const;

private:
    std::int32_t kind = 0;
    std::int32_t index = 0;
    std::int32_t unlocked = 0;
    std::int32_t hidden = 0;
    std::int32_t highlighted = 0;
};

class cHudFileGrid : public cHudMenuWork {
public:
    static constexpr int kMaxCells = 36, kColumns = 2;
    static constexpr int kLockedCell = 30, kIconPart = 10, kPulsePart = 2;

    void Update() override {}
    void OnClose() override;

    // Once: the cells of the kind's catalogue (count -1: every row, at most
    // 36).
    void Build(int kind, int count = -1);
    void ShowPage(int page);
    void HideAll();
    void PlayIn();
    // The flat index under the cursor after this frame's menu words.
    int Step();
    int MoveTo(int index, int mode);
    int HasCell(int index, int mode) const;
    void PulseCurrent();
    int GetPageChanged() const { return pageChanged; }
    int GetPage() const { return page; }
    int GetPageCount() const { return pageCount; }
    int GetPageSize() const { return pageSize; }
    int GetFlatIndex() const { return page * pageSize + row * kColumns + column; }
    cHudFileCell* GetCell(int i) const { return i >= 0 && i < kMaxCells ? cells[i] : nullptr; }
    static int PageSizeOfKind(int kind);

private:
    int CellPart(int i) const;
    void Highlight(int oldIndex, int newIndex);

    cHudFileCell* cells[kMaxCells] = {};
    std::int32_t unlockedFlags[kMaxCells] = {};
    cHudWork* source = nullptr;
    std::int32_t pageCount = 0;
    std::int32_t page = 0;
    std::int32_t pageChanged = 0;
    std::int32_t pageSize = 18;
    std::int32_t column = 0;
    std::int32_t row = 0;
    std::int32_t built = 0;
    std::int32_t kind = 0;
    std::int32_t cellCount = 0;
    std::int32_t addressingMode = -1;
};
