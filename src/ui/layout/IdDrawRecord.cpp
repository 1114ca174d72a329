/*
 * Turns the vertices of one layout object into a draw record, queues it in a draw table and draws
 * it later. IdSubmitDraw takes memory from the thread's open record block or from the worker heap,
 * Fill copies the object's vertices, textures and node values into it, and OTGManager files it by
 * table and priority. Execute then works from those copies, sets the render states and picks a
 * draw function by shader number. Dropped and accepted records are counted in shared atomics; an
 * open block gathers its thread's tallies and adds them when it closes.
 */
#include "ui/layout/IdDrawRecord.h"

#include "file/archive/ByteLoad.h"
#include "hw/graphic/HwDraw.h"
#include "hw/graphic/HwRenderState.h"
#include "hw/graphic/HwVertexDeclaration.h"
#include "hw/graphic/HwVertexPool.h"
#include "hw/graphic/cTargetTexture.h"
#include "model/ModelDrawServices.h"
#include "render/OTGManager.h"
#include "render/ScreenQuad.h"
#include "ui/layout/IdShaders.h"
#include "ui/layout/IdSpecialTexture.h"
#include "ui/layout/IdWorkManager.h"
#include "ui/layout/cIdShader.h"
#include "ui/layout/cIdWorkBase.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

using ByteLoad::LE32;
using ByteLoad::LEF32;

constexpr std::uint32_t kBlendModes = 10;
constexpr std::uint32_t kLightenMode = 4;
constexpr std::uint32_t kMutedModeA = 7, kMutedModeB = 8;
// Node flags the draw functions read.
constexpr std::uint32_t kFlagPrevious = 0x01000000u;
constexpr IdShaderNumber kBlurPass1 = 15, kBlurPass2 = 16;
constexpr IdShaderNumber kOverlayShader = 17, kMonoShader = 18;
constexpr int kUiTable = 121, kModelPassTable = 122, kTopTable = 124;
constexpr std::uint32_t kTopLayers[] = {43, 44, 64, 72};

// Three, two and four floats. A vertex takes 36 bytes in all, or 44 with a uvB stream.
constexpr UINT kPositionStride = 12, kUvStride = 8, kColourStride = 16;

// The counters stand alone and order no other memory, so relaxed access is enough throughout.
std::atomic<int> gDrops[IdDrawDrops::kCauses];
// The position in this array is the slot used by the shared tallies and by the blocks' own counts,
// so all of them must keep the same order.
constexpr int kTallyTables[3] = {121, 122, 124};
std::atomic<int> gTallyRecords[3], gTallyVertices[3];

int TallySlot(int table)
{
    for (int i = 0; i < 3; ++i)
        if (kTallyTables[i] == table)
            return i;
    return -1;
}

// The shown node wins over the object's own; null only when both are missing, which Fill has ruled
// out before it calls this.
const std::uint8_t* ShownNodeOf(const cIdWorkBase* o)
{
    const IdNodeRecord* n = o->shownNode != nullptr ? o->shownNode : o->node;
    return n != nullptr ? n->Header() : nullptr;
}

int Usable(const cTextureBank& bank, std::uint32_t index)
{
    const UINT w = bank.GetWidth(index);
    return w != 0 && w <= IdTextureRef::kMaxWidth ? 1 : 0;
}

// The streams of one record share one reservation of the pool, locked
// once: positions, uvA, uvB (when written) and colours one after another.
// Local quad units go through the object's matrix, as BuildCorners places
// the corners.
struct cStreamSet {
    const float* positions;
    const float* uvA;
    const float* uvB; // null: no uvB stream
    const float* colours;
    const D3DXMATRIX* local; // null: positions as given
};

// Written in place: a stream built on the stack field by field and then
// copied whole reads back stores that have not landed yet.
void SetPart(Hw::cVertexStream& s, const Hw::cVertexStream& all, UINT at, UINT stride, UINT count)
{
    s = all;
    s.offset = all.offset + at;
    s.stride = stride;
    s.count = count;
}

