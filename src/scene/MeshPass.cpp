#include "scene/MeshPass.h"

#include "esp/EspMaterialSlots.h"
#include "hw/app/GameFlags.h"
#include "hw/graphic/HwDraw.h"
#include "hw/graphic/HwRenderState.h"
#include "render/FrameTargets.h"
#include "render/OTGManager.h"
#include "render/shader/SharedTextureTable.h"
#include "render/shader/cModelShaderLib.h"
#include "render/shader/cModelShaderShadow.h"
#include "render/shader/cModelShaderVariant.h"
#include "render/shader/cPassPrograms.h"
#include "render/shader/cVertexDecl.h"
#include "scene/EnvMapSet.h"
#include "scene/ShadowRecord.h"

#include <cstring>

using namespace MeshPassBits;

namespace {

constexpr int kCullNone = 1;
constexpr int kCullCw = 2;
constexpr int kCullCcw = 3;
constexpr int kBlendEnable = 1;
constexpr std::size_t kMaterialHeader = 4;

// The bone-palette pair bound last: the owner's bone array and the variant
// that took it. It lasts one mesh draw (Prepare forgets it): the items drawn
// between two meshes write the same vertex registers.
struct cPalettePair {
    const D3DXMATRIX* owner = nullptr;
    const cModelShaderVariant* variant = nullptr;
};
cPalettePair gPalettePair;

bool ShadowOnly()
{
    return GameFlags::Test(kWord, kShadowOnly);
}

bool Mirrored()
{
    return FramePassWords().mirroredPass != 0;
}

bool SpecialPass()
{
    return FramePassWords().specialPass != 0;
}

bool AnySpecialPass()
{
    const cFramePassWords& w = FramePassWords();
    return w.specialPass != 0 || w.secondSpecialPass != 0;
}

bool Skinned(const cMeshSnapshot& s)
{
    return (s.flags & kSkinned) != 0;
}

int Group(const cModelDrawItem& item)
{
    return item.lodLevel;
}

int ShadowGroup(const cModelDrawItem& item)
{
    return item.snapshot->shadowGroup >= 0 ? item.snapshot->shadowGroup : item.lodLevel;
}

cModelShaderVariant& Pick(bool skinned, cModelShaderVariant& b, cModelShaderVariant& x)
{
    return skinned ? b : x;
}

// World x view-projection of the current view; the bones of skinned
// batches already hold the world.
void PassMatrix(const cMeshSnapshot& s, bool skinned, D3DXMATRIX* out)
{
    const cModelShaderLib::cViewSlot& view = cModelShaderLib::Current();
    if (skinned || s.world == nullptr)
        *out = view.matrices[cModelShaderLib::kViewProjection];
    else
        D3DXMatrixMultiply(out, s.world, &view.matrices[cModelShaderLib::kViewProjection]);
}

D3DXMATRIX WorldOf(const cMeshSnapshot& s)
{
    D3DXMATRIX world;
    if (s.world != nullptr && !Skinned(s))
        world = *s.world;
    else
        D3DXMatrixIdentity(&world);
    return world;
}

void SetDeclaration(const cModelShaderVariant& v, const cMeshSnapshot& s)
{
    Hw::SetVertexDeclaration(cVertexDeclSet::Get(v.mLayoutKind, (s.flags & kDeclarationVariant) != 0 ? 1 : 0));
}

// The depth shader of a batch: by its own variant's skinning.
bool BatchSkinned(const cModelBatch& b, const cMeshSnapshot& s)
{
    return b.variant != nullptr ? b.variant->mSkinned != 0 : Skinned(s);
}

std::uint32_t MaterialEntry(const cMeshBatch& b, int index, bool* found)
{
    *found = false;
    if (b.material == nullptr || index < 0 ||
        b.materialBytes < kMaterialHeader + sizeof(std::uint32_t) * (static_cast<std::size_t>(index) + 1))
        return 0;
    std::uint32_t id = 0;
    std::memcpy(&id, b.material + kMaterialHeader + sizeof id * static_cast<std::size_t>(index), sizeof id);
    *found = true;
    return id;
}

// The 30 look-override words of an effect material slot: vectors A-C,
// scalar 1, vector D, scalars 2-5, vectors E and F, words 3 and 4, scalar 6.
void CopyEffectWords(const EspMaterialSlot& slot, LookOverride& o)
{
    std::uint32_t* w = o.words;
    const auto put = [&w](const void* from, std::size_t words) {
        std::memcpy(w, from, words * sizeof(std::uint32_t));
        w += words;
    };
    put(slot.vectorA, 4);
    put(slot.vectorB, 4);
    put(slot.vectorC, 4);
    put(&slot.scalar1, 1);
    put(slot.vectorD, 3);
    put(slot.scalars, 4);
    put(slot.vectorE, 3);
    put(slot.vectorF, 4);
    put(&slot.word3, 1);
    put(&slot.word4, 1);
    put(&slot.scalar6, 1);
}

static_assert(4 + 4 + 4 + 1 + 3 + 4 + 3 + 4 + 1 + 1 + 1 == LookOverride::kWords);

// The mesh's matrices for one pass draw. c28 holds the view constants'
// shadow view-projection for every other shader: a mesh whose matrices take
// it puts the view constants back after its draw.
class cMeshMatrices {
public:
    cMeshMatrices(std::uint32_t mask, const D3DXMATRIX& world)
        : restore_(mask != kNoMatrices && (mask & ShadowMatrixBit::kInverseWorldView) != 0)
    {
        MeshPass::SetMatrices(mask, world);
    }
    ~cMeshMatrices()
    {
        if (restore_)
            cModelShaderLib::UploadViewConstants();
    }
    cMeshMatrices(const cMeshMatrices&) = delete;
    cMeshMatrices& operator=(const cMeshMatrices&) = delete;

private:
    bool restore_;
};

} // namespace

