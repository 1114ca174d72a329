/*
 * Builds the working copy of a layout node: a header followed by blocks of fixed size, each at a
 * fixed offset. Fill copies the header and each block from the file's node, taking the default
 * bytes for a block the file leaves out. It also keeps a pointer to the file's node, from which
 * the restore methods copy again later, so the file data must stay loaded while the record is in
 * use. Clear goes back to the defaults and forgets the file.
 */
#include "ui/layout/IdNodeRecord.h"

#include "file/archive/ByteLoad.h"

#include <cstring>
#include <initializer_list>

namespace {

constexpr float kPercent = 100.0f;
constexpr float kFull = 255.0f;
constexpr float kOne = 1.0f;
constexpr std::uint16_t kFullColour = 255;
constexpr std::uint16_t kDefaultLifetime = 60;
constexpr float kDefaultSpread = 4.0f;
constexpr float kFreshRecordWord = 4.0f;

using ByteLoad::StoreLE16;
using ByteLoad::StoreLE32;
using ByteLoad::StoreLEF32;

// An image of a whole default node, laid out like IdNodeRecord::node so that the same BlockAt
// offsets fit both. Whatever the constructor does not set stays zero, the header included.
struct cDefaults {
    std::uint8_t node[IdNodeRecord::kNodeSize] = {};

    cDefaults()
    {
        // Blocks A and B share one layout. The speed is stored as an integer 100 but the effect
        // rate as a float, so the two stores must not be swapped.
        for (int b : {Idd::kBlockA, Idd::kBlockB}) {
            std::uint8_t* p = node + IdNodeRecord::BlockAt(b);
            StoreLE32(p + IdPatternBlock::kSpeed, 100);
            StoreLEF32(p + IdPatternBlock::kEffectRate, kOne);
        }
        std::uint8_t* c = node + IdNodeRecord::BlockAt(Idd::kBlockC);
        StoreLE32(c + IdPositionBlock::kFlags, IdPositionBlock::kDefaultFlags);
        for (int i = 0; i < 3; ++i)
            StoreLEF32(c + IdPositionBlock::kDecayBase + 4 * i, kOne);

        std::uint8_t* d = node + IdNodeRecord::BlockAt(Idd::kBlockD);
        StoreLEF32(d + IdScaleBlock::kBase, kPercent);
        StoreLEF32(d + IdScaleBlock::kBase + 4, kPercent);
        StoreLE32(d + IdScaleBlock::kUnread16, 100);
        StoreLE32(d + IdScaleBlock::kFlags, IdScaleBlock::kDefaultFlags);
        StoreLEF32(d + IdScaleBlock::kDecayBase, kOne);
        StoreLEF32(d + IdScaleBlock::kDecayBase + 4, kOne);
        StoreLEF32(d + IdScaleBlock::kUnread72, kOne);

        std::uint8_t* e = node + IdNodeRecord::BlockAt(Idd::kBlockE);
        for (int i = 0; i < 3; ++i)
            StoreLE32(e + IdRotationBlock::kFlags + 4 * i, IdRotationBlock::kDefaultFlags);

        std::uint8_t* f = node + IdNodeRecord::BlockAt(Idd::kBlockF);
        // Colours in this block are floats with 255 as full, for the four base components and for
        // the three floats of each colour key.
        for (int i = 0; i < 4; ++i)
            StoreLEF32(f + IdColorBlock::kBase + 4 * i, kFull);
        for (std::size_t i = 0; i < 3 * IdColorBlock::kColourKeyCount; ++i)
            StoreLEF32(f + IdColorBlock::kColourKeys + 4 * i, kFull);
        StoreLE32(f + IdColorBlock::kAlphaFlags, IdColorBlock::kDefaultAlphaFlags);
        StoreLEF32(f + IdColorBlock::kDecayBase, kOne);

        std::uint8_t* g = node + IdNodeRecord::BlockAt(Idd::kBlockG);
        StoreLE32(g + IdTilingBlock::kSegments, 1);
        StoreLEF32(g + IdTilingBlock::kSpread, kDefaultSpread);
        StoreLEF32(g + IdTilingBlock::kRepeat, kOne);
        StoreLEF32(g + IdTilingBlock::kRepeat + 4, kOne);

        std::uint8_t* h = node + IdNodeRecord::BlockAt(Idd::kBlockH);
        for (int i = 0; i < 3; ++i) {
            StoreLEF32(h + IdEmitterBlock::kVelocityFactor + 4 * i, kOne);
            StoreLEF32(h + IdEmitterBlock::kScale + 4 * i, kOne);
        }
        // The emitter's colours are 16-bit integers two bytes apart, unlike the floats of block F;
        // a four-byte store here would run into the next component.
        for (int i = 0; i < 4; ++i)
            StoreLE16(h + IdEmitterBlock::kColour + 2 * i, kFullColour);
        for (int i = 0; i < 16; ++i)
            StoreLE16(h + IdEmitterBlock::kKeyValues + 2 * i, kFullColour);
        StoreLE16(h + IdEmitterBlock::kLifetime, kDefaultLifetime);
    }
};

} // namespace

