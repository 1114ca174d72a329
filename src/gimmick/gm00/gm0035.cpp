#include "gimmick/gm00/gm0035.h"

int gm0035::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    // Collision file 0, on no bone.
    collisionMesh = CreateCollisionFromPack(0, -1, 1);
    word = 0;
    UpdateMatrices();
    return 1;
}
