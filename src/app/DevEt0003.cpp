#include "app/DevEt0003.h"

#include "hw/debug/HwDebug.h"
#include "hw/os/DevSettings.h"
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

struct cDevEt0003 {
    int variants[kMostVariants] = {};
    int count = 0;
    int played = 0;
    int made = 0;
    int failed = 0;
};
cDevEt0003 gDevEt0003;

} // namespace

void Configure()
{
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
    if (gDevEt0003.count == 0 || SceneManager::GetState() != SceneManager::kStatePlay)
        return;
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
