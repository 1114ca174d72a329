/*
 * Prepares an animated model; its time scale is read once here, and a missing motion does not fail
 * Init.
 */
#include "gimmick/gm05/gm055d.h"

#include "gimmick/base/GimmickPackMotion.h"

int gm055d::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(3);
    if (const MotFile m = OwnPackMotionNamed(ownPack, "gm055d_000.mot"))
        motion.Play(m, 0.0f, 0.0f, 1.0f, 0, 0);
    SetMeshFlag8(0);
    SetBatchValue(1);
    return 1;
}
