/*
 * Lowers a room object while its action is 1 and gives its attack a fresh box at each new
 * position. OnCommand picks the action and Update runs Fall from it.
 */
#include "effectobj/et0092.h"

#include "hit/cAtHit.h"
#include "obj/catalogue/ObjMemberRecords.h"

int et0092::Init()
{
    if (InitSharedModel() == 0)
        return 0;
    motionSpeed = 1.0f;
    return 1;
}

cAtHit* et0092::Attack() const
{
    return static_cast<cAtHit*>(Member(ObjMem::AtHit, 0));
}

void et0092::OnCommand(int value)
{
    if (value == 0 || value == 1)
        SetAction(kModeNormal, value, 0, 0);
}

void et0092::Update()
{
    timeScale = timeScaleHandle.GetScale();
    if (action == 1)
        Fall();
}

void et0092::Fall()
{
    if (step == 0)
        step = 1;
    Position().y -= motionSpeed * 2.0f * timeScale;
    // The box below is copied from the root's world matrix, so the matrices must take in the new
    // height first.
    UpdateMatrices();
    cAtHit* a = Attack();
    if (a == nullptr)
        return;
    // The box: (0, 11.2, 5.2) in the crusher's frame.
    D3DXMATRIX box = Root().world;
    const D3DXVECTOR4 o(0.0f, 11.2f, 5.2f, 1.0f);
    // Rows 2 and 3 carry the offset along the object's own axes; its x is 0, so row 1 adds
    // nothing.
    box._41 += o.y * box._21 + o.z * box._31;
    box._42 += o.y * box._22 + o.z * box._32;
    box._43 += o.y * box._23 + o.z * box._33;
    a->SetTypePower(kAttackType, kPower, 0.0f);
    a->priorityClass = 3;
    a->SetBox(0, &hitOwner, box, D3DXVECTOR4(11.5f, 13.0f, 6.0f, 0.0f));
}