// Reserves one run of count times the summed strides, then cuts it into parts. Four vertices
// without uvB take 144 bytes: positions at 0, uvA at 48, colours at 80. With uvB they take 176:
// uvB sits at 80 and the colours move to 112. The record's streams are set only after both the
// reservation and the lock have succeeded.
int WriteStreams(IdDrawRecord& r, UINT count, const cStreamSet& in, Hw::cVertexPool* pool)
{
    const UINT stride = kPositionStride + kUvStride + (in.uvB != nullptr ? kUvStride : 0) + kColourStride;
    Hw::cVertexStream all;
    if (all.Alloc(stride, count, *pool) != 1)
        return 0;
    auto* base = static_cast<std::uint8_t*>(all.Lock());
    if (base == nullptr)
        return 0;
    UINT at = 0;
    auto* out = reinterpret_cast<float*>(base);
    if (in.local != nullptr) {
        const D3DXMATRIX& m = *in.local;
        for (UINT i = 0; i < count; ++i) {
            // The z of a local position is not read: the quad lies in the plane z = 0, so the
            // matrix's third row drops out and its fourth row adds the translation.
            const float x = in.positions[3 * i], y = in.positions[3 * i + 1];
            out[3 * i] = x * m._11 + y * m._21 + m._41;
            out[3 * i + 1] = x * m._12 + y * m._22 + m._42;
            out[3 * i + 2] = x * m._13 + y * m._23 + m._43;
        }
    } else {
        std::memcpy(out, in.positions, std::size_t{kPositionStride} * count);
    }
    SetPart(r.positionStream, all, at, kPositionStride, count);
    at += kPositionStride * count;
    std::memcpy(base + at, in.uvA, std::size_t{kUvStride} * count);
    SetPart(r.uvAStream, all, at, kUvStride, count);
    at += kUvStride * count;
    if (in.uvB != nullptr) {
        std::memcpy(base + at, in.uvB, std::size_t{kUvStride} * count);
        SetPart(r.uvBStream, all, at, kUvStride, count);
        at += kUvStride * count;
    }
    std::memcpy(base + at, in.colours, std::size_t{kColourStride} * count);
    SetPart(r.colourStream, all, at, kColourStride, count);
    all.Unlock();
    return 1;
}

const cTextureBank* ScreenCopyBank()
{
    cTargetTexture* t = ScreenCopyTarget();
    return t != nullptr ? &t->View() : nullptr;
}

// Without a copy target nothing is captured.
void CopyScreen()
{
    if (cTargetTexture* t = ScreenCopyTarget())
        CaptureScreenToTarget(t, 1);
}

} // namespace

// Indexed by primitiveMode: modes 0 to 2 are strips, mode 3 is a fan.
const int IdPrimitiveTable[4] = {D3DPT_TRIANGLESTRIP, D3DPT_TRIANGLESTRIP, D3DPT_TRIANGLESTRIP, D3DPT_TRIANGLEFAN};

// Indexed by the node's blend value, which Fill limits to 0 to 9. Rows 7 and 8 name the blend
// factor, a separate render state that Execute sets for them.
const IdBlendRow IdBlendTable[10] = {
    {D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD},
    {D3DBLEND_SRCALPHA, D3DBLEND_ONE, D3DBLENDOP_ADD},
    {D3DBLEND_SRCALPHA, D3DBLEND_ONE, D3DBLENDOP_REVSUBTRACT},
    {D3DBLEND_DESTCOLOR, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD},
    {D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD},
    {D3DBLEND_INVDESTCOLOR, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD},
    {D3DBLEND_ONE, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD},
    {D3DBLEND_DESTCOLOR, D3DBLEND_INVBLENDFACTOR, D3DBLENDOP_ADD},
    {D3DBLEND_DESTCOLOR, D3DBLEND_INVBLENDFACTOR, D3DBLENDOP_MIN},
    {D3DBLEND_DESTCOLOR, D3DBLEND_ZERO, D3DBLENDOP_ADD},
};

