#pragma once
// The arena challenge record: a hit budget in place of vitality, a defeat
// goal, limits on hand and foot attacks, an air-time limit and five rule
// switches. The arena's room script sets the rules and polls the
// predicates; the player's attacks feed the two counters. The limits, goal
// and air-time limit keep their values after a challenge ends; only the
// switches are cleared.

#include <cstdint>

struct cPlayerChallenge {
    std::int32_t mChallengeActive = 0;
    std::int32_t mHitCountMode = 0;
    // The lowest value, the counter, the lowest value last shown by the
    // damage display, a further copy.
    std::int32_t mHitCounter[4] = {};
    float mHitCountGrace = 0.0f;
    std::int32_t mDefeatCount = 0;
    std::int32_t mDefeatGoal = 0;
    std::int32_t mChallengeRule2 = 0;  // attack limits on
    std::int32_t mHandAttackCount = 0;
    std::int32_t mFootAttackCount = 0;
    std::int32_t mHandAttackLimit = 0;
    std::int32_t mFootAttackLimit = 0;
    // Rules 3-7 of room rule bits 0x8-0x80 (4 allows the partner call, 7
    // keeps the slow state off).
    std::int32_t mChallengeRule3 = 0;
    std::int32_t mChallengeRule4 = 0;
    std::int32_t mChallengeRule5 = 0;
    std::int32_t mChallengeRule6 = 0;
    std::int32_t mChallengeRule7 = 0;
    std::int32_t mAirTimeOn = 0;
    float mAirTimeLimit = 0.0f;
    float mAirTimeLeft = 0.0f;
    std::int32_t mRoomBattleFlag = 0;

    void StartChallenge();
    void SetHitBudget(int n);
    void SetDefeatGoal(int n);
    void SetAttackLimits(int hand, int foot);
    void SetAirTimeLimit(float frames);
    // The switches (the partner is the player's).
    void EndChallenge();
    void SetRoomBattleFlag() { mRoomBattleFlag = 1; }
    void ClearRoomBattleFlag() { mRoomBattleFlag = 0; }
    void CountHand() { ++mHandAttackCount; }
    void CountFoot() { ++mFootAttackCount; }

    int IsHitBudgetSpent() const { return mHitCounter[0] <= 0 ? 1 : 0; }
    int IsDefeatGoalReached() const { return mDefeatCount >= mDefeatGoal ? 1 : 0; }
    int IsHandLimitReached() const { return mChallengeRule2 != 0 && mHandAttackCount >= mHandAttackLimit ? 1 : 0; }
    int IsFootLimitReached() const { return mChallengeRule2 != 0 && mFootAttackCount >= mFootAttackLimit ? 1 : 0; }
    int IsAirTimeUp() const { return mAirTimeOn != 0 && mAirTimeLeft <= 0.0f ? 1 : 0; }
    // One frame: grounded refills the air time (returns 1 when a running
    // air-time rule had counted, for the HUD notice); airborne drains it.
    int StepAirTime(bool grounded, float timeScale);
};
