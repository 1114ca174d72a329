#include "obj/EnemyPartnerCalls.h"

#include "obj/cGameObj.h"

cEnemyPartnerCalls gEnemyPartnerCalls;

namespace EnemyPartnerCalls {

D3DXVECTOR4 Em0603PointToward(cGameObj& body, const D3DXVECTOR4& p)
{
    return gEnemyPartnerCalls.em0603PointToward != nullptr ? gEnemyPartnerCalls.em0603PointToward(body, p)
                                                           : body.centre;
}

int Em0603NearestLivePart(cGameObj& body, const D3DXVECTOR4& p, D3DXVECTOR4* at)
{
    if (gEnemyPartnerCalls.em0603NearestLivePart != nullptr)
        return gEnemyPartnerCalls.em0603NearestLivePart(body, p, at);
    if (at != nullptr)
        body.AimPoint(0, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), at);
    return 0;
}

int Em0603IsPartDead(cGameObj& body, int part)
{
    return gEnemyPartnerCalls.em0603IsPartDead != nullptr ? gEnemyPartnerCalls.em0603IsPartDead(body, part) : 0;
}

} // namespace EnemyPartnerCalls