// Used for segment draws in place of IdBlendTable, with the row taken from the node's tiling
// block. The order differs: row 0 is additive here and row 1 is the ordinary alpha blend.
const IdBlendRow IdSegmentBlendTable[3] = {
    {D3DBLEND_SRCALPHA, D3DBLEND_ONE, D3DBLENDOP_ADD},
    {D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD},
    {D3DBLEND_SRCALPHA, D3DBLEND_ONE, D3DBLENDOP_REVSUBTRACT},
};

// Indexed by shader number, so positions matter: 0, 19 and 20 draw plainly, 1 to 12 with a mask,
// 13 and 14 shimmer, 15 and 16 blur, 17 is the overlay, 18 monochrome and 21 DrawMess.
const IdDrawFunction IdShaderDrawTable[22] = {
    &IdDrawRecord::DrawBase,    &IdDrawRecord::DrawMask,    &IdDrawRecord::DrawMask,    &IdDrawRecord::DrawMask,
    &IdDrawRecord::DrawMask,    &IdDrawRecord::DrawMask,    &IdDrawRecord::DrawMask,    &IdDrawRecord::DrawMask,
    &IdDrawRecord::DrawMask,    &IdDrawRecord::DrawMask,    &IdDrawRecord::DrawMask,    &IdDrawRecord::DrawMask,
    &IdDrawRecord::DrawMask,    &IdDrawRecord::DrawShimmer, &IdDrawRecord::DrawShimmer, &IdDrawRecord::DrawBlur,
    &IdDrawRecord::DrawBlur,    &IdDrawRecord::DrawOverlay, &IdDrawRecord::DrawMono,    &IdDrawRecord::DrawBase,
    &IdDrawRecord::DrawBase,    &IdDrawRecord::DrawMess,
};

// ---- drops

void IdDrawDrops::Count(eCause cause)
{
    if (cause >= 0 && cause < kCauses)
        gDrops[cause].fetch_add(1, std::memory_order_relaxed);
}

int IdDrawDrops::Get(eCause cause)
{
    return cause >= 0 && cause < kCauses ? gDrops[cause].load(std::memory_order_relaxed) : 0;
}

void IdDrawDrops::Reset()
{
    for (std::atomic<int>& d : gDrops)
        d.store(0, std::memory_order_relaxed);
}

const char* IdDrawDrops::Name(eCause cause)
{
    // Indexed by cause, so the order must follow eCause.
    static constexpr const char* kNames[kCauses] = {"no record", "no node",       "blend mode",  "no vertex room",
                                                    "texture unbound", "vertex budget", "bad texture", "table refused"};
    return cause >= 0 && cause < kCauses ? kNames[cause] : "?";
}

void IdDrawTally::Reset()
{
    for (int i = 0; i < 3; ++i) {
        gTallyRecords[i].store(0, std::memory_order_relaxed);
        gTallyVertices[i].store(0, std::memory_order_relaxed);
    }
}

// Offers the count to the thread's open block first and touches the atomics only when there is
// none. Records and Vertices therefore do not show what an open block still holds. Tables other
// than the three are ignored.
void IdDrawTally::Count(int table, std::uint32_t vertices)
{
    const int i = TallySlot(table);
    if (i < 0 || IdDrawRecordBlock::Tally(i, vertices) != 0)
        return;
    gTallyRecords[i].fetch_add(1, std::memory_order_relaxed);
    gTallyVertices[i].fetch_add(static_cast<int>(vertices), std::memory_order_relaxed);
}

int IdDrawTally::Records(int table)
{
    const int i = TallySlot(table);
    return i >= 0 ? gTallyRecords[i].load(std::memory_order_relaxed) : 0;
}

int IdDrawTally::Vertices(int table)
{
    const int i = TallySlot(table);
    return i >= 0 ? gTallyVertices[i].load(std::memory_order_relaxed) : 0;
}