// Statics -------------------------------------------------------------------

int MeshPass::BindStreams(const cModelDrawItem& item)
{
    if (item.snapshot == nullptr || item.geometry == nullptr)
        return 0;
    const cMeshSnapshot& s = *item.snapshot;
    auto* g = const_cast<cMeshGeometry*>(item.geometry);
    if (!g->main.IsValid())
        return 0;
    if ((s.flags & kSkinned) != 0 && (s.flags & kBonePalette) == 0 && item.matrices == nullptr)
        return 0;
    if ((s.flags & kSecondStreamLayout) != 0) {
        Hw::SetStreamSource(0, &g->main);
        Hw::SetStreamSource(1, g->second.IsValid() ? &g->second : nullptr);
    } else if (g->position.IsValid()) {
        Hw::SetStreamSource(0, &g->position);
        Hw::SetStreamSource(1, &g->main);
    } else {
        Hw::SetStreamSource(0, &g->main);
        Hw::SetStreamSource(1, nullptr);
    }
    Hw::SetStreamSource(2, g->normals.IsValid() ? &g->normals : nullptr);
    return 1;
}

void MeshPass::SetMatrices(std::uint32_t flags, const D3DXMATRIX& world)
{
    UploadPassMatrices(flags, world);
}

int MeshPass::BindEffectMaterial(const cMeshBatch& batch, int index, std::uint8_t materialByte)
{
    LookOverride& o = cModelShaderLib::lookOverride;
    o.on = 0;
    bool found = false;
    std::uint32_t id = MaterialEntry(batch, index, &found);
    if (!found)
        return 0;
    if ((id & kEffectIdBits) != 0 && materialByte != kNoMaterialByte)
        id = kEffectMaterialKey | materialByte;
    if ((id & 0xF0000000u) != kEffectMaterialKey)
        return 0;
    const cTextureBank* reference = nullptr;
    std::uint32_t textureIndex = 0;
    const int slot = static_cast<int>(id - kEffectMaterialKey);
    if (SharedTextureTable::Resolve(id, &reference, &textureIndex) == 0 || EspManager::GetMaterialSlotActive(slot) == 0)
        return 0;
    const EspMaterialSlot* effect = EspManager::GetMaterialSlot(slot);
    if (effect == nullptr)
        return 0;
    CopyEffectWords(*effect, o);
    o.on = 1;
    return 1;
}

