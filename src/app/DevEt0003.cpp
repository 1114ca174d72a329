#include "app/DevEt0003.h"

#include "file/FileRegistry.h"
#include "hw/debug/HwDebug.h"
#include "hw/os/DevSettings.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "scene/SceneManager.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace DevEt0003 {

namespace {

constexpr std::uint32_t kAttackObjectId = 0x60003;
constexpr int kStride = 120;
constexpr int kMostVariants = 8;
constexpr float kAhead = 4.0f, kUp = 1.0f;

// The creators of the variants are not in the room: their effect banks
// stand in from the core pack while a room plays, under their ids, when
// they have none of their own.
struct cStandIn {
    std::uint32_t owner;
    const char* path;
    const char* name;
};
constexpr cStandIn kStandIns[] = {
    {0x20100, "core.dat\\em0100.eff", "em0100"},
    {0x20300, "core.dat\\em0300.eff", "em0300"},
    {0x20400, "core.dat\\em0400.eff", "em0400"},
    {0x20600, "core.dat\\em0600.eff", "em0600"},
};
constexpr int kStandIns_ = static_cast<int>(sizeof kStandIns / sizeof kStandIns[0]);

struct cDevEt0003 {
    int variants[kMostVariants] = {};
    int count = 0;
    int played = 0;
    int made = 0;
    int failed = 0;
    // Which stand-ins this key registered (a use each), and whether this
    // room's play has looked for them.
    bool registered[kStandIns_] = {};
    bool standInsTaken = false;
};
cDevEt0003 gDevEt0003;

void TakeStandIns()
{
    gDevEt0003.standInsTaken = true;
    for (int i = 0; i < kStandIns_; ++i) {
        const cStandIn& s = kStandIns[i];
        if (ObjHasEffectBank(s.owner) != 0)
            continue;
        std::uint32_t size = 0;
        const void* bank = FindFile(s.path, &size);
        if (bank == nullptr)
            continue;
        ObjRegisterEffectBank(s.owner, s.name, bank, size);
        gDevEt0003.registered[i] = ObjHasEffectBank(s.owner) != 0;
        if (gDevEt0003.registered[i])
            HwDebugPrint("[DevEt0003] %s's effects stand in from core.dat\n", s.name);
    }
}

void GiveBackStandIns()
{
    gDevEt0003.standInsTaken = false;
    for (int i = 0; i < kStandIns_; ++i)
        if (gDevEt0003.registered[i]) {
            gDevEt0003.registered[i] = false;
            ObjReleaseEffectBank(kStandIns[i].owner, 1);
        }
}

} // namespace

void Configure()
{
    GiveBackStandIns();
    gDevEt0003 = cDevEt0003{};
    const char* value = DevSettings::GetString("DEV_ET0003");
    if (value == nullptr)
        return;
    const char* at = value;
    while (gDevEt0003.count < kMostVariants) {
        char* end = nullptr;
        const long v = std::strtol(at, &end, 10);
        if (end == at)
            break;
        if (v < -1000 || v > 1000)
            break;
        gDevEt0003.variants[gDevEt0003.count++] = static_cast<int>(v);
        at = end;
    }
    if (gDevEt0003.count == 0)
        HwDebugNotice("[DevEt0003] DEV_ET0003 wants one or more variants: ignored");
}

// DevEt0003::Step. In: the scene state and the player. State: frames of
// play counted. Out: an attack object in front of the player each stride.
void Step()
{
    if (gDevEt0003.count == 0)
        return;
    const int state = SceneManager::GetState();
    if (state != SceneManager::kStatePlay) {
        // As a room is left the stand-ins go: a room with the creators has
        // their own banks.
        if (gDevEt0003.standInsTaken && (state == SceneManager::kStateWait || state >= SceneManager::kStateLeave))
            GiveBackStandIns();
        return;
    }
    if (!gDevEt0003.standInsTaken)
        TakeStandIns();
    if (gDevEt0003.played++ % kStride != 0 || gPlayer == nullptr)
        return;
    const int variant = gDevEt0003.variants[gDevEt0003.made % gDevEt0003.count];
    ObjSpawnInfo s;
    s.Init();
    s.variant = variant;
    const D3DXVECTOR4& p = gPlayer->Position();
    const D3DXMATRIX& turn = gPlayer->RotationMatrix();
    s.position = D3DXVECTOR4(p.x + turn._31 * kAhead, p.y + kUp, p.z + turn._33 * kAhead, 1.0f);
    s.angles[1] = std::atan2(turn._31, turn._33);
    if (ObjManager::Create(kAttackObjectId, &s, ObjManager::kCategoryAsTable) == nullptr) {
        if (gDevEt0003.failed++ == 0)
            HwDebugNotice("[DevEt0003] the attack object was not made");
        return;
    }
    ++gDevEt0003.made;
    char line[64];
    std::snprintf(line, sizeof line, "[DevEt0003] variant %d made", variant);
    HwDebugNotice(line);
}

} // namespace DevEt0003
