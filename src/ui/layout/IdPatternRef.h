#pragma once
// The texture reference of a layout object's texture A or mask: a pattern
// of a cached layout (its record and cells, read in place), a whole bank
// (an effect texture or a render target; the cell id is the texture
// number) or a movie's frame texture (texture 0). Cells are looked up by
// their id byte; sizes are in texels of the cell's own texture.
//
// A pattern bound through IdDataManager::BindPattern keeps its layout
// cached: the bind takes one reference on the entry, dropped at the next
// bind and at Release.

#include "platform/math/D3DXMath.h"
#include "ui/layout/IdTextureRef.h"

#include <cstddef>
#include <cstdint>

struct IdPatternRef : IdTextureRef {
    // The entry this reference holds and its serial; null / 0 none.
    const IdDataEntry* heldEntry = nullptr;
    std::uint32_t heldSerial = 0;
    // The last layout look-up that found no layout with the pattern, and
    // the cache's ready count at that time.
    struct cMiss {
        bool valid = false;
        std::uint16_t pattern = 0;
        int kind = -1;
        int number = 0;
        std::uint32_t generation = 0;
    } miss;

    IdPatternRef() = default;
    ~IdPatternRef();
    IdPatternRef(const IdPatternRef&) = delete;
    IdPatternRef& operator=(const IdPatternRef&) = delete;

    // List kind 0 from a ready entry (its bank bound, the first record with
    // that id found); an entry that is null or not ready leaves it unbound.
    // Takes no hold.
    void BindToEntry(const IdDataEntry* entry, std::uint16_t patternId);
    // List kind 1 from bank data (an effect texture) or from a bank bound
    // elsewhere (a render target); none: unbound.
    void SetTexture(const void* bankData, std::size_t size, std::uint16_t id);
    void SetTexture(const cTextureBank* source, std::uint16_t id);
    // List kind 2 when the movie gives its frame texture, else unbound.
    void SetMovie(std::uint32_t movieHandle);
    // Unbound, no textures, no hold.
    void Release();
    // Gives the hold back (the entry stays the last layout binding).
    void DropHold();

    // The bank holds a usable texture 0.
    int IsReady() const { return HasValidTexture(); }
    // The first cell of the bound pattern with that id (list kind 0, ready).
    const std::uint8_t* FindCell(std::uint32_t cellId) const;
    int HasCell(std::uint32_t cellId) const;
    std::uint32_t GetTextureIndex(std::uint32_t cellId) const;
    // Texels of the cell (or of the whole texture); 0 unbound or not ready.
    int GetCellSize(float* width, float* height, std::uint32_t cellId) const;
    int GetLastCell(std::uint32_t* out) const;
    // x and y times the cell size (z times 0), or divided by it (a zero
    // size gives 0); the GetCellSize answer.
    int ScaleByCellSize(D3DXVECTOR4* out, const D3DXVECTOR4& in, std::uint32_t cellId) const;
    int DivideByCellSize(D3DXVECTOR4* out, const D3DXVECTOR4& in, std::uint32_t cellId) const;
    // The pattern's cell count (list kind 0) or the bank's texture count.
    std::uint32_t CellCount() const;

private:
    bool Usable() const { return bound != 0 && IsReady() != 0; }
    void TextureSize(float* width, float* height, std::uint32_t texture) const;
};