void IdDrawTally::Describe(char* buffer, std::size_t size)
{
    if (buffer == nullptr || size == 0)
        return;
    int n = std::snprintf(buffer, size, "records");
    // n sums the lengths snprintf wanted, so it can pass size; the clamp then leaves zero bytes to
    // write. With size 10, "records" makes n 7 and a following " 121: 5 (20 vertices)" makes it
    // 28, after which later calls write nothing.
    for (int t : kTallyTables)
        n += std::snprintf(buffer + std::min<std::size_t>(n, size), size - std::min<std::size_t>(n, size),
                           "%s %d: %d (%d vertices)", t == kTallyTables[0] ? "" : ",", t, Records(t), Vertices(t));
    n += std::snprintf(buffer + std::min<std::size_t>(n, size), size - std::min<std::size_t>(n, size), "; dropped:");
    bool any = false;
    for (int c = 0; c < IdDrawDrops::kCauses; ++c) {
        const auto cause = static_cast<IdDrawDrops::eCause>(c);
        if (IdDrawDrops::Get(cause) == 0)
            continue;
        n += std::snprintf(buffer + std::min<std::size_t>(n, size), size - std::min<std::size_t>(n, size), "%s %s %d",
                           any ? "," : "", IdDrawDrops::Name(cause), IdDrawDrops::Get(cause));
        any = true;
    }
    if (!any)
        std::snprintf(buffer + std::min<std::size_t>(n, size), size - std::min<std::size_t>(n, size), " none");
}

// ---- records

int IdNeedsMaskUV(const IdNodeRecord* node)
{
    if (node == nullptr)
        return 0;
    const std::uint32_t flags = LE32(node->Header() + Idd::kNodeFlagsAt);
    if ((flags & Idd::kNodeScreenEffect) != 0)
        return node->Block(Idd::kBlockA)[IdPatternBlock::kEffectKind] == 0 ? 1 : 0;
    return (flags & Idd::kNodeMaskInUse) != 0 ? 1 : 0;
}

IdDrawRecord::IdDrawRecord() = default;

IdDrawRecord::~IdDrawRecord()
{
    ClearStreams();
    mainTexture.Clear();
    maskTexture.Clear();
}

void IdDrawRecord::ClearStreams()
{
    positionStream.Clear();
    uvAStream.Clear();
    uvBStream.Clear();
    colourStream.Clear();
}

