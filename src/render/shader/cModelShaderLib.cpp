/*
 * Owns the model shader variants and the state their binders share: view matrices, mode flags,
 * clocks, textures and effect vectors. Ids are resolved through a constant pointer table that
 * leads to the pass variants or to an array built from the descriptors. Init attaches binders,
 * creates the programs, latches the mode flags and selects view 0. After that, callers fill view
 * slots, select one, which copies it into the current view, and upload its matrices. Mode requests
 * take effect only when latched.
 */
#include "render/shader/cModelShaderLib.h"

#include "hw/debug/HwDebug.h"
#include "hw/graphic/HwScreen.h"
#include "hw/graphic/HwShader.h"
#include "render/filter/FogTable.h"
#include "render/shader/ModelShaderFamilies.h"
#include "render/shader/cModelShaderVariant.h"
#include "render/shader/cOverlayTwin.h"
#include "render/shader/cPassPrograms.h"
#include "render/shader/cTextureBindShader.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace {

using ModelShaderDesc::kFirstNumberedId;
using ModelShaderDesc::kNumberedCount;
using ModelShaderDesc::kNumberedDescs;
using ModelShaderDesc::kShadowCount;
using ModelShaderDesc::kShadowDescs;

// Expands the index pack so that each element is constructed straight from its own descriptor; the
// variant type needs no default constructor.
template <std::size_t N, std::size_t... I>
std::array<cModelShaderTableVariant, N> MakeVariants(const ModelShaderDesc::cModelShaderDesc (&descs)[N],
                                                    std::index_sequence<I...>)
{
    return {cModelShaderTableVariant(descs[I])...};
}

// Element i belongs to id i + kFirstNumberedId, so the order of the descriptors fixes the ids.
std::array<cModelShaderTableVariant, kNumberedCount> gNumbered =
    MakeVariants(kNumberedDescs, std::make_index_sequence<kNumberedCount>());
std::array<cModelShaderTableVariant, kShadowCount> gShadow =
    MakeVariants(kShadowDescs, std::make_index_sequence<kShadowCount>());

// Shadow variants in creation order.
enum eShadow {
    // These values index gShadow, so their order must match kShadowDescs; a name inserted in the
    // middle shifts every accessor after it.
    kCas00X, kCas00B, kRec00X, kRec00B, kRec01X, kRec01B, kRec02X, kRec02B, kRec01XP, kRec01BP, kRec02XP, kRec02BP
};

// Ids below kFirstNumberedId have no descriptor: 0 gives the fixed variant and the others below it
// all share the weight variant.
constexpr cModelShaderVariant* TableEntry(std::size_t id)
{
    if (id == 0)
        return &PassVariants::Fixed;
    if (id < static_cast<std::size_t>(kFirstNumberedId))
        return &PassVariants::Weight;
    if (id < static_cast<std::size_t>(kModelShaderIds))
        return &gNumbered[id - kFirstNumberedId];
    // Reached for the one extra index, kModelShaderIds. This null ends the table walks in Init and
    // ReleaseAll.
    return nullptr;
}

template <std::size_t... I>
constexpr std::array<cModelShaderVariant*, sizeof...(I)> MakeTable(std::index_sequence<I...>)
{
    return {TableEntry(I)...};
}

// Does no range check: an id below kFirstNumberedId would wrap to a huge index, so pass numbered
// ids only.
cModelShaderVariant& Numbered(int id)
{
    return gNumbered[static_cast<std::size_t>(id - kFirstNumberedId)];
}

// The setters write the request pair and the shader queries read the active pair; LatchModeFlags
// alone copies one to the other.
struct cModeFlags {
    std::int32_t requestA = 0, requestB = 0, activeA = 0, activeB = 0;
};

cModeFlags gMode;
cModelShaderLib::cViewSlot gViews[cModelShaderLib::kViewSlots];
// A copy of the selected slot, not a reference. Changes made through ViewSlot do not show here
// until SelectView or LatchModeFlags runs again.
cModelShaderLib::cViewSlot gCurrent;
int gCurrentView = 0;
D3DXVECTOR4 gEffectVectors[2];
float gViewUpload[16 * 4];

