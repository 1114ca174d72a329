#pragma once
// A layout object's hold on one of its two textures: a pattern of a cached
// layout (bound by the pattern look-up), a whole texture bank, or the frame
// texture of a movie. Each bind replaces the one before; a reference that is
// not bound holds no textures.

#include "hw/graphic/cTextureBank.h"

#include <cstddef>
#include <cstdint>

struct IdDataEntry;

struct IdTextureRef {
    enum eSource : std::int32_t { kSourceLayout = 0, kSourceBank = 1, kSourceMovie = 2 };
    // Widths above this are no usable texture.
    static constexpr std::uint32_t kMaxWidth = 0x10000000u;

    std::int32_t bound = 0;
    std::int32_t source = kSourceLayout;
    std::uint16_t number = 0;
    std::int32_t layoutKind = -1;
    std::int32_t layoutNumber = 0;
    const std::uint8_t* pattern = nullptr;
    const std::uint8_t* patternRecords = nullptr;
    const std::uint8_t* cells = nullptr;
    const IdDataEntry* layoutEntry = nullptr;
    cTextureBank bank;

    // Source 1 with the given number. No data, or data the bank table
    // refuses (logged): unbound with an empty bank, nothing else changes.
    // 1 when bound.
    int BindBank(const void* bankData, std::size_t size, std::uint16_t textureSet);
    // Source 1 over the textures of a bank bound elsewhere (a render
    // target's); a source that holds none leaves the reference unbound.
    int BindView(const cTextureBank& source, std::uint16_t textureSet);
    // Source 2 when the movie gives its frame texture, else unbound with an
    // empty bank.
    int BindMovie(std::uint32_t movieHandle);
    // 1 when the bank holds a first texture wider than 0 and at most
    // kMaxWidth; the bound flag and the source are not looked at.
    int HasValidTexture() const;

protected:
    // Lets the bank's textures go (the bank table binds only an empty
    // holder).
    void DropBank();
    void SetWhole(std::int32_t wholeSource, std::uint16_t wholeNumber);
};