const std::uint8_t* IdNodeRecord::Defaults()
{
    // Built on the first call and shared from then on. C++ guarantees that a local static is
    // initialised once even when threads race for it, and the returned pointer holds until the
    // program ends.
    static const cDefaults defaults;
    return defaults.node;
}

void IdNodeRecord::Clear()
{
    ClearFields();
    std::memcpy(node, Defaults(), kNodeSize);
}

// The node bytes are left as they are. The tree pointers are just nulled, so relatives that still
// point to this record have to be unlinked by the caller. With fileNode null, FileBlock finds
// nothing and the restore methods change nothing until the next Fill.
void IdNodeRecord::ClearFields()
{
    inUse = 0;
    word = 0;
    unused = kFreshRecordWord;
    priority = priorityHigh = 0;
    parent = firstChild = next = prev = nullptr;
    words[0] = words[1] = 0;
    fileNode = nullptr;
}

void IdNodeRecord::Fill(const std::uint8_t* from, std::uint32_t sceneNodes)
{
    // The header copy below must end exactly where block 0 begins.
    static_assert(BlockAt(0) == Idd::kNodeHeaderSize);
    std::memcpy(node, from, Idd::kNodeHeaderSize);
    for (std::size_t i = 0; i < Idd::kNodeTreeLinks; ++i) {
        std::uint8_t* link = node + Idd::kNodeParentAt + 2 * i;
        const auto index = static_cast<std::int16_t>(ByteLoad::LE16(link));
        // Links are signed node indices with -1 for none. In a scene of 10 nodes, 9 is kept, while
        // 10 or -2 is replaced by 0xffff, which Link reads as -1. The 64-bit compare keeps a
        // negative index from turning into a large unsigned one. Just the copy is changed, never
        // the file's bytes.
        if (index < -1 || index >= static_cast<std::int64_t>(sceneNodes))
            StoreLE16(link, 0xffff);
    }
    // Set before the loop because FileBlock looks the blocks up through it.
    fileNode = from;
    for (int b = 0; b < Idd::kBlockCount; ++b) {
        const std::uint8_t* block = FileBlock(b);
        std::memcpy(Block(b), block != nullptr ? block : Defaults() + BlockAt(b), Idd::kBlockSizes[b]);
    }
}

const std::uint8_t* IdNodeRecord::FileBlock(int b) const
{
    if (fileNode == nullptr || b < 0 || b >= Idd::kBlockCount)
        return nullptr;
    // Block offsets count from the start of the file's node, and 0 means that the file has no such
    // block.
    const std::uint32_t offset = ByteLoad::LE32(fileNode + Idd::BlockWordAt(b));
    return offset != 0 ? fileNode + offset : nullptr;
}

// Unlike Fill, this puts no defaults in for a block the file lacks: the block keeps its present
// values and the result is 0.
int IdNodeRecord::RestoreBlock(int b)
{
    const std::uint8_t* from = FileBlock(b);
    if (from == nullptr)
        return 0;
    std::memcpy(Block(b), from, Idd::kBlockSizes[b]);
    return 1;
}

void IdNodeRecord::RestoreBlocks()
{
    for (int b = 0; b < Idd::kBlockCount; ++b)
        RestoreBlock(b);
}

// The target needs room for a whole node, kNodeSize bytes, since the blocks land at their usual
// offsets. Its header and the blocks absent from the file are not written.
void IdNodeRecord::RestoreBlocksInto(std::uint8_t* target) const
{
    if (target == nullptr)
        return;
    for (int b = 0; b < Idd::kBlockCount; ++b)
        if (const std::uint8_t* from = FileBlock(b))
            std::memcpy(target + BlockAt(b), from, Idd::kBlockSizes[b]);
}

std::int16_t IdNodeRecord::Link(std::size_t at) const
{
    // The cast to a signed type is what turns the stored 0xffff into -1.
    return static_cast<std::int16_t>(ByteLoad::LE16(node + at));
}
