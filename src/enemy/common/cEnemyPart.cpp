/*
 * Queues a part's hits to its parent, takes such commands off a body's hp, and starts the part's
 * numbered motions.
 */
#include "enemy/common/cEnemyPart.h"

#include "model/cMotion.h"

void cEnemyPart::RouteHitToBody(int damage)
{
    if (cGameObj* body = link.Parent())
        ObjCommandQueue::Push(body, kCommandPartHit, damage);
}

void cEnemyPart::ApplyToBody(cObj& body, const ObjCommandQueue::cCommand& command, void* context)
{
    static_cast<void>(context);
    if (command.command != kCommandPartHit || command.value <= 0 || (body.flags.load() & cObj::kFlagGameObj) == 0)
        return;
    cGameObj& g = static_cast<cGameObj&>(body);
    // Compared before subtracting so hp stops at 0: 30 damage on 20 hp leaves 0.
    g.hp = command.value >= g.hp ? 0 : g.hp - command.value;
}

int cEnemyPart::SwitchMotion(const MotionNames& names, int number, float blend)
{
    const MotFile m = names.NeedMotion(number);
    // A missing motion leaves motionNumber and endWord as they were.
    if (!m)
        return 0;
    motion.Play(m, blend, 0.0f, timeScale, 0, 0);
    motionNumber = number;
    endWord = 0;
    return 1;
}
