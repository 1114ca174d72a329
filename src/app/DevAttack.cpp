#include "app/DevAttack.h"

#include "app/DevPlayFrame.h"
#include "hit/cAtHit.h"
#include "hw/debug/HwDebug.h"
#include "hw/os/DevSettings.h"
#include "obj/cGameObj.h"
#include "scene/SceneManager.h"

#include <cmath>
#include <cstdio>

namespace DevAttack {

namespace {

struct cDevAttack {
    cDevPlayFrame at;
    int type = 0;
    int power = 0;
    float point[3] = {};
    float radius = 0.0f;
    // The sides it reaches (the volume's target filter): 0 as the enemies'
    // attacks (the player's side and the props'), 1 as the player's
    // strikes (the enemies' side and the props').
    int filter = 0;
};
constexpr int kLastFilter = 4;
constexpr int kMostAttacks = 16;
cDevAttack gDevAttacks[kMostAttacks];
int gDevAttackCount = 0;

// The one attack volume: listed for the frame it is set up in (the hit
// phase empties the list after the checks).
cAtHit& Volume()
{
    static cAtHit* volume = new cAtHit();
    return *volume;
}

bool ParseAttack(const char* text, cDevAttack* out)
{
    cDevAttack a;
    int frame = 0;
    // The filter is an optional eighth field.
    const int fields = std::sscanf(text, "%d %d %d %f %f %f %f %d", &frame, &a.type, &a.power, &a.point[0],
                                   &a.point[1], &a.point[2], &a.radius, &a.filter);
    if (fields < 7 || frame < 0 || a.type < 0 || a.power < 0 || !(a.radius > 0.0f) || a.filter < 0 ||
        a.filter > kLastFilter)
        return false;
    for (float v : a.point)
        if (!std::isfinite(v))
            return false;
    a.at.frame = frame;
    *out = a;
    return true;
}

} // namespace

void Configure()
{
    gDevAttackCount = 0;
    for (cDevAttack& a : gDevAttacks)
        a = cDevAttack{};
    const char* value = DevSettings::GetString("DEV_ATTACK");
    if (value == nullptr)
        return;
    const int count = ParseDevEntries(value, gDevAttacks, ParseAttack);
    if (count < 0) {
        HwDebugNotice("[DevAttack] DEV_ATTACK wants a frame, a type, a power, a point, a radius above 0 "
                      "and optionally a target filter 0-4 (at most sixteen, separated by commas): ignored");
        return;
    }
    gDevAttackCount = count;
}

void Step()
{
    bool set = false;
    for (int i = 0; i < gDevAttackCount; ++i) {
        cDevAttack& a = gDevAttacks[i];
        // Every entry counts the frame; one volume: a second attack due in
        // the same frame stays due for the next.
        if (a.at.Due() == 0 || set)
            continue;
        cGameObj* player = SceneManager::GetPlayerObject();
        if (player == nullptr)
            continue;
        a.at.Fire();
        set = true;
        cAtHit& v = Volume();
        v.Reset();
        v.SetTypePower(a.type, a.power, 0.0f);
        v.SetSphere(a.filter, &player->hitOwner, D3DXVECTOR4(a.point[0], a.point[1], a.point[2], 1.0f), a.radius);
        char line[128];
        std::snprintf(line, sizeof line, "[DevAttack] frame %d: type %d power %d at %.1f %.1f %.1f", a.at.Current(),
                      a.type, a.power, static_cast<double>(a.point[0]), static_cast<double>(a.point[1]),
                      static_cast<double>(a.point[2]));
        HwDebugNotice(line);
    }
}

} // namespace DevAttack
