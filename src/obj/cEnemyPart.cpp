/*
 * Moves damage from a part to the body that carries it, and bone matrices from the part's skeleton
 * to the body's. Damage is queued on the part's side and taken off when the body drains its
 * commands, while the bone copy writes straight into the body's nodes. The link made when a part
 * is attached tells both paths which body they belong to.
 */
#include "obj/cEnemyPart.h"

#include "model/cMotion.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"

void cEnemyPart::RouteHitToBody(int damage)
{
    if (cGameObj* body = link.Parent())
        ObjCommandQueue::Push(body, kCommandPartHit, damage);
}

void cEnemyPart::ApplyToBody(cObj& body, const ObjCommandQueue::cCommand& command, void* context)
{
    static_cast<void>(context);
    // The flag test must come before the cast below, since static_cast checks nothing at run time.
    if (command.command != kCommandPartHit || command.value <= 0 || (body.flags.load() & cObj::kFlagGameObj) == 0)
        return;
    cGameObj& g = static_cast<cGameObj&>(body);
    // Comparing first keeps the result at 0 or above: 50 damage on 30 hp gives 0, 20 gives 10.
    // This bypasses ApplyDamage, so its doubling, damageFree words and previousHp play no part.
    g.hp = command.value >= g.hp ? 0 : g.hp - command.value;
}

int cEnemyPart::CopyBonesBack(cGameObj& body)
{
    if (link.Parent() != &body)
        return 0;
    return CopyBonePairs(*this, copyBack, body);
}

int CopyBonePairs(cGameObj& part, std::span<const cPartBonePair> pairs, cGameObj& body)
{
    int n = 0;
    for (const cPartBonePair& pair : pairs) {
        // A bone id at or above 0 finds a node exactly when the model has it.
        if (pair.partBone < 0 || pair.bodyBone < 0)
            continue;
        const cModelNode* from = part.GetBone(pair.partBone);
        cModelNode* to = from != nullptr ? body.GetBone(pair.bodyBone) : nullptr;
        if (from == nullptr || to == nullptr)
            continue;
        to->world = from->world;
        to->local = from->local;
        ++n;
    }
    return n;
}

int cEnemyPart::SwitchMotion(const MotionNames& names, int number, float blend)
{
    const MotFile m = names.NeedMotion(number);
    // Leaving here keeps motionNumber and endWord describing the motion still playing.
    if (!m)
        return 0;
    motion.Play(m, blend, 0.0f, timeScale, 0, 0);
    motionNumber = number;
    endWord = 0;
    return 1;
}

cGameObj* MakePartOnBone(cGameObj& body, std::uint32_t id, int bone)
{
    ObjSpawnInfo record;
    cObj* o = ObjManager::Create(id, &record, -1);
    if (o == nullptr || (o->flags.load() & cObj::kFlagGameObj) == 0)
        return nullptr;
    auto* part = static_cast<cGameObj*>(o);
    // A cEnemyPart has to be attached through link, because RouteHitToBody and CopyBonesBack find
    // the body with link.Parent().
    if (auto* own = dynamic_cast<cEnemyPart*>(o))
        own->link.Attach(&body, bone);
    else
        part->AttachToBone(&body, bone);
    return part;
}
