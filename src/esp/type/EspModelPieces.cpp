/*
 * Supplies the steps for breaking a model into pieces, with one record per bone at the same index.
 * AllocatePieces needs the model that StartModel sets up, because the bone count sizes the
 * records. ReadCommonWords fills the centre and spin range that Launch reads. Launch changes only
 * the record, and the bone follows when WriteBone copies it over.
 */
#include "esp/type/EspModelPieces.h"

#include "hw/memory/HwHeap.h"
#include "obj/cObjMot.h"

#include "esp/type/EspStripMath.h"

#include <algorithm>
#include <cmath>

int EspModelPieces::StartModel(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                               const D3DXVECTOR4& rotationIn, std::uint32_t seed)
{
    if (RefusesPrimitive(e) || EspParticle::Start(e, parent, matrix, rotationIn, seed) == 0)
        return 0;
    modelSeed = static_cast<std::int32_t>(seed);
    callMatrix = matrix;
    return SetUpModel();
}

void EspModelPieces::ReadCommonWords()
{
    // Thousandths, so 250 gives 0.25; 0 selects the huge kAtOnce instead of a sphere that never
    // grows.
    releaseGrowth = Word(0) != 0 ? static_cast<float>(Word(0)) * 0.001f : kAtOnce;
    launchSpeed = static_cast<float>(Word(1)) * 0.001f;
    gravity = static_cast<float>(Word(2)) * -0.00005f;
    spinRange = static_cast<float>(Word(3)) * 0.002f;
    // Offset scale: word 0 keeps 0.8 of the velocity per frame, 50 keeps 0.9 and 100 keeps all of
    // it.
    drag = static_cast<float>(Word(6)) * 0.002f + 0.8f;
    spinDamping = static_cast<float>(Word(7)) * 0.002f + 0.8f;
    if (spinDamping == 0.0f)
        spinDamping = 1.0f;
    startCallId = Word(8);
    if (HasVectors())
        releaseCentre = D3DXVECTOR4(Vector(4), 1.0f);
}

int EspModelPieces::AllocatePieces()
{
    boneCount = static_cast<std::uint32_t>(std::max(modelObj->GetBoneCount(), 0));
    pieces = TakeRecords<EspModelPiece>(boneCount, 16);
    // TakeRecords also gives null for zero bytes, so a model without bones is not a failure.
    if (pieces == nullptr && boneCount != 0) {
        Report("頂点バッファヒープのメモリ不足が発生しました");
        return 0;
    }
    std::fill_n(pieces, boneCount, EspModelPiece{});
    modelObj->Angles() = rotation;
    FinishModel();
    return 1;
}

D3DXVECTOR3 EspModelPieces::IntoModel(const D3DXVECTOR3& v, const D3DXMATRIX& then, bool unit) const
{
    D3DXMATRIX m, t;
    // For a pure rotation the transpose is the inverse, which turns v back into model space. Any
    // scale in the matrix changes the length, and `unit` removes that.
    D3DXMatrixMultiply(&m, &modelObj->Root().world, &then);
    D3DXMatrixTranspose(&t, &m);
    D3DXVECTOR3 out;
    D3DXVec3TransformNormal(&out, &v, &t);
    return unit ? EspStrip::Unit(out) : out;
}

void EspModelPieces::Launch(EspModelPiece& p, const D3DXVECTOR4& base, float speed)
{
    const D3DXVECTOR3 d(p.piecePosition.x - releaseCentre.x, p.piecePosition.y - releaseCentre.y,
                        p.piecePosition.z - releaseCentre.z);
    p.pieceVelocity = base + D3DXVECTOR4(EspStrip::Unit(d) * speed, 0.0f);
    // Three separate draws fix the order x, y, z; as constructor arguments their order would be
    // unspecified and one seed could give different spins.
    const float sx = rng.Signed(), sy = rng.Signed(), sz = rng.Signed();
    p.pieceSpin = D3DXVECTOR4(spinRange * sx, spinRange * sy, spinRange * sz, 0.0f);
    p.released = 1;
}

void EspModelPieces::WriteBone(std::uint32_t i)
{
    if (cModelNode* bone = modelObj->GetBoneAt(static_cast<int>(i))) {
        const EspModelPiece& p = pieces[i];
        bone->translation = D3DXVECTOR4(p.piecePosition.x, p.piecePosition.y, p.piecePosition.z, bone->translation.w);
        bone->rotation = p.pieceRotation;
    }
}

void EspModelPieces::PlaceModel()
{
    modelObj->Position() = position;
    modelObj->Angles() = rotation;
    modelObj->Scale() = D3DXVECTOR4(scaleX, scaleY, scaleX, modelObj->Scale().w);
}

void EspModelPieces::Release()
{
    // boneCount keeps its value, so afterwards only the null pointer tells that the records are
    // gone.
    Hw::Free(pieces);
    pieces = nullptr;
    EspEffectModel::Release();
}
