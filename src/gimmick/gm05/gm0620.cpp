/*
 * Counts its own updates while its clock is slowed, so that another object can ask whether enough
 * frames have passed. Init restarts the count, and PreUpdate adds one per call, unscaled by the
 * clock.
 */
#include "gimmick/gm05/gm0620.h"

#include "obj/ObjActionTable.h"

int gm0620::Init()
{
    if (InitModel() == 0)
        return 0;
    DisableCollision();
    timeScaleHandle.BlendOwnScale(kSlowScale, kSlowFrames);
    timeScaleHandle.SetChannel(1);
    frameCount = 0;
    return 1;
}

void gm0620::ExecIdle()
{
    if (step == 0) {
        timer = 0.0f;
        step = 1;
    }
}

void gm0620::Update()
{
    using Idle = ObjActionTable<gm0620, 1, eActionGuard::kNoGuard>;
    static constexpr Idle::Handler kTable[1] = {&gm0620::ExecIdle};
    Idle::RunEntry(*this, kTable);
    UpdateMatrices();
}
