#include "player/PlayerChallenge.h"

void cPlayerChallenge::Start()
{
    active = 1;
    hitCountMode = 0;
    rule2 = 0;
    for (std::int32_t& r : rule)
        r = 0;
    defeatCount = defeatGoal = 0;
    handCount = footCount = 0;
    hitCountGrace = 0.0f;
}

void cPlayerChallenge::SetHitBudget(int n)
{
    hitCountMode = 1;
    for (std::int32_t& c : hitCounter)
        c = n;
}

void cPlayerChallenge::SetDefeatGoal(int n)
{
    defeatCount = 0;
    defeatGoal = n;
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
    airTimeOn = 1;
    airTimeLimit = airTimeLeft = frames;
}

void cPlayerChallenge::End()
{
    active = hitCountMode = rule2 = airTimeOn = 0;
    for (std::int32_t& r : rule)
        r = 0;
    hitCountGrace = 0.0f;
}

int cPlayerChallenge::StepAirTime(bool grounded, float timeScale)
{
    if (grounded) {
        const int counted = active != 0 && airTimeOn != 0 && airTimeLeft < airTimeLimit ? 1 : 0;
        airTimeLeft = airTimeLimit;
        return counted;
    }
    if (airTimeLeft > 0.0f)
        airTimeLeft -= timeScale;
    return 0;
}
