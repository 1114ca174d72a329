#pragma once
// Resolves negative texture ids of materials: named entries (a key per
// texture), banks registered under a key, and thirteen indexed entries.

#include "hw/graphic/cTextureBank.h"

#include <cstdint>

class SharedTextureTable {
public:
    static constexpr int kNamed = 96;
    static constexpr int kBanks = 16;
    static constexpr int kIndexed = 13;
    static constexpr std::uint32_t kFallbackIndexed = 11;

    // Out: the texture (null = the mesh's own bank) and its index. 1, or 0
    // for an id that names no registered bank or no indexed entry.
    static int Resolve(std::uint32_t id, const cTextureBank** reference, std::uint32_t* index);
    static bool IsBankLocalId(std::uint32_t id)
    {
        return (id & 0x90000000u) == 0x90000000u && (id & 0xFF00u) != 0;
    }
    // Binds a bank under 0xA000 | ((key >> 4) & 0x5FFF); 0 when the key's low
    // four bits are set, when every entry is taken or the bind fails.
    static int RegisterBank(std::uint32_t key, const void* wtbData, std::size_t size);
    static void Set(std::uint32_t key, const cTextureBank& reference, std::uint32_t index);
    // Indexed entry (id & 0xFF); ids whose low byte names no entry are ignored.
    static void SetIndexed(std::uint32_t id, const cTextureBank& reference, std::uint32_t index);
    static void Remove(std::uint32_t key);
    // Unbinds the banks registered under that bank key (0xA000 | ...).
    static void RemoveBank(std::uint32_t bankKey);
    // Frees every named and bank entry (banks unbound).
    static void Reset();
    // The same under the shader library's names.
    static void RemoveParam(std::uint32_t key) { Remove(key); }
    static void ClearParams() { Reset(); }

    // The indexed entry of `id`, for the graphics start-up's checks; null when none.
    static const cTextureBank* Indexed(std::uint32_t id);
};
