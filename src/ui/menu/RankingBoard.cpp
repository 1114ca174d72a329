/*
 * Guards a held pointer to the ranking browser, which other code may have closed in the meantime.
 * The queries and Close first pass it through LiveBoard, and a pointer that fails there reads as
 * both open and finished, so a caller polling for either does not wait forever.
 */
#include "ui/menu/RankingBoard.h"

#include "ui/element/HudWorkManager.h"
#include "ui/menu/cRankingPanel.h"

namespace RankingBoard {

namespace {
// The browser behind a held pointer while it is still listed and alive.
const cRankingPanel* LiveBoard(const cHudWork* board)
{
    if (board == nullptr)
        return nullptr;
    for (int i = 0, n = HudWorkManager::GetCount(); i < n; ++i)
        if (HudWorkManager::GetAt(i) == board)
            return board->IsDead() != 0 ? nullptr : dynamic_cast<const cRankingPanel*>(board);
    return nullptr;
}
} // namespace

cHudWork* Open(int priority)
{
    return HudWorkManager::Create(cRankingPanel::kId, priority, -1);
}

int IsOpen(const cHudWork* board)
{
    const cRankingPanel* panel = LiveBoard(board);
    return panel != nullptr ? panel->IsReady() : 1;
}

int IsFinished(const cHudWork* board)
{
    const cRankingPanel* panel = LiveBoard(board);
    return panel != nullptr ? panel->IsFinished() : 1;
}

void Close(cHudWork*& board)
{
    if (LiveBoard(board) != nullptr)
        board->Close();
    board = nullptr;
}

} // namespace RankingBoard