// Pass variants Init creates, in its order.
cModelShaderVariant* const kCreatedPassVariants[] = {&PassVariants::Fixed, &PassVariants::Weight,
                                                     &PassVariants::BlurSrcWeight, &PassVariants::FixedDepth,
                                                     &PassVariants::WeightDepth};

// Compares addresses and never reads through v, so a null pointer simply matches no id.
bool IsId(const cModelShaderVariant* v, int id)
{
    return v == &Numbered(id);
}

// Writes 16 floats to out, which must have room for them.
void Transposed(float* out, const D3DXMATRIX& m)
{
    D3DXMATRIX t;
    D3DXMatrixTranspose(&t, &m);
    std::memcpy(out, &t._11, sizeof t);
}

} // namespace

// Holds addresses only, so it is complete at compile time whatever the order in which the variants
// are constructed.
constinit const std::array<cModelShaderVariant*, kModelShaderIds + 1> ModelShaderTable =
    MakeTable(std::make_index_sequence<kModelShaderIds + 1>());

// Callers must handle a null result. Id 0 is valid, so a 0 in the message means that the pointer
// itself was null.
cModelShaderVariant* FindModelShaderById(const std::uint16_t* id)
{
    if (id == nullptr || *id >= kModelShaderIds) {
        HwDebugPrint("[cModelShaderLib] no model shader has id %u\n", id != nullptr ? *id : 0u);
        return nullptr;
    }
    return ModelShaderTable[*id];
}

// Statics -----------------------------------------------------------------

D3DXVECTOR4 cModelShaderLib::playerPosition;
float cModelShaderLib::gameClock = 0.0f;
float cModelShaderLib::realClock = 0.0f;
std::int32_t cModelShaderLib::textureFilterOption = 0;
std::int32_t cModelShaderLib::textureReplacement = 0;
cTextureBank cModelShaderLib::replacementTexture;
cTextureBank cModelShaderLib::renderTarget;
cTextureBank cModelShaderLib::shadowMap;
cTextureBank cModelShaderLib::FilterTargetBank;
float cModelShaderLib::shadowReceiverValue = 0.0f;
float cModelShaderLib::shadowStrength = 0.0f;
cTextureBank cModelShaderLib::shadowSquareTarget;
cTextureBank cModelShaderLib::defaultTexture;
std::uint32_t cModelShaderLib::defaultTextureIndex = 0;
LookOverride cModelShaderLib::lookOverride = {};

// Reinterprets the word's bits rather than converting its value: 0x3F800000 reads as 1.0, not as
// 1065353216.0. An index out of range gives 0.
float LookOverride::Float(int word) const
{
    float f = 0.0f;
    if (word >= 0 && word < kWords)
        std::memcpy(&f, &words[word], sizeof f);
    return f;
}

int LookOverride::Reset()
{
    // Only the switch is cleared; the words keep their values, and the Bgs patches return early
    // while it is 0.
    cModelShaderLib::lookOverride.on = 0;
    return 1;
}

// Start-up and shut-down --------------------------------------------------

// Inputs: the shader pack set through cModelShader::SetShaderPack (or the
// loose program files). Output: every table variant created (0 at the first
// that fails), the shadow variants, the second Pls06 program and the pass
// variants created (their results ignored), the mode flags latched and view 0
// selected.
int cModelShaderLib::Init()
{
    for (const std::span<const cModelShaderBinder> family :
         {EfsBinders(), GlsBinders(), TmpBinders(), EveBinders(), MagBinders(), PlsBinders(), BosBinders()}) {
        // The variant keeps a pointer to the binder row, so the arrays behind these spans must
        // outlive its use.
        for (const cModelShaderBinder& b : family)
            gNumbered[static_cast<std::size_t>(b.id - kFirstNumberedId)].mBinder = &b;
    }
    for (std::size_t id = 0; ModelShaderTable[id] != nullptr; ++id) {
        // A failure returns at once, so none of the later steps run and the variants already
        // created stay so.
        if (ModelShaderTable[id]->Create() == 0) {
            HwDebugPrint("[cModelShaderLib] shader id %u: its programs cannot be loaded\n", static_cast<unsigned>(id));
            return 0;
        }
    }
    OverlayTwins::CreateAll();
    for (cModelShaderTableVariant& v : gShadow)
        v.Create();
    cTextureBindShader::Instance().SetupSamplers();
    char vs[cModelShader::kNameBuffer];
    char ps[cModelShader::kNameBuffer];
    std::snprintf(vs, sizeof vs, "%s.vso", ModelShaderDesc::kPls06SecondProgram);
    std::snprintf(ps, sizeof ps, "%s.pso", ModelShaderDesc::kPls06SecondProgram);
    Numbered(ModelShaderDesc::kPls06Id).LoadProgram(1, vs, ps);
    for (cModelShaderVariant* v : kCreatedPassVariants)
        v->Create();
    LatchModeFlags();
    gEffectVectors[0] = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
    gEffectVectors[1] = gEffectVectors[0];
    gCurrentView = 0;
    SelectView(0);
    return 1;
}

