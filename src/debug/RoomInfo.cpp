/*
 * Checks a room information image in memory and looks up texts in it by a pair of keys.
 * RoomInfoLoad reads the file and passes the buffer to RoomInfoUse, which validates it and sets
 * the shared first-record pointer and count that the finders scan. Both entries drop the previous
 * image first, so one image is current at a time. Only a buffer that RoomInfoLoad read is freed
 * here.
 */
#include "debug/RoomInfo.h"

#include "file/ArchiveBinder.h"
#include "file/FileSystem.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeap.h"
#include "hw/memory/HwHeapLayout.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr std::size_t kCountField = 4;
constexpr std::size_t kKey1Field = 4;
constexpr std::size_t kKey2Field = 8;
constexpr std::size_t kTextAField = 12;
// Text A ends where text B starts (12 + 64 = 76), and text B ends at the record size (76 + 32 =
// 108).
constexpr std::size_t kTextBField = 76;
constexpr std::size_t kLoadAlignment = 4096;

// The loaded buffer (owned when it came from RoomInfoLoad), the record
// count and the first record.
void* gOwned = nullptr;
const std::uint8_t* gFirst = nullptr;
std::uint32_t gCount = 0;

std::uint32_t Load32(const std::uint8_t* p)
{
    // Copied byte by byte because the pointer may be unaligned for a 32-bit read in a caller's
    // image.
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void Forget()
{
    gFirst = nullptr;
    gCount = 0;
    if (gOwned != nullptr) {
        Hw::Free(gOwned);
        gOwned = nullptr;
    }
}

cRoomInfoText Find(std::uint32_t key1, std::uint32_t key2, std::size_t field, std::size_t size)
{
    cRoomInfoText out;
    // A linear scan in file order, so the first of several records with the same keys wins. With
    // nothing loaded the loop does not run and the result keeps found false.
    for (std::uint32_t i = 0; gFirst != nullptr && i < gCount; ++i) {
        const std::uint8_t* rec = gFirst + std::size_t{i} * kRoomInfoRecordSize;
        if (Load32(rec + kKey1Field) != key1 || Load32(rec + kKey2Field) != key2)
            continue;
        const void* end = std::memchr(rec + field, 0, size);
        // A text that fills its field has no zero byte and is taken whole. The output holds 65
        // bytes, so even 64 characters leave room for the terminator.
        const std::size_t n = end != nullptr ? static_cast<const std::uint8_t*>(end) - (rec + field) : size;
        std::memcpy(out.text, rec + field, n);
        out.text[n] = '\0';
        out.found = true;
        break;
    }
    return out;
}

} // namespace

int RoomInfoUse(const void* data, std::size_t size)
{
    Forget();
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (bytes == nullptr || size < kRoomInfoHeaderSize) {
        HwDebugPrint("[RoomInfo] %s refused: %zu bytes, the header needs %zu\n", kRoomInfoFileName, size,
                     kRoomInfoHeaderSize);
        return -1;
    }
    const std::uint64_t count = Load32(bytes + kCountField);
    // Dividing the space left, rather than multiplying the count, keeps a huge count from
    // overflowing. An image of 228 bytes leaves 216 after the header and so admits 2 records; with
    // 227 bytes a count of 2 is refused.
    if (count > (size - kRoomInfoHeaderSize) / kRoomInfoRecordSize) {
        HwDebugPrint("[RoomInfo] %s refused: %llu records need %llu bytes, the file has %zu\n", kRoomInfoFileName,
                     static_cast<unsigned long long>(count),
                     static_cast<unsigned long long>(kRoomInfoHeaderSize + count * kRoomInfoRecordSize), size);
        return -1;
    }
    gCount = static_cast<std::uint32_t>(count);
    gFirst = bytes + kRoomInfoHeaderSize;
    return static_cast<int>(gCount);
}

int RoomInfoLoad()
{
    Forget();
    // The file's own size: the read's buffer is rounded up to whole units.
    const std::uint32_t size = Hw::GetSourceFileSize(kRoomInfoFileName);
    void* buffer = nullptr;
    if (size == 0 ||
        Hw::LoadFileSync(&buffer, kRoomInfoFileName, Hw::GetGameHeap(Hw::kHeapGlobal), kLoadAlignment, 0) == 0 ||
        buffer == nullptr)
        return 0;
    if (RoomInfoUse(buffer, size) < 0) {
        Hw::Free(buffer);
        return 0;
    }
    // Ownership is recorded only after RoomInfoUse, because that call runs Forget, which would
    // free the buffer just loaded if gOwned already held it.
    gOwned = buffer;
    if (HwDebugToolOn(kDebugToolInspector)) {
        char line[96];
        std::snprintf(line, sizeof line, "[RoomInfo] %s loaded: %u records", kRoomInfoFileName, gCount);
        HwDebugNotice(line);
    }
    return 1;
}

void RoomInfoRelease()
{
    Forget();
}

int RoomInfoRecordCount()
{
    return static_cast<int>(gCount);
}

cRoomInfoText RoomInfoFindTextA(std::uint32_t key1, std::uint32_t key2)
{
    return Find(key1, key2, kTextAField, kRoomInfoTextASize);
}

cRoomInfoText RoomInfoFindTextB(std::uint32_t key1, std::uint32_t key2)
{
    return Find(key1, key2, kTextBField, kRoomInfoTextBSize);
}
