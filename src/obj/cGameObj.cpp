#include "obj/cGameObj.h"

#include "player/Player.h"

#include <algorithm>

namespace {

constexpr float kHitStopScale = 0.01f;

} // namespace

cGameObj::cGameObj()
{
    flags.fetch_or(kFlagGameObj);
    waterHeight = Position().y;
}

void cGameObj::EventUpdate()
{
    switch (action) {
    case 0:
        timeScale = timeScaleHandle.GetScale();
        motion.Update();
        Activate();
        break;
    case 1:
        motion.Update();
        Activate();
        break;
    case 2:
    case 3:
        motion.Update();
        motion.ApplyRootMotion(1.0f, 1.0f);
        Activate();
        if (action == 3)
            ApplyAttackRequest();
        break;
    default:
        break;
    }
    if (parameter == 0) {
        motion.effectA.KillAll(0);
        motion.effectB.KillAll(0);
        motion.effectC.KillAll(0);
        motion.seq.Reset();
        motion.sounds.Clear();
        parameter = 1;
    }
    UpdateMatrices();
}

void cGameObj::Release()
{
    if (boneLinks != nullptr)
        Hw::Free(boneLinks);
    boneLinks = nullptr;
    boneLinkCount = 0;
    aliveLink = 0;
    cObjMot::Release();
    if (gPlayer != nullptr)
        PlayerForgetObject(this);
}

void cGameObj::UpdateCenter()
{
    centre = Position();
    if (attachParent == nullptr)
        return;
    if (const cModelNode* bone = GetBone(0))
        centre = D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f);
}

int cGameObj::SetHp(int value, int max)
{
    hp = previousHp = value;
    maxHp = initialMaxHp = max == -1 ? value : max;
    return value;
}

int cGameObj::AddHp(int n)
{
    if (hp > 0 && n > 0)
        hp = std::min(hp + n, maxHp);
    return hp;
}

// The doubling by difficulty and by the player's words comes with the game
// object services; here the damage-free words, the floor and the cap.
int cGameObj::ApplyDamage(int n, int keepAlive, int noDouble)
{
    static_cast<void>(noDouble);
    if (damageFree[2] != 0)
        n = 0;
    previousHp = hp;
    hp -= n;
    if (hp <= 0)
        hp = keepAlive != 0 || damageFree[1] != 0 ? 1 : 0;
    hp = std::min(hp, maxHp);
    return hp;
}

void cGameObj::SetPosRot(const D3DXVECTOR4& position, const D3DXVECTOR4& angles, int refresh)
{
    Position() = position;
    savedPosition = position;
    Angles() = angles;
    savedRotation = angles;
    if (refresh != 0)
        UpdateMatrices();
    positionSet = 1;
}

void cGameObj::SetFreeze(float frames)
{
    if (frames <= 0.0f)
        timeScaleHandle.SetOwnScaleFor(1.0f, 0.0f);
    else
        timeScaleHandle.SetOwnScaleFor(kHitStopScale, frames);
}

void cGameObj::TransformPositions(const D3DXMATRIX& m)
{
    for (D3DXVECTOR4* p : {&Position(), &savedPosition, &savedPoint}) {
        const D3DXVECTOR3 v(p->x, p->y, p->z);
        D3DXVECTOR3 out;
        D3DXVec3TransformCoord(&out, &v, &m);
        p->x = out.x;
        p->y = out.y;
        p->z = out.z;
    }
}

void cGameObj::ApplyRotationMatrix(const D3DXMATRIX& m)
{
    D3DXMATRIX r;
    D3DXMatrixMultiply(&r, &RotationMatrix(), &m);
    r._41 = r._42 = r._43 = 0.0f;
    SetRotationMatrix(r);
    RebuildInverseRotation();
}
