/*
 * The collision mesh is built only once the model has loaded; otherwise Init returns 0.
 */
#include "gimmick/gm03/gm0350.h"

int gm0350::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    mesh = CreateCollisionFromPack(0, -1, 1);
    return 1;
}
