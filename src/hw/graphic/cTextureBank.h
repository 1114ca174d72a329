#pragma once
// The holder view every texture holder shares: the bank data it was bound
// from (none for created textures), its texture records and their count,
// and the row table of 2D face textures of its cube textures.

#include "hw/graphic/HwTexture.h"
#include "hw/graphic/TextureBankTable.h"

#include <cstddef>
#include <cstdint>

class cTextureBank {
public:
    // Textures of a bank of `size` bytes, shared through the bank table.
    // 0 when the holder already holds textures or the bank is refused.
    int Bind(const void* wtbData, std::size_t size);
    int BindLockable(const void* wtbData, std::size_t size);
    // Forgets the textures (they stay in the table); face rows are kept a
    // few frames for draws already queued.
    void Unbind();
    void DetachCubeFaces();
    // A view of records owned elsewhere (created textures).
    void Attach(Hw::cTextureRecord* recordArray, std::uint32_t recordCount)
    {
        data = nullptr;
        records = recordArray;
        count = recordCount;
    }
    void Clear();

    bool IsBound() const { return records != nullptr; }
    std::uint32_t GetCount() const { return count; }
    const void* GetData() const { return data; }
    UINT GetWidth(std::uint32_t i) const { return i < count ? records[i].info.Width : 0; }
    UINT GetHeight(std::uint32_t i) const { return i < count ? records[i].info.Height : 0; }
    std::int32_t GetFlagA(std::uint32_t i) const { return i < count ? records[i].flagA : 0; }
    std::int32_t GetFlagB(std::uint32_t i) const { return i < count ? records[i].flagB : 0; }
    std::int32_t IsUnavailable(std::uint32_t i) const { return i < count ? records[i].unavailable : 0; }
    std::int32_t GetKind(std::uint32_t i) const { return i < count ? records[i].kind : 0; }
    // Kinds 1, 4 and 5 (a cube target answers its cube here).
    IDirect3DBaseTexture9* GetTexture(std::uint32_t i) const;
    IDirect3DCubeTexture9* GetCubeTexture(std::uint32_t i) const;
    IDirect3DBaseTexture9* GetTextureObject(std::uint32_t i) const { return i < count ? records[i].texture : nullptr; }
    Hw::cTextureRecord* GetRecord(std::uint32_t i) const { return i < count ? &records[i] : nullptr; }
    // The 2D texture of one face of cube texture i, made on first use.
    IDirect3DTexture9* GetCubeFace(std::uint32_t i, int face);
    // The face row of texture i, made on first use (cube kinds only).
    cCubeFaceRow* GetCubeFaceRow(std::uint32_t i);
    int CopyFrom(const cTextureBank& other, std::uint32_t i);
    // Writes `bytes` of tightly packed texel rows into level 0 of texture i.
    int WriteTexels(std::uint32_t i, const void* src, std::size_t bytes);
    int SaveToFile(const char* path, std::uint32_t i) const;

    const void* data = nullptr;
    Hw::cTextureRecord* records = nullptr;
    std::uint32_t count = 0;
    DeferredTextureRelease::cEntry* cubeFaces = nullptr;

private:
    int BindWith(const void* wtbData, std::size_t size, int lockable);
    bool Available(std::uint32_t i) const { return i < count && records[i].unavailable == 0; }
};

// Level 0 of a 2D texture with a reference added; null for none or a cube.
IDirect3DSurface9* Level0Surface(IDirect3DBaseTexture9* texture);

// Copies `rows` rows of `rowBytes` between two surfaces of their own pitches.
void CopyTexelRows(std::uint8_t* to, std::size_t toPitch, const std::uint8_t* from, std::size_t fromPitch,
                   std::size_t rowBytes, std::size_t rows);
