/*
 * Checks and decodes the table of verse limits from raw little-endian bytes. Check must pass
 * before Version, Count or Read is called, because those follow the header's count and offset with
 * no bounds test of their own. Read also relies on its caller to keep the index below Count.
 */
#include "scene/BattleResults.h"

#include "file/archive/ByteLoad.h"
#include "hw/debug/HwDebug.h"

namespace BattleResultTable {

namespace {
constexpr std::size_t kBlockSize = 48;
constexpr std::size_t kBlocksOffset = 4;

const std::uint8_t* Bytes(const void* data)
{
    return static_cast<const std::uint8_t*>(data);
}
} // namespace

bool Check(const void* data, std::size_t size)
{
    const std::uint8_t* p = Bytes(data);
    if (p == nullptr || size < kHeaderSize) {
        HwDebugPrint("[BattleResultTable] table of %zu bytes has no header\n", size);
        return false;
    }
    const std::uint32_t count = ByteLoad::LE32(p + 4);
    const std::uint32_t offset = ByteLoad::LE32(p + 8);
    // The product is taken in 64 bits; in 32 bits a huge count could wrap and pass the range test.
    if (!ByteLoad::InRange(offset, std::uint64_t(count) * kRecordSize, size)) {
        HwDebugPrint("[BattleResultTable] %u records at 0x%x leave the table (%zu bytes)\n", count, offset, size);
        return false;
    }
    return true;
}

float Version(const void* data)
{
    return ByteLoad::LEF32(Bytes(data) + 12);
}

int Count(const void* data)
{
    return static_cast<int>(ByteLoad::LE32(Bytes(data) + 4));
}

VerseLimits Read(const void* data, int i)
{
    const std::uint8_t* r = Bytes(data) + ByteLoad::LE32(Bytes(data) + 8) + kRecordSize * static_cast<std::size_t>(i);
    VerseLimits out{};
    out.group = static_cast<std::int16_t>(ByteLoad::LE16(r));
    for (int d = 0; d < 5; ++d) {
        for (int row = 0; row < 4; ++row) {
            // Five difficulty blocks of four 12-byte rows follow a 4-byte head, so d = 2 and row =
            // 1 lie at 4 + 96 + 12 = 112 in the record.
            const std::uint8_t* q = r + kBlocksOffset + kBlockSize * static_cast<std::size_t>(d) + 12 * static_cast<std::size_t>(row);
            out.blocks[d][row] = {static_cast<std::int32_t>(ByteLoad::LE32(q)), static_cast<std::int32_t>(ByteLoad::LE32(q + 4)),
                                  static_cast<std::int32_t>(ByteLoad::LE32(q + 8))};
        }
    }
    return out;
}

} // namespace BattleResultTable
