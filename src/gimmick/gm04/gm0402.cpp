/*
 * Sets up the model and its collision, then starts an operation flagged to keep going.
 */
#include "gimmick/gm04/gm0402.h"

#include "hit/cHitScr.h"

int gm0402::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    if (cHitScr* hit = CreateCollisionFromPack(0, -1, 1))
        SetHitMesh(hit);
    StartOperate();
    GimmickFlags |= KeepOperating;
    return 1;
}