// Copies what the later draw needs. Two nodes take part: the shown one picks the shader and
// decides whether a mask texture is bound, while the object's own gives the blend mode, flags,
// effect values and second colour. Each way to fail counts its own cause before returning 0, so
// the caller must not count it again.
int IdDrawRecord::Fill(cIdWorkBase* o, std::uint32_t mode, std::uint32_t count, const float* positions,
                       const float* uvA, const float* uvB, const float* colours)
{
    if (o == nullptr || o->node == nullptr) {
        IdDrawDrops::Count(IdDrawDrops::kNoNode);
        return 0;
    }
    const IdNodeRecord* own = o->node;
    const std::uint8_t* ownA = own->Block(Idd::kBlockA);
    const std::uint32_t blend = LE32(ownA + IdPatternBlock::kBlend);
    if (blend >= kBlendModes) {
        IdDrawDrops::Count(IdDrawDrops::kBlendMode);
        return 0;
    }
    // Extra vertices are cut off rather than refused, and the tally later sees the reduced count.
    if (count > kMaxVertices)
        count = kMaxVertices;
    const std::uint8_t* shown = ShownNodeOf(o);
    const IdNodeRecord* shownRecord = o->shownNode != nullptr ? o->shownNode : own;
    shaderNumber = IdShaderSelect(shownRecord);

    Hw::cVertexPool* pool = IdWorkManager::GetVertexPool();
    // The overlay and monochrome draws bind four streams too: their uvB is
    // uvA. So is a shimmer's without a mask, whose mask sampler reads the
    // main texture.
    const bool masked = (LE32(shown + Idd::kNodeFlagsAt) & Idd::kNodeMaskInUse) != 0;
    const bool needsB = IdNeedsMaskUV(own) != 0 || shaderNumber == kOverlayShader || shaderNumber == kMonoShader;
    const float* bSource = uvB != nullptr && masked ? uvB : uvA;
    // Only kModeLocal hands over the object's matrix; in other modes the positions are copied as
    // given.
    const cStreamSet in{positions, uvA, needsB ? bSource : nullptr, colours,
                        mode == kModeLocal ? &o->localMatrix : nullptr};
    if (pool == nullptr || positions == nullptr || uvA == nullptr || colours == nullptr ||
        (needsB && bSource == nullptr) || WriteStreams(*this, count, in, pool) != 1) {
        IdDrawDrops::Count(IdDrawDrops::kNoVertexRoom);
        ClearStreams();
        return 0;
    }
    // primitiveMode indexes the four entries of IdPrimitiveTable, so modes from 4 up are drawn as
    // kModeQuads.
    primitiveMode = mode < 4 ? mode : kModeQuads;

    const cTextureBank* main = o->customTexture != nullptr ? o->customTexture : &o->textureA.bank;
    if (!main->IsBound()) {
        IdDrawDrops::Count(IdDrawDrops::kTextureUnbound);
        return 0;
    }
    mainTexture = *main;
    // A custom texture brings its own index; otherwise the index comes from the current cell of
    // channel A, as the mask's does from channel B.
    mainIndex = o->customTexture != nullptr
                    ? o->customValue
                    : static_cast<std::uint16_t>(o->textureA.GetTextureIndex(o->cellChannels[cIdWorkBase::kCellA].cell));
    if (masked) {
        if (!o->textureB.bank.IsBound()) {
            IdDrawDrops::Count(IdDrawDrops::kTextureUnbound);
            return 0;
        }
        maskTexture = o->textureB.bank;
        maskIndex = static_cast<std::uint16_t>(o->textureB.GetTextureIndex(o->cellChannels[cIdWorkBase::kCellB].cell));
    }
    const std::uint8_t* h = own->Header();
    nodeFlags = LE32(h + Idd::kNodeFlagsAt);
    segmentBlendRow = LE32(own->Block(Idd::kBlockG) + IdTilingBlock::kMode);
    blendMode = blend;
    effectKind = ownA[IdPatternBlock::kEffectKind];
    effectRate = LEF32(ownA + IdPatternBlock::kEffectRate);
    for (int i = 0; i < 4; ++i)
        secondColour[i] = LEF32(h + Idd::kNodeEdgeColourAt + 4 * static_cast<std::size_t>(i));
    return 1;
}

// A record whose flags lack the mask bit passes without a mask texture.
int IdDrawRecord::CanExecute() const
{
    if (Usable(mainTexture, 0) == 0)
        return 0;
    return (nodeFlags & Idd::kNodeMaskInUse) == 0 || Usable(maskTexture, 0) != 0 ? 1 : 0;
}

