#include "scene/ModelPasses.h"

#include "hw/graphic/HwDraw.h"
#include "hw/graphic/HwRenderState.h"
#include "hw/graphic/HwShader.h"
#include "model/ModelDrawServices.h"
#include "render/EnvAreaList.h"
#include "render/OTGManager.h"
#include "render/shader/cModelShaderLib.h"
#include "render/shader/cModelShaderVariant.h"
#include "render/shader/cPassPrograms.h"
#include "render/shader/cVertexDecl.h"
#include "scene/EnvMapSet.h"
#include "scene/SceneManager.h"
#include "scene/ShadowLight.h"
#include "scene/ShadowRecord.h"

#include <atomic>

namespace {

constexpr int kLevel15 = 15;
constexpr std::int32_t kLodBelowFlag = 0x10;
constexpr std::uint32_t kBatchNoCull = 0x4000;
constexpr std::uint32_t kSnapshotLodFilter = 0x400;
constexpr std::uint32_t kSnapshotOverlayTwin = 0x40000;
constexpr std::uint32_t kSnapshotSkinned = 0x100;
constexpr int kCullNone = 1;
constexpr int kCullCw = 2;
constexpr int kCullCcw = 3;
constexpr std::uint32_t kVertexMaskWorld = 4, kVertexMaskWorldView = 2, kVertexMaskWorldViewProj = 1,
                        kVertexMaskInverseWorldView = 8;
constexpr int kWorldRegister = 16, kWorldViewRegister = 20, kWorldViewProjRegister = 24, kInverseWorldViewRegister = 28;

std::atomic<int> gNoCull{0};
std::atomic<int> gCamera3Off{0};

// Streams of the mesh: unpacked position + main; packed main, second and normals.
void BindStreams(const cMeshGeometry& g, bool packed)
{
    auto* geometry = const_cast<cMeshGeometry*>(&g);
    if (packed) {
        Hw::SetStreamSource(0, &geometry->main);
        Hw::SetStreamSource(1, geometry->second.IsValid() ? &geometry->second : nullptr);
        Hw::SetStreamSource(2, geometry->normals.IsValid() ? &geometry->normals : nullptr);
    } else {
        Hw::SetStreamSource(0, &geometry->position);
        Hw::SetStreamSource(1, &geometry->main);
        Hw::SetStreamSource(2, nullptr);
    }
}

bool Packed(const cMeshSnapshot& s)
{
    return (s.geometryFlags & kGeometryPacked) != 0;
}

// Level of detail and level 15 rules shared by the passes.
bool LodDrawn(const cModelBatch& b, const cMeshSnapshot& s, std::int32_t snapshotLevel)
{
    if (b.lodLevel == kLevel15)
        return false;
    if ((s.flags & kSnapshotLodFilter) == 0)
        return true;
    return b.lodLevel == snapshotLevel || (snapshotLevel > b.lodLevel && (b.lodFlags & kLodBelowFlag) != 0);
}

void SetDeclaration(const cModelShaderVariant& v, const cMeshSnapshot& s)
{
    Hw::SetVertexDeclaration(cVertexDeclSet::Get(v.mLayoutKind, Packed(s) ? 1 : 0));
}

// World x view-projection of the current view (the bone matrices of skinned
// meshes already hold the world).
void PassMatrix(const cMeshSnapshot& s, bool skinned, D3DXMATRIX* out)
{
    const cModelShaderLib::cViewSlot& view = cModelShaderLib::Current();
    if (skinned || s.world == nullptr)
        *out = view.matrices[cModelShaderLib::kViewProjection];
    else
        D3DXMatrixMultiply(out, s.world, &view.matrices[cModelShaderLib::kViewProjection]);
}

std::int32_t SnapshotLevel(const cModelDrawItem& item)
{
    return item.lodLevel;
}

// Shared-palette meshes: the item's model bone array goes up once per mesh
// draw, before the first batch of a variant that reads it (again only when
// a later batch draws with another variant).
class cModelArrayUpload {
public:
    explicit cModelArrayUpload(const cModelDrawItem& item)
        : item_(item), shared_((item.snapshot->geometryFlags & kGeometrySharedPalette) != 0 &&
                               item.matrices != nullptr && item.matrixCount > 0)
    {
    }
    void Before(cModelShaderVariant& v)
    {
        if (!shared_ || &v == last_)
            return;
        v.UploadModelArray(item_.matrices, item_.matrixCount);
        last_ = &v;
    }

private:
    const cModelDrawItem& item_;
    bool shared_;
    const cModelShaderVariant* last_ = nullptr;
};

void UploadMatrix(int reg, const D3DXMATRIX& m)
{
    D3DXMATRIX t;
    D3DXMatrixTranspose(&t, &m);
    Hw::SetVertexConstantsF(reg, &t._11, 4);
}

// A shadow pass draws every batch of the level through one variant; batches
// flagged for no culling draw both faces, the others take the pass's cull.
void DrawShadowBatches(const cModelDrawItem& item, cModelShaderVariant& v, D3DXMATRIX& pass, int cull)
{
    const cMeshSnapshot& s = *item.snapshot;
    cModelArrayUpload modelArray(item);
    for (int i = 0; i < item.batchCount; ++i) {
        const cModelBatch* b = item.ModelBatch(i);
        if (b == nullptr || !LodDrawn(*b, s, SnapshotLevel(item)))
            continue;
        Hw::SetCullMode((b->flags & kBatchNoCull) != 0 ? kCullNone : cull);
        v.mSnapshot = &s;
        modelArray.Before(v);
        v.mPassMatrix = &pass;
        v.DrawBatch(item.firstBatchNumber + i);
    }
}

} // namespace

