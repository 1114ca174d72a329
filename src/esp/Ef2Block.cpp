/*
 * Decides whether a block of effect data can be read in place, and finds keys in its tables. Check
 * tests the magic, then a checker follows the offsets down from the header: tables to their
 * targets, effect definitions to emitter entries, entries to parameter records and their
 * sub-blocks. Bytes are proved to lie in the block before an offset is loaded from them, so the
 * order of the tests matters. Find does no bounds tests of its own and relies on an earlier check.
 */
#include "esp/Ef2Block.h"

#include "file/cDatPack.h"
#include "hw/debug/HwDebug.h"
#include "hw/graphic/cWtbView.h"

namespace Ef2 {

namespace {

using ByteLoad::InRange;

// Walks a block against its size; the first failure is reported and ends
// the walk. Offsets are 64-bit so that no sum wraps.
class cChecker {
public:
    cChecker(const std::uint8_t* block, std::size_t size) : b_(block), size_(size) {}

    // The header test comes first because the table offsets are loaded from it. Without
    // withSwitches the switch table stays unchecked, so Ef2Block::Switches should be read only on
    // a block checked with it.
    bool Run(bool withSwitches)
    {
        if (!Need(0, kHeaderSize, "header"))
            return false;
        if (!Table(U32(kTextureTableAt), &cChecker::TextureBank) || !Table(U32(kEffectTable1At), &cChecker::Def) ||
            !Table(U32(kEffectTable2At), &cChecker::Def) || !Table(U32(kModelTableAt), &cChecker::ModelPack))
            return false;
        return !withSwitches || Switches(U32(kSwitchTableAt));
    }

private:
    using Target = bool (cChecker::*)(std::uint64_t at);

    // U32 and U16 below load without a test, so a Need that covers their bytes has to pass first.
    bool Need(std::uint64_t at, std::uint64_t length, const char* what)
    {
        if (InRange(at, length, size_))
            return true;
        HwDebugPrint("EF2 block: %s at 0x%llx (%llu bytes) leaves the block of %zu bytes", what,
                     static_cast<unsigned long long>(at), static_cast<unsigned long long>(length), size_);
        return false;
    }
    std::uint32_t U32(std::uint64_t at) const { return ByteLoad::LE32(b_ + at); }
    std::uint16_t U16(std::uint64_t at) const { return ByteLoad::LE16(b_ + at); }

    bool Table(std::uint64_t at, Target target)
    {
        if (!Need(at, kTableHeadSize, "table"))
            return false;
        const std::uint64_t count = U32(at + kTableCountAt);
        // The count comes from the block itself, so the head is tested alone before the count is
        // read, then head and entries together. A count of 3 needs 8 + 8 * 3 = 32 bytes.
        if (!Need(at, kTableHeadSize + kTableEntrySize * count, "table entries"))
            return false;
        // The offset is the second word of a pair: a table at 0x30 whose entry holds 0x40 has its
        // target at 0x70. Keys are not looked at, so duplicates pass.
        for (std::uint64_t i = 0; i < count; ++i)
            if (!(this->*target)(at + U32(at + kTableHeadSize + kTableEntrySize * i + 4)))
                return false;
        return true;
    }

    bool Def(std::uint64_t at)
    {
        if (!Need(at, kDefHeadSize, "effect definition"))
            return false;
        const auto count = static_cast<std::int32_t>(U32(at));
        // An empty definition is valid, and EntryCount reads it as 0 too. Negative counts must
        // leave here: cast to 64-bit unsigned, -1 would wrap the length below to 0.
        if (count <= 0)
            return true;
        if (!Need(at, kDefHeadSize + kDefEntrySize * std::uint64_t(count), "effect definition entries"))
            return false;
        for (std::int32_t i = 0; i < count; ++i)
            if (!Entry(at + U32(at + kDefHeadSize + kDefEntrySize * std::uint64_t(i))))
                return false;
        return true;
    }

    bool Entry(std::uint64_t at)
    {
        // The particle record is part of the entry: 0x40 + 380 bytes ends at 0x1bc, well inside
        // the 0x234 bytes.
        if (!Need(at, kEntrySize, "emitter entry") || !Params(at + kEntryParticleParams))
            return false;
        const std::uint16_t emitter = U16(at + kEntryEmitterParams);
        return emitter == 0 || Params(at + emitter);
    }

