/*
 * Turns incoming calls into text stamped with frameNumber, which Step advances, so Count can tally
 * them by prefix.
 */
#include "gimmick/cScriptedGimmick.h"

#include <algorithm>

cScriptedGimmick::cScriptedGimmick()
{
    flags.fetch_or(kFlagGameObj);
    hp = maxHp = 1000;
}

void cScriptedGimmick::EnterPairedAction(int action, int step)
{
    Note("action " + std::to_string(action) + " " + std::to_string(step));
    // The base class still enters the action after it is noted.
    cGameObj::EnterPairedAction(action, step);
}

void cScriptedGimmick::SetDriveInput(float speed)
{
    // Speeds go to their own list, without a frame.
    drive.push_back(speed);
}

int cScriptedGimmick::ApplyDamage(int n, int keepAlive, int noDouble)
{
    static_cast<void>(keepAlive);
    static_cast<void>(noDouble);
    Note("damage " + std::to_string(n));
    // Stops at 0 whatever keepAlive says.
    hp = std::max(hp - n, 0);
    return hp;
}

void cScriptedGimmick::Step()
{
    // Tested before the count rises, so retireFrame 0 retires on the first Step.
    if (retireFrame >= 0 && frameNumber == retireFrame)
        Retire();
    ++frameNumber;
}

int cScriptedGimmick::Count(const std::string& prefix) const
{
    return static_cast<int>(std::count_if(commands.begin(), commands.end(),
                                          [&](const cCommand& c) { return c.what.rfind(prefix, 0) == 0; }));
}
