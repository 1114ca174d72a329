/*
 * Turns a hit into a spark effect. The enemy and prop entries pick a table row, Spawn reads the
 * effect number, bank, direction frame and scaling from it, and SpawnHitEffect builds the matrix
 * and starts the effect on a shared handle. The table path needs gPlayer and gives 0 without it,
 * while a direct SpawnHitEffect falls back on the object's own rotation. Since the handles are
 * shared, a kill or end on one reaches the sparks of every object hit.
 */
#include "obj/HitEffects.h"

#include "obj/EspHandle.h"
#include "hw/math/HwMatrix.h"
#include "obj/HitSparkTables.h"
#include "obj/ObjEffectPort.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"

#include <algorithm>

namespace {

constexpr float kPi = 3.14159265f;
constexpr std::uint32_t kArmouredIds[] = {0x200b0, 0x200c0, 0x20100, 0x20400, 0x50180, 0x501d0};
constexpr std::uint32_t kHeavyArmourId = 0x20200;

D3DXVECTOR3 Row(const D3DXMATRIX& m, int r)
{
    return D3DXVECTOR3(m.m[r][0], m.m[r][1], m.m[r][2]);
}

D3DXVECTOR4 Turned(const D3DXVECTOR4& v, const D3DXMATRIX& m)
{
    D3DXVECTOR3 out;
    const D3DXVECTOR3 in(v.x, v.y, v.z);
    D3DXVec3TransformNormal(&out, &in, &m);
    return D3DXVECTOR4(out.x, out.y, out.z, v.w);
}

int Spawn(cGameObj& object, const cHitSpark& spark, int cls, bool heavy, const D3DXVECTOR4& position,
          D3DXVECTOR4 direction)
{
    if (gPlayer == nullptr)
        return 0;
    // A heavy hit ignores the armour class: class 2 with heavy set reads spark.heavy, not
    // byClass[2]. A negative number means the row has no spark for this case.
    const int effect = heavy ? spark.heavy : spark.byClass[cls];
    if (effect < 0)
        return 0;
    if (spark.frame == cHitSpark::kPlayerFrame)
        direction = Turned(direction, gPlayer->RotationMatrix());
    else if (spark.frame == cHitSpark::kBaseFrameUnlessHeavy && !heavy)
        direction = Turned(direction, gPlayer->baseMatrix);
    const bool scaled = spark.scale == cHitSpark::kScaleAlways || (spark.scale == cHitSpark::kScaleWhenHeavy && heavy);
    const int bank = spark.bank == cHitSpark::kPlayerBank ? HitEffects::kPlayerBank : HitEffects::kCoreBank;
    return SpawnHitEffect(object, bank, effect, position, direction, scaled ? HitEffects::kScaled : 0u, spark.roll);
}

} // namespace

namespace HitEffects {

EspHandle& SharedHandle(int which)
{
    // Built at the first call and kept until the program exits.
    static EspHandle handles[2];
    return handles[which == 0 ? 0 : 1];
}

int ArmourClass(std::uint32_t objId, bool armoured)
{
    if (std::find(std::begin(kArmouredIds), std::end(kArmouredIds), objId) != std::end(kArmouredIds))
        return 1;
    // Reached before the flag is looked at, so this id stays class 2 even when armoured is true.
    if (objId == kHeavyArmourId)
        return 2;
    return armoured ? 1 : 0;
}

} // namespace HitEffects

int SpawnHitEffect(cGameObj& object, int bank, int effect, const D3DXVECTOR4& position,
                   const D3DXVECTOR4& direction, std::uint32_t flags, float roll)
{
    const D3DXMATRIX& frame = gPlayer != nullptr ? gPlayer->RotationMatrix() : object.RotationMatrix();
    // The effect faces back along the blow: a direction of (0, 0, 1) gives a forward axis of (0,
    // 0, -1).
    D3DXVECTOR3 against(-direction.x, -direction.y, -direction.z);
    D3DXVec3Normalize(&against, &against);
    D3DXMATRIX turn, m;
    MatrixTurnToward(&turn, Row(frame, 2), against, Row(frame, 1), 1.0f, kPi);
    D3DXMatrixMultiply(&m, &frame, &turn);
    // Written after the turn, which would otherwise swing the position about the world origin.
    m._41 = position.x, m._42 = position.y, m._43 = position.z;
    D3DXMATRIX rolled;
    MatrixRotationEuler(&rolled, D3DXVECTOR3(0.0f, 0.0f, roll), EULER_ZYX);
    // Roll and scale are multiplied in from the left, so they act in the effect's own space, scale
    // first, and leave the position in row 3 as it is.
    D3DXMatrixMultiply(&m, &rolled, &m);
    if ((flags & HitEffects::kScaled) != 0) {
        const D3DXVECTOR4& s = object.Scale();
        D3DXMATRIX scale;
        D3DXMatrixScaling(&scale, s.x, s.y, s.z);
        D3DXMatrixMultiply(&m, &scale, &m);
    }
    // Spawn passes kScaled or nothing, so sparks from the tables go on the second handle.
    EspHandle& handle = HitEffects::SharedHandle((flags & HitEffects::kFirstHandle) != 0 ? 0 : 1);
    ObjCallEffectMatrix(&handle, static_cast<std::uint32_t>(bank), effect, nullptr, nullptr, &m, nullptr, 0,
                                 &object, 0u, kObjEffectAnyVariant, 0, nullptr, kObjEffectAnyVariant, 1.0f);
    return 1;
}

int SpawnEnemyHitEffect(cGameObj& object, int action, const D3DXVECTOR4& position, const D3DXVECTOR4& direction,
                        bool armoured, bool heavy)
{
    const int cls = HitEffects::ArmourClass(object.objId, armoured);
    return Spawn(object, HitSparkTables::ForEnemy(action), cls, heavy, position, direction);
}

int SpawnPropHitEffect(cGameObj& object, int action, const D3DXVECTOR4& position, const D3DXVECTOR4& direction)
{
    // Props use class 0 and are never heavy, so a row marked kScaleWhenHeavy stays unscaled and
    // one marked kBaseFrameUnlessHeavy is turned by the player's base matrix.
    return Spawn(object, HitSparkTables::ForProp(action), 0, false, position, direction);
}