bool MeshPass::IsSubMeshDrawn(const cModelBatch& b, std::uint32_t meshFlags, int group)
{
    if (b.lodLevel == kNeverDrawn)
        return false;
    if ((meshFlags & kGroupFilter) == 0)
        return true;
    return b.lodLevel == group || (b.lodLevel < group && (b.lodFlags & kLowerGroups) != 0);
}

bool MeshPass::IsSubMeshShadowed(const cModelBatch& b, std::uint32_t meshFlags, int shadowGroup)
{
    if (ShadowOnly())
        return b.lodLevel == 0;
    if ((meshFlags & kShadowBySubMeshFlag) != 0)
        return (b.lodFlags & kShownByShadowRule) != 0;
    return IsSubMeshDrawn(b, meshFlags, shadowGroup);
}

void MeshPass::SetCullForFlags(std::uint32_t subMeshFlags)
{
    if ((subMeshFlags & kDoubleSided) != 0)
        Hw::SetCullMode(kCullNone);
    else
        Hw::SetCullMode(Mirrored() ? kCullCw : kCullCcw);
}

void MeshPass::SetBlendType(int type)
{
    struct cBlend {
        int source, destination, operation;
    };
    static constexpr cBlend kTypes[] = {
        {D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD},      // other
        {D3DBLEND_SRCALPHA, D3DBLEND_ONE, D3DBLENDOP_ADD},              // 1
        {D3DBLEND_SRCALPHA, D3DBLEND_ONE, D3DBLENDOP_REVSUBTRACT},      // 2
        {D3DBLEND_DESTCOLOR, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD},     // 3
        {D3DBLEND_SRCALPHA, D3DBLEND_ONE, D3DBLENDOP_MAX},              // 4
        {D3DBLEND_INVDESTCOLOR, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD},  // 5
        {D3DBLEND_ONE, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD},           // 6
        {D3DBLEND_DESTCOLOR, D3DBLEND_INVBLENDFACTOR, D3DBLENDOP_ADD},  // 7
        {D3DBLEND_DESTCOLOR, D3DBLEND_INVBLENDFACTOR, D3DBLENDOP_MIN},  // 8
        {0, 0, 0},                                                      // 9: off
        {D3DBLEND_ONE, D3DBLEND_ONE, D3DBLENDOP_ADD},                   // 10
    };
    constexpr int kOff = 9;
    if (type == kOff) {
        Hw::SetAlphaBlendEnable(0);
        return;
    }
    const cBlend& b = kTypes[type >= 1 && type <= 10 ? type : 0];
    Hw::SetAlphaBlendEnable(kBlendEnable);
    Hw::SetBlendFunc(b.source, b.destination, b.operation);
}

void MeshPass::ResetBonePalettePair()
{
    gPalettePair = cPalettePair{};
}

// Shared pass steps -----------------------------------------------------------

int MeshPass::Prepare()
{
    ResetBonePalettePair();
    return BindStreams(item_) != 0 ? Draw() : 0;
}

int MeshPass::PrepareSpecial()
{
    ResetBonePalettePair();
    return BindStreams(item_) != 0 ? DrawSpecial() : 0;
}

// Inputs: the item's batch i, the variant and its pass matrix, the snapshot
// the variant reads. Output: the batch drawn with the declaration of
// `layout` (null: of `v`) and, for a shared palette, the owner's bone array
// where `v` reads it.
int MeshPass::DrawBatchWith(cModelShaderVariant& v, int i, const D3DXMATRIX* passMatrix, const cMeshSnapshot* snapshot,
                            const cModelShaderVariant* layout)
{
    const cModelDrawItem& item = item_;
    SetDeclaration(layout != nullptr ? *layout : v, *snapshot);
    v.mSnapshot = snapshot;
    if ((snapshot->flags & kBonePalette) != 0 && item.matrices != nullptr && item.matrixCount > 0 &&
        (gPalettePair.owner != item.matrices || gPalettePair.variant != &v)) {
        v.UploadModelArray(item.matrices, item.matrixCount);
        gPalettePair = cPalettePair{item.matrices, &v};
    }
    v.mPassMatrix = passMatrix;
    const int drawn = v.DrawBatch(item.firstBatchNumber + i);
    // The matrix is the caller's: no variant keeps a pointer to it.
    v.mPassMatrix = nullptr;
    return drawn;
}