    bool Params(std::uint64_t at)
    {
        if (!Need(at, kParamsSize, "parameter record"))
            return false;
        // isSigned has to match the load in ParticleParams: Wave uses S16, Block uses U16. A raw
        // 0xfff0 puts a wave 16 bytes before its record, but vectors or words 65,520 bytes after
        // it. With the wrong sign the check would cover bytes other than those read later.
        const struct {
            std::size_t field;
            std::uint64_t size;
            bool isSigned;
        } blocks[] = {{kParamScaleWave, kWaveTrack2Size, true},
                      {kParamPositionWave, kWaveTrack3Size, true},
                      {kParamRotationWave, kWaveTrack3Size, true},
                      {kParamVectors, kVectorsSize, false},
                      {kParamWords, kWordsSize, false}};
        for (const auto& sub : blocks) {
            const std::uint16_t raw = U16(at + sub.field);
            if (raw == 0)
                continue;
            const std::int64_t offset = sub.isSigned ? std::int64_t(static_cast<std::int16_t>(raw)) : std::int64_t(raw);
            const std::int64_t start = std::int64_t(at) + offset;
            // A wave may lie before its record but not before the block: a record at 0x100 with
            // offset -0x120 starts at -0x20. This is caught before the cast to unsigned makes it
            // an offset near 2^64.
            if (start < 0) {
                HwDebugPrint("EF2 block: sub-block of the record at 0x%llx starts %lld bytes before the block",
                             static_cast<unsigned long long>(at), static_cast<long long>(-start));
                return false;
            }
            if (!Need(std::uint64_t(start), sub.size, "parameter sub-block"))
                return false;
        }
        return true;
    }

    bool TextureBank(std::uint64_t at)
    {
        if (!Need(at, cWtbView::kHeaderSize, "texture bank"))
            return false;
        cWtbView view;
        // The table gives no length for a bank, so the view gets all bytes up to the end of the
        // block.
        if (!view.Attach(const_cast<std::uint8_t*>(b_ + at), size_ - at)) {
            HwDebugPrint("EF2 block: texture bank at 0x%llx does not hold together", static_cast<unsigned long long>(at));
            return false;
        }
        for (std::uint32_t i = 0; i < view.GetCount(); ++i) {
            if (view.GetData(i) == nullptr) {
                HwDebugPrint("EF2 block: texture %u of the bank at 0x%llx leaves the block", i,
                             static_cast<unsigned long long>(at));
                return false;
            }
        }
        return true;
    }

    bool ModelPack(std::uint64_t at)
    {
        if (!Need(at, cDatPack::kHeaderSize, "model pack"))
            return false;
        // The pack takes a 32-bit size. A longer remainder is capped, since a plain cast would
        // turn 2^32 + 16 bytes into 16.
        const cDatPack pack(b_ + at, static_cast<std::uint32_t>(size_ - at < UINT32_MAX ? size_ - at : UINT32_MAX));
        if (std::uint32_t(pack.Count()) != U32(at + 4)) {
            HwDebugPrint("EF2 block: model pack at 0x%llx does not hold together", static_cast<unsigned long long>(at));
            return false;
        }
        return true;
    }

    bool Switches(std::uint64_t at)
    {
        if (!Need(at, kSwitchHeadSize, "switch table"))
            return false;
        // Only the extent is tested, not slots or masks. A count of 2 needs 16 + 40 * 2 = 96
        // bytes.
        return Need(at, kSwitchHeadSize + kSwitchEntrySize * std::uint64_t(U32(at + kTableCountAt)), "switch entries");
    }

    const std::uint8_t* b_;
    std::size_t size_;
};

} // namespace

const std::uint8_t* Ef2Table::Find(std::uint32_t key) const
{
    const std::uint32_t n = Count();
    for (std::uint32_t i = 0; i < n; ++i)
        if (Key(i) == key)
            return Target(i);
    return nullptr;
}

int Ef2Block::HasMagic(const void* block, std::size_t size)
{
    return block != nullptr && size >= 4 && ByteLoad::LE32(static_cast<const std::uint8_t*>(block)) == kMagic ? 1 : 0;
}

bool Ef2Block::Check(const void* block, std::size_t size, bool withSwitches)
{
    // This also turns away null and blocks under 4 bytes, so the checker starts with a usable
    // pointer.
    if (!HasMagic(block, size))
        return false;
    return cChecker(static_cast<const std::uint8_t*>(block), size).Run(withSwitches);
}

} // namespace Ef2
