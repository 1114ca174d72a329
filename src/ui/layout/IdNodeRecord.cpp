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

// Little-endian stores: the record keeps the file's byte order.
void PutU16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
void PutU32(std::uint8_t* p, std::uint32_t v)
{
    PutU16(p, static_cast<std::uint16_t>(v));
    PutU16(p + 2, static_cast<std::uint16_t>(v >> 16));
}
void PutF32(std::uint8_t* p, float v)
{
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    PutU32(p, bits);
}

struct cDefaults {
    std::uint8_t node[IdNodeRecord::kNodeSize] = {};

    cDefaults()
    {
        for (int b : {Idd::kBlockA, Idd::kBlockB}) {
            std::uint8_t* p = node + IdNodeRecord::BlockAt(b);
            PutU32(p + IdPatternBlock::kSpeed, 100);
            PutF32(p + IdPatternBlock::kEffectRate, kOne);
        }
        std::uint8_t* c = node + IdNodeRecord::BlockAt(Idd::kBlockC);
        PutU32(c + IdPositionBlock::kFlags, IdPositionBlock::kDefaultFlags);
        for (int i = 0; i < 3; ++i)
            PutF32(c + IdPositionBlock::kDecayBase + 4 * i, kOne);

        std::uint8_t* d = node + IdNodeRecord::BlockAt(Idd::kBlockD);
        PutF32(d + IdScaleBlock::kBase, kPercent);
        PutF32(d + IdScaleBlock::kBase + 4, kPercent);
        PutU32(d + IdScaleBlock::kUnread16, 100);
        PutU32(d + IdScaleBlock::kFlags, IdScaleBlock::kDefaultFlags);
        PutF32(d + IdScaleBlock::kDecayBase, kOne);
        PutF32(d + IdScaleBlock::kDecayBase + 4, kOne);
        PutF32(d + IdScaleBlock::kUnread72, kOne);

        std::uint8_t* e = node + IdNodeRecord::BlockAt(Idd::kBlockE);
        for (int i = 0; i < 3; ++i)
            PutU32(e + IdRotationBlock::kFlags + 4 * i, IdRotationBlock::kDefaultFlags);

        std::uint8_t* f = node + IdNodeRecord::BlockAt(Idd::kBlockF);
        for (int i = 0; i < 4; ++i)
            PutF32(f + IdColorBlock::kBase + 4 * i, kFull);
        for (std::size_t i = 0; i < 3 * IdColorBlock::kColourKeyCount; ++i)
            PutF32(f + IdColorBlock::kColourKeys + 4 * i, kFull);
        PutU32(f + IdColorBlock::kAlphaFlags, IdColorBlock::kDefaultAlphaFlags);
        PutF32(f + IdColorBlock::kDecayBase, kOne);

        std::uint8_t* g = node + IdNodeRecord::BlockAt(Idd::kBlockG);
        PutU32(g + IdTilingBlock::kSegments, 1);
        PutF32(g + IdTilingBlock::kSpread, kDefaultSpread);
        PutF32(g + IdTilingBlock::kRepeat, kOne);
        PutF32(g + IdTilingBlock::kRepeat + 4, kOne);

        std::uint8_t* h = node + IdNodeRecord::BlockAt(Idd::kBlockH);
        for (int i = 0; i < 3; ++i) {
            PutF32(h + IdEmitterBlock::kVelocityFactor + 4 * i, kOne);
            PutF32(h + IdEmitterBlock::kScale + 4 * i, kOne);
        }
        for (int i = 0; i < 4; ++i)
            PutU16(h + IdEmitterBlock::kColour + 2 * i, kFullColour);
        for (int i = 0; i < 16; ++i)
            PutU16(h + IdEmitterBlock::kKeyValues + 2 * i, kFullColour);
        PutU16(h + IdEmitterBlock::kLifetime, kDefaultLifetime);
    }
};

} // namespace

const std::uint8_t* IdNodeRecord::Defaults()
{
    static const cDefaults defaults;
    return defaults.node;
}

void IdNodeRecord::Clear()
{
    inUse = 0;
    word = 0;
    unused = kFreshRecordWord;
    priority = priorityHigh = 0;
    std::memcpy(node, Defaults(), kNodeSize);
    parent = firstChild = next = prev = nullptr;
    words[0] = words[1] = 0;
    fileNode = nullptr;
}

void IdNodeRecord::Fill(const std::uint8_t* from, std::uint32_t sceneNodes)
{
    std::memcpy(node, Defaults(), kNodeSize);
    std::memcpy(node, from, Idd::kNodeHeaderSize);
    for (std::size_t i = 0; i < Idd::kNodeTreeLinks; ++i) {
        std::uint8_t* link = node + Idd::kNodeParentAt + 2 * i;
        const auto index = static_cast<std::int16_t>(ByteLoad::LE16(link));
        if (index < -1 || index >= static_cast<std::int64_t>(sceneNodes))
            PutU16(link, 0xffff);
    }
    fileNode = from;
    for (int b = 0; b < Idd::kBlockCount; ++b)
        RestoreBlock(b);
}

int IdNodeRecord::RestoreBlock(int b)
{
    if (fileNode == nullptr || b < 0 || b >= Idd::kBlockCount)
        return 0;
    const std::uint32_t offset = ByteLoad::LE32(fileNode + Idd::BlockWordAt(b));
    if (offset == 0)
        return 0;
    std::memcpy(Block(b), fileNode + offset, Idd::kBlockSizes[b]);
    return 1;
}

std::int16_t IdNodeRecord::Link(std::size_t at) const
{
    return static_cast<std::int16_t>(ByteLoad::LE16(node + at));
}
