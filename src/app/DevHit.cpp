#include "app/DevHit.h"

#include "app/DevPlayFrame.h"
#include "hw/debug/HwDebug.h"
#include "hw/os/DevSettings.h"
#include "obj/ObjManager.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"
#include "scene/SceneManager.h"

#include <cstdio>
#include <cstdlib>

namespace DevHit {

namespace {

struct cDevHit {
    cDevPlayFrame at;
    int amount = 0;
    // 0: the player; else the id of the object hit.
    unsigned target = 0;
};
cDevHit gDevHit;

} // namespace

void Configure()
{
    gDevHit = cDevHit{};
    const char* value = DevSettings::GetString("DEV_HIT");
    if (value == nullptr)
        return;
    int frame = 0, amount = 0;
    unsigned target = 0;
    const int fields = std::sscanf(value, "%d %d %x", &frame, &amount, &target);
    if (fields < 2 || frame < 0 || amount <= 0 || (fields == 3 && target == 0)) {
        HwDebugNotice("[DevHit] DEV_HIT wants a frame, an amount above 0 and an optional object id: ignored");
        return;
    }
    gDevHit.at.frame = frame;
    gDevHit.amount = amount;
    gDevHit.target = fields == 3 ? target : 0;
}

namespace {

// The object hit: the player, or the first game object of the target id.
cGameObj* DevHitTarget()
{
    if (gDevHit.target == 0)
        return SceneManager::GetPlayerObject();
    cObj* o = ObjManager::FindByIdIndex(gDevHit.target, 0);
    return o != nullptr && (o->flags.load() & cObj::kFlagGameObj) != 0 && !o->IsRetired() ? static_cast<cGameObj*>(o)
                                                                                             : nullptr;
}

} // namespace

// DevHit::Step. In: the scene manager's state, the player or the target's
// objects. State: frames of play counted. Out: the target hit once.
void Step()
{
    if (gDevHit.at.Due() == 0)
        return;
    cGameObj* target = DevHitTarget();
    if (target == nullptr)
        return;
    gDevHit.at.Fire();
    // The player's hp trails its vitality after a hit: the line gives the
    // vitality the hit took from.
    const cPlayerView* player = gDevHit.target == 0 ? dynamic_cast<const cPlayerView*>(target) : nullptr;
    const int before = player != nullptr ? player->vitality : target->hp;
    const int vitality = target->ApplyDamage(gDevHit.amount, 0, 0);
    char line[128];
    if (gDevHit.target == 0)
        std::snprintf(line, sizeof line, "[DevHit] frame %d: hit %d, vitality %d -> %d", gDevHit.at.frame,
                      gDevHit.amount, before, vitality);
    else
        std::snprintf(line, sizeof line, "[DevHit] frame %d: %05x hit %d, hit points %d -> %d", gDevHit.at.Current(),
                      gDevHit.target, gDevHit.amount, before, vitality);
    HwDebugNotice(line);
}

} // namespace DevHit
