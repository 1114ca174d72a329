#pragma once
// The enemy em0020. Stand-in until its family exists: its one state that
// the battle control asks about is a word.

#include "enemy/OneKillReport.h"
#include "enemy/cStandInEnemy.h"
#include "scene/cBattleSpecialEnemy.h"

class em0020 : public cStandInEnemy, public cBattleSpecialEnemy {
public:
    using cStandInEnemy::cStandInEnemy;

    static constexpr std::uint32_t kId = cBattleSpecialEnemy::kId;

    int IsDownedLast() const final { return downedLast; }

    // After a skipped snake event: placed word raised, action 23 (A) or 24
    // (B) with parameter 3, put at its fighting start.
    static constexpr std::int32_t kSkipActionA = 23, kSkipActionB = 24;
    static void TakeSkipPlaceA(cGameObj* snake);
    static void TakeSkipPlaceB(cGameObj* snake);

    // A one-kill taken: reported with its pose.
    void OnOneKill() { OneKillReport::Report(this); }

    int downedLast = 0;

    // Its side of the player's holds (299, 300), started by the entries:
    // the hold's phase passed on (linkState 2 lets 299 go on from its
    // waiting motion) and the companion hold let go (linkSignal 2 ends 300).
    static constexpr std::int32_t kHoldAction = 43, kCompanionHoldAction = 44;
    static void PassHoldPhase(cGameObj* player);
    static void LetGoCompanionHold(cGameObj* player);
};
