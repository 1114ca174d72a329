#pragma once
// What a defeated enemy or a broken object leaves: the drop table "drp" of
// the resident core pack. A drop key selects an entry (several entries may
// share a key: the n-th of them); the entry gives the chance that anything
// drops and weighted outcomes, each an item object or an amount of
// currency. The table is a view into the pack, which stays loaded; a table
// whose counts or offsets leave the member is refused whole.

#include <cstdint>

class cDatPack;

constexpr std::uint32_t kCurrencyDropId = 0x90000;
inline bool IsCurrencyDrop(std::uint32_t id) { return id == kCurrencyDropId; }

struct cDropEntry {
    std::int16_t key;
    std::uint8_t outcomeCount;
    std::uint8_t chance;          // percent
    std::uint32_t outcomeOffset;  // from the member start
    std::int32_t totalWeight;
};

struct cDropOutcome {
    std::int32_t kind;            // negative: currency
    std::int32_t value;           // item object id or currency amount
    std::int32_t weight;
};

class DropTable {
public:
    static constexpr const char* kExtension = "drp";
    static constexpr std::uint32_t kHeaderSize = 12;
    static constexpr std::uint32_t kEntrySize = 12;
    static constexpr std::uint32_t kOutcomeSize = 12;

    // Takes the pack's first "drp" member; 1 when it was found and is sound.
    static int Attach(const cDatPack& pack);
    // Takes a member directly (same checks).
    static int AttachMember(const void* data, std::uint32_t size);
    static void Detach();
    static bool Attached();
    static bool IsCurrency(std::uint32_t id) { return IsCurrencyDrop(id); }

    // The n-th entry whose key equals the low 16 bits of key.
    static bool Find(int key, int n, cDropEntry* out);
    static bool Outcome(const cDropEntry& entry, int i, cDropOutcome* out);
    // 1 when something drops: the item id, or kCurrencyDropId and the amount.
    static int Roll(int key, std::uint32_t* outId, std::int32_t* outAmount, int n = 0);
    // Roll of key + 1024, on the second entry while a battle runs.
    static int RollVariant(int key, std::uint32_t* outId, std::int32_t* outAmount);
    static int IndexOf(int key, std::uint32_t id, std::int32_t amount, int n);

    // False (with a message) when a count or offset leaves the member.
    static bool Check(const void* data, std::uint32_t size);
};
