/*
 * Decodes the movie table into memory and answers searches of it by index, id or name. Load fills
 * two vectors in step, so the key at index i belongs to the entry at index i, and a name match in
 * one gives the place in the other. Searches walk from the front and hand out pointers into the
 * entry vector, which a later Load or Clear makes invalid.
 */
#include "scene/MovieList.h"

#include "file/archive/ByteLoad.h"
#include "hw/debug/HwDebug.h"

#include <array>
#include <cstring>
#include <vector>

namespace MovieList {

namespace {

std::vector<cMovieEntry> gEntries;
// Each name in small letters, zero after its end, as a 32-byte key: a
// lookup lowers its name once and compares whole keys.
using cKey = std::array<unsigned char, cMovieEntry::kNameSize>;
std::vector<cKey> gKeys;

unsigned char Lower(char c)
{
    // Through unsigned char, bytes from 0x80 up compare as large values and pass unchanged; 'M'
    // (77) becomes 'm' (109).
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + ('a' - 'A')) : u;
}

cKey KeyOf(const char* name)
{
    cKey key = {};
    // Stops at 32 bytes, so a longer name is compared by its first 32 alone; the zeros left behind
    // a shorter one let whole keys be compared.
    for (std::size_t i = 0; i < key.size() && name[i] != '\0'; ++i)
        key[i] = Lower(name[i]);
    return key;
}

cMovieEntry Decode(const std::uint8_t* p)
{
    cMovieEntry e = {};
    std::memcpy(e.name, p, cMovieEntry::kNameSize);
    // A name filling all 32 bytes has no zero in the file; the extra byte ends it.
    e.name[cMovieEntry::kNameSize] = '\0';
    e.id = static_cast<std::int32_t>(ByteLoad::LE32(p + 32));
    e.kind = static_cast<std::int32_t>(ByteLoad::LE32(p + 36));
    e.gameSound = p[40];
    e.endMode = p[41];
    e.param42 = static_cast<std::int8_t>(p[42]);
    e.vibrationKey = p[43];
    e.width = static_cast<std::int16_t>(ByteLoad::LE16(p + 44));
    e.height = static_cast<std::int16_t>(ByteLoad::LE16(p + 46));
    e.param48 = ByteLoad::LE32(p + 48);
    e.volumeDb = ByteLoad::LEF32(p + 52);
    e.subtitleFile = static_cast<std::int16_t>(ByteLoad::LE16(p + 56));
    e.volumeCategory = p[58];
    e.flags = ByteLoad::LE32(p + 60);
    return e;
}

} // namespace

int Load(const void* data, std::uint32_t size)
{
    // Cleared before the checks, so a refused table leaves no old entries.
    Clear();
    const auto* p = static_cast<const std::uint8_t*>(data);
    if (p == nullptr || size < kHeaderSize) {
        HwDebugPrint("[MovieList] no table header (%u bytes)\n", size);
        return 0;
    }
    const std::uint32_t count = ByteLoad::LE32(p + 8);
    const std::uint32_t offset = ByteLoad::LE32(p + 12);
    // The product is taken in 64 bits: 0x04000000 entries of 64 bytes would wrap to 0 in 32 bits
    // and pass.
    if (!ByteLoad::InRange(offset, std::uint64_t(count) * kEntrySize, size)) {
        HwDebugPrint("[MovieList] %u entries at 0x%x leave the table (%u bytes)\n", count, offset, size);
        return 0;
    }
    gEntries.reserve(count);
    gKeys.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        gEntries.push_back(Decode(p + offset + i * kEntrySize));
        gKeys.push_back(KeyOf(gEntries.back().name));
    }
    return 1;
}

void Clear()
{
    gEntries.clear();
    gEntries.shrink_to_fit();
    gKeys.clear();
    gKeys.shrink_to_fit();
}

int Count()
{
    return static_cast<int>(gEntries.size());
}

const cMovieEntry* GetAt(int i)
{
    return i >= 0 && i < Count() ? &gEntries[static_cast<std::size_t>(i)] : nullptr;
}

const cMovieEntry* FindById(int id)
{
    for (const cMovieEntry& e : gEntries)
        if (e.id == id)
            return &e;
    return nullptr;
}

const cMovieEntry* FindByName(const char* name)
{
    if (name == nullptr)
        return nullptr;
    const cKey key = KeyOf(name);
    for (std::size_t i = 0; i < gKeys.size(); ++i)
        if (std::memcmp(gKeys[i].data(), key.data(), key.size()) == 0)
            return &gEntries[i];
    return nullptr;
}

} // namespace MovieList
