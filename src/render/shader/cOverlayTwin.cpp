/*
 * Builds a small material record in memory and feeds it to an Efs07 table variant, so that a batch
 * can be drawn again with an overlay texture. SelectOverlayTwin must run first: it picks one of
 * two static twins and stores the batch's variant in it, and BindConstants returns at once without
 * that variant or a snapshot. BindConstants then chooses texture ids from the variant's sampler
 * slots, lays out the vectors, and lends the table variant a recoloured copy of the snapshot for
 * one call. The twins are shared objects, so a selection holds only until the next one.
 */
#include "render/shader/cOverlayTwin.h"

#include "render/shader/cModelShaderLib.h"

#include <cstring>

namespace {

constexpr int kEfs07Id = 119;
constexpr int kEfs07NormalId = 120;
constexpr int kEfs04NormalId = 106;
constexpr int kPls02Id = 88;
constexpr std::uint32_t kFlagWarmColour = 0x8000000;
constexpr float kGateFull = 0.99f;
constexpr float kGain = 4.0f;
constexpr float kFactors[4] = {1.0f, 1.05f, 1.15f, 1.0f};
constexpr float kWarm[4] = {4.25f, 2.75f, 1.75f, 1.0f};
constexpr float kCool[4] = {1.7f, 1.1f, 0.7f, 1.0f};
constexpr float kShadeGlow = 5.0f;

// Bases whose texture is taken one slot lower.
constexpr int kLowerBXXXX[] = {68, 132, 113, 182, 187, 179, 127, 151};
constexpr int kLowerBXNXX[] = {67, 127, 179, 187};
constexpr int kMagIds[] = {69, 70, 81, 82, 168};

constexpr std::size_t kHeader = 4;
constexpr int kMaxTextures = 4;
constexpr int kMaxVectors = 11;

template <std::size_t N>
bool IsOneOf(const cModelShaderVariant* v, const int (&ids)[N])
{
    // Ids index ModelShaderTable and the match is by pointer, so a variant outside the table
    // matches nothing.
    for (int id : ids) {
        if (ModelShaderTable[static_cast<std::size_t>(id)] == v)
            return true;
    }
    return false;
}

bool InShadeRange(std::int32_t environment)
{
    // Both ends count: -9 and -2 are in range, -1 and 0 are not.
    return environment >= -9 && environment <= -2;
}

// Texture id `slot` of the material; the default texture for a slot below 0
// or past the record.
std::int32_t TextureAt(const std::uint8_t* material, std::size_t bytes, int slot)
{
    const std::size_t at = kHeader + sizeof(std::int32_t) * static_cast<std::size_t>(slot);
    // A negative slot wraps in the unsigned offset above, so it is rejected before the offset is
    // compared. Slot 2 starts at 4 + 4 * 2 = 12 and needs a record of at least 16 bytes.
    if (material == nullptr || slot < 0 || at + sizeof(std::int32_t) > bytes)
        return cOverlayTwin::kDefaultTexture;
    std::int32_t id = 0;
    // Copied bytewise because a byte pointer promises no alignment for a 32-bit read.
    std::memcpy(&id, material + at, sizeof id);
    return id;
}

// The descriptor array begins at kFirstNumberedId, hence the subtraction.
cOverlayTwin gBXXXX(ModelShaderDesc::kNumberedDescs[kEfs07Id - ModelShaderDesc::kFirstNumberedId], false);
cOverlayTwin gBXNXX(ModelShaderDesc::kNumberedDescs[kEfs07NormalId - ModelShaderDesc::kFirstNumberedId], true);

} // namespace

int cOverlayTwin::Create()
{
    const int result = cModelShaderTableVariant::Create();
    // Cleared after the base Create, so the zero stands whatever that call stored.
    mSamplerCount = 0;
    return result;
}

