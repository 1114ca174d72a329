/*
 * Puts a contact back to its constructed state, which also disables it until Enable is called
 * again.
 */
#include "hit/cColliderContact.h"

void cColliderContact::Reset()
{
    contactPoint_ = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    pushDirection_ = D3DXVECTOR4(0.0f, -1.0f, 0.0f, 1.0f);
    normal_ = D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f);
    enabled_ = 0;
    touching_ = 0;
    alignRate_ = kDefaultAlignRate;
    alignAngle_ = kDefaultAlignAngle;
}
