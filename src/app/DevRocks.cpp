/*
 * Creates a falling object over the player, or over a fixed point of the room, at regular counts
 * of play frames. Configure resets gDevRocks and fills it from one settings value; a stride of 0,
 * left by a missing or refused value, turns Step off. Step keeps its frame count in the same
 * record.
 */
#include "app/DevRocks.h"

#include "hw/debug/HwDebug.h"
#include "hw/os/DevSettings.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/cGameObj.h"
#include "obj/Player.h"
#include "scene/SceneManager.h"

#include <cmath>
#include <cstdio>

namespace DevRocks {

namespace {

constexpr std::uint32_t kRockId = 0x5000b;

struct cDevRocks {
    int stride = 0;
    float height = 0.0f;
    float ahead = 0.0f;
    int fixed = 0;
    float x = 0.0f, z = 0.0f;
    int played = 0;
    int made = 0;
    int failed = 0;
};
cDevRocks gDevRocks;

} // namespace

void Configure()
{
    gDevRocks = cDevRocks{};
    const char* value = DevSettings::GetString("DEV_DROP_ROCKS");
    if (value == nullptr)
        return;
    int stride = 0;
    float height = 0.0f, ahead = 0.0f, x = 0.0f, z = 0.0f;
    const int n = std::sscanf(value, "%d %f %f at %f %f", &stride, &height, &ahead, &x, &z);
    // Two fields are enough and a third adds the distance; four mean an X without its Z.
    if (n < 2 || n == 4 || stride <= 0 || !std::isfinite(height) || !std::isfinite(ahead) || !std::isfinite(x) ||
        !std::isfinite(z)) {
        HwDebugNotice("[DevRocks] DEV_DROP_ROCKS wants a stride above 0, a height, a distance ahead and at most "
                      "\"at X Z\": ignored");
        return;
    }
    gDevRocks.stride = stride;
    gDevRocks.height = height;
    gDevRocks.ahead = n >= 3 ? ahead : 0.0f;
    gDevRocks.fixed = n == 5 ? 1 : 0;
    gDevRocks.x = x;
    gDevRocks.z = z;
}

// DevRocks::Step. In: the scene state and the player. State: frames of
// play counted. Out: a rock made above the player at each stride.
void Step()
{
    if (gDevRocks.stride <= 0 || SceneManager::GetState() != SceneManager::kStatePlay)
        return;
    // The count rises before the player is tested, so a rock due while there is no player is
    // skipped, not delayed. With a stride of 30, rocks fall due at counts 0, 30 and 60.
    if (gDevRocks.played++ % gDevRocks.stride != 0 || gPlayer == nullptr)
        return;
    ObjSpawnInfo s;
    s.Init();
    const D3DXVECTOR4& at = gPlayer->Position();
    const D3DXMATRIX& turn = gPlayer->RotationMatrix();
    const float a = gDevRocks.ahead;
    // The third row of the rotation is the player's facing axis; only its x and z are used, so the
    // distance ahead leaves the height alone.
    s.position = gDevRocks.fixed != 0
                     ? D3DXVECTOR4(gDevRocks.x, at.y + gDevRocks.height, gDevRocks.z, 1.0f)
                     : D3DXVECTOR4(at.x + turn._31 * a, at.y + gDevRocks.height, at.z + turn._33 * a, 1.0f);
    if (ObjManager::Create(kRockId, &s, ObjManager::kCategoryAsTable) == nullptr) {
        // Later failures are counted silently, which keeps a missing pack from filling the log.
        if (gDevRocks.failed++ == 0)
            HwDebugNotice("[DevRocks] the rock was not made (is its pack loaded?)");
        return;
    }
    ++gDevRocks.made;
    char line[64];
    std::snprintf(line, sizeof line, "[DevRocks] rock %d", gDevRocks.made);
    HwDebugNotice(line);
}

} // namespace DevRocks
