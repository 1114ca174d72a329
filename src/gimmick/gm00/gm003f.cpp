/*
 * Moves or times an anchor according to its variant, by one distance per Update: speed times time
 * scale. Two modes start their effect once, guarded by step, and travel along z; the other stays
 * in place and adds the distance up until it retires.
 */
#include "gimmick/gm00/gm003f.h"

#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "obj/cBankHolderObj.h"
#include "sound/SoundApi.h"

int gm003f::Init()
{
    if (PlaceholderModel(*this) == 0)
        return 0;
    timeScale = timeScaleHandle.SetChannel(1);
    startPosition = Position();
    speed = kSpeed;
    counted = 0.0f;
    step = 0;
    return 1;
}

void gm003f::Update()
{
    timeScale = timeScaleHandle.SetChannel(1);
    const float move = speed * timeScale;
    switch (variant) {
    case kModeLoop:
        if (step == 0) {
            EspManager::CallEffectOnObject(kRoomBank, 0, &timeScaleHandle, this, -1, nullptr, 0);
            ++effects;
            step = 1;
        }
        Position().z += move;
        if (Position().z >= startPosition.z + kWrap) {
            // Subtracting keeps the overshoot: from a start of 0, 10011.6 becomes 11.6.
            Position().z -= kWrap;
            ++wraps;
        }
        break;
    case kModePass:
        if (step == 0) {
            EspManager::CallEffectOnObject(kRoomBank, 6, &timeScaleHandle, this, -1, nullptr, 0);
            SoundPlaySeOnObject("r500", 860, this, -1);
            ++effects;
            step = 1;
        }
        Position().z += move;
        if (Position().z > kGone) {
            Deactivate();
            Retire();
        }
        break;
    default:
        counted += move;
        // Here 50 is a distance, not a number of steps: at 32.4 an Update it is passed on the
        // second.
        if (counted >= kGone) {
            Deactivate();
            Retire();
        }
        break;
    }
}

void gm003f::PostUpdate()
{
    UpdateMatrices();
}