// Inputs: the record; the cached depth states. Output: the record's
// vertices drawn with its shader and blend; depth states as found, culling
// counter-clockwise, blending off, the streams let go.
void IdDrawRecord::Execute()
{
    if (CanExecute() == 0) {
        IdDrawDrops::Count(IdDrawDrops::kBadTexture);
        return;
    }
    const int zEnable = Hw::GetZEnable();
    const int zWrite = Hw::GetZWriteEnable();
    // One node flag switches both the depth test and depth writing.
    const int depth = (nodeFlags & Idd::kNodeDepth) != 0 ? 1 : 0;
    Hw::SetZEnable(depth);
    Hw::SetZWriteEnable(depth);
    Hw::SetAlphaBlendEnable(1);
    // Without culling, quads whose winding is flipped by mirroring still show.
    Hw::SetCullMode(D3DCULL_NONE);
    // Segment draws ignore blendMode, and a row of 3 or more falls back to 0. Otherwise mode 4
    // reads row 0, which holds the same factors as row 4.
    const IdBlendRow& b = primitiveMode == kModeSegments
                              ? IdSegmentBlendTable[segmentBlendRow < 3 ? segmentBlendRow : 0]
                              : IdBlendTable[blendMode == kLightenMode || blendMode >= kBlendModes ? 0 : blendMode];
    Hw::SetBlendFunc(b.source, b.destination, b.operation);
    // Must come before the draw, since the inverse blend factor in rows 7 and 8 reads this state.
    if (primitiveMode != kModeSegments && (blendMode == kMutedModeA || blendMode == kMutedModeB))
        Hw::SetBlendFactor(static_cast<int>(kIdBlendFactor));
    // A number of 22 or more draws nothing, but the states below are still put back.
    if (shaderNumber < 22)
        (this->*IdShaderDrawTable[shaderNumber])();
    Hw::SetCullMode(D3DCULL_CCW);
    Hw::SetAlphaBlendEnable(0);
    Hw::SetZEnable(zEnable);
    Hw::SetZWriteEnable(zWrite);
    ClearStreams();
}

// The stream numbers must match the declaration: position, one uv pair, colour.
void IdDrawRecord::BindThree()
{
    Hw::SetVertexDeclaration(&Hw::DeclPos3TexColor);
    Hw::SetStreamSource(0, &positionStream);
    Hw::SetStreamSource(1, &uvAStream);
    Hw::SetStreamSource(2, &colourStream);
}

// uvB goes in as stream 2, which moves the colours to stream 3; a shader drawn this way needs
// uvBStream to have been written by Fill.
void IdDrawRecord::BindFour()
{
    Hw::SetVertexDeclaration(&Hw::DeclPos3Tex2Color);
    Hw::SetStreamSource(0, &positionStream);
    Hw::SetStreamSource(1, &uvAStream);
    Hw::SetStreamSource(2, &uvBStream);
    Hw::SetStreamSource(3, &colourStream);
}

// The common last step. The declaration, the streams and the shader's own values must be set
// before it, because it issues the draw.
void IdDrawRecord::Finish(cIdShader* shader)
{
    shader->SetWorldMatrix(IdWorkManager::GetWorld());
    shader->SetTexture(&mainTexture, mainIndex);
    Hw::SetCurrentShader(shader);
    Hw::DrawPrimitives(IdPrimitiveTable[primitiveMode & 3]);
}

void IdDrawRecord::BindMainTexture(cIdShader* shader)
{
    if (shader != nullptr)
        shader->SetTexture(&mainTexture, mainIndex);
}

// Draws with a shader the caller chose; the caller must have bound the streams. Null draws
// nothing.
void IdDrawRecord::DrawWith(cIdShader* shader)
{
    if (shader != nullptr)
        Finish(shader);
}

void IdDrawRecord::DrawBase()
{
    cIdShader* s = IdShaderTable(shaderNumber);
    BindThree();
    Finish(s);
}

// Uses kMessShader whatever shaderNumber says, and passes the node's second colour as the outline.
void IdDrawRecord::DrawMess()
{
    cIdShader* s = IdShaderTable(IdShaders::kMessShader);
    BindThree();
    s->SetOutlineColor(secondColour);
    Finish(s);
}

// The effect rate travels in the fourth component: a rate of 0.5 gives {0, 0, 0, 0.5}.
void IdDrawRecord::DrawMask()
{
    cIdShader* s = IdShaderTable(shaderNumber);
    BindFour();
    s->SetMaskTexture(&maskTexture, maskIndex);
    const float rate[4] = {0.0f, 0.0f, 0.0f, effectRate};
    s->SetRate(rate);
    s->SetColor2(secondColour);
    Finish(s);
}

