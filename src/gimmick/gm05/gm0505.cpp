/*
 * Drives a prop whose actions 0 and 1 share one body, with step 0 starting the motion.
 */
#include "gimmick/gm05/gm0505.h"

#include "gimmick/gm02/gm02Common.h"

int gm0505::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    UpdateMatrices();
    return 1;
}

void gm0505::Update()
{
    timeScale = timeScaleHandle.GetScale();
    if (action != 0 && action != 1)
        return;
    if (step == 0) {
        if (action == 1)
            Activate();
        gm02::PlayOwnMotion(*this, "gm0505.dat\\gm0505_000.mot", 0.0f, timeScale);
        step = 1;
    }
    // Step 0 falls through to here, so the motion also advances in the update that starts it.
    SetMeshFlag8(0);
    motion.SetSpeed(timeScale);
    motion.Update();
}

gm0505* AsGm0505(cObj* object)
{
    return object != nullptr && object->objId == gm0505::kId ? dynamic_cast<gm0505*>(object) : nullptr;
}
