/*
 * Sets, clears and steps the rules of a challenge. StartChallenge zeroes the hit mode, the
 * attack-limit rule and the defeat goal, so the setters for these have to be called after it.
 * StepAirTime runs apart from them and drains or refills the time left.
 */
#include "player/PlayerChallenge.h"

void cPlayerChallenge::StartChallenge()
{
    mChallengeActive = 1;
    mHitCountMode = 0;
    mChallengeRule2 = 0;
    mChallengeRule3 = mChallengeRule4 = mChallengeRule5 = mChallengeRule6 = mChallengeRule7 = 0;
    mDefeatCount = mDefeatGoal = 0;
    mHandAttackCount = mFootAttackCount = 0;
    mHitCountGrace = 0.0f;
}

void cPlayerChallenge::SetHitBudget(int n)
{
    mHitCountMode = 1;
    for (std::int32_t& c : mHitCounter)
        c = n;
}

void cPlayerChallenge::SetDefeatGoal(int n)
{
    mDefeatCount = 0;
    mDefeatGoal = n;
}

void cPlayerChallenge::SetAttackLimits(int hand, int foot)
{
    mHandAttackCount = mFootAttackCount = 0;
    mChallengeRule2 = 1;
    mHandAttackLimit = hand;
    mFootAttackLimit = foot;
}

void cPlayerChallenge::SetAirTimeLimit(float frames)
{
    mAirTimeOn = 1;
    mAirTimeLimit = mAirTimeLeft = frames;
}

void cPlayerChallenge::EndChallenge()
{
    mChallengeActive = mHitCountMode = mChallengeRule2 = mAirTimeOn = 0;
    mChallengeRule3 = mChallengeRule4 = mChallengeRule5 = mChallengeRule6 = mChallengeRule7 = 0;
    mHitCountGrace = 0.0f;
}

// With a limit of 60 and a time scale of 1, ten airborne frames leave 50; landing then returns 1
// and refills to 60, and the next grounded frame returns 0.
int cPlayerChallenge::StepAirTime(bool grounded, float timeScale)
{
    if (grounded) {
        const int counted = mChallengeActive != 0 && mAirTimeOn != 0 && mAirTimeLeft < mAirTimeLimit ? 1 : 0;
        mAirTimeLeft = mAirTimeLimit;
        return counted;
    }
    if (mAirTimeLeft > 0.0f)
        mAirTimeLeft -= timeScale;
    return 0;
}
