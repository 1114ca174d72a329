/*
 * Reads members out of a pack held in memory, by number, name or extension, and refuses offsets
 * that lead outside it. Each query starts again from the raw header: Tables checks the header and
 * the tables, then Member checks the one member asked for. Look-ups by name or extension first
 * turn the key into a member number, with -1 for no match, and pass that number on, so a failed
 * search ends as null or size 0. Nothing is cached between calls, and the caller must keep the
 * bytes alive while the view is in use.
 */
#include "file/cDatPack.h"

#include "file/archive/ByteLoad.h"
#include "hw/debug/HwDebug.h"

#include <cstring>

using ByteLoad::InRange;
using ByteLoad::LE32;

bool cDatPack::EntryEquals(const std::uint8_t* entry, std::size_t entrySize, const char* key, std::size_t keyLength)
{
    // Comparing one byte more than the key takes in the terminator, so key "ab" does not match
    // entry "abc". The length test keeps that extra byte inside the entry; key must itself be
    // terminated at keyLength.
    return keyLength < entrySize && std::memcmp(entry, key, keyLength + 1) == 0;
}

const void* cDatPack::Set(const void* pack, std::uint32_t size)
{
    // Nothing is checked yet; a bad pack shows up at the first query. A null pack forces the size
    // to 0.
    pack_ = pack;
    size_ = pack ? size : 0;
    return pack_;
}

bool cDatPack::Tables(cTables* t) const
{
    if (!pack_)
        return false;
    if (size_ < kHeaderSize) {
        HwDebugPrint("cDatPack: pack of %u bytes is shorter than its header", size_);
        return false;
    }
    const std::uint8_t* p = Bytes();
    *t = cTables{LE32(p + 4), LE32(p + 8), LE32(p + 12), LE32(p + 16), 0, LE32(p + 20)};
    // Worked out in 64 bits, since a count of 0x40000000 times 4 would wrap to 0 in 32 bits and
    // pass the range test. The offset table is required; an offset of 0 for the others means the
    // pack has no such table.
    const std::uint64_t table = std::uint64_t(t->count) * 4;
    if (!InRange(t->offsets, table, size_) || (t->exts && !InRange(t->exts, table, size_)) ||
        (t->sizes && !InRange(t->sizes, table, size_))) {
        HwDebugPrint("cDatPack: a table of %u members lies outside the pack of %u bytes", t->count, size_);
        return false;
    }
    if (t->names) {
        // The name table opens with a 4-byte entry size, which has to be inside the pack before it
        // can be read. With 3 members of 16 bytes the whole table takes 4 + 48 = 52 bytes.
        if (!InRange(t->names, 4, size_)) {
            HwDebugPrint("cDatPack: name table outside the pack");
            return false;
        }
        t->nameSize = LE32(p + t->names);
        if (t->nameSize == 0 || !InRange(t->names + 4ull, std::uint64_t(t->count) * t->nameSize, size_)) {
            HwDebugPrint("cDatPack: name table of %u entries of %u bytes is invalid", t->count, t->nameSize);
            return false;
        }
    }
    return true;
}

int cDatPack::Count() const
{
    cTables t;
    return Tables(&t) ? static_cast<int>(t.count) : 0;
}

void* cDatPack::Member(const cTables& t, int i, std::uint32_t* outSize) const
{
    *outSize = 0;
    // The offset and size tables are read below without further checks, so t must come from a
    // successful Tables call. This test also catches the -1 of a failed search.
    if (i < 0 || static_cast<std::uint32_t>(i) >= t.count)
        return nullptr;
    const std::uint32_t offset = LE32(Bytes() + t.offsets + 4ull * i);
    // Offset 0 marks a member that is missing, which is no error and prints no message.
    if (offset == 0)
        return nullptr;
    const std::uint32_t size = t.sizes ? LE32(Bytes() + t.sizes + 4ull * i) : 0;
    // Without a size table the size counts as 0, so the start is tested separately: an offset
    // equal to the pack's size addresses no byte.
    if (!InRange(offset, size, size_) || (!t.sizes && offset >= size_)) {
        HwDebugPrint("cDatPack: member %d at %u of %u bytes lies outside the pack of %u bytes", i, offset, size,
                     size_);
        return nullptr;
    }
    *outSize = size;
    return const_cast<std::uint8_t*>(Bytes()) + offset;
}

