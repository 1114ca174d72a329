/*
 * Decides whether a layout file image can be read in place, by following its offsets from the
 * header down to the blocks and proving each range before reading from it. Check hands the image
 * to a cChecker, whose Run takes tables, texture bank, patterns and scenes in that order, since
 * later steps use offsets and counts proved earlier. A failing helper writes the fault text and
 * returns false, which passes straight up to Check for printing.
 */
#include "ui/layout/IddCheck.h"

#include "file/archive/ByteLoad.h"
#include "hw/debug/HwDebug.h"
#include "hw/graphic/cWtbView.h"
#include "ui/layout/IddFormat.h"

#include <cstdio>
#include <cstring>

namespace Idd {

namespace {

using ByteLoad::InRange;
using u64 = std::uint64_t;

constexpr u64 kPrefetchAhead = 4;

// Walks the image against its size; the first fault is kept and ends the
// walk. Positions are 64-bit so that no sum of two offsets wraps.
class cChecker {
public:
    cChecker(const std::uint8_t* data, std::size_t size) : d_(data), size_(size) {}

    bool Run(cCheckResult& out)
    {
        if (!Need(0, kFileHeaderSize, "header"))
            return false;
        const u64 textures = U32(kTextureTableAt), patterns = U32(kPatternTableAt), scenes = U32(kSceneTableAt);
        if (!Table(textures, "texture table") || !Table(patterns, "pattern table") || !Table(scenes, "scene table"))
            return false;
        const u64 fourth = U32(kFourthTableAt);
        out.fourthTable = InRange(fourth, kTableRecordsAt, size_);
        if (!Bank(textures, out.textures) || !PatternList(patterns, out.textures, out.patterns))
            return false;
        out.scenes = U32(scenes + kTableCountAt);
        for (u64 i = 0; i < out.scenes; ++i)
            if (!Scene(i, scenes + Item(scenes, i), out.unbuildableScenes))
                return false;
        return true;
    }

    char fault[160] = {};

private:
    std::uint32_t U32(u64 at) const { return ByteLoad::LE32(d_ + at); }
    std::uint16_t U16(u64 at) const { return ByteLoad::LE16(d_ + at); }
    // The offset word of record i of the table at `table`.
    std::uint32_t Item(u64 table, u64 i) const { return U32(table + kTableRecordsAt + kTableRecordSize * i + 4); }

    // A 39-byte file fails the first test with "header at 0x0 (40 bytes) leaves the file of 39
    // bytes".
    bool Need(u64 at, u64 length, const char* what)
    {
        if (InRange(at, length, size_))
            return true;
        std::snprintf(fault, sizeof fault, "%s at 0x%llx (%llu bytes) leaves the file of %zu bytes", what,
                      static_cast<unsigned long long>(at), static_cast<unsigned long long>(length), size_);
        return false;
    }
    bool Count(u64 count, u64 most, const char* what, u64 where)
    {
        if (count <= most)
            return true;
        std::snprintf(fault, sizeof fault, "%s at 0x%llx: %llu (at most %llu)", what, static_cast<unsigned long long>(where),
                      static_cast<unsigned long long>(count), static_cast<unsigned long long>(most));
        return false;
    }

    bool Table(u64 at, const char* what)
    {
        // The 8-byte head must be proved first, since the count in it gives the full length: 3
        // records need 8 + 8 * 3 = 32 bytes. Widening the count to 64 bits keeps the product from
        // wrapping.
        return Need(at, kTableRecordsAt, what) && Need(at, kTableRecordsAt + kTableRecordSize * u64{U32(at + kTableCountAt)}, what);
    }

    // Only the first record's item is used: the bank.
    bool Bank(u64 table, std::uint32_t& count)
    {
        // A table without records is valid and leaves the count at 0, so any pattern cell then
        // fails the texture test.
        count = 0;
        if (U32(table + kTableCountAt) == 0)
            return true;
        const u64 at = table + Item(table, 0);
        if (!Need(at, cWtbView::kHeaderSize, "texture bank"))
            return false;
        cWtbView view;
        // Attach takes a writable pointer, hence the cast. It gets all bytes from the bank to the
        // file's end, a subtraction that cannot wrap because Need has placed the bank inside the
        // file.
        if (!view.Attach(const_cast<std::uint8_t*>(d_ + at), size_ - at)) {
            std::snprintf(fault, sizeof fault, "the texture bank at 0x%llx does not hold together",
                          static_cast<unsigned long long>(at));
            return false;
        }
        count = view.GetCount();
        return true;
    }

