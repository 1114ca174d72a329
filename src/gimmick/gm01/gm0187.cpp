/*
 * Init saves the placed height before lifting the block, so Update can put it back there once the
 * flag is set.
 */
#include "gimmick/gm01/gm0187.h"

#include "state/GameProgress.h"

int gm0187::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    EnableCollision();
    SetHitMesh(CreateCollisionFromPack(0, -1, 1));
    home = Position();
    Position().y = home.y + kRaise;
    return 1;
}

void gm0187::Update()
{
    if (IsProgressFlagSet(kSettleFlag) == 0)
        return;
    Position().y = home.y;
    UpdateCenter();
}
