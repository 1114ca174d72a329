#include "gimmick/gm0135.h"

#include "hit/ColQueryThread.h"
#include "hw/debug/HwDebug.h"

#include <algorithm>
#include <cmath>

void gm0135::Update()
{
    cCatalogueObj<cGameObj>::Update();
    if (!IsDebris(objId) || landed != 0)
        return;
    fallSpeed = std::min(fallSpeed + kGravity * timeScale, kMostFall);
    const float step = fallSpeed * timeScale;
    D3DXVECTOR4& at = Position();
    const D3DXVECTOR4 from(at.x, at.y + kProbeMargin, at.z, 1.0f);
    const D3DXVECTOR4 to(at.x, at.y - step - kProbeMargin, at.z, 1.0f);
    D3DXVECTOR4 ground;
    if (ColQueryThreadSegmentPos(&ground, from, to, 0, 0, &colOwner) != 0 && ground.y >= at.y - step) {
        at.y = ground.y;
        fallSpeed = 0.0f;
        landed = 1;
        HwDebugPrint("[gm0135] %x landed at %.2f\n", objId, static_cast<double>(at.y));
    } else {
        at.y -= step;
    }
    UpdateMatrices();
}

void gm0135::AimAt(const D3DXVECTOR4& point)
{
    aimPoint = point;
    const float dx = point.x - Position().x, dz = point.z - Position().z;
    if (dx == 0.0f && dz == 0.0f)
        return;
    Angles().y = std::atan2(dx, dz);
    UpdateMatrices();
}

gm0135* AsDebris(cObj* object)
{
    return object != nullptr && gm0135::IsDebris(object->objId) ? dynamic_cast<gm0135*>(object) : nullptr;
}
