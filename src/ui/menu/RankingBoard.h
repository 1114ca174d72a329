#pragma once
// The online ranking browser (cRankingPanel, element 0x50500998) as the
// title and the chapter menu room hold it: made once, polled until it has
// left its loading states and until it is finished, then closed. A held
// pointer is only used while the element is still listed: one swept
// (closed by somebody else) answers finished and is never touched.

#include <cstdint>

class cHudWork;

namespace RankingBoard {
// The browser made at that priority; null when it cannot be made.
cHudWork* Open(int priority);
// 1 once the browser has left its loading states (state neither 0 nor 1),
// or once the element is gone.
int IsOpen(const cHudWork* board);
// 1 once closed by the user or by its error notice (state 100 or 49), or
// once the element is gone.
int IsFinished(const cHudWork* board);
// Closes the browser while it is listed, and forgets it.
void Close(cHudWork*& board);
} // namespace RankingBoard

// The chapter menu room's names for the same queries.
namespace PanelWork {
inline int IsStarted(const cHudWork* panel) { return RankingBoard::IsOpen(panel); }
inline int IsFinished(const cHudWork* panel) { return RankingBoard::IsFinished(panel); }
} // namespace PanelWork
