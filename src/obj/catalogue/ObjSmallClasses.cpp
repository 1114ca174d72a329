/*
 * Sets up the model, then starts the motion that spawnWordA picks; a missing motion still counts
 * as success.
 */
#include "obj/catalogue/ObjSmallClasses.h"

#include "model/MotFile.h"

int bg2000::Init()
{
    if (InitModel() == 0)
        return 0;
    const int i = ownPack.IndexByExt("mot", static_cast<int>(spawnWordA));
    if (i >= 0) {
        const MotFile mot = MotFile::Make(ownPack.GetData(i), ownPack.GetSize(i));
        PlayMotionStaggered(&mot, kFramesPerStep, kPhases);
    }
    return 1;
}
