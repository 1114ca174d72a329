// Combo strings: a press walks the combo tree, the cell's move code becomes
// a move index by the ground/air state and the two equipped weapons, and
// the move table starts its action.

#include "player/pl0000.h"

#include "player/PlayerMoveTable.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "player/PlayerDrillWords.h"
#include "state/GameProgress.h"
#include "ui/HudAirTimeNotice.h"

namespace {

constexpr int kPauseWindowBit = 11;
constexpr int kPauseWindowAltBit = 21;
constexpr int kComboEndBit = 30;
constexpr int kFootColumn = 2;
constexpr int kPauseColumn = 1;
constexpr int kFallbackAction = 55;
constexpr int kChargeFootCode = 8;
constexpr int kChargeOpener = 183;
constexpr int kChargedOpener = 184;
// Combo log kinds of columns 0-3: hand, hand after pause, foot, foot after pause.
constexpr std::int32_t kLogKind[PlayerComboTree::kColumns] = {1, 3, 2, 4};

} // namespace

int pl0000::StartMoveByIndex(int moveIndex)
{
    const cPlayerMove& move = PlayerMoveTable::At(moveIndex);
    if (!move.Present()) {
        mComboNode = 0;
        mAltHandBlock = 0;
        return 0;
    }
    SetAction(kModeNormal, move.action, move.step, move.keepParameter ? parameter : move.parameter);
    // The run raises mSkateBoostReady in each frame of a long run; the first
    // foot kick of such a frame takes it.
    if ((footChargeFlag != 0 || mSkateBoostReady != 0) &&
        gGameProgress.weaponSets.GetActiveWeapon(1) == kChargeFootCode && action == kChargeOpener) {
        SetAction(kModeNormal, kChargedOpener, 0, 0);
        mSkateBoostReady = 0;
    }
    cGameProgress::CountMoveUse(moveIndex);
    return 1;
}

void pl0000::LatchComboPause()
{
    mInPauseWindow = 0;
    if (motion.seq.TestFlagB(mPauseWindowAlt != 0 ? kPauseWindowAltBit : kPauseWindowBit) != 0) {
        mInPauseWindow = 1;
        mComboPause = 1;
    }
    if (motion.seq.TestFlagB(kComboEndBit) != 0)
        mInPauseWindow = mComboPause = 0;
}

int pl0000::ComboStep(int button, int hold)
{
    if (IsTutorialLocked(button == 1 ? kTutorialLockFoot : kTutorialLockHand))
        return 0;
    if (mComboNode >= static_cast<std::uint32_t>(PlayerComboTree::kNodes))
        ResetCombo(0);
    if (mComboNode == 0)
        ResetCombo(mKeepAltHandBlock != 0 ? 1 : 0);
    mKeepAltHandBlock = 0;
    if (motion.seq.TestFlagB(mPauseWindowAlt != 0 ? kPauseWindowAltBit : kPauseWindowBit) != 0)
        mComboPause = 1;
    if (motion.seq.TestFlagB(kComboEndBit) != 0)
        mComboPause = 0;

    const int base = button == 1 ? kFootColumn : 0;
    int column = base + (mComboPause != 0 || hold != 0 ? kPauseColumn : 0);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const cComboCell& cell = PlayerComboTree::Cell(mComboNode, column);
        const int index = GetMoveIndex(cell.moveCode);
        if (StartMoveByIndex(index) != 0) {
            mLastMoveIndex = index;
            if (mComboLogCount >= 0 && mComboLogCount < kComboLogSize)
                mComboLog[mComboLogCount++] = kLogKind[column];
            mComboPause = 0;
            mInPauseWindow = 0;
            mComboNode = static_cast<std::uint32_t>(cell.next);
            NoteStringStep(button, mComboNode);
            return 1;
        }
        // No move here for these weapons: the string restarts at node 0.
        ResetCombo(0);
        column = base;
    }
    SetAction(kModeNormal, kFallbackAction, 0, 0);
    mLastMoveIndex = 0;
    return 1;
}

void pl0000::ResetCombo(int keepAlt)
{
    mComboNode = 0;
    mComboTime = 0.0f;
    for (std::int32_t& k : mComboLog)
        k = 0;
    mComboLogCount = 0;
    if (keepAlt == 0)
        mAltHandBlock = 0;
    mKeepAltHandBlock = 0;
    mComboPause = 0;
    comboStringWord[0] = comboStringWord[1] = 0;
    ClearPendingMove();
    mLastMoveIndex = kNoMoveIndex;
}

int pl0000::ArmAltHandBlock()
{
    mAltHandBlock = 1;
    mKeepAltHandBlock = 1;
    mComboNode = 0;
    return 1;
}

int pl0000::AreAttackLimitsReached() const
{
    constexpr std::uint32_t kBlockingObject = 0x60040;  // et0040
    const cPlayerChallenge& c = challenge;
    if (c.mChallengeRule2 == 0 || c.mHandAttackCount < c.mHandAttackLimit || c.mFootAttackCount < c.mFootAttackLimit || mComboNode != 0)
        return 0;
    if (ObjManager::CountById(kBlockingObject, 1) > 0)
        return 0;
    return IsHandWeaponDeployed() != 0 ? 0 : 1;
}

void pl0000::StepChallengeAirTime()
{
    if (challenge.StepAirTime(IsGrounded(), timeScale) != 0)
        HudAirTimeNotice();
}

// ---- the tutorials' locks and words

namespace {

// The combo log's kinds: 1 and 3 hand presses, 2 and 4 foot presses.
bool IsTutorialLogKind(std::int32_t kind, int button)
{
    return button == 1 ? kind == 2 || kind == 4 : kind == 1 || kind == 3;
}

} // namespace

bool pl0000::IsTutorialLocked(std::uint32_t group) const
{
    return gPlayer == this && (PlayerDrillWords().tutorialLocks & group) != 0;
}

int pl0000::CanOpenMenu() const
{
    return gPlayer == this && PlayerDrillWords().tutorialLocks != 0 ? 0 : 1;
}

// The string's last press: every press so far was of this button and the
// next node goes on with neither of its columns.
void pl0000::NoteStringStep(int button, unsigned nextNode)
{
    if (gPlayer != this || mComboLogCount <= 0)
        return;
    for (int n = 0; n < mComboLogCount && n < kComboLogSize; ++n)
        if (!IsTutorialLogKind(mComboLog[n], button))
            return;
    const int base = button == 1 ? kFootColumn : 0;
    const bool last = nextNode == 0 || (PlayerComboTree::Cell(nextNode, base).next == 0 &&
                                        PlayerComboTree::Cell(nextNode, base + kPauseColumn).next == 0);
    if (!last)
        return;
    cPlayerDrillWords& d = PlayerDrillWords();
    (button == 1 ? d.tutorialDoneB : d.tutorialDoneA) = 1;
}
