#include "model/node/cModelNode.h"

#include "hw/math/HwFloat4.h"
#include "hw/math/HwMatrix.h"
#include "model/node/AffineProduct.h"

#include <cstring>

namespace {

D3DXVECTOR3 Xyz(const D3DXVECTOR4& v) { return D3DXVECTOR3(v.x, v.y, v.z); }

// Whole rows at a time: a matrix product reads the rows as wholes, and a row
// written in pieces cannot be handed on to such a read at once.
using ModelNode::LoadRow;
using ModelNode::Row;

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

// S(a) x R x S(inv) x T, the scale-compensated local matrix, for a rotation
// R (fourth row and column those of the identity) read from rows 0..2 of r,
// whose fourth elements are 0. Element ij of rows 0..2
// is (a_i r_ij) inv_j: every other term of the three products is a product
// by 0, which adds a zero, the last of them +0 (which only turns a zero sum
// into +0). Row 3 is the translation plus +0. False when an element is not
// finite, where the products by 0 would spread NaN: the caller takes the
// products.
bool ComposeCompensated(Row out[4], const float a[3], const D3DXMATRIX& r, const float inv[3],
                        const D3DXVECTOR4& t)
{
    const Row scaleBack{inv[0], inv[1], inv[2], 0.0f};
    Row spread{0.0f, 0.0f, 0.0f, 0.0f};
    for (int i = 0; i < 3; ++i) {
        out[i] = a[i] * LoadRow(r.m[i]) * scaleBack + 0.0f;
        spread += out[i] - out[i];
    }
    const Row place = Row{t.x, t.y, t.z, 0.0f} + 0.0f;
    spread += place - place;
    out[3] = Row{place[0], place[1], place[2], 1.0f};
    // x - x is +0 for a finite x and NaN otherwise.
    return spread[0] == 0.0f && spread[1] == 0.0f && spread[2] == 0.0f && spread[3] == 0.0f;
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
void cModelNode::UpdateWorldFrom(bool localBuilt)
{
    if ((flags & kWorldFixed) != 0)
        return;
    if (parent != nullptr) {
        const D3DXVECTOR4& ps = parent->accumulatedScale;
        accumulatedScale = D3DXVECTOR4(scale.x * ps.x, scale.y * ps.y, scale.z * ps.z, scale.w);
        if ((flags & kScaleCompensation) != 0) {
            // A built local of unit scale holds R's rows as they are.
            const bool rotationInLocal = localBuilt && scale.x == 1.0f && scale.y == 1.0f && scale.z == 1.0f;
            D3DXMATRIX r;
            if (!rotationInLocal)
                MatrixRotationEuler(&r, Xyz(rotation), order);
            const float a[3] = {accumulatedScale.x, accumulatedScale.y, accumulatedScale.z};
            const float inv[3] = {ps.x != 0.0f ? 1.0f / ps.x : 0.0f, ps.y != 0.0f ? 1.0f / ps.y : 0.0f,
                                  ps.z != 0.0f ? 1.0f / ps.z : 0.0f};
            Row m[4];
            if (ComposeCompensated(m, a, rotationInLocal ? local : r, inv, translation)) {
                world = ModelNode::AffineRowsTimes(m[0], m[1], m[2], m[3], parent->world);
            } else {
                if (rotationInLocal)
                    MatrixRotationEuler(&r, Xyz(rotation), order);
                D3DXMATRIX s, back, t;
                D3DXMatrixScaling(&s, a[0], a[1], a[2]);
                D3DXMatrixScaling(&back, inv[0], inv[1], inv[2]);
                D3DXMatrixTranslation(&t, translation.x, translation.y, translation.z);
                D3DXMatrixMultiply(&s, &s, &r);
                D3DXMatrixMultiply(&s, &s, &back);
                D3DXMatrixMultiply(&s, &s, &t);
                D3DXMatrixMultiply(&world, &s, &parent->world);
            }
        } else {
            world = ModelNode::AffineMultiply(local, parent->world);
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