// The screen is captured before the draw, so the background holds what was drawn up to this
// record. An effect rate of 2 gives {0.2, 0.2, -0.5, -0.5}, or zeros in the last two with
// kFlagPrevious set. Without a mask the main texture and its index fill the mask sampler.
void IdDrawRecord::DrawShimmer()
{
    cIdShader* s = IdShaderTable(shaderNumber);
    CopyScreen();
    BindFour();
    const float k = (nodeFlags & kFlagPrevious) != 0 ? 0.0f : -0.5f;
    const float rate[4] = {0.1f * effectRate, 0.1f * effectRate, k, k};
    s->SetRate(rate);
    const bool masked = (nodeFlags & Idd::kNodeMaskInUse) != 0;
    s->SetMaskTexture(masked ? &maskTexture : &mainTexture, masked ? maskIndex : mainIndex);
    s->SetBackground(ScreenCopyBank(), 0);
    Finish(s);
}

// Runs both passes in one call, for shader 15 as well as 16. With kFlagPrevious set, the first
// pass reads the previous frame's target instead of a fresh screen copy.
void IdDrawRecord::DrawBlur()
{
    const bool previous = (nodeFlags & kFlagPrevious) != 0;
    const bool masked = (nodeFlags & Idd::kNodeMaskInUse) != 0;
    if (!previous)
        CopyScreen();
    cIdShader* p1 = IdShaderTable(kBlurPass1);
    BindThree();
    p1->SetMaskTexture(masked ? &maskTexture : &mainTexture, masked ? maskIndex : mainIndex);
    const cTargetTexture* prev = PrevFrameTarget();
    p1->SetBackground(previous && prev != nullptr ? &prev->View() : ScreenCopyBank(), 0);
    const float rate1[4] = {0.0f, 0.0f, 1.0f, effectRate};
    p1->SetRate(rate1);
    Finish(p1);

    // The second capture must come after the first pass has drawn: it makes that pass's result the
    // background of the second.
    CopyScreen();
    cIdShader* p2 = IdShaderTable(kBlurPass2);
    BindThree();
    p2->SetMaskTexture(masked ? &maskTexture : &mainTexture, masked ? maskIndex : mainIndex);
    p2->SetBackground(ScreenCopyBank(), 0);
    // The third component is 2 when the first pass was asked to use the previous frame, else 1.
    const float rate2[4] = {0.0f, 0.0f, previous ? 2.0f : 1.0f, effectRate};
    p2->SetRate(rate2);
    Finish(p2);
}

// Needs four streams although it binds no mask; Fill gives this shader number a uvB stream, copied
// from uvA when there is no mask.
void IdDrawRecord::DrawOverlay()
{
    cIdShader* s = IdShaderTable(kOverlayShader);
    CopyScreen();
    BindFour();
    s->SetBackground(ScreenCopyBank(), 0);
    Finish(s);
}

void IdDrawRecord::DrawMono()
{
    cIdShader* s = IdShaderTable(kMonoShader);
    CopyScreen();
    BindFour();
    const float rate[4] = {0.0f, 0.0f, 1.0f, effectRate};
    s->SetRate(rate);
    s->SetBackground(ScreenCopyBank(), 0);
    Finish(s);
}

// ---- submission

int IdDrawTableOf(const cIdWorkBase* o)
{
    for (std::uint32_t l : kTopLayers)
        if (o->layer == l)
            return kTopTable;
    const IdDrawPass pass = o->node != nullptr ? o->node->Header()[Idd::kNodePassAt] : 0;
    return pass == 1 ? kModelPassTable : pass == 2 ? kTopTable : kUiTable;
}

