/*
 * Counts a motion's frames up by its speed until 600 is reached, either from Update or from
 * StepNow, which also deactivates the carrier and refreshes its matrices.
 */
#include "gimmick/gm004f.h"

void gm004f::Update()
{
    if (motion >= 0 && frame < kMotionFrames)
        frame += speed;
}

void gm004f::PlayMotion(int type, float rate)
{
    motion = type;
    speed = rate;
    frame = 0.0f;
}

void gm004f::StepNow()
{
    Deactivate();
    if (motion >= 0 && frame < kMotionFrames)
        frame += speed;
    UpdateMatrices();
}

void gm004f::GetCarryPos(D3DXVECTOR4* out)
{
    *out = Position();
}

gm004f* AsGm004f(cObj* object)
{
    return object != nullptr && object->objId == gm004f::kId ? static_cast<gm004f*>(object) : nullptr;
}