    bool PatternList(u64 table, std::uint32_t textures, std::uint32_t& patterns)
    {
        patterns = 0;
        if (U32(table + kTableCountAt) == 0)
            return true;
        const u64 list = table + Item(table, 0);
        if (!Need(list, kPatternRecordsAt, "pattern list"))
            return false;
        patterns = U32(list);
        const u64 records = list + kPatternRecordsAt;
        if (!Need(records, kPatternRecordSize * u64{patterns}, "pattern records"))
            return false;
        for (u64 p = 0; p < patterns; ++p) {
            const u64 record = records + kPatternRecordSize * p;
            // The cell offset counts from the first record, not from the list or from this
            // pattern's record. With 2 patterns the records take 16 bytes, so cells right behind
            // them have offset 16, which is 20 bytes into the list.
            const u64 cells = records + U16(record + kPatternCellsAt);
            const u64 count = U16(record + kPatternCellCountAt);
            if (!Need(cells, kCellSize * count, "pattern cells"))
                return false;
            for (u64 c = 0; c < count; ++c) {
                const std::uint16_t texture = U16(cells + kCellSize * c + kCellTextureAt);
                if (texture >= textures) {
                    std::snprintf(fault, sizeof fault, "cell %llu of pattern %u uses texture %u of a bank of %u",
                                  static_cast<unsigned long long>(c), U16(record + kPatternIdAt), texture, textures);
                    return false;
                }
            }
        }
        return true;
    }

    // A scene of more nodes than a group holds is never built, so its nodes
    // are never read: it is counted, not checked, and the file's other
    // scenes stay usable.
    bool Scene(u64 index, u64 scene, std::uint32_t& unbuildable)
    {
        if (!Need(scene, kSceneNodesAt, "scene"))
            return false;
        const std::uint32_t nodes = U32(scene + kSceneNodeCountAt);
        // A scene of 256 nodes is still checked; one of 257 only raises the counter and returns
        // true, with its node offsets unread.
        if (nodes > kMaxSceneNodes) {
            ++unbuildable;
            return true;
        }
        if (!Need(scene + kSceneNodesAt, 4 * u64{nodes}, "node offsets"))
            return false;
        for (u64 i = 0; i < nodes; ++i) {
            // The header a few nodes on is fetched while this one is checked.
            if (i + kPrefetchAhead < nodes) {
                // This node's offset is not checked yet, so it is compared with the file size
                // before a pointer is formed from it. In a scene of 10 nodes, nodes 4 to 9 are
                // fetched early, each 4 steps ahead.
                const u64 ahead = scene + U32(scene + kSceneNodesAt + 4 * (i + kPrefetchAhead));
                if (ahead < size_)
                    __builtin_prefetch(d_ + ahead);
            }
            if (!Node(scene + U32(scene + kSceneNodesAt + 4 * i))) {
                // Node has already written the fault, so the place is appended behind it; snprintf
                // cuts the text at the buffer's end if both do not fit.
                const std::size_t used = std::strlen(fault);
                std::snprintf(fault + used, sizeof fault - used, " (scene %llu node %llu)",
                              static_cast<unsigned long long>(index), static_cast<unsigned long long>(i));
                return false;
            }
        }
        return true;
    }

    bool Node(u64 node)
    {
        if (!Need(node, kNodeHeaderSize, "node header"))
            return false;
        static const char* const kNames[kBlockCount] = {"block A", "block B", "block C", "block D",
                                                        "block E", "block F", "block G", "block H"};
        for (int b = 0; b < kBlockCount; ++b) {
            // Offset 0 marks an absent block and would otherwise point at the node header itself.
            // Keys reads inside the block, so it must come after Need.
            const std::uint32_t offset = U32(node + BlockWordAt(b));
            if (offset != 0 && (!Need(node + offset, kBlockSizes[b], kNames[b]) || !Keys(b, node + offset)))
                return false;
        }
        return true;
    }

    // The key and point counts of a present block.
    bool Keys(int block, u64 at)
    {
        // A full key array ends exactly at its block's end, so the block's size check covers the
        // keys as long as the count is at most 32: position keys start at 624 and take 32 * 8 =
        // 256 bytes, giving 880, the size of block C.
        switch (block) {
        case kBlockC:
            return Count(U32(at + IdPositionBlock::kPointCount), kMaxKeys, "path points", at) &&
                   Count(U32(at + IdPositionBlock::kKeyCount), kMaxKeys, "position keys", at);
        case kBlockD:
            return Count(d_[at + IdScaleBlock::kKeyCount], kMaxKeys, "scale keys", at);
        case kBlockE:
            for (u64 axis = 0; axis < 3; ++axis)
                if (!Count(d_[at + IdRotationBlock::kKeyCounts + 4 * axis], kMaxKeys, "rotation keys", at))
                    return false;
            return true;
        case kBlockF:
            return Count(d_[at + IdColorBlock::kAlphaKeyCount], kMaxKeys, "alpha keys", at);
        default:
            return true;
        }
    }

    const std::uint8_t* d_;
    std::size_t size_;
};

} // namespace

cCheckResult Check(const std::uint8_t* data, std::size_t size, const char* label)
{
    cCheckResult result;
    if (data == nullptr) {
        HwDebugPrint("[IdDataManager] %s refused: no data", label);
        return result;
    }
    cChecker checker(data, size);
    // Run fills the result as it goes, so after a failure it keeps the counts set before the
    // fault; they can be relied on only when ok is true.
    result.ok = checker.Run(result);
    if (!result.ok)
        HwDebugPrint("[IdDataManager] %s refused: %s", label, checker.fault);
    return result;
}

} // namespace Idd
