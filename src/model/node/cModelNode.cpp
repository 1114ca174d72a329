#include "model/node/cModelNode.h"

#include "hw/math/HwFloat4.h"
#include "hw/math/HwMatrix.h"
#include "platform/math/D3DXMathInline.h"

#include <cstring>

namespace {

D3DXVECTOR3 Xyz(const D3DXVECTOR4& v) { return D3DXVECTOR3(v.x, v.y, v.z); }

// Whole rows at a time: a matrix product reads the rows as wholes, and a row
// written in pieces cannot be handed on to such a read at once.
using Row = Hw::Float4;

void SetTranslationRow(D3DXMATRIX* m, float x, float y, float z)
{
    const Row row{x, y, z, m->_44};
    std::memcpy(m->m[3], &row, sizeof row);
}

// out = out x r with out's translation row kept.
void RotateKeepingTranslation(D3DXMATRIX* out, const D3DXMATRIX& r)
{
    const float x = out->_41, y = out->_42, z = out->_43;
    D3DXMatrixMultiply(out, out, &r);
    SetTranslationRow(out, x, y, z);
}

} // namespace

void cModelNode::Init()
{
    D3DXMatrixIdentity(&world);
    local = world;
    previousWorld = world;
    translation = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    rotation = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    scale = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 0.0f);
    accumulatedScale = scale;
    extraYaw = 0.0f;
    extraChannels[0] = extraChannels[1] = 0.0f;
    overrideMatrix = nullptr;
    boneId = -1;
    order = kDefaultOrder;
    parent = nullptr;
    next = nullptr;
    flags = 0;
}

void cModelNode::UpdateLocal()
{
    if ((flags & kLocalLocked) != 0)
        return;
    // S x R scales row i of R by scale i.
    MatrixRotationEuler(&local, Xyz(rotation), order);
    ScaleAndPlaceLocal();
}

void cModelNode::ScaleAndPlaceLocal()
{
    const float s[3] = {scale.x, scale.y, scale.z};
    for (int i = 0; i < 3; ++i) {
        Row row;
        std::memcpy(&row, local.m[i], sizeof row);
        const Row scaled = row * s[i];
        row = __builtin_shufflevector(scaled, row, 0, 1, 2, 7); // the fourth column as it was
        std::memcpy(local.m[i], &row, sizeof row);
    }
    SetTranslationRow(&local, translation.x, translation.y, translation.z);
}

// With a parent: accumulated scale = scale x the parent's; with scale
// compensation world = S(accumulated) x R x S(1 / parent's accumulated) x
// T x parent world, else local x parent world. Without one: world = local.
// Then the extra yaw and the override rotation, translation kept.
void cModelNode::UpdateWorld()
{
    if ((flags & kWorldFixed) != 0)
        return;
    if (parent != nullptr) {
        const D3DXVECTOR4& ps = parent->accumulatedScale;
        accumulatedScale = D3DXVECTOR4(scale.x * ps.x, scale.y * ps.y, scale.z * ps.z, scale.w);
        if ((flags & kScaleCompensation) != 0) {
            D3DXMATRIX m, r, inv, t;
            D3DXMatrixScaling(&m, accumulatedScale.x, accumulatedScale.y, accumulatedScale.z);
            MatrixRotationEuler(&r, Xyz(rotation), order);
            D3DXMatrixScaling(&inv, ps.x != 0.0f ? 1.0f / ps.x : 0.0f, ps.y != 0.0f ? 1.0f / ps.y : 0.0f,
                              ps.z != 0.0f ? 1.0f / ps.z : 0.0f);
            D3DXMatrixTranslation(&t, translation.x, translation.y, translation.z);
            D3DXMatrixMultiply(&m, &m, &r);
            D3DXMatrixMultiply(&m, &m, &inv);
            D3DXMatrixMultiply(&m, &m, &t);
            D3DXMatrixMultiply(&world, &m, &parent->world);
        } else {
            world = MatrixMultiplyInline(local, parent->world);
        }
    } else {
        world = local;
        accumulatedScale = scale;
    }
    if ((flags & kExtraYaw) != 0) {
        D3DXMATRIX y;
        D3DXMatrixRotationY(&y, extraYaw);
        RotateKeepingTranslation(&world, y);
    }
    if ((flags & kOverride) != 0 && overrideMatrix != nullptr)
        RotateKeepingTranslation(&world, *overrideMatrix);
}
