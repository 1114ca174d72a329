/*
 * Shows a chapter number and difficulty on a panel and on child elements it owns. OnOpen empties
 * the child array, SetChapter fills it and OnClose closes what it holds. SetChapter and Update
 * both finish in ShowDifficulty, which redraws panel and children from the one stored difficulty.
 */
#include "ui/element/cHudChapterDetail.h"

#include "state/GameProgress.h"
#include "ui/element/HudWorkManager.h"

#include <initializer_list>

namespace {

constexpr int kChildOffset = 3;
constexpr int kDetailDifficultyPart = 61, kDetailColourPart = 62, kArrowColourPart = 53, kColourBase = 50;
constexpr int kDetailLabelPart = 2, kLeftArrow = 100, kRightArrow = 101;

} // namespace

void cHudChapterDetail::OnOpen()
{
    for (cHudWork*& c : children)
        c = nullptr;
}

void cHudChapterDetail::OnClose()
{
    for (cHudWork*& c : children) {
        if (c != nullptr)
            c->Close();
        c = nullptr;
    }
}

void cHudChapterDetail::SetChapter(int n, int d)
{
    chapter = n;
    // Clamped before drawing, so 7 becomes 4 and -1 becomes 0; ShowDifficulty uses the value as a
    // cell index and to compute a part number.
    difficulty = d < 0 ? 0 : (d > kMaxDifficulty ? kMaxDifficulty : d);
    for (int part : {10, 20, 6})
        SetPartCell(part, n - 1, 1, 0);
    // Fills only empty entries, so a second call for another chapter creates no duplicates.
    for (int i = 0; i < kChildren; ++i)
        if (children[i] == nullptr)
            children[i] = HudWorkManager::Create(kChildIds[i], GetPriority() + kChildOffset, -1);
    ShowDifficulty();
}

void cHudChapterDetail::ShowDifficulty()
{
    SetPartCell(kDetailDifficultyPart, difficulty, 1, 0);
    if (children[kLabelChild] != nullptr)
        children[kLabelChild]->SetPartCell(kDetailLabelPart, difficulty, 1, 0);
    // The source's current colour is in factors 0..1, as SetPartColor takes them.
    const D3DXVECTOR4* colour = children[kColourChild] != nullptr
                                    ? children[kColourChild]->GetPartCurrentColor(kColourBase - 10 * difficulty)
                                    : nullptr;
    // The source part is 50 - 10 * difficulty: 50 for difficulty 0, 10 for 4. With no colour to
    // read, the previous tint stays.
    if (colour != nullptr) {
        if (children[kArrowsChild] != nullptr)
            children[kArrowsChild]->SetPartColor(kArrowColourPart, *colour);
        SetPartColor(kDetailColourPart, *colour);
    }
    if (cHudWork* arrows = children[kArrowsChild]) {
        arrows->SetPartVisible(kLeftArrow, difficulty > 0 ? 1 : 0, 1);
        arrows->SetPartVisible(kRightArrow, difficulty != kMaxDifficulty ? 1 : 0, 1);
    }
}

void cHudChapterDetail::Update()
{
    cHudMenuWork::Update();
    int d = difficulty;
    if (IsRightMoved(1) != 0)
        ++d;
    else if (IsLeftMoved(1) != 0)
        --d;
    else
        return;
    // The ends don't wrap: right on 4 gives 5, clamped back to 4, and the equality test below then
    // skips the save and redraw.
    d = d < 0 ? 0 : (d > 3 ? kMaxDifficulty : d);
    if (d == difficulty)
        return;
    difficulty = d;
    cGameProgress::SetDifficulty(difficulty);
    ShowDifficulty();
}
