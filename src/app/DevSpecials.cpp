#include "app/DevSpecials.h"

#include "file/ObjFileManager.h"
#include "hw/debug/HwDebug.h"
#include "hw/os/DevSettings.h"
#include "obj/ObjManager.h"
#include "obj/cGameObj.h"
#include "player/pl0000.h"
#include "scene/SceneManager.h"
#include "state/GameProgress.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace DevSpecials {

namespace {

constexpr int kFirst = 60;
constexpr int kStride = 120;
constexpr int kMostKinds = 8;
constexpr int kLowestKind = 1, kHighestKind = 68;
constexpr int kPropProgressBit = 5;
constexpr float kSoldierReach = 40.0f;
constexpr std::uint32_t kEnemiesFrom = 0x20000, kEnemiesTo = 0x2ffff;
constexpr std::uint32_t kPropIds[] = {0x60062, 0x60063, 0x60064};

struct cDevSpecials {
    int kinds[kMostKinds] = {};
    int count = 0;
    int played = 0;
    int fired = 0;
};
cDevSpecials gDevSpecials;

// The nearest living enemy within reach of the player, or null.
cGameObj* NearestSoldier(const pl0000& player)
{
    cObj* o = ObjManager::FindNearestInIdRange(const_cast<pl0000&>(player).Position(), kSoldierReach, kEnemiesFrom,
                                               kEnemiesTo);
    if (o == nullptr || (o->flags.load() & cObj::kFlagGameObj) == 0 || o->IsRetired())
        return nullptr;
    auto* g = static_cast<cGameObj*>(o);
    return g->hp > 0 ? g : nullptr;
}

// The pools are made with the player, before the room's preloads have
// loaded the props' packs: once all three are in, empty pools are made.
void MakePoolsOnce(pl0000& player)
{
    for (int pool = 0; pool < pl0000::kPropPools; ++pool)
        for (cObj* o : player.PropPool(pool))
            if (o != nullptr)
                return;
    for (std::uint32_t id : kPropIds)
        if (ObjFileManager::IsLoaded(static_cast<int>(id), 0) == 0)
            return;
    player.CreatePropPools();
    HwDebugNotice("[DevSpecials] the player's prop pools made");
}

} // namespace

void Configure()
{
    gDevSpecials = cDevSpecials{};
    const char* value = DevSettings::GetString("DEV_SPECIALS");
    if (value == nullptr)
        return;
    const char* at = value;
    while (gDevSpecials.count < kMostKinds) {
        char* end = nullptr;
        errno = 0;
        const long k = std::strtol(at, &end, 10);
        if (end == at || errno != 0)
            break;
        if (k < kLowestKind || k > kHighestKind) {
            gDevSpecials.count = 0;
            break;
        }
        gDevSpecials.kinds[gDevSpecials.count++] = static_cast<int>(k);
        at = end;
    }
    if (gDevSpecials.count == 0)
        HwDebugNotice("[DevSpecials] DEV_SPECIALS wants one to eight kinds (1-68): ignored");
}

// DevSpecials::Step. In: the scene state and the player. State: frames of
// play counted. Out: the player's special-prop attack of the next kind each
// stride, at the nearest soldier.
void Step()
{
    if (gDevSpecials.count == 0 || SceneManager::GetState() != SceneManager::kStatePlay)
        return;
    auto* player = dynamic_cast<pl0000*>(SceneManager::GetPlayerObject());
    if (player == nullptr)
        return;
    const int frame = gDevSpecials.played++;
    if (frame == 0)
        cGameProgress::SetFlagSet3(kPropProgressBit);
    MakePoolsOnce(*player);
    if (frame < kFirst || (frame - kFirst) % kStride != 0)
        return;
    const int kind = gDevSpecials.kinds[gDevSpecials.fired++ % gDevSpecials.count];
    cGameObj* soldier = NearestSoldier(*player);
    if (soldier != nullptr)
        player->mAttackTarget = soldier;
    const int started = player->TrySpecialPropAttack(kind);
    char line[160];
    const unsigned at = soldier != nullptr ? static_cast<unsigned>(soldier->objId) : 0u;
    if (started != 0) {
        std::snprintf(line, sizeof line, "[DevSpecials] kind %d at 0x%x: started", kind, at);
    } else {
        // Why: the props the player's pools hold, the progress bit, a
        // paired prop busy.
        int made = 0;
        for (int pool = 0; pool < pl0000::kPropPools; ++pool)
            for (cObj* o : player->PropPool(pool))
                made += o != nullptr ? 1 : 0;
        std::snprintf(line, sizeof line, "[DevSpecials] kind %d at 0x%x: refused (%d pooled props, progress bit %d, %s)",
                      kind, at, made, cGameProgress::TestFlagSet3(kPropProgressBit),
                      player->AnyPairedPropBusy() != 0 ? "a paired prop busy" : "none busy");
    }
    HwDebugNotice(line);
}

} // namespace DevSpecials
