/*
 * Turns one shape window of a motion sequence into a world-space sphere, capsule or box on an
 * attack record. BuildHitShape finds the bone and hands over to BuildHitShapeOn, which places the
 * centre by that bone, sets type and power and then calls one shape setter. Position and tilt
 * follow the bone, while a direction follows the object's root, so a limb's swing does not turn
 * it.
 */
#include "obj/HitShapeBuild.h"

#include "hit/HitVolumeShared.h"
#include "hit/cAtHit.h"
#include "hw/math/HwMatrix.h"
#include "model/cSeqPlayer.h"
#include "obj/cGameObj.h"
#include "state/AttackPowerTable.h"

namespace {

constexpr int kShapeCapsule = 1;
constexpr int kShapeBox = 2;
constexpr int kNoTable = -1;

// The transform takes no translation, and a w of 0 means that adding the result to a point leaves
// the point's w alone.
D3DXVECTOR4 Turned(const D3DXVECTOR3& v, const D3DXMATRIX& m)
{
    D3DXVECTOR3 out;
    D3DXVec3TransformNormal(&out, &v, &m);
    return D3DXVECTOR4(out.x, out.y, out.z, 0.0f);
}

} // namespace

D3DXVECTOR3 HitShapeDirection(int code)
{
    switch (code) {
    case 2:
        return D3DXVECTOR3(0.0f, 0.0f, -1.0f);
    case 3:
        return D3DXVECTOR3(1.0f, 0.0f, 0.0f);
    case 4:
        return D3DXVECTOR3(-1.0f, 0.0f, 0.0f);
    case 5:
        return D3DXVECTOR3(0.0f, 1.0f, 0.0f);
    case 6:
        return D3DXVECTOR3(0.0f, -1.0f, 0.0f);
    // This diagonal and the next are about 1.414 long, not unit length, and nothing here
    // normalises them.
    case 7:
        return D3DXVECTOR3(0.0f, 1.0f, 1.0f);
    case 8:
        return D3DXVECTOR3(0.0f, -1.0f, 1.0f);
    default:
        return D3DXVECTOR3(0.0f, 0.0f, 1.0f);
    }
}

D3DXMATRIX HitShapeFrame(const SeqWindow& shape, const D3DXMATRIX& bone)
{
    // A zero angle of either sign turns nothing: all three zero is the
    // identity, so only the product is left.
    static const D3DXMATRIX kIdentity(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    D3DXMATRIX rotation, m;
    if (shape.rotation[0] == 0.0f && shape.rotation[1] == 0.0f && shape.rotation[2] == 0.0f)
        rotation = kIdentity;
    else
        MatrixRotationEuler(&rotation, D3DXVECTOR3(shape.rotation[0], shape.rotation[1], shape.rotation[2]), EULER_ZYX);
    D3DXMatrixMultiply(&m, &rotation, &bone);
    return m;
}

bool BuildHitShape(cGameObj& object, cAtHit* hit, const SeqWindow& shape, int part, int attackType,
                   float powerFactor, float extra, int table, int row)
{
    return BuildHitShapeOn(object, object.GetBone(shape.bone), hit, shape, part, attackType, powerFactor, extra,
                           table, row);
}

bool BuildHitShapeOn(cGameObj& object, const cModelNode* node, cAtHit* hit, const SeqWindow& shape, int part,
                     int attackType, float powerFactor, float extra, int table, int row)
{
    // Tested before the record is touched, so a false return leaves it as it was.
    if (hit == nullptr || node == nullptr)
        return false;
    const D3DXMATRIX& bone = node->world;
    const D3DXVECTOR4 c = HitVolume::Through(D3DXVECTOR4(shape.offset[0], shape.offset[1], shape.offset[2], 1.0f), bone);
    cGameObj& scaled = object.attachParent != nullptr ? *object.attachParent : object;
    // With size 0.5 and a scale y of 2 the radius is 1.
    const float r = shape.size * scaled.Scale().y;

    // Type and power first: the shape setter lists the record, whole, last
    // (the shape setters leave these fields alone).
    const int base = table == kNoTable ? shape.damage
                                       : AttackPowerTable::GetPower(static_cast<std::uint32_t>(table), row);
    // The product is cut toward zero: a base of 25 with factor 0.5 gives 12.
    hit->SetTypePower(attackType, static_cast<int>(static_cast<float>(base) * powerFactor), extra);
    if ((object.flags.load() & cObj::kFlagAlwaysLockable) != 0)
        hit->lockableAttacker = 1;

    cHitVolumeOwner* owner = &object.hitOwner;
    const bool directed = shape.direction != 0;
    // Code 0 means undirected here, although HitShapeDirection would map it to +z; code 1 is the
    // way to ask for +z.
    const D3DXVECTOR4 dir = directed ? Turned(HitShapeDirection(shape.direction), object.Root().world) : D3DXVECTOR4();
    switch (shape.shape) {
    case kShapeCapsule: {
        const D3DXMATRIX m = HitShapeFrame(shape, bone);
        // Half the axis, added and subtracted below; a size2 of 0 puts both ends on the centre.
        const D3DXVECTOR4 up = Turned(D3DXVECTOR3(0.0f, shape.size2, 0.0f), m);
        const D3DXVECTOR4 e1 = c + up;
        const D3DXVECTOR4 e2 = c - up;
        if (directed)
            hit->SetCapsuleDir(part, owner, e1, e2, r, dir);
        else
            hit->SetCapsule(part, owner, e1, e2, r);
        break;
    }
    case kShapeBox: {
        D3DXMATRIX box = HitShapeFrame(shape, bone);
        // The product's translation is the bone's origin, without the window's offset, so the
        // centre replaces that row.
        box._41 = c.x, box._42 = c.y, box._43 = c.z;
        const D3DXVECTOR4 half(shape.size, shape.size2, shape.size3, 1.0f);
        if (directed)
            hit->SetBoxDir(part, owner, box, half, dir);
        else
            hit->SetBox(part, owner, box, half);
        break;
    }
    default:
        if (directed)
            hit->SetSphereDir(part, owner, c, r, dir);
        else
            hit->SetSphere(part, owner, c, r);
        break;
    }
    return true;
}