void cModelShaderLib::ReleaseAll()
{
    for (std::size_t id = 0; ModelShaderTable[id] != nullptr; ++id)
        ModelShaderTable[id]->Release();
    OverlayTwins::ReleaseAll();
    for (cModelShaderTableVariant& v : gShadow)
        v.Release();
}

// Mode flags ----------------------------------------------------------------

void cModelShaderLib::SetModeRequestA(int on)
{
    gMode.requestA = on != 0 ? 1 : 0;
}

void cModelShaderLib::SetModeRequestB(int on)
{
    gMode.requestB = on != 0 ? 1 : 0;
}

void cModelShaderLib::ClearModeRequests()
{
    gMode.requestA = 0;
    gMode.requestB = 0;
}

// Tests the requests, not whether they differ from the active flags, so it still returns 1 after a
// latch until the requests are cleared.
int cModelShaderLib::HasPending()
{
    return gMode.requestA != 0 || gMode.requestB != 0 ? 1 : 0;
}

void cModelShaderLib::LatchModeFlags()
{
    gMode.activeA = gMode.requestA;
    gMode.activeB = gMode.requestB;
    // Selecting the same view again also refreshes the current copy from its slot.
    SelectView(gCurrentView);
}

bool cModelShaderLib::IsAltMode()
{
    return gMode.activeA != 0 || gMode.activeB != 0;
}

// Each alternate id answers to its own flag: 178 to A, 179 and 181 to B. With only A active, 179
// gives false.
bool cModelShaderLib::UsesAltShader(const cModelShaderVariant* v)
{
    return (gMode.activeA != 0 && IsId(v, 178)) || (gMode.activeB != 0 && (IsId(v, 179) || IsId(v, 181)));
}

// Ignores the mode flags; a variant without a base, or null, comes back unchanged.
cModelShaderVariant* cModelShaderLib::BaseOfAltShader(cModelShaderVariant* v)
{
    if (IsId(v, 178))
        return &Numbered(110);
    if (IsId(v, 179))
        return &Numbered(127);
    if (IsId(v, 181))
        return &Numbered(135);
    return v;
}

bool cModelShaderLib::IsTranslucentPlayerShader(const cModelShaderVariant* v)
{
    return IsId(v, 127) || IsId(v, 187);
}

bool cModelShaderLib::IsPlayerAltShaderB(const cModelShaderVariant* v)
{
    return IsId(v, 187);
}

bool cModelShaderLib::IsPlainBgShader(const cModelShaderVariant* v)
{
    for (int id = 48; id <= 54; ++id) {
        if (IsId(v, id))
            return true;
    }
    return false;
}

bool cModelShaderLib::IsTranslucent(const cModelShaderVariant* v)
{
    return v != nullptr && v->mTranslucent != 0;
}

// Only the value 1 counts here, whereas IsTranslucent accepts any nonzero value.
bool cModelShaderLib::IsNoInstancing(const cModelShaderVariant* v)
{
    return v != nullptr && v->mNoInstancing == 1;
}

// Views ------------------------------------------------------------------------

cModelShaderLib::cViewSlot& cModelShaderLib::ViewSlot(int v)
{
    // The unsigned cast turns a negative index into a large one, so -1 and kViewSlots both fall
    // back to slot 0. SelectView instead ignores such an index.
    return gViews[static_cast<unsigned>(v) < static_cast<unsigned>(kViewSlots) ? v : 0];
}

