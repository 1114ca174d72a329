/*
 * Loads the model, then registers the effect bank under kId.
 */
#include "gimmick/gm05/gm053d.h"

int gm053d::Init()
{
    if (InitModel() == 0)
        return 0;
    LoadEffectBank(kId, "gm053d");
    return 1;
}
