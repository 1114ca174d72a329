// The ground wave's least form: start effect, straight travel, trail,
// expiry.

#include "effectobj/et0013.h"

#include "esp/EspCallEffect.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjMath.h"
#include "obj/RetireAfter.h"
#include "scene/SceneManager.h"

#include <atomic>

namespace {

constexpr int kFreezeWord = 6;
constexpr std::uint32_t kFreezeBit = 0x10000000u;
constexpr int kUnkeyed = static_cast<int>(0x80000000u);
constexpr int kSlowRoom = 0x1b0;

std::atomic<bool> gLeastFormTold{false};

} // namespace

et0013::cVariant et0013::VariantOf(int variant, int room)
{
    // Variants 0-2 run on channel 1 in room 0x1b0, else on channel 2.
    const int enemyChannel = room == kSlowRoom ? 1 : 2;
    switch (variant) {
    case 1: return {0x20040, 62, 63, 17, 0.5f, enemyChannel};
    case 2: return {0x20600, 16, kNoEffect, kNoEffect, 0.3f, enemyChannel};
    case 3: return {0x30126, 14, 15, 16, 0.3f, 1};
    case 4: return {0x30051, 14, 15, 16, 0.3f, 1};
    default: return {0x20040, 11, 16, 17, 0.3f, enemyChannel};
    }
}

int et0013::Init()
{
    if (!gLeastFormTold.exchange(true))
        HwDebugPrint("[et0013] ground wave made: it travels straight, with no ground following, heading change, "
                     "attack or loop sound\n");
    row = VariantOf(variant, SceneManager::GetRoomId());
    lifetime = kLifeFrames;
    trailTimer = 0.0f;
    step = 0;
    timeScale = timeScaleHandle.SetChannel(row.channel);
    UpdateMatrices();
    Deactivate();
    return 1;
}

void et0013::Update()
{
    if (GameFlags::Test(kFreezeWord, kFreezeBit) || step == kEnded)
        return;
    timeScale = timeScaleHandle.GetScale();
    if (step == 0) {
        EspManager::CallEffectOnHandle(&effect, row.bank, row.start, &timeScaleHandle, this, 0, this, 0);
        step = kTravel;
    }
    if (RetireAfter::Tick(lifetime, timeScale)) {
        if (row.end != kNoEffect) {
            const D3DXVECTOR3 at(Position().x, Position().y, Position().z);
            EspManager::CallEffectAt(row.bank, row.end, &timeScaleHandle, &at, nullptr, kUnkeyed, nullptr, 0);
        }
        RetireAfter::Finish(*this, {0});
        step = kEnded;
        return;
    }
    // Straight ahead along the heading the spawn gave.
    const D3DXVECTOR3 ahead = ObjMath::Turned(D3DXVECTOR3(0.0f, 0.0f, row.speed * timeScale), Root().world);
    Position().x += ahead.x;
    Position().y += ahead.y;
    Position().z += ahead.z;
    UpdateMatrices();
    if (row.trail != kNoEffect && RetireAfter::Tick(trailTimer, timeScale)) {
        trailTimer = kTrailFrames;
        EspManager::CallEffectOnObject(row.bank, row.trail, &timeScaleHandle, this, kUnkeyed, nullptr, 0);
    }
}

void et0013::PostUpdate()
{
    if (!GameFlags::Test(kFreezeWord, kFreezeBit))
        UpdateMatrices();
}
