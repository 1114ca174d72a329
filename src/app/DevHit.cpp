#include "app/DevHit.h"

#include "hw/debug/HwDebug.h"
#include "hw/os/DevSettings.h"
#include "obj/cGameObj.h"
#include "scene/SceneManager.h"

#include <cstdio>
#include <cstdlib>

namespace DevHit {

namespace {

struct cDevHit {
    int frame = -1;
    int amount = 0;
    int played = 0;
    int done = 0;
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
    if (std::sscanf(value, "%d %d", &frame, &amount) != 2 || frame < 0 || amount <= 0) {
        HwDebugNotice("[DevHit] DEV_HIT wants a frame and an amount above 0: ignored");
        return;
    }
    gDevHit.frame = frame;
    gDevHit.amount = amount;
}

// DevHit::Step. In: the scene manager's state, the player. State: frames
// of play counted. Out: the player hit once.
void Step()
{
    if (gDevHit.frame < 0 || gDevHit.done != 0 || SceneManager::GetState() != SceneManager::kStatePlay)
        return;
    if (gDevHit.played++ < gDevHit.frame)
        return;
    cGameObj* player = SceneManager::GetPlayerObject();
    if (player == nullptr)
        return;
    gDevHit.done = 1;
    const int before = player->hp;
    const int vitality = player->ApplyDamage(gDevHit.amount, 0, 0);
    char line[112];
    std::snprintf(line, sizeof line, "[DevHit] frame %d: hit %d, vitality %d -> %d", gDevHit.frame, gDevHit.amount,
                  before, vitality);
    HwDebugNotice(line);
}

} // namespace DevHit
