/*
 * Turns a material's texture id into a texture reference and an index by searching three static
 * tables. The id's top bits choose the table: shared ids go to the named entries, bank ids to the
 * registered banks, the rest to the indexed entries by their low byte. References handed out point
 * into these tables, so a later change to an entry shows through them.
 */
#include "render/shader/SharedTextureTable.h"

namespace {

constexpr std::int32_t kFree = -1;
constexpr std::uint32_t kShared = 0x90000000u;
constexpr std::uint32_t kBank = 0xA0000000u;

struct cNamedEntry {
    std::int32_t key = kFree;
    cTextureBank reference;
    std::uint32_t index = 0;
};
struct cBankEntry {
    std::int32_t key = kFree;
    cTextureBank bank;
};
struct cIndexedEntry {
    std::uint32_t id = 0;
    cTextureBank reference;
    std::uint32_t index = 0;
};

cNamedEntry gNamed[SharedTextureTable::kNamed];
cBankEntry gBanks[SharedTextureTable::kBanks];
cIndexedEntry gIndexed[SharedTextureTable::kIndexed];

cIndexedEntry* IndexedOf(std::uint32_t id)
{
    const std::uint32_t slot = id & 0xFF;
    return slot < static_cast<std::uint32_t>(SharedTextureTable::kIndexed) ? &gIndexed[slot] : nullptr;
}

int FromIndexed(const cIndexedEntry* e, const cTextureBank** reference, std::uint32_t* index)
{
    if (e == nullptr)
        return 0;
    *reference = &e->reference;
    *index = e->index;
    return 1;
}

} // namespace

int SharedTextureTable::Resolve(std::uint32_t id, const cTextureBank** reference, std::uint32_t* index)
{
    *reference = nullptr;
    *index = 0;
    // Tested before the bank bits, so an id carrying both patterns counts as shared.
    if ((id & kShared) == kShared) {
        // A non-zero second byte means the mesh's own bank: 0x90000105 gives a null reference and
        // index 5.
        if ((id & 0xFF00u) != 0) {
            *index = id & 0xFF;
            return 1;
        }
        for (const cNamedEntry& e : gNamed) {
            if (static_cast<std::uint32_t>(e.key) == id && e.key != kFree) {
                *reference = &e.reference;
                *index = e.index;
                return 1;
            }
        }
        // An unknown shared id still resolves, to indexed entry 11.
        return FromIndexed(&gIndexed[kFallbackIndexed], reference, index);
    }
    if ((id & kBank) == kBank) {
        for (const cBankEntry& e : gBanks) {
            // A bank registered with key 0x120 is stored as 0xA012, so id 0xA0120005 finds it and
            // gives index 5.
            if (e.key != kFree && static_cast<std::uint32_t>(e.key) == id >> 16) {
                *reference = &e.bank;
                *index = id & 0xFF;
                return 1;
            }
        }
        return 0;
    }
    return FromIndexed(IndexedOf(id), reference, index);
}

int SharedTextureTable::RegisterBank(std::uint32_t key, const void* wtbData, std::size_t size)
{
    // The low four bits are shifted away below, so keys differing just there would collide.
    if ((key & 0xF) != 0)
        return 0;
    for (cBankEntry& e : gBanks) {
        if (e.key == kFree) {
            e.key = static_cast<std::int32_t>(0xA000u | ((key >> 4) & 0x5FFFu));
            const int bound = e.bank.Bind(wtbData, size);
            if (bound == 0)
                e.key = kFree;
            return bound;
        }
    }
    return 0;
}

void SharedTextureTable::Set(std::uint32_t key, const cTextureBank& reference, std::uint32_t index)
{
    for (cNamedEntry& e : gNamed) {
        // Takes the first entry that is free or has this key; with the table full of other keys
        // nothing is stored.
        if (e.key == kFree || static_cast<std::uint32_t>(e.key) == key) {
            e.key = static_cast<std::int32_t>(key);
            e.reference = reference;
            e.index = index;
            return;
        }
    }
}

void SharedTextureTable::SetIndexed(std::uint32_t id, const cTextureBank& reference, std::uint32_t index)
{
    if (cIndexedEntry* e = IndexedOf(id)) {
        e->id = id;
        e->reference = reference;
        e->index = index;
    }
}

void SharedTextureTable::Remove(std::uint32_t key)
{
    // Goes through the whole table: Set may have put the key into an entry freed ahead of an older
    // one with the same key.
    for (cNamedEntry& e : gNamed) {
        if (e.key != kFree && static_cast<std::uint32_t>(e.key) == key)
            e.key = kFree;
    }
}

void SharedTextureTable::RemoveBank(std::uint32_t bankKey)
{
    for (cBankEntry& e : gBanks) {
        if (e.key != kFree && static_cast<std::uint32_t>(e.key) == bankKey) {
            e.key = kFree;
            if (e.bank.IsBound())
                e.bank.Unbind();
        }
    }
}

// The indexed entries are not touched and keep their references.
void SharedTextureTable::Reset()
{
    for (cNamedEntry& e : gNamed) {
        e.key = kFree;
        e.index = 0;
    }
    for (cBankEntry& e : gBanks) {
        e.key = kFree;
        if (e.bank.IsBound())
            e.bank.Unbind();
    }
}

const cTextureBank* SharedTextureTable::Indexed(std::uint32_t id)
{
    const cIndexedEntry* e = IndexedOf(id);
    return e != nullptr ? &e->reference : nullptr;
}
