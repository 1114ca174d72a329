/*
 * Files the names of a pack's members in a hash table and answers name look-ups from it with the
 * result a scan of the pack would give. Build stores a hash and a member number in each slot it
 * takes; Find hashes the wanted name the same way, follows the same probe path and confirms a hit
 * against the pack's own bytes. Until Build succeeds, and again after Clear, Find hands the call
 * to the pack's scan.
 */
#include "file/cDatNameIndex.h"

#include "file/cDatPack.h"

#include <cstring>
#include <new>

std::uint32_t cDatNameIndex::Hash(const void* name, std::size_t length)
{
    const auto* p = static_cast<const std::uint8_t*>(name);
    std::uint32_t h = 2166136261u;
    for (std::size_t i = 0; i < length; ++i)
        h = (h ^ p[i]) * 16777619u;
    return h;
}

void cDatNameIndex::Clear()
{
    slots_.reset();
    mask_ = 0;
    built_ = false;
}

void cDatNameIndex::Build(const cDatPack& pack)
{
    Clear();
    std::uint32_t count = 0;
    std::uint32_t entrySize = 0;
    const std::uint8_t* names = pack.NameTable(&count, &entrySize);
    if (!names) {
        // Nothing is found by name in such a pack; no slots are needed.
        built_ = true;
        return;
    }
    // built_ stays false here and after a failed allocation, which is what sends Find to the scan.
    if (count > kMaxMembers)
        return;
    // A power of two at least twice the count: the mask can then stand in for a modulo, and a free
    // slot remains to end each probe. 5 names get 16 slots.
    std::uint32_t capacity = 8;
    while (capacity < 2 * count)
        capacity <<= 1;
    slots_.reset(new (std::nothrow) cSlot[capacity]());
    if (!slots_)
        return;
    mask_ = capacity - 1;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* entry = names + std::uint64_t(i) * entrySize;
        const std::size_t length = strnlen(reinterpret_cast<const char*>(entry), entrySize);
        if (length == entrySize)
            continue; // unterminated: no key matches it
        const std::uint32_t hash = Hash(entry, length);
        std::uint32_t s = hash & mask_;
        // A name seen before keeps its first member.
        while (slots_[s].member != 0 &&
               !(slots_[s].hash == hash &&
                 cDatPack::EntryEquals(names + std::uint64_t(slots_[s].member - 1) * entrySize, entrySize,
                                       reinterpret_cast<const char*>(entry), length)))
            s = (s + 1) & mask_;
        if (slots_[s].member == 0)
            slots_[s] = cSlot{hash, i + 1};
    }
    built_ = true;
}

int cDatNameIndex::Find(const cDatPack& pack, const char* name) const
{
    if (!built_)
        return pack.IndexByName(name);
    // Built without slots means the pack had no usable name table, so the answer is the scan's
    // own: -1.
    if (!name || !slots_)
        return -1;
    std::uint32_t count = 0;
    std::uint32_t entrySize = 0;
    const std::uint8_t* names = pack.NameTable(&count, &entrySize);
    const std::size_t length = std::strlen(name);
    if (!names || length >= entrySize)
        return -1;
    const std::uint32_t hash = Hash(name, length);
    for (std::uint32_t s = hash & mask_; slots_[s].member != 0; s = (s + 1) & mask_) {
        const std::uint32_t member = slots_[s].member - 1;
        // Equal hashes do not prove equal names, so the bytes decide. The count test must come
        // first, as it keeps the entry address inside the table passed in now.
        if (slots_[s].hash == hash && member < count &&
            cDatPack::EntryEquals(names + std::uint64_t(member) * entrySize, entrySize, name, length))
            return static_cast<int>(member);
    }
    return -1;
}