void SelectBatchEffectValues(const std::uint8_t*, std::int32_t)
{
    LookOverride::Reset();
}

void DrawModelPass(const cModelDrawItem& item)
{
    if (item.snapshot == nullptr || item.geometry == nullptr || item.batches == nullptr)
        return;
    const cMeshSnapshot& s = *item.snapshot;
    const bool depth = OTGManager::PassFlags().depthPassActive != 0;
    BindStreams(*item.geometry, Packed(s));
    cModelArrayUpload modelArray(item);
    D3DXMATRIX pass;
    for (int i = 0; i < item.batchCount; ++i) {
        const cModelBatch* b = item.ModelBatch(i);
        if (b == nullptr || b->variant == nullptr || !LodDrawn(*b, s, SnapshotLevel(item)))
            continue;
        cModelShaderVariant* v = b->variant;
        if (cModelShaderLib::IsAltMode() && cModelShaderLib::UsesAltShader(v))
            continue;
        if (depth)
            v = v->mSkinned != 0 ? static_cast<cModelShaderVariant*>(&PassVariants::WeightDepth)
                                 : static_cast<cModelShaderVariant*>(&PassVariants::FixedDepth);
        else if ((s.flags & kSnapshotOverlayTwin) != 0)
            v = cModelShaderLib::SelectOverlayTwin(v);
        if (v == nullptr)
            continue;
        Hw::SetCullMode((b->flags & kBatchNoCull) != 0 ? kCullNone : kCullCcw);
        SelectBatchEffectValues(item.batches[i].material, v->mEffectTextureSlot);
        SetDeclaration(*v, s);
        v->mSnapshot = &s;
        modelArray.Before(*v);
        if (depth) {
            PassMatrix(s, b->variant->mSkinned != 0, &pass);
            v->mPassMatrix = &pass;
        }
        v->DrawBatch(item.firstBatchNumber + i);
    }
}

