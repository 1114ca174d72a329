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
constexpr int kMostHits = 8;
cDevHit gDevHits[kMostHits];
int gDevHitCount = 0;

// One entry "frame amount [id]"; false when it does not parse.
bool ParseHit(const char* text, cDevHit* out)
{
    int frame = 0, amount = 0;
    unsigned target = 0;
    const int fields = std::sscanf(text, "%d %d %x", &frame, &amount, &target);
    if (fields < 2 || frame < 0 || amount <= 0 || (fields == 3 && target == 0))
        return false;
    *out = cDevHit{};
    out->at.frame = frame;
    out->amount = amount;
    out->target = fields == 3 ? target : 0;
    return true;
}

} // namespace

// DevHit::Configure. In: "[DEV_HIT]", entries separated by commas. Out: the
// hits to come; a key with an entry that does not parse gives none.
void Configure()
{
    gDevHitCount = 0;
    for (cDevHit& h : gDevHits)
        h = cDevHit{};
    const char* value = DevSettings::GetString("DEV_HIT");
    if (value == nullptr)
        return;
    const int count = ParseDevEntries(value, gDevHits, ParseHit);
    if (count < 0) {
        HwDebugNotice("[DevHit] DEV_HIT wants a frame, an amount above 0 and an optional object id "
                      "(at most eight, separated by commas): ignored");
        return;
    }
    gDevHitCount = count;
}

namespace {

// The object hit: the player, or the first living game object of the
// target id.
cGameObj* DevHitTarget(const cDevHit& hit)
{
    if (hit.target == 0)
        return SceneManager::GetPlayerObject();
    for (int i = 0;; ++i) {
        cObj* o = ObjManager::FindByIdIndex(hit.target, i);
        if (o == nullptr)
            return nullptr;
        if ((o->flags.load() & cObj::kFlagGameObj) == 0 || o->IsRetired())
            continue;
        auto* g = static_cast<cGameObj*>(o);
        if (g->hp > 0)
            return g;
    }
}

void StepHit(cDevHit& hit)
{
    if (hit.at.Due() == 0)
        return;
    cGameObj* target = DevHitTarget(hit);
    if (target == nullptr)
        return;
    hit.at.Fire();
    // The player's hp trails its vitality after a hit: the line gives the
    // vitality the hit took from.
    const cPlayerView* player = hit.target == 0 ? dynamic_cast<const cPlayerView*>(target) : nullptr;
    const int before = player != nullptr ? player->vitality : target->hp;
    const int vitality = target->ApplyDamage(hit.amount, 0, 0);
    char line[128];
    if (hit.target == 0)
        std::snprintf(line, sizeof line, "[DevHit] frame %d: hit %d, vitality %d -> %d", hit.at.frame, hit.amount,
                      before, vitality);
    else
        std::snprintf(line, sizeof line, "[DevHit] frame %d: %05x hit %d, hit points %d -> %d", hit.at.Current(),
                      hit.target, hit.amount, before, vitality);
    HwDebugNotice(line);
}

} // namespace

// DevHit::Step. In: the scene manager's state, the player or the targets'
// objects. State: frames of play counted. Out: each entry's target hit
// once, in the order given.
void Step()
{
    for (int i = 0; i < gDevHitCount; ++i)
        StepHit(gDevHits[i]);
}

} // namespace DevHit
