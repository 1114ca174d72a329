/*
 * Drives an effect model's bones from a history of head placements. Start allocates one matrix per
 * bone and puts them all at the head. Update then shifts the history at whole counter steps,
 * rebuilds entry 0 from the particle's latest movement and copies the matrices into the model.
 * Release frees the buffers before the base class cleans up.
 */
#include "esp/type/EspModelChain.h"

#include "esp/type/EspStripMath.h"

#include "hw/memory/HwHeap.h"
#include "obj/cObjMot.h"

#include <cmath>

namespace {

constexpr const char* kBadCall = "WK8 CALL_NO[%d]が不正です。";

using EspStrip::Xyz;

} // namespace

int EspModelChain::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                         const D3DXVECTOR4& rotationIn, std::uint32_t seed)
{
    if (EspParticle::Start(e, parent, matrix, rotationIn, seed) == 0)
        return 0;
    modelSeed = static_cast<std::int32_t>(seed);
    if (SetUpModel() == 0)
        return 0;
    callId = Word(8);
    StartCallOnModel(callId, kBadCall, 0);
    if (HasVectors())
        scatterRange = D3DXVECTOR4(Vector(4), 1.0f);
    // A negative count becomes 0; cast directly it would turn into a huge allocation.
    boneCount = static_cast<std::uint32_t>(std::max(modelObj->GetBoneCount(), 0));
    boneMatrices = TakeRecords<D3DXMATRIX>(boneCount, 16);
    // A null buffer is accepted for a model with no bones.
    if (boneMatrices == nullptr && boneCount != 0) {
        Report("マトリクスバッファのメモリ不足が発生しました");
        return 0;
    }
    // Optional: with no scatter, boneOffsets stays null and later code skips the shift.
    if (scatterRange.x != 0.0f || scatterRange.y != 0.0f || scatterRange.z != 0.0f)
        boneOffsets = TakeRecords<D3DXVECTOR3>(boneCount);
    UpdateModel();
    UpdateWobble();
    lastHeadPosition = position + wobble;
    D3DXVECTOR3 d = Xyz(velocity);
    // A particle starting at rest has no heading, so it is pointed straight down.
    if (d.x == 0.0f && d.y == 0.0f && d.z == 0.0f)
        d = D3DXVECTOR3(0, -1, 0);
    D3DXMATRIX head;
    HeadPlacement(&head, Xyz(lastHeadPosition), d);
    for (std::uint32_t i = 0; i < boneCount; ++i) {
        if (boneOffsets != nullptr) {
            const float x = rng.RangeFloat(-scatterRange.x, scatterRange.x),
                        y = rng.RangeFloat(-scatterRange.y, scatterRange.y),
                        z = rng.RangeFloat(-scatterRange.z, scatterRange.z);
            boneOffsets[i] = D3DXVECTOR3(x, y, z);
        }
        boneMatrices[i] = head;
    }
    return 1;
}

// Pitch and yaw come from d and are added to the particle's rotation: d = (1, 0, 0) gives pitch 0
// and yaw pi/2. A zero d adds nothing. The parent comes last, so `at` is in parent space.
void EspModelChain::HeadPlacement(D3DXMATRIX* out, const D3DXVECTOR3& at, const D3DXVECTOR3& d) const
{
    const D3DXVECTOR3 angles(worldRot.x - std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)),
                             worldRot.y + std::atan2(d.x, d.z), worldRot.z);
    PlaceLocal(out, angles);
    D3DXMATRIX t;
    D3DXMatrixTranslation(&t, at.x, at.y, at.z);
    D3DXMatrixMultiply(out, out, &t);
    if (parentMatrix != nullptr)
        D3DXMatrixMultiply(out, out, parentMatrix);
}

void EspModelChain::Update()
{
    EspParticle::Update();
    if (!IsAlive() || modelObj == nullptr)
        return;
    previousStepCounter = stepCounter;
    stepCounter += timeScale;
    // Shifts only when the whole part changes: 0.75 to 1.25 shifts, 1.25 to 1.75 doesn't. A jump
    // over several whole numbers still shifts once.
    if (std::trunc(previousStepCounter) != std::trunc(stepCounter)) {
        // Runs from the tail down so each bone reads its neighbour's old matrix; upwards, bone 0
        // would be copied along the whole chain.
        for (std::uint32_t i = boneCount; i-- > 1;) {
            boneMatrices[i] = boneMatrices[i - 1];
            if (boneOffsets != nullptr) {
                // The neighbour's matrix already carries its own shift, so only the difference is
                // added. For x offsets 1, 4, 2, bone 2 collects +3 then -2, which is its offset
                // relative to bone 0.
                const D3DXVECTOR3 o = boneOffsets[i] - boneOffsets[i - 1];
                D3DXMATRIX t;
                D3DXMatrixTranslation(&t, o.x, o.y, o.z);
                D3DXMatrixMultiply(&boneMatrices[i], &t, &boneMatrices[i]);
            }
        }
    }
    const D3DXVECTOR4 here = position + wobble;
    // Heading is the movement since the last update, so lastHeadPosition may only be overwritten
    // afterwards.
    if (boneCount != 0)
        HeadPlacement(&boneMatrices[0], Xyz(here), Xyz(here - lastHeadPosition));
    lastHeadPosition = here;
    UpdateModel();
    // Comes after UpdateModel so the chain's matrices are the ones in the bones when FinishModel
    // runs.
    WriteBones();
    FinishModel();
}

void EspModelChain::WriteBones()
{
    for (std::uint32_t i = 0; i < boneCount; ++i) {
        if (cModelNode* bone = modelObj->GetBone(static_cast<int>(i))) {
            bone->world = boneMatrices[i];
            // Marks the world matrix as fixed, since it is set directly here rather than derived
            // from a parent node.
            bone->flags |= cModelNode::kWorldFixed;
        }
    }
}

void EspModelChain::Release()
{
    Hw::Free(boneMatrices);
    Hw::Free(boneOffsets);
    boneMatrices = nullptr;
    boneOffsets = nullptr;
    EspEffectModel::Release();
}
