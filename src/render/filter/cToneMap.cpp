/*
 * Turns a tone curve of floats into grey texels and uploads them to a set of textures used in
 * turn. InitToneMap must succeed first, as it supplies the textures and fills them with the
 * identity curve; each later table goes to the next buffer, which becomes the current one. The
 * textures are borrowed: releasing only drops the pointers.
 */
#include "render/filter/cToneMap.h"

#include "hw/debug/HwDebug.h"
#include "hw/debug/ProfileMark.h"
#include "render/filter/cToneMapTexture.h"

#include <cstddef>

namespace {

constexpr std::uint8_t kOpaque = 255;

std::uint8_t Level(float v)
{
    // NaN fails both comparisons and becomes 0. The conversion below truncates, so 0.5 gives 127.
    v = v > 1.0f ? 1.0f : (v >= 0.0f ? v : 0.0f);
    return static_cast<std::uint8_t>(v * 255.0f);
}

} // namespace

bool cToneMap::Fits(const cToneMapTexture* texture)
{
    if (texture == nullptr) {
        return false;
    }
    const int w = texture->Width();
    const int h = texture->Height();
    // The texel count must match exactly, since Write fills every row from a scratch buffer of
    // kEntries texels.
    return w > 0 && h > 0 && static_cast<long>(w) * h == kEntries &&
           texture->Pitch() >= static_cast<std::size_t>(w) * kBytesPerTexel;
}

bool cToneMap::InitToneMap(cToneMapTexture* first, cToneMapTexture* second)
{
    ReleaseToneMap();
    if (first == nullptr || second == nullptr) {
        HwDebugPrint("[cToneMap] no tone-map texture\n");
        return false;
    }
    if (!Fits(first) || !Fits(second)) {
        HwDebugPrint("[cToneMap] the tone-map texture cannot hold %d texels\n", kEntries);
        return false;
    }
    textures_[0] = first;
    textures_[1] = second;
    float identity[kEntries];
    for (int i = 0; i < kEntries; ++i) {
        identity[i] = static_cast<float>(i) / 255.0f;
    }
    bufferIndex_ = 0;
    bool ok = true;
    for (int b = 0; b < kBuffers; ++b) {
        // The write comes before "&& ok" so that a failed buffer does not stop the next from being
        // filled.
        ok = WriteInitial(identity) && ok;
    }
    return ok;
}

void cToneMap::ReleaseToneMap()
{
    textures_[0] = nullptr;
    textures_[1] = nullptr;
    bufferIndex_ = 0;
}

bool cToneMap::SetToneMapTable(const float* table)
{
    // Both pointers are set and cleared together, so checking the first is enough.
    if (textures_[0] == nullptr || table == nullptr) {
        return false;
    }
    ProfBegin("Filter:setToneMapTable", -1);
    const bool ok = WriteInitial(table);
    ProfEnd("Filter:setToneMapTable");
    return ok;
}

bool cToneMap::WriteInitial(const float* table)
{
    // Moves on before writing, leaving the texture used until now untouched.
    bufferIndex_ = (bufferIndex_ + 1) % kBuffers;
    return Write(table);
}

bool cToneMap::CurrentIsIdentity() const
{
    const cToneMapTexture* texture = textures_[bufferIndex_];
    return texture != nullptr && texture->Height() == 1 && identity_[bufferIndex_];
}

bool cToneMap::Write(const float* table)
{
    bool identity = true;
    for (int i = 0; i < kEntries; ++i) {
        const std::uint8_t v = Level(table[i]);
        // One entry that differs from its index is enough to lose the identity.
        identity = identity && v == i;
        std::uint8_t* texel = scratch_ + i * kBytesPerTexel;
        texel[0] = v;
        texel[1] = v;
        texel[2] = v;
        texel[3] = kOpaque;
    }
    cToneMapTexture* texture = textures_[bufferIndex_];
    // Stays false until the upload succeeds, so a half-written texture is never reported as the
    // identity.
    identity_[bufferIndex_] = false;
    const int width = texture->Width();
    const std::size_t rowBytes = static_cast<std::size_t>(width) * kBytesPerTexel;
    for (int row = 0; row < texture->Height(); ++row) {
        // Rows follow each other in the table: at width 16, row 2 starts at entry 32.
        if (!texture->WriteRow(row, scratch_ + row * rowBytes, rowBytes)) {
            HwDebugPrint("[cToneMap] row %d of buffer %d was refused\n", row, bufferIndex_);
            return false;
        }
    }
    if (!texture->Upload())
        return false;
    identity_[bufferIndex_] = identity;
    return true;
}
