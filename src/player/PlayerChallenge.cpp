#include "player/PlayerChallenge.h"

void cPlayerChallenge::Start()
{
    mChallengeActive = 1;
    mHitCountMode = 0;
    rule2 = 0;
    for (std::int32_t& r : rule)
        r = 0;
    mDefeatCount = mDefeatGoal = 0;
    handCount = footCount = 0;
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
    handCount = footCount = 0;
    rule2 = 1;
    handLimit = hand;
    footLimit = foot;
}

void cPlayerChallenge::SetAirTimeLimit(float frames)
{
    mAirTimeOn = 1;
    mAirTimeLimit = mAirTimeLeft = frames;
}

void cPlayerChallenge::End()
{
    mChallengeActive = mHitCountMode = rule2 = mAirTimeOn = 0;
    for (std::int32_t& r : rule)
        r = 0;
    mHitCountGrace = 0.0f;
}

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
