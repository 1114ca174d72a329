#pragma once
// The table of contents of an "AFS2" wave bank image (little-endian):
// magic "AFS2" or "CRIP", version, offset width (2, 4, 8), id width (2, 4),
// entry count at 8, alignment at 12, then the ids (ascending) and count + 1
// offsets from 16. Entry k spans [round_up(offset k, alignment), offset k+1).

#include <cstddef>
#include <cstdint>

struct Afs2Toc {
    const std::uint8_t* data = nullptr;
    // Bytes of the image that the reader may touch.
    std::size_t size = 0;
    std::uint32_t count = 0;
    int offsetWidth = 0, idWidth = 0;
    std::uint32_t alignment = 1;

    std::uint64_t HeaderSize() const
    {
        return 16 + std::uint64_t(count) * std::uint64_t(idWidth) + (std::uint64_t(count) + 1) * offsetWidth;
    }
};

// True for an image of at least 16 bytes that starts with "AFS2" or "CRIP".
bool IsAfs2Image(const void* data, std::size_t size);
// Reads the header fields; false when data is not an AFS2 image. The count
// is taken as read (the caller limits it); an alignment of 0 counts as 1.
bool ReadAfs2Toc(const void* data, std::size_t size, Afs2Toc* toc);
// The header size of an image whose first 16 bytes are given (0 for none).
std::uint64_t Afs2HeaderSize(const void* data, std::size_t size);

enum eAfs2Lookup : int { kAfs2Found = 0, kAfs2OutOfRange = 1 };
// Finds the entry of id: its index, aligned start and size. Out of range for
// an id not in the list, a table that passes the readable bytes, an entry
// whose aligned start passes its end, or (limit > 0) one that ends beyond
// limit bytes.
eAfs2Lookup Afs2Find(const Afs2Toc& toc, std::uint32_t id, std::uint64_t limit, std::uint32_t* index,
                     std::uint64_t* start, std::uint32_t* size);
// The id of entry index (0 when unreadable).
std::uint32_t Afs2IdAt(const Afs2Toc& toc, std::uint32_t index);
