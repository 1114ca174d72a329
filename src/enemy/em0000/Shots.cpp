// The em0000's shots: et0002 objects fired from a bone toward a bone of the
// player, the aim turned from the shooter's forward axis by at most a
// limit, at a speed by difficulty.

#include "enemy/em0000.h"

#include "effectobj/et0002.h"
#include "enemy/em0000/PlayerWatch.h"
#include "hw/math/HwMatrix.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "state/GameProgress.h"

#include <cmath>

namespace {

constexpr float kDegree = 0.017453292f;

struct cShotRow {
    int fromBone;
    int playerBone;
    float limit; // radians
    float speed[3]; // difficulty 2, 3-4, other
    int type;
};
constexpr cShotRow kAtPlayer{6, 2, 30.0f * kDegree, {0.3f, 0.45f, 0.15f}, 0};
constexpr cShotRow kFromWp0103{0, 4, 3.0f * kDegree, {0.4f, 0.6f, 0.45f}, 1};
constexpr cShotRow kSpread{6, 3, 60.0f * kDegree, {0.3f, 0.45f, 0.15f}, 2};
constexpr cShotRow kThrow{6, 2, 30.0f * kDegree, {8.0f, 8.0f, 8.0f}, 40};
constexpr float kStrongFactor = 5.0f;
constexpr float kSpreadTurn = 15.0f * kDegree;
constexpr int kThrowCue = 4, kThrowCueTable = 7;

float SpeedOf(const cShotRow& row)
{
    const int d = gGameProgress.difficulty;
    return d == 2 ? row.speed[0] : (d == 3 || d == 4) ? row.speed[1] : row.speed[2];
}

D3DXVECTOR3 BonePoint(cGameObj& object, int bone)
{
    D3DXVECTOR4 p;
    object.AimPoint(bone, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), &p);
    return D3DXVECTOR3(p.x, p.y, p.z);
}

// An axis of the shooter's root (0 side, 2 forward), unit length: its
// world matrix holds the facing; the rotation matrix only the frame it
// stands in (identity on the floor).
D3DXVECTOR3 RootAxis(em0000& e, int row)
{
    const D3DXMATRIX& w = e.Root().world;
    D3DXVECTOR3 a(w.m[row][0], w.m[row][1], w.m[row][2]);
    if (D3DXVec3LengthSq(&a) <= 0.0f)
        return row == 0 ? D3DXVECTOR3(1.0f, 0.0f, 0.0f) : D3DXVECTOR3(0.0f, 0.0f, 1.0f);
    D3DXVec3Normalize(&a, &a);
    return a;
}

// The unit aim from `from` toward the target's bone, turned from the
// shooter's forward axis by at most the limit.
D3DXVECTOR3 Aim(em0000& e, const D3DXVECTOR3& from, cGameObj& target, const cShotRow& row)
{
    const D3DXVECTOR3 forward = RootAxis(e, 2);
    D3DXVECTOR3 to = BonePoint(target, row.playerBone) - from;
    if (D3DXVec3LengthSq(&to) <= 0.0f)
        return forward;
    D3DXVec3Normalize(&to, &to);
    D3DXMATRIX turn;
    MatrixTurnToward(&turn, forward, to, D3DXVECTOR3(0.0f, 1.0f, 0.0f), 1.0f, row.limit);
    D3DXVECTOR3 aim;
    D3DXVec3TransformNormal(&aim, &forward, &turn);
    D3DXVec3Normalize(&aim, &aim);
    return aim;
}

void Fire(const D3DXVECTOR3& from, const D3DXVECTOR3& velocity, int type)
{
    et0002* shot = AsEt0002(ObjManager::Create(et0002::kId, nullptr, -1));
    if (shot != nullptr)
        shot->Start(D3DXVECTOR4(from, 1.0f), D3DXVECTOR4(velocity, 0.0f), type);
}

// One shot of the row from the shooter's bone; false without a player.
bool Shoot(em0000& e, cGameObj& shooter, const cShotRow& row, float factor)
{
    if (gPlayer == nullptr)
        return false;
    const D3DXVECTOR3 from = BonePoint(shooter, row.fromBone);
    Fire(from, Aim(e, from, *gPlayer, row) * (SpeedOf(row) * factor), row.type);
    return true;
}

D3DXVECTOR3 Turned(const D3DXVECTOR3& v, const D3DXVECTOR3& axis, float angle)
{
    D3DXMATRIX m;
    D3DXMatrixRotationAxis(&m, &axis, angle);
    D3DXVECTOR3 out;
    D3DXVec3TransformNormal(&out, &v, &m);
    return out;
}

} // namespace

void em0000::ShootAtPlayer(int strongShot)
{
    Shoot(*this, *this, kAtPlayer, strongShot == 1 ? kStrongFactor : 1.0f);
}

void em0000::ShootFromWp0103()
{
    if (cGameObj* gun = Child(childWp0103))
        Shoot(*this, *gun, kFromWp0103, 1.0f);
}

void em0000::ShootSpread()
{
    if (gPlayer == nullptr)
        return;
    const D3DXVECTOR3 from = BonePoint(*this, kSpread.fromBone);
    const D3DXVECTOR3 aim = Aim(*this, from, *gPlayer, kSpread);
    const float speed = SpeedOf(kSpread);
    Fire(from, aim * speed, kSpread.type);
    const int d = gGameProgress.difficulty;
    if (d != 3 && d != 4)
        return;
    const D3DXVECTOR3 up(0.0f, 1.0f, 0.0f), side = RootAxis(*this, 0);
    Fire(from, Turned(aim, up, kSpreadTurn) * speed, kSpread.type);
    Fire(from, Turned(aim, up, -kSpreadTurn) * speed, kSpread.type);
    Fire(from, Turned(aim, side, -kSpreadTurn) * speed, kSpread.type);
}

void em0000::ThrowAtPlayer()
{
    if (gPlayer == nullptr)
        return;
    cGameObj* target = gPlayer;
    if (const cPlayerView* p = em0000Player::PlayerView())
        if (auto* other = dynamic_cast<cGameObj*>(p->RedirectTarget(gPlayer)))
            target = other;
    const D3DXVECTOR3 from = BonePoint(*this, kThrow.fromBone);
    Fire(from, Aim(*this, from, *target, kThrow) * kThrow.speed[0], kThrow.type);
    PlaySe(kThrowCue, kThrowCueTable, 1, 0);
}