// Inputs: mBaseVariant, the batch's material (its extent in mMaterialBytes),
// mSnapshot. Output: the Efs07 table variant's constants for a record built
// here, the twin's own textures bound; the snapshot and the table variant's
// snapshot pointer as they were.
void cOverlayTwin::BindConstants(const std::uint8_t* material)
{
    if (mSnapshot == nullptr || mBaseVariant == nullptr)
        return;
    const cMeshSnapshot& s = *mSnapshot;
    const bool shade = InShadeRange(s.environmentIndex);
    const int lower = mNormal ? (IsOneOf(mBaseVariant, kLowerBXNXX) ? 1 : 0)
                              : (IsOneOf(mBaseVariant, kLowerBXXXX) ? 1 : 0);
    // A last slot of 3 becomes 2 for a listed base. Slot 0 becomes -1, which TextureAt answers
    // with the default texture.
    const int a = mBaseVariant->mLastSamplerSlot - lower;
    const int b = mBaseVariant->mSecondLastSamplerSlot - lower;

    std::int32_t ids[kMaxTextures] = {TextureAt(material, mMaterialBytes, 0), kOverlayTexture, kDefaultTexture,
                                      kDefaultTexture};
    int count = 3;
    if (mNormal) {
        count = 4;
        ids[2] = TextureAt(material, mMaterialBytes, b);
        if (shade)
            ids[3] = TextureAt(material, mMaterialBytes, a);
        if (mBaseVariant == ModelShaderTable[kEfs04NormalId] || mBaseVariant == ModelShaderTable[kEfs07NormalId])
            cModelShaderLib::lookOverride.on = 0;
    } else {
        if (shade && mBaseVariant != ModelShaderTable[kPls02Id])
            ids[2] = TextureAt(material, mMaterialBytes, a);
        // Must follow the shade choice above, because it overrides ids[2] as well as ids[0].
        if (IsOneOf(mBaseVariant, kMagIds)) {
            ids[0] = kMagTexture;
            ids[2] = kDefaultTexture;
            cModelShaderLib::lookOverride.on = 0;
        }
    }

    // The record: header, the ids, then c40 = (1, 1), [c41 = (1) in BXNXX],
    // (2), the shade glow, 0, (1000), (10000).
    std::uint8_t record[kHeader + sizeof(std::int32_t) * kMaxTextures + sizeof(float) * 4 * kMaxVectors] = {};
    std::memcpy(record + kHeader, ids, sizeof(std::int32_t) * static_cast<std::size_t>(count));
    float c[kMaxVectors][4] = {};
    int k = 0;
    c[k][0] = 1.0f;
    c[k++][1] = 1.0f;
    if (mNormal)
        c[k++][0] = 1.0f;
    c[k++][0] = 2.0f;
    // The index is kept because the extra BXNXX vector moves the glow from 2 to 3. It stays zero
    // unless the shade branch below fills it.
    const int glow = k++;
    ++k; // 0
    c[k++][0] = 1000.0f;
    c[k++][0] = 10000.0f;

    // The colour for this draw, on a copy of the snapshot.
    cMeshSnapshot drawn = s;
    // A low gate wins over shade and replaces the whole colour, so no glow is set then. With a
    // full gate and no shade, red, green and blue are scaled by 4, 4.2 and 4.6, and alpha is kept.
    if (s.layerColourGate < kGateFull) {
        std::memcpy(drawn.colour, (s.flags & kFlagWarmColour) != 0 ? kWarm : kCool, sizeof drawn.colour);
    } else if (shade) {
        c[glow][0] = kShadeGlow;
    } else {
        for (int i = 0; i < 3; ++i)
            drawn.colour[i] *= kGain * kFactors[i];
        drawn.colour[3] *= kFactors[3];
    }
    // Copied only now, since the branch above may still write the glow. The vectors start right
    // after the ids used, at byte 16 for three ids or 20 for four.
    std::memcpy(record + kHeader + sizeof(std::int32_t) * static_cast<std::size_t>(count), c, sizeof(float) * 4 * static_cast<std::size_t>(k));

    cModelShaderVariant& table = *ModelShaderTable[mNormal ? kEfs07NormalId : kEfs07Id];
    table.mSnapshot = &drawn;
    // Three ids and six vectors give 4 + 12 + 96 = 112 bytes; four ids and seven vectors give 132.
    table.mMaterialBytes = kHeader + sizeof(std::int32_t) * static_cast<std::size_t>(count) +
                           sizeof(float) * 4 * static_cast<std::size_t>(k);
    table.BindConstants(record);
    // The copy dies with this call, so the table variant must not keep its address.
    table.mSnapshot = &s;
    Program(0).BindTextures(s.textures, mNormal ? s.alternateTextures : nullptr, ids, count);
}

cOverlayTwin& OverlayTwins::BXXXX()
{
    return gBXXXX;
}

cOverlayTwin& OverlayTwins::BXNXX()
{
    return gBXNXX;
}

void OverlayTwins::CreateAll()
{
    gBXXXX.Create();
    gBXNXX.Create();
}

void OverlayTwins::ReleaseAll()
{
    gBXXXX.Release();
    gBXNXX.Release();
}

cModelShaderVariant* cModelShaderLib::SelectOverlayTwin(cModelShaderVariant* base)
{
    // A null base selects BXXXX, whose BindConstants then does nothing.
    cOverlayTwin& twin = base != nullptr && base->mTwinSelect != 0 ? gBXNXX : gBXXXX;
    twin.mBaseVariant = base;
    return &twin;
}