void* cDatPack::GetData(int i) const
{
    std::uint32_t size = 0;
    return MemberAt(i, &size);
}

std::uint32_t cDatPack::GetSize(int i) const
{
    // 0 can mean a missing member, an empty one or a pack without a size table.
    std::uint32_t size = 0;
    MemberAt(i, &size);
    return size;
}

int cDatPack::IndexByExt(const char* ext, int n) const
{
    cTables t;
    if (!ext || !Tables(&t) || !t.exts)
        return -1;
    const std::size_t length = std::strlen(ext);
    // n counts matches from 0 and drops only when an entry matches: with "tex", "snd", "tex",
    // asking for "tex" and n = 1 gives member 2. An entry has 4 bytes with its terminator, so
    // longer extensions than 3 characters match nothing.
    for (std::uint32_t i = 0; i < t.count; ++i)
        if (EntryEquals(Bytes() + t.exts + 4ull * i, kExtEntrySize, ext, length) && n-- == 0)
            return static_cast<int>(i);
    return -1;
}

int cDatPack::IndexByName(const char* name) const
{
    std::uint32_t count = 0;
    std::uint32_t entrySize = 0;
    const std::uint8_t* entry = name ? NameTable(&count, &entrySize) : nullptr;
    if (!entry)
        return -1;
    const std::size_t length = std::strlen(name);
    for (std::uint32_t i = 0; i < count; ++i, entry += entrySize)
        if (EntryEquals(entry, entrySize, name, length))
            return static_cast<int>(i);
    return -1;
}

void* cDatPack::FindByExt(const char* ext, int n) const { return GetData(IndexByExt(ext, n)); }

void* cDatPack::FindByName(const char* name, std::uint32_t* outSize) const
{
    // Cleared before the early returns, so a caller never reads a stale size after a failure.
    if (outSize)
        *outSize = 0;
    if (!pack_ || !name)
        return nullptr;
    if (*name == 0) {
        if (outSize)
            *outSize = size_;
        return const_cast<void*>(pack_);
    }
    return MemberAt(IndexByName(name), outSize);
}

void* cDatPack::MemberAt(int i, std::uint32_t* outSize) const
{
    std::uint32_t size = 0;
    cTables t;
    void* data = Tables(&t) ? Member(t, i, &size) : nullptr;
    if (outSize)
        *outSize = size;
    return data;
}

const std::uint8_t* cDatPack::NameTable(std::uint32_t* count, std::uint32_t* entrySize) const
{
    cTables t;
    // On null the outputs are left as they were, so callers set them beforehand.
    if (!Tables(&t) || !t.names)
        return nullptr;
    *count = t.count;
    *entrySize = t.nameSize;
    return Bytes() + t.names + 4;
}

std::uint32_t cDatPack::SizeByExt(const char* ext, int n) const { return GetSize(IndexByExt(ext, n)); }

std::uint32_t cDatPack::SizeByName(const char* name) const
{
    // An empty name gives 0 here, although FindByName reports the pack's full size for it.
    if (!name || *name == 0)
        return 0;
    return GetSize(IndexByName(name));
}

int cDatPack::NameOf(char* dst, std::size_t dstSize, const void* pointer) const
{
    cTables t;
    // A null pointer must be refused, because GetData also gives null for a missing member and the
    // two would compare equal.
    if (!dst || dstSize == 0 || !pointer || !Tables(&t) || !t.names)
        return 0;
    for (std::uint32_t i = 0; i < t.count; ++i) {
        // Only the exact start of a member matches; when members share an offset, the lowest
        // number wins.
        if (GetData(static_cast<int>(i)) != pointer)
            continue;
        const auto* entry = reinterpret_cast<const char*>(Bytes() + t.names + 4 + std::uint64_t(i) * t.nameSize);
        const std::size_t length = strnlen(entry, t.nameSize);
        if (length == t.nameSize) {
            HwDebugPrint("cDatPack: name of member %u is not terminated", i);
            return 0;
        }
        // A long name is cut and still counts as found: 12 characters into 8 bytes gives 7 and the
        // terminator.
        const std::size_t n = length < dstSize - 1 ? length : dstSize - 1;
        std::memcpy(dst, entry, n);
        dst[n] = 0;
        return 1;
    }
    return 0;
}
