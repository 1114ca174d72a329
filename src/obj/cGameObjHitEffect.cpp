// The hit spark of a game object: one effect of a bank at the contact
// point, turned to face against the hit's direction.

#include "obj/cGameObj.h"

#include "esp/EspCallEffect.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "player/Player.h"

namespace {

constexpr int kFlagScaled = 0x4;
constexpr int kAnyVariant = 255;

} // namespace

int cGameObj::SpawnHitEffect(int bank, int effect, const D3DXVECTOR4& position, const D3DXVECTOR4& direction,
                             int effectFlags, float roll)
{
    const cGameObj* player = gPlayer;
    const D3DXMATRIX frame = player != nullptr ? player->RotationMatrix() : RotationMatrix();
    D3DXVECTOR3 forward(0.0f, 0.0f, 1.0f), up(0.0f, 1.0f, 0.0f);
    D3DXVec3TransformNormal(&forward, &forward, &frame);
    D3DXVec3TransformNormal(&up, &up, &frame);
    D3DXMATRIX turn, m;
    MatrixTurnToward(&turn, forward, D3DXVECTOR3(-direction.x, -direction.y, -direction.z), up, 1.0f, Hw::kPi);
    D3DXMatrixMultiply(&m, &frame, &turn);
    m._41 = position.x;
    m._42 = position.y;
    m._43 = position.z;
    D3DXMATRIX r;
    MatrixRotationEuler(&r, D3DXVECTOR3(0.0f, 0.0f, roll), EULER_ZYX);
    D3DXMatrixMultiply(&m, &r, &m);
    float scale = 1.0f;
    if ((effectFlags & kFlagScaled) != 0) {
        D3DXMATRIX s;
        D3DXMatrixScaling(&s, Scale().x, Scale().y, Scale().z);
        D3DXMatrixMultiply(&m, &s, &m);
        scale = Scale().y;
    }
    EspManager::CallEffectMatrix(nullptr, bank, effect, &timeScaleHandle, nullptr, &m, nullptr, 0, this, 0,
                                 EspManager::kAnyVariant, 0, nullptr, EspManager::kAnyVariant, scale);
    return 1;
}
