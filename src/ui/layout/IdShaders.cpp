/*
 * Keeps one object per layout program, loads and releases them as a set, and picks a program
 * number for a node from its header flags and its A block. IdShaderSelect yields only a number,
 * which IdShaderTable turns into the object. The set is built on the first call of Set(), and
 * gCreated counts the loads that succeeded since the last release.
 */
#include "ui/layout/IdShaders.h"

#include "file/archive/ByteLoad.h"
#include "ui/layout/IdNodeRecord.h"
#include "ui/layout/IdSpecialTexture.h"
#include "ui/layout/cIdShader.h"

namespace {

struct cIdShaderSet {
    cIdShader base{0};
    cIdShaderMask mask{1};
    cIdShaderMask2 mask2{2};
    cIdShaderMaskReverse maskReverse{3};
    cIdShaderMaskReverse2 maskReverse2{4};
    cIdShaderMaskPS maskPS{5};
    cIdShaderMaskAndPS maskAndPS{6};
    cIdShaderMaskReversePS maskReversePS{7};
    cIdShaderMaskAndReversePS maskAndReversePS{8};
    cIdShaderMaskPSEdge maskPSEdge{9};
    cIdShaderMaskAndPSEdge maskAndPSEdge{10};
    cIdShaderMaskReversePSEdge maskReversePSEdge{11};
    cIdShaderMaskAndReversePSEdge maskAndReversePSEdge{12};
    cIdShaderShimmer shimmer{13};
    cIdShaderShimmerReverse shimmerReverse{14};
    cIdShaderBlurP1 blurP1{15};
    cIdShaderBlurP2 blurP2{16};
    cIdShaderOverlay overlay{17};
    cIdShaderMono mono{18};
    cIdShader prev{19};
    cIdShader prevId{20};
    cIdShaderMess mess{21};

    // Slot n must hold the object built with number n, since CreateAll and IdShaderTable index by
    // shader number. The pointers lead into this same struct, so a copy would still point at the
    // original's members.
    cIdShader* table[IdShaders::kCount] = {
        &base,       &mask,          &mask2,         &maskReverse,          &maskReverse2, &maskPS,
        &maskAndPS,  &maskReversePS, &maskAndReversePS, &maskPSEdge,       &maskAndPSEdge, &maskReversePSEdge,
        &maskAndReversePSEdge, &shimmer, &shimmerReverse, &blurP1,         &blurP2,       &overlay,
        &mono,       &prev,          &prevId,        &mess,
    };
};

cIdShaderSet& Set()
{
    static cIdShaderSet set;
    return set;
}

int gCreated = 0;

// Node fields the choice reads.
constexpr std::uint8_t kPreviousFrameList = 2;
constexpr IdShaderNumber kPrevShader = 19, kPrevIdShader = 20, kMaskShader = 1;
constexpr std::size_t kEdgeWidthAt = Idd::kNodeEdgeColourAt + 12;

} // namespace

namespace IdShaders {

int CreateAll()
{
    // Releasing first lets a repeated call start from a count of 0. After a failed load the
    // earlier shaders stay loaded and counted until ReleaseAll.
    ReleaseAll();
    for (int n : IdShaderDesc::kCreateOrder) {
        if (Set().table[n]->Load() != 1)
            return 0;
        ++gCreated;
    }
    return 1;
}

void ReleaseAll()
{
    for (cIdShader* s : Set().table)
        s->Release();
    gCreated = 0;
}

int GetCreatedCount()
{
    return gCreated;
}

} // namespace IdShaders

cIdShader* IdShaderTable(IdShaderNumber number)
{
    return number < static_cast<IdShaderNumber>(IdShaders::kCount) ? Set().table[number] : nullptr;
}

// Entries 8 to 11 repeat 0 to 3, so the edge width changes the program only when kNodeShaderBit02
// is set as well.
const IdShaderNumber IdMaskShaderTable[16] = {1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 9, 10, 11, 12};

IdShaderNumber IdShaderSelect(const IdNodeRecord* shown)
{
    if (shown == nullptr)
        return 0;
    const std::uint8_t* h = shown->Header();
    const std::uint8_t* a = shown->Block(Idd::kBlockA);
    const std::uint32_t flags = ByteLoad::LE32(h + Idd::kNodeFlagsAt);
    const bool masked = (flags & Idd::kNodeMaskInUse) != 0;
    // Tested before the effect flag, so a previous-frame node ignores its effect kind.
    if (a[IdPatternBlock::kTextureList] == kPreviousFrameList) {
        if (PrevFrameCapture() == 0)
            return kPrevShader;
        return masked ? kMaskShader : kPrevIdShader;
    }
    if ((flags & Idd::kNodeScreenEffect) != 0) {
        switch (a[IdPatternBlock::kEffectKind]) {
        case 0:
            return (flags & Idd::kNodeShaderBit40) != 0 ? 14 : 13;
        case 1:
            return 15;
        case 2:
            return 17;
        case 3:
            return 18;
        default:
            return 0;
        }
    }
    if (!masked)
        return 0;
    // With kNodeShaderBit40, kNodeShaderBit02 and an edge width of 1.5 the index is 2 + 4 + 8 =
    // 14, which gives program 11.
    const unsigned index = ((flags & Idd::kNodeShaderBit20) != 0 ? 1u : 0u) + ((flags & Idd::kNodeShaderBit40) != 0 ? 2u : 0u) +
                           ((flags & Idd::kNodeShaderBit02) != 0 ? 4u : 0u) +
                           (ByteLoad::LEF32(h + kEdgeWidthAt) > 0.0f ? 8u : 0u);
    return IdMaskShaderTable[index];
}