void DrawShadowReceiverPass(const cModelDrawItem& item)
{
    if (item.snapshot == nullptr || item.geometry == nullptr || item.batches == nullptr)
        return;
    const cMeshSnapshot& s = *item.snapshot;
    const bool skinned = (s.flags & kSnapshotSkinned) != 0;
    cModelShaderVariant& v = skinned ? cModelShaderLib::ModelShaderShadowRec00_BXXXX()
                                     : cModelShaderLib::ModelShaderShadowRec00_XXXXX();
    BindStreams(*item.geometry, Packed(s));
    SetDeclaration(v, s);
    const cModelShaderLib::cViewSlot& view = cModelShaderLib::Current();
    D3DXMATRIX world;
    D3DXMatrixIdentity(&world);
    if (s.world != nullptr && !skinned)
        world = *s.world;
    D3DXMATRIX worldView, worldViewProj, pass;
    D3DXMatrixMultiply(&worldView, &world, &view.matrices[cModelShaderLib::kView]);
    D3DXMatrixMultiply(&worldViewProj, &world, &view.matrices[cModelShaderLib::kViewProjection]);
    if ((v.mVertexInputMask & kVertexMaskWorld) != 0)
        UploadMatrix(kWorldRegister, world);
    if ((v.mVertexInputMask & kVertexMaskWorldView) != 0)
        UploadMatrix(kWorldViewRegister, worldView);
    if ((v.mVertexInputMask & kVertexMaskWorldViewProj) != 0)
        UploadMatrix(kWorldViewProjRegister, worldViewProj);
    if ((v.mVertexInputMask & kVertexMaskInverseWorldView) != 0) {
        D3DXMATRIX inverse;
        if (D3DXMatrixInverse(&inverse, nullptr, &worldView) != nullptr)
            UploadMatrix(kInverseWorldViewRegister, inverse);
    }
    PassMatrix(s, skinned, &pass);
    DrawShadowBatches(item, v, pass, kCullCcw);
}

void DrawShadowCasterPass(const cModelDrawItem& item)
{
    // No shadow-map manager yet: its switch word is 0, so casters draw nothing.
    if (ShadowLight::IsEnabled() == 0 || item.snapshot == nullptr || item.geometry == nullptr)
        return;
    const cMeshSnapshot& s = *item.snapshot;
    const bool skinned = (s.flags & kSnapshotSkinned) != 0;
    cModelShaderVariant& v = skinned ? static_cast<cModelShaderVariant&>(PassVariants::WeightDepth)
                                     : static_cast<cModelShaderVariant&>(PassVariants::FixedDepth);
    BindStreams(*item.geometry, Packed(s));
    SetDeclaration(cModelShaderLib::ModelShaderShadowCas00_XXXXX(), s);
    D3DXMATRIX pass;
    PassMatrix(s, skinned, &pass);
    DrawShadowBatches(item, v, pass, kCullCw);
}

void DrawModelItem(const cModelDrawItem& item)
{
    if (ShadowRecord::CasterPass() != 0)
        DrawShadowCasterPass(item);
    else if (ShadowRecord::ReceiverPass() != 0)
        DrawShadowReceiverPass(item);
    else
        DrawModelPass(item);
}

// The environment of a position: the map of the environment area there, or
// the area room's first map.
std::int32_t EnvironmentIndexAt(const float* position)
{
    if (position == nullptr)
        return -1;
    EnvAreaList::cArea area;
    if (EnvAreaList::FindAt(position, &area) != 0)
        return EnvMapSet::FindColumn(area.key, area.bankIndex);
    return EnvMapSet::FindColumn(SceneManager::GetRoomId(), 0);
}

namespace ModelDrawSwitches {
void SetNoCull(int on) { gNoCull.store(on != 0 ? 1 : 0, std::memory_order_relaxed); }
int NoCull() { return gNoCull.load(std::memory_order_relaxed); }
void SetCamera3PassOff(int on) { gCamera3Off.store(on != 0 ? 1 : 0, std::memory_order_relaxed); }
int Camera3PassOff() { return gCamera3Off.load(std::memory_order_relaxed); }
} // namespace ModelDrawSwitches

void InstallModelPasses()
{
    ModelDrawServices::SetItemDrawer(DrawModelItem);
    ModelDrawServices::cSceneServices s;
    s.environmentIndexAt = EnvironmentIndexAt;
    s.noCull = ModelDrawSwitches::NoCull;
    s.camera3PassOff = ModelDrawSwitches::Camera3PassOff;
    ModelDrawServices::SetSceneServices(s);
}
