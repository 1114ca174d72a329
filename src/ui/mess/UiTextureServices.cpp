/*
 * Forwards texture banks and single keyed textures to SharedTextureTable, and keeps the resident
 * bank that RegisterPreTextures binds. The remaining functions turn ids and keys into the form the
 * table or the caller needs.
 */
#include "ui/mess/UiTextureServices.h"

#include "file/cDatPack.h"
#include "hw/debug/HwDebug.h"
#include "hw/graphic/cTextureBank.h"
#include "render/shader/SharedTextureTable.h"

namespace {

constexpr char kPreTextureName[] = "pre_texture.wtb";
constexpr std::uint32_t kPreTextureKey = 0x80000000u;
constexpr std::uint32_t kPreTextures = 12;

cTextureBank gPreTextures;

} // namespace

int RegisterPackTextures(std::uint32_t objectId, const cDatPack& pack)
{
    const int i = pack.IndexByExt("wtb", 0);
    if (i < 0)
        return 0;
    return SharedTextureTable::RegisterBank(objectId, pack.GetData(i), pack.GetSize(i));
}

void ReleaseRoomTextures(std::uint32_t roomId)
{
    if ((roomId & 0xFu) != 0)
        return;
    // The mask clears bits 13 and 15, which the OR then sets, so a bank key always has both: room
    // 0x1230 gives 0x123 and then 0xA123.
    SharedTextureTable::RemoveBank(((roomId >> 4) & 0x5FFFu) | 0xA000u);
}

int RegisterPreTextures(const cDatPack& corePack)
{
    // Unbound first, so that a pack without the file does not leave the bank on an earlier pack's
    // data.
    gPreTextures.Unbind();
    std::uint32_t size = 0;
    const void* wtb = corePack.FindByName(kPreTextureName, &size);
    if (wtb == nullptr || gPreTextures.Bind(wtb, size) == 0) {
        HwDebugPrint("RegisterPreTextures: no %s", kPreTextureName);
        return 0;
    }
    const std::uint32_t count = gPreTextures.GetCount() < kPreTextures ? gPreTextures.GetCount() : kPreTextures;
    if (count < kPreTextures)
        HwDebugPrint("RegisterPreTextures: %s holds %u of %u textures", kPreTextureName, count, kPreTextures);
    // 0-6, then 11, then 7-10, as the shaders look them up.
    constexpr std::uint32_t kOrder[kPreTextures] = {0, 1, 2, 3, 4, 5, 6, 11, 7, 8, 9, 10};
    int registered = 0;
    for (std::uint32_t index : kOrder) {
        // With a bank of 8 textures, 0-6 are set, 11 is skipped, 7 is set and 8-10 are skipped, so
        // 8 is returned.
        if (index >= count)
            continue;
        SharedTextureTable::SetIndexed(kPreTextureKey + index, gPreTextures, index);
        ++registered;
    }
    return registered;
}

void ShaderSelectSet(std::uint32_t key)
{
    SharedTextureTable::RemoveParam(key);
}

void ShaderCurrentSet()
{
    SharedTextureTable::ClearParams();
}

void ShaderSetParamA(std::uint32_t key, const cTextureBank& bank, std::uint32_t index)
{
    SharedTextureTable::Set(key, bank, index);
}

void ShaderSetParamB(std::uint32_t key, const cTextureBank& bank, std::uint32_t index)
{
    SharedTextureTable::SetIndexed(key, bank, index);
}

int DecodeShaderKey(std::uint32_t* key)
{
    if (key == nullptr || (*key & 0x90000000u) == 0)
        return 0;
    // 0x80000512 has second byte 5 and becomes 5; 0x80000012 has second byte 0 and becomes 0x12.
    const std::uint32_t second = (*key >> 8) & 0xFFu;
    *key = second != 0 ? second : (*key & 0xFFu);
    return 1;
}
