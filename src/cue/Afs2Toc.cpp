/*
 * Reads the header, ids and entry ranges of a wave bank straight from the image bytes. ReadAfs2Toc
 * fills an Afs2Toc that points into the caller's image and copies no table, so the image must
 * outlive it. The look-ups then read ids and offsets through ReadField, which checks each position
 * against the readable size. A count larger than the image holds therefore makes a look-up fail
 * instead of reading past the end.
 */
#include "cue/Afs2Toc.h"

#include "file/archive/ByteLoad.h"

#include <cstring>

namespace {

// Runs from the last byte to the first, so the bytes 34 12 at width 2 give 0x1234.
std::uint64_t LoadLE(const std::uint8_t* p, int width)
{
    std::uint64_t v = 0;
    for (int i = width - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

// Field of width bytes at index of the list starting at base; 0 for a
// width the format does not know.
bool ReadField(const Afs2Toc& t, std::uint64_t base, int width, bool known, std::uint64_t index,
               std::uint64_t* out)
{
    if (!known) {
        *out = 0;
        return true;
    }
    const std::uint64_t at = base + index * std::uint64_t(width);
    if (!ByteLoad::InRange(at, std::uint64_t(width), t.size))
        return false;
    *out = LoadLE(t.data + at, width);
    return true;
}

bool IdKnown(const Afs2Toc& t) { return t.idWidth == 2 || t.idWidth == 4; }
bool OffsetKnown(const Afs2Toc& t) { return t.offsetWidth == 2 || t.offsetWidth == 4 || t.offsetWidth == 8; }

} // namespace

bool IsAfs2Image(const void* data, std::size_t size)
{
    if (!data || size < 16)
        return false;
    return std::memcmp(data, "AFS2", 4) == 0 || std::memcmp(data, "CRIP", 4) == 0;
}

bool ReadAfs2Toc(const void* data, std::size_t size, Afs2Toc* toc)
{
    if (!IsAfs2Image(data, size))
        return false;
    const auto* p = static_cast<const std::uint8_t*>(data);
    Afs2Toc t;
    t.data = p;
    t.size = size;
    t.offsetWidth = p[5];
    t.idWidth = p[6];
    t.count = ByteLoad::LE32(p + 8);
    t.alignment = ByteLoad::LE16(p + 12);
    if (t.alignment == 0)
        t.alignment = 1;
    *toc = t;
    return true;
}

std::uint64_t Afs2HeaderSize(const void* data, std::size_t size)
{
    Afs2Toc t;
    return ReadAfs2Toc(data, size, &t) ? t.HeaderSize() : 0;
}

std::uint32_t Afs2IdAt(const Afs2Toc& t, std::uint32_t index)
{
    std::uint64_t id = 0;
    if (index >= t.count || !ReadField(t, 16, t.idWidth, IdKnown(t), index, &id))
        return 0;
    return static_cast<std::uint32_t>(id);
}

eAfs2Lookup Afs2Find(const Afs2Toc& t, std::uint32_t id, std::uint64_t limit, std::uint32_t* index,
                     std::uint64_t* start, std::uint32_t* size)
{
    // Bisection over the ascending ids.
    std::uint32_t lo = 0, hi = t.count;
    bool found = false;
    std::uint32_t at = 0;
    while (lo < hi) {
        const std::uint32_t mid = lo + (hi - lo) / 2;
        std::uint64_t value = 0;
        if (!ReadField(t, 16, t.idWidth, IdKnown(t), mid, &value))
            return kAfs2OutOfRange;
        if (value == id) {
            found = true;
            at = mid;
            break;
        }
        if (value < id)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (!found)
        return kAfs2OutOfRange;
    // The offsets follow the ids directly: 3 entries with 2-byte ids put them at 16 + 3 x 2 = 22.
    const std::uint64_t offsets = 16 + std::uint64_t(t.count) * std::uint64_t(t.idWidth);
    std::uint64_t begin = 0, end = 0;
    // The list holds count + 1 offsets, so the last entry has an end to read as well.
    if (!ReadField(t, offsets, t.offsetWidth, OffsetKnown(t), at, &begin) ||
        !ReadField(t, offsets, t.offsetWidth, OffsetKnown(t), std::uint64_t(at) + 1, &end))
        return kAfs2OutOfRange;
    // With an alignment of 32, an offset of 70 has a rest of 6 and moves up to 96; an offset of 96
    // stays.
    const std::uint64_t rest = begin % t.alignment;
    const std::uint64_t aligned = rest ? begin + (t.alignment - rest) : begin;
    // The first test catches a wrap while rounding up. An aligned start equal to the end is
    // accepted and gives size 0.
    if (aligned < begin || aligned > end || end - aligned > 0xFFFFFFFFu)
        return kAfs2OutOfRange;
    if (limit > 0 && end > limit)
        return kAfs2OutOfRange;
    *index = at;
    *start = aligned;
    *size = static_cast<std::uint32_t>(end - aligned);
    return kAfs2Found;
}