const cModelBatch* MeshPass::Visible(int i) const
{
    const cModelBatch* b = item_.ModelBatch(i);
    return b != nullptr && IsSubMeshDrawn(*b, item_.snapshot->flags, Group(item_)) ? b : nullptr;
}

int MeshPass::DrawDepthBatches(bool passFlagOnly)
{
    const cModelDrawItem& item = item_;
    const cMeshSnapshot& s = *item.snapshot;
    int drawn = 0;
    D3DXMATRIX pass;
    for (int i = 0; i < item.batchCount; ++i) {
        const cModelBatch* b = Visible(i);
        if (b == nullptr || b->variant == nullptr || (passFlagOnly && b->passFlag == 0))
            continue;
        const bool skinned = BatchSkinned(*b, s);
        cModelShaderVariant& depth = Pick(skinned, PassVariants::WeightDepth, PassVariants::FixedDepth);
        cModelShaderVariant& v =
            b->outline != 0 ? Pick(skinned, PassVariants::WeightDepthTex, PassVariants::FixedDepthTex) : depth;
        SetCullForFlags(b->flags);
        PassMatrix(s, skinned, &pass);
        // The outline pair reads the depth pair's vertex layout.
        drawn += DrawBatchWith(v, i, &pass, &s, &depth);
    }
    return drawn;
}

// Inputs: the item, the special-pass word. Output: during the special pass
// the batches of a depth-writing mesh drawn with its material shaders (or
// the special pair), else the depth passes' batches.
int MeshPass::DrawSpecial()
{
    if (!SpecialPass())
        return DrawDepthBatches(true);
    const cModelDrawItem& item = item_;
    const cMeshSnapshot& s = *item.snapshot;
    if (!WritesDepth(s))
        return 0;
    const cMeshMatrices matrices(item.geometry->vertexInputMask, WorldOf(s));
    Hw::SetAlphaWrite(0);
    Hw::SetZWriteEnable(1);
    Hw::SetZEnable(1);
    Hw::SetAlphaBlendEnable(1);
    Hw::SetBlendFunc(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD);
    int drawn = 0;
    D3DXMATRIX pass;
    for (int i = 0; i < item.batchCount; ++i) {
        const cModelBatch* b = Visible(i);
        if (b == nullptr || b->variant == nullptr)
            continue;
        SetCullForFlags(b->flags);
        cModelShaderVariant* v = b->variant;
        BindEffectMaterial(item.batches[i], v->mEffectTextureSlot, s.materialByte);
        const bool own = v != &PassVariants::Fixed && v != &PassVariants::Weight;
        if (!own) {
            const bool skinned = v->mSkinned != 0;
            v = b->outline != 0 ? &Pick(skinned, PassVariants::WeightDepthTex, PassVariants::FixedDepthTex)
                                : &Pick(skinned, PassVariants::Weight, PassVariants::Fixed);
            PassMatrix(s, skinned, &pass);
        }
        drawn += DrawBatchWith(*v, i, own ? nullptr : &pass, &s, b->variant);
    }
    return drawn;
}

// Passes ----------------------------------------------------------------------