namespace {

// The record size rounded up to a multiple of the alignment, so that records laid end to end all
// start aligned. With an alignment of 16, 200 bytes would become 208.
constexpr std::size_t kRecordSpan =
    (sizeof(IdDrawRecord) + IdDrawRecord::kAlignment - 1) / IdDrawRecord::kAlignment * IdDrawRecord::kAlignment;
// The innermost open block of this thread. Being per thread, it lets Take and Tally work without a
// lock.
thread_local IdDrawRecordBlock* tRecordBlock = nullptr;

// Null when the worker heap is missing or not created; the callers treat that like a full heap.
void* TakeFromWorkerHeap(std::size_t bytes)
{
    Hw::cHeapOneTime* heap = ModelDrawServices::WorkerHeap();
    return heap != nullptr && heap->IsCreated() != 0
               ? heap->Alloc(bytes, IdDrawRecord::kAlignment, Hw::kAllocNormal)
               : nullptr;
}

} // namespace

// Reserves room for all the records with one allocation. The division keeps the byte count from
// overflowing. The block becomes the thread's current one even when it got no memory, so it still
// gathers tallies.
IdDrawRecordBlock::IdDrawRecordBlock(std::size_t records) : outer_(tRecordBlock)
{
    if (records != 0 && records <= SIZE_MAX / kRecordSpan)
        if (void* block = TakeFromWorkerHeap(records * kRecordSpan)) {
            next_ = static_cast<std::uint8_t*>(block);
            end_ = next_ + records * kRecordSpan;
        }
    tRecordBlock = this;
}

// Blocks must close on the thread that opened them, in reverse order, because this puts the outer
// block back as current. The counts go straight to the shared totals, not to the outer block, and
// the record memory is not given back here.
IdDrawRecordBlock::~IdDrawRecordBlock()
{
    tRecordBlock = outer_;
    for (int i = 0; i < 3; ++i)
        if (records_[i] != 0) {
            gTallyRecords[i].fetch_add(records_[i], std::memory_order_relaxed);
            gTallyVertices[i].fetch_add(vertices_[i], std::memory_order_relaxed);
        }
}

// Returns 1 when an open block took the count; 0 tells the caller to use the atomics.
int IdDrawRecordBlock::Tally(int slot, std::uint32_t vertices)
{
    IdDrawRecordBlock* b = tRecordBlock;
    if (b == nullptr || slot < 0 || slot >= 3)
        return 0;
    ++b->records_[slot];
    b->vertices_[slot] += static_cast<int>(vertices);
    return 1;
}

// Hands out the next span of the innermost block only; an outer block is not tried. Null once the
// spans are used up, and IdSubmitDraw then allocates a single record.
void* IdDrawRecordBlock::Take()
{
    IdDrawRecordBlock* b = tRecordBlock;
    if (b == nullptr || b->next_ == b->end_)
        return nullptr;
    void* at = b->next_;
    b->next_ += kRecordSpan;
    return at;
}

// Returns 1 only when the table accepted the record.
int IdSubmitDraw(cIdWorkBase* o, std::uint32_t mode, std::uint32_t count, const float* positions, const float* uvA,
                 const float* uvB, const float* colours, IdDrawRecord** out)
{
    void* block = IdDrawRecordBlock::Take();
    if (block == nullptr)
        block = TakeFromWorkerHeap(sizeof(IdDrawRecord));
    if (block == nullptr) {
        IdDrawDrops::Count(IdDrawDrops::kNoRecord);
        return 0;
    }
    auto* r = ::new (block) IdDrawRecord();
    if (r->Fill(o, mode, count, positions, uvA, uvB, colours) != 1)
        return 0;
    // Set before the table is asked, so the caller can hold a record even when the result is 0.
    if (out != nullptr)
        *out = r;
    const std::uint32_t bucket = o->node->priority;
    const int table = IdDrawTableOf(o);
    if (OTGManager::Entry(r, table, bucket) != 1) {
        IdDrawDrops::Count(IdDrawDrops::kTableRefused);
        return 0;
    }
    // Reached only by accepted records; the count comes from the stream, after Fill's cut to
    // kMaxVertices.
    IdDrawTally::Count(table, r->positionStream.GetCount());
    return 1;
}
