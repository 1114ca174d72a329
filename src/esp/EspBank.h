#pragma once
// One registered EF2 block under an owner id: its name, use count, and the
// block's textures and models made available to the particles. Texture and
// model records come from two fixed pools of 1,024; records of numbers below
// 512 are also chained by number across all banks (oldest first), so that a
// particle can use a texture or model of another bank.
//
// Banks change only within a change of the bank table (EspBankReads.h,
// under the manager lock); lookups run within a read, or on the effect
// workers while no bank changes.

#include "esp/Ef2Block.h"
#include "file/cDatPack.h"
#include "hw/graphic/cTextureBank.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

struct EspTextureRec {
    std::uint32_t ownerId = 0;
    std::uint32_t number = 0;
    cTextureBank bank;
    EspTextureRec* prev = nullptr; // the bank's list
    EspTextureRec* next = nullptr;
    EspTextureRec* chainPrev = nullptr; // the chain of its number
    EspTextureRec* chainNext = nullptr;
};

struct EspModelFile {
    const void* data = nullptr; // null when the pack has none
    std::uint32_t size = 0;
};

struct EspModelRec {
    std::uint32_t ownerId = 0;
    std::uint32_t number = 0;
    cDatPack pack;
    EspModelFile wmb, wtb, txt;
    EspModelRec* prev = nullptr;
    EspModelRec* next = nullptr;
    EspModelRec* chainPrev = nullptr;
    EspModelRec* chainNext = nullptr;
};

class EspBank {
public:
    static constexpr std::size_t kNameSize = 8;
    static constexpr std::uint32_t kChainedNumbers = 512;
    static constexpr int kPoolRecords = 1024;

    void Init();
    int IsUsed() const { return name[0] != 0 ? 1 : 0; }
    // The name, read within its field (a full field has no terminator).
    std::string_view Name() const;

    // 1 when the block starts with "EF2\0".
    static int IsEf2(const void* block, std::size_t size) { return Ef2::Ef2Block::HasMagic(block, size); }

    // A bank not in use takes the block (checked against its size; the
    // switch table too when `withSwitches`), a use, and the block's textures
    // and models. A bank in use counts one more use of the same block and
    // returns it; another block changes nothing. A refused block leaves the
    // bank unchanged.
    const void* Register(std::uint32_t owner, const char* bankName, const void* block, std::size_t size,
                         bool withSwitches = false);
    // Takes owner, name and a checked block without a use, textures or
    // models; a bank in use is left alone.
    void Bind(std::uint32_t owner, const char* bankName, const void* block, std::size_t size,
              bool withSwitches = false);
    // One use less; the last (or the release of a bound bank) gives back the
    // textures and models and frees the bank. 0, and nothing changes, for a
    // bank not in use.
    int Release();

    // Effect table 1 (key 0-255) and table 2 (key = number - 256) of a
    // checked block: 1 and the definition, or 0 and a null view.
    static int FindEffect(const void* block, std::uint32_t key, Ef2::EffectDef* out);
    static int FindEffectHigh(const void* block, std::uint32_t key, Ef2::EffectDef* out);
    int GetEffect(std::uint32_t number, Ef2::EffectDef* out) const { return FindEffect(data, number, out); }
    int GetEffectHigh(std::uint32_t number, Ef2::EffectDef* out) const
    {
        return FindEffectHigh(data, number - Ef2::kHighEffects, out);
    }

    // The bank's own first record of a number: 1 and the record, or 0 and null.
    int FindTexture(std::uint32_t number, const EspTextureRec** out) const;
    int FindModel(std::uint32_t number, const EspModelRec** out) const;
    // The record that registered the number first, of any bank; null for
    // numbers from 512 on.
    static const EspTextureRec* ChainedTexture(std::uint32_t number);
    static const EspModelRec* ChainedModel(std::uint32_t number);

    // Empties the chains and both pools (the manager's start and end).
    static void ResetIndexes();
    // Records in use, for tests and the debug display.
    static int TextureRecordsInUse();
    static int ModelRecordsInUse();

    std::uint32_t ownerId = 0;
    char name[kNameSize] = {};
    const void* data = nullptr;
    std::size_t dataSize = 0;
    EspTextureRec* textures = nullptr;
    EspModelRec* models = nullptr;
    EspTextureRec* lastTexture = nullptr;
    EspModelRec* lastModel = nullptr;
    std::int32_t useCount = 0;
    std::int32_t liveCount = 0;

private:
    void Take(std::uint32_t owner, const char* bankName, const void* block, std::size_t size);
    void RegisterTextures();
    void RegisterModels();
};