// The material pass. Inputs: the item, the pass words, the library's
// override mode. Output: the mesh's environment map bound, its matrices and
// write, test and blend states set, each visible batch drawn by its own
// material shader (or the substitute its material's flags choose).
int cMeshDefaultPass::Draw()
{
    if (AnySpecialPass())
        return DrawSpecial();
    const cModelDrawItem& item = Item();
    const cMeshSnapshot& s = *item.snapshot;
    EnvMapSet::BindColumn(s.environmentIndex);
    const cMeshMatrices matrices(item.geometry->vertexInputMask, WorldOf(s));
    Hw::SetAlphaWrite(WritesAlpha(s) ? 1 : 0);
    Hw::SetZWriteEnable(WritesDepth(s) ? 1 : 0);
    Hw::SetZEnable(TestsDepth(s) ? 1 : 0);
    SetBlendType(s.blendType);
    const bool overrideMode = cModelShaderLib::IsAltMode();
    D3DXMATRIX pass;
    int drawn = 0;
    for (int i = 0; i < item.batchCount; ++i) {
        const cModelBatch* b = Visible(i);
        if (b == nullptr || b->variant == nullptr || (overrideMode && !cModelShaderLib::UsesAltShader(b->variant)))
            continue;
        SetCullForFlags(b->flags);
        cModelShaderVariant* v = b->variant;
        BindEffectMaterial(item.batches[i], v->mEffectTextureSlot, s.materialByte);
        if ((s.flags & kSubstituteShader) != 0)
            v = cModelShaderLib::SelectOverlayTwin(v);
        if (v == nullptr)
            continue;
        // The fallback shaders of ids 0-47 take the pass matrix; the others ignore it.
        PassMatrix(s, v->mSkinned != 0, &pass);
        drawn += DrawBatchWith(*v, i, &pass, &s);
    }
    return drawn;
}

int cMeshAlphaPass::DrawAlpha(bool depthTest)
{
    const cModelDrawItem& item = Item();
    // The pass draws with the material byte zeroed: a copy of the frame's
    // snapshot, which other passes read as it is.
    cMeshSnapshot s = *item.snapshot;
    s.materialByte = 0;
    Hw::SetAlphaWrite(WritesAlpha(s) ? 1 : 0);
    Hw::SetZWriteEnable(WritesDepth(s) ? 1 : 0);
    if (depthTest)
        Hw::SetZEnable(TestsDepth(s) ? 1 : 0);
    SetBlendType(s.blendType);
    const bool skinned = Skinned(s);
    cModelShaderVariant& v = Pick(skinned, PassVariants::Weight, PassVariants::Fixed);
    D3DXMATRIX pass;
    PassMatrix(s, skinned, &pass);
    int drawn = 0;
    for (int i = 0; i < item.batchCount; ++i) {
        const cModelBatch* b = Visible(i);
        if (b == nullptr)
            continue;
        SetCullForFlags(b->flags);
        drawn += DrawBatchWith(v, i, &pass, &s);
    }
    // The copy goes with the pass: the variant reads the frame's snapshot again.
    v.mSnapshot = item.snapshot;
    return drawn;
}

int cMeshAlphaPass::Draw()
{
    return DrawAlpha(false);
}

int cMeshSecondAlphaPass::Draw()
{
    if (SpecialPass())
        return DrawSpecial();
    return DrawAlpha(true);
}

// The normal pass: the shadow receivers. Inputs: word 14's shadow-only and
// skip-transparent bits, the item. Output: each visible batch drawn by the
// receiver pair of its kind with the matrices that shader asks for.
int cMeshNormalPass::Draw()
{
    const cModelDrawItem& item = Item();
    const cMeshSnapshot& s = *item.snapshot;
    const bool skinned = Skinned(s);
    const bool shadowOnly = ShadowOnly();
    const bool skipTransparent = GameFlags::Test(kWord, kSkipTransparent);
    const D3DXMATRIX world = WorldOf(s);
    D3DXMATRIX pass;
    PassMatrix(s, skinned, &pass);
    const cModelShaderVariant* matricesOf = nullptr;
    int drawn = 0;
    for (int i = 0; i < item.batchCount; ++i) {
        const cModelBatch* b = Visible(i);
        if (b == nullptr)
            continue;
        cModelShaderVariant* v = nullptr;
        if (!shadowOnly) {
            v = &Pick(skinned, cModelShaderLib::ModelShaderShadowRec00_BXXXX(),
                      cModelShaderLib::ModelShaderShadowRec00_XXXXX());
        } else if (cModelShaderLib::IsTranslucent(b->variant)) {
            if (skipTransparent)
                continue;
            v = &Pick(skinned, cModelShaderLib::ModelShaderShadowRec02_BXXXX(),
                      cModelShaderLib::ModelShaderShadowRec02_XXXXX());
        } else {
            v = &Pick(skinned, cModelShaderLib::ModelShaderShadowRec01_BXXXX(),
                      cModelShaderLib::ModelShaderShadowRec01_XXXXX());
        }
        if (v != matricesOf) {
            UploadShadowPassMatrices(*v, world);
            matricesOf = v;
        }
        SetCullForFlags(b->flags);
        drawn += DrawBatchWith(*v, i, &pass, &s);
    }
    return drawn;
}