void cModelShaderLib::SelectView(int v)
{
    if (v < 0 || v >= kViewSlots)
        return;
    gCurrentView = v;
    gCurrent = gViews[v];
}

int cModelShaderLib::CurrentView()
{
    return gCurrentView;
}

const cModelShaderLib::cViewSlot& cModelShaderLib::Current()
{
    return gCurrent;
}

void cModelShaderLib::UploadViewConstants()
{
    Transposed(gViewUpload, gCurrent.matrices[kView]);
    Transposed(gViewUpload + 16, gCurrent.matrices[kProjection]);
    Transposed(gViewUpload + 32, gCurrent.matrices[kViewProjection]);
    Transposed(gViewUpload + 48, gCurrent.matrices[kThird]);
    // The count is in floats: 64 fill registers 0 to 15, four per matrix. The later uploads of 16
    // take 28 to 31, 32 to 35 and 36 to 39.
    Hw::SetVertexConstantsF(0, gViewUpload, 64);
    float m[16];
    // Read from the shadow slot itself, so the shadow matrices do not depend on which view is
    // selected.
    Transposed(m, gViews[kShadowViewSlot].matrices[kViewProjection]);
    Hw::SetVertexConstantsF(28, m, 16);
    Transposed(m, gViews[kShadowViewSlot].matrices[kView]);
    Hw::SetVertexConstantsF(32, m, 16);
    Transposed(m, gCurrent.matrices[kSixth]);
    Hw::SetVertexConstantsF(36, m, 16);
}

void cModelShaderLib::SetEffectVectors(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    gEffectVectors[0] = a;
    gEffectVectors[1] = b;
}

const D3DXVECTOR4* cModelShaderLib::EffectVectors()
{
    // Points at the live pair of vectors, so a later SetEffectVectors changes what the caller
    // sees.
    return gEffectVectors;
}

#define ZV_SHADOW_ACCESSOR(Name, Index)                  \
    cModelShaderVariant& cModelShaderLib::Name()         \
    {                                                    \
        return gShadow[Index];                           \
    }
ZV_SHADOW_ACCESSOR(ModelShaderShadowCas00_BXXXX, kCas00B)
ZV_SHADOW_ACCESSOR(ModelShaderShadowCas00_XXXXX, kCas00X)
ZV_SHADOW_ACCESSOR(ModelShaderShadowRec00_BXXXX, kRec00B)
ZV_SHADOW_ACCESSOR(ModelShaderShadowRec00_XXXXX, kRec00X)
ZV_SHADOW_ACCESSOR(ModelShaderShadowRec01_BXXXX, kRec01B)
ZV_SHADOW_ACCESSOR(ModelShaderShadowRec01_XXXXX, kRec01X)
ZV_SHADOW_ACCESSOR(ModelShaderShadowRec02_BXXXX, kRec02B)
ZV_SHADOW_ACCESSOR(ModelShaderShadowRec02_XXXXX, kRec02X)
ZV_SHADOW_ACCESSOR(ModelShaderShadowRec01_BXXXP, kRec01BP)
ZV_SHADOW_ACCESSOR(ModelShaderShadowRec01_XXXXP, kRec01XP)
ZV_SHADOW_ACCESSOR(ModelShaderShadowRec02_BXXXP, kRec02BP)
ZV_SHADOW_ACCESSOR(ModelShaderShadowRec02_XXXXP, kRec02XP)
#undef ZV_SHADOW_ACCESSOR

void UploadRenderTargetSize()
{
    // The size is read on each call, so a change of render size needs another call to reach the
    // register.
    const float size[4] = {static_cast<float>(Hw::GetRenderWidth()), static_cast<float>(Hw::GetRenderHeight()), 0.0f,
                           0.0f};
    Hw::SetPixelConstantsF(cModelShaderLib::kRenderSizeRegister, size, 4);
}

// Null means no usable fog set, either because the table is not valid or because the index is out
// of range. Otherwise the pointer leads into the shared table.
const FogSet* ModelFogSet(std::int32_t fogIndex)
{
    if (FogTable.valid == 0 || fogIndex < 0 || fogIndex >= cFogTable::kEntries)
        return nullptr;
    return &FogTable.entries[fogIndex];
}