// The shadow casters: the depth pair (or, in the special pass, the special
// shadow pair) over the batches the shadow rule shows, culled the other way.
int cMeshShadowPass::DrawShadow(bool special)
{
    const cModelDrawItem& item = Item();
    const cMeshSnapshot& s = *item.snapshot;
    const bool skinned = Skinned(s);
    cModelShaderVariant& v = special ? Pick(skinned, PassVariants::WeightShadowDepthTex, PassVariants::FixedShadowDepthTex)
                                     : Pick(skinned, PassVariants::WeightDepth, PassVariants::FixedDepth);
    D3DXMATRIX pass;
    PassMatrix(s, skinned, &pass);
    const int cull = Mirrored() ? kCullCcw : kCullCw;
    int drawn = 0;
    for (int i = 0; i < item.batchCount; ++i) {
        const cModelBatch* b = item.ModelBatch(i);
        if (b == nullptr || !IsSubMeshShadowed(*b, s.flags, ShadowGroup(item)))
            continue;
        Hw::SetCullMode((b->flags & kDoubleSided) != 0 ? kCullNone : cull);
        // The casters' vertex layout is the caster variant's.
        drawn += DrawBatchWith(v, i, &pass, &s, &cModelShaderLib::ModelShaderShadowCas00_XXXXX());
    }
    return drawn;
}

int cMeshShadowPass::Draw()
{
    if (SpecialPass())
        return DrawSpecial();
    return DrawShadow(false);
}

int cMeshShadowPass::DrawSpecial()
{
    return SpecialPass() ? DrawShadow(true) : 0;
}

int cMeshDepthPrePass::Draw()
{
    Hw::SetAlphaWrite(0);
    Hw::SetColorWrite(0);
    Hw::SetZWriteEnable(1);
    const int drawn = DrawDepthBatches(false);
    Hw::SetColorWrite(1);
    ResetBonePalettePair();
    return drawn;
}

// The table -------------------------------------------------------------------

MeshPassTable::MeshPassTable(const cModelDrawItem& item)
    : default0_(item), default5_(item), default6_(item), default7_(item), alpha_(item), normal_(item),
      shadow_(item), depthPre_(item)
{
}

MeshPass& MeshPassTable::Pass(int pass)
{
    switch (pass) {
    case kAlpha: return alpha_;
    case kNormal: return normal_;
    case kShadow: return shadow_;
    case kDepthPre: return depthPre_;
    case kDefault5: return default5_;
    case kDefault6: return default6_;
    case kDefault7: return default7_;
    default: return default0_;
    }
}

int MeshPassTable::CurrentPass()
{
    constexpr std::uint32_t kSecondPrepass = 0x2000000;
    if (ShadowRecord::CasterPass() != 0)
        return kShadow;
    if (ShadowRecord::ReceiverPass() != 0)
        return kNormal;
    if (FramePassWords().zPrepassActive != 0 || GameFlags::Test(kWord, kSecondPrepass))
        return kDepthPre;
    return kDefault;
}

int MeshPassTable::DrawCurrent()
{
    const cModelDrawItem& item = default0_.Item();
    if (item.snapshot == nullptr || item.geometry == nullptr || item.batches == nullptr)
        return 0;
    MeshPass& pass = Pass(CurrentPass());
    if (OTGManager::PassFlags().depthPassActive != 0)
        return pass.PrepareSpecial();
    return pass.Prepare();
}
