/*
 * Tests for the EF2 effect block, covering its writer in the fixtures and its reader and validator
 * in the engine. One block is laid down byte by byte and compared with the writer's output for an
 * equivalent spec, so the two sides cannot share the same mistake unnoticed. The reader then walks
 * that image from table to definition, entry, parameter record and sub-block. Later tests check
 * the flag bits that normalisation derives, then damage a valid block by truncation or by single
 * fields and expect Check to refuse it. The layout returned by BuildEf2 tells those tests where
 * each field landed.
 */
#include "EspFixtures.h"
#include "esp/EspBank.h"
#include "hw/debug/HwDebug.h"

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

namespace {

// A wave reads only the channels its track holds: a two-channel scale track
// cannot set up a three-channel wave.
static_assert(Ef2::WaveTrack2::kChannels == 2 && Ef2::WaveTrack3::kChannels == 3);
// A track is 4 bytes plus 28 per channel, so 60 bytes for two channels and 88 for three. Reading a
// third channel from a two-channel track would run 28 bytes past its end, hence the types must not
// convert.
static_assert(!std::is_convertible_v<Ef2::WaveTrack2, Ef2::WaveTrack3>);

using namespace Ef2;
using fixtures::Bytes;
using fixtures::Ef2Layout;
using fixtures::Ef2Params;
using fixtures::Ef2Spec;
using fixtures::GetLE32;
using fixtures::SetF32;
using fixtures::SetLE;
using fixtures::SetLE32;

// One effect (key 5) of one entry: particle record with a position wave and
// a word block, emitter record with a scale wave before it and a vector
// block after it; an empty effect under key 0 of table 2; one switch entry.
// Offsets written out by hand.
Bytes HandBuiltBlock()
{
    // The zero fill carries meaning: the tables at 0x30 and 0x58 are empty because their counts
    // stay 0, and the definition at 0x57c is an empty effect for the same reason. That last count
    // takes 4 bytes, which ends the block at 0x580.
    Bytes b(0x580, 0);
    SetLE32(b, 0x00, kMagic);
    SetLE32(b, 0x0c, 0x30);
    SetLE32(b, 0x14, 0x38);
    SetLE32(b, 0x1c, 0x48);
    SetLE32(b, 0x24, 0x58);
    SetLE32(b, 0x2c, 0x60);
    // effect table 1: key 5 -> definition at 0x98
    SetLE32(b, 0x3c, 1);
    SetLE32(b, 0x40, 5);
    // Entry offsets count from the start of their own table, not from the block: 0x98 - 0x38
    // stores 0x60. The count sits 4 bytes into the table and the key and offset pairs start at 8.
    SetLE32(b, 0x44, 0x98 - 0x38);
    // effect table 2: key 0 -> definition at 0x57c
    SetLE32(b, 0x4c, 1);
    SetLE32(b, 0x50, 0);
    SetLE32(b, 0x54, 0x57c - 0x48);
    // switch table: one entry, slot 3, switches 0 and 33
    SetLE32(b, 0x64, 1);
    SetLE32(b, 0x70, 3);
    // Switches are numbered from the top bit of each word. Switch 0 is bit 31 of the first word;
    // switch 33 is 32 + 1, so it is bit 30 of the second word, 0x40000000.
    SetLE32(b, 0x78, 0x80000000u);
    SetLE32(b, 0x7c, 0x40000000u);
    // definition: one entry at 0xa0
    SetLE32(b, 0x98, 1);
    // Relative to the definition, so the stored value is 8: the entry follows directly after the
    // count and this offset.
    SetLE32(b, 0x9c, 0xa0 - 0x98);
    // entry: type 3, flags A, particle record at 0xe0, emitter at 0x388
    SetLE(b, 0xa0, 3, 2);
    SetLE32(b, 0xa4, 0x00000080);
    const Bytes params = fixtures::DefaultEf2Params();
    // The particle record sits at a fixed 0x40 bytes into the entry and has no stored offset. It
    // is copied before its sub-block offsets are set, because the copy would overwrite them.
    std::copy(params.begin(), params.end(), b.begin() + 0xe0);
    SetLE(b, 0xe0 + 0x7c, 0x2d4 - 0xe0, 2); // position wave
    SetLE(b, 0xe0 + 0x14a, 0x32c - 0xe0, 2); // words
    // The emitter record is found through a 16-bit offset from the entry, here 0x2e8, unlike
    // sub-blocks, whose offsets count from the record that owns them.
    SetLE(b, 0xa0 + 0x1e6, 0x388 - 0xa0, 2);
    Bytes wave3 = fixtures::DefaultEf2Wave(3);
    // 4 bytes of track head, 28 for channel 0, then the third float of channel 1. The reader
    // addresses the same value as Channel(1, 2).
    SetF32(wave3, 4 + 28 + 8, 30.0f); // channel 1 period
    std::copy(wave3.begin(), wave3.end(), b.begin() + 0x2d4);
    SetLE(b, 0x32c + 0x10, 0x7f, 1); // WK8
    std::copy(params.begin(), params.end(), b.begin() + 0x388);
    // The wave lies before its record, so the offset is negative and is stored as 0xFFC4. A reader
    // that took it as unsigned would look almost 64 KiB too far on.
    SetLE(b, 0x388 + 0x7a, static_cast<std::uint16_t>(0x34c - 0x388), 2); // -60
    SetLE(b, 0x388 + 0x148, 0x534 - 0x388, 2);
    const Bytes wave2 = fixtures::DefaultEf2Wave(2);
    std::copy(wave2.begin(), wave2.end(), b.begin() + 0x34c);
    SetF32(b, 0x534 + 0x3c, 2.5f); // Vec5.x
    return b;
}

// Describes the same content as HandBuiltBlock in the writer's terms. A change to one must be
// mirrored in the other, or the byte comparison fails.
Ef2Spec HandBuiltSpec()
{
    Ef2Spec spec;
    // Normalisation would drop the all-default scale wave and rewrite the flag words, and the
    // output would no longer match the hand-written image.
    spec.normalise = false;
    fixtures::Ef2Entry e = fixtures::SampleEntry(3);
    SetLE32(e.fields, 4, 0x80);
    e.particle.positionWave = fixtures::DefaultEf2Wave(3);
    SetF32(*e.particle.positionWave, 4 + 28 + 8, 30.0f);
    e.particle.words = Bytes(32, 0);
    (*e.particle.words)[0x10] = 0x7f;
    Ef2Params emitter;
    emitter.scaleWave = fixtures::DefaultEf2Wave(2);
    emitter.vectors = Bytes(72, 0);
    SetF32(*emitter.vectors, 0x3c, 2.5f);
    e.emitter = emitter;
    spec.effects1.push_back({5, {e}});
    spec.effects2.push_back({0, {}});
    spec.switches.push_back({3, {0x80000000u, 0x40000000u}});
    return spec;
}

TEST(Ef2Block, WriterAndReaderAgreeWithTheHandBuiltImage)
{
    const Bytes hand = HandBuiltBlock();
    // Compares whole images, so sub-block order, padding and zero bytes count as well as the
    // values.
    EXPECT_EQ(fixtures::BuildEf2(HandBuiltSpec()), hand);
    ASSERT_TRUE(Ef2Block::Check(hand.data(), hand.size(), true));

    const std::uint8_t* base = hand.data();
    EffectDef def;
    ASSERT_EQ(EspBank::FindEffect(base, 5, &def), 1);
    EXPECT_EQ(def.Data(), base + 0x98);
    // Key 0 exists only in table 2, so the lookup in table 1 misses. A miss also clears the
    // caller's handle, which is why key 5 is looked up again before its entry is read.
    EXPECT_EQ(EspBank::FindEffect(base, 0, &def), 0);
    EXPECT_FALSE(def);
    ASSERT_EQ(EspBank::FindEffect(base, 5, &def), 1);
    ASSERT_EQ(def.EntryCount(), 1);
    const EmitterEntry entry = def.Entry(0);
    EXPECT_EQ(entry.Data(), base + 0xa0);
    EXPECT_EQ(entry.Type(), 3);
    EXPECT_EQ(entry.FlagsA(), 0x80u);
    const ParticleParams particle = entry.Particle();
    EXPECT_EQ(particle.Data(), base + 0xe0);
    EXPECT_FALSE(particle.ScaleWave());
    EXPECT_EQ(particle.PositionWave().Data(), base + 0x2d4);
    EXPECT_FLOAT_EQ(particle.PositionWave().Channel(1, 2), 30.0f);
    EXPECT_FLOAT_EQ(particle.PositionWave().Channel(2, 6), 1.0f);
    EXPECT_EQ(particle.ParamWords().Data(), base + 0x32c);
    EXPECT_EQ(particle.ParamWords().S8(0x10), 0x7f);
    EXPECT_FALSE(particle.ParamVectors());
    const ParticleParams emitter = entry.Emitter();
    EXPECT_EQ(emitter.Data(), base + 0x388);
    EXPECT_EQ(emitter.ScaleWave().Data(), base + 0x34c);
    EXPECT_FLOAT_EQ(emitter.ParamVectors().F32(0x3c), 2.5f);
    EXPECT_FLOAT_EQ(emitter.F32(kParamVelocityDamping), 1.0f);

    // An effect without entries is still found: the result is 1 and the handle is set, with an
    // entry count of 0. Only an absent key gives 0.
    ASSERT_EQ(EspBank::FindEffectHigh(base, 0, &def), 1);
    EXPECT_EQ(def.Data(), base + 0x57c);
    EXPECT_EQ(def.EntryCount(), 0);

    const SwitchTable switches = Ef2Block(base).Switches();
    ASSERT_EQ(switches.Count(), 1u);
    EXPECT_EQ(switches.Slot(0), 3u);
    EXPECT_TRUE(switches.HasSwitch(0, 0));
    EXPECT_TRUE(switches.HasSwitch(0, 33));
    EXPECT_FALSE(switches.HasSwitch(0, 1));
    // Switch 32 is the top bit of the second word. Together with switch 1 it shows that neither
    // word's bit leaks into the other.
    EXPECT_FALSE(switches.HasSwitch(0, 32));
}

TEST(Ef2Block, EffectKeysOfBothTablesAndEmptyTables)
{
    Ef2Spec spec;
    spec.effects1 = {fixtures::SampleEffect(255, 1, 7), fixtures::SampleEffect(0, 2)};
    spec.effects2 = {fixtures::SampleEffect(0, 1, 9), fixtures::SampleEffect(0, 3)}; // the first match wins
    const Bytes block = fixtures::BuildEf2(spec);
    ASSERT_TRUE(Ef2Block::Check(block.data(), block.size(), false));
    EffectDef def;
    ASSERT_EQ(EspBank::FindEffect(block.data(), 255, &def), 1);
    EXPECT_EQ(def.Entry(0).Type(), 7);
    ASSERT_EQ(EspBank::FindEffectHigh(block.data(), 0, &def), 1);
    EXPECT_EQ(def.EntryCount(), 1);
    EXPECT_EQ(def.Entry(0).Type(), 9);
    // Cut down to a byte, 256 would become 0 and match the second effect of table 1. The miss
    // shows that the full key is compared.
    EXPECT_EQ(EspBank::FindEffect(block.data(), 256, &def), 0);

    const Bytes empty = fixtures::BuildEf2({});
    // With nothing in it a block still has its header and the heads of all five tables, and it
    // passes the check.
    EXPECT_EQ(empty.size(), kHeaderSize + 4 * kTableHeadSize + kSwitchHeadSize);
    EXPECT_TRUE(Ef2Block::Check(empty.data(), empty.size(), true));
    EXPECT_EQ(EspBank::FindEffect(empty.data(), 0, &def), 0);
}

// Parameter flags of a particle record after normalisation.
std::uint32_t NormalisedFlags(const std::function<void(Ef2Params&)>& edit)
{
    // Entry type 0 adds no type bits, and only the parameter record's own flag word, at offset 0,
    // is returned.
    fixtures::Ef2Entry e = fixtures::SampleEntry(0);
    edit(e.particle);
    fixtures::NormaliseEf2Entry(e);
    return GetLE32(e.particle.record, 0);
}

constexpr std::uint32_t B(int n)
{
    // Counts from the lowest bit, the reverse of the switch numbering. The argument must be 0 to
    // 31.
    return 1u << n;
}

TEST(Ef2Writer, NormalisationSetsTheDerivedBits)
{
    // The default record: no waves removed (23-25), always 26 and 30, and
    // 29 with 19 for its field sensitivity of 1.0.
    const std::uint32_t base = B(23) | B(24) | B(25) | B(26) | B(30) | B(29) | B(19);
    // Each case edits one default record and gives the whole expected flag word, so a bit set by
    // mistake fails as surely as a missing one. Most motion cases first zero the field sensitivity
    // at 0x14c, since its default alone already sets bit 29 and would hide the effect of the
    // edited field.
    struct Case {
        const char* name;
        std::function<void(Ef2Params&)> edit;
        std::uint32_t expected;
    } cases[] = {
        {"default", [](Ef2Params&) {}, base},
        {"no field sensitivity", [](Ef2Params& p) { SetF32(p.record, 0x14c, 0); }, base & ~(B(29) | B(19))},
        {"field mask only", [](Ef2Params& p) { SetF32(p.record, 0x14c, 0), SetLE32(p.record, 0x168, 4); }, base},
        {"velocity", [](Ef2Params& p) { SetF32(p.record, 0x14c, 0), SetF32(p.record, 0x20, 1); }, base & ~B(19)},
        {"damping", [](Ef2Params& p) { SetF32(p.record, 0x14c, 0), SetF32(p.record, 0x34, 0.5f); }, base & ~B(19)},
        {"world acceleration",
         [](Ef2Params& p) { SetF32(p.record, 0x14c, 0), SetF32(p.record, 0x15c, -1); },
         (base & ~B(19)) | B(18)},
        {"spin", [](Ef2Params& p) { SetF32(p.record, 0x60, 3); }, base | B(28)},
        {"scale growth", [](Ef2Params& p) { SetF32(p.record, 0x90, 0.1f); }, base | B(27)},
        {"curve mode at its default",
         [](Ef2Params& p) {
             // The mode byte decides how the bytes from 0x90 are compared. Mode 1 expects a curve:
             // five keys 0, 0.25, 0.5, 0.75, 1, five values of 1.0, then zeros. Only a difference
             // from that sets bit 27, so the growth defaults left in place by the next case do set
             // it.
             p.record[0x78] = 1;
             Bytes block(56, 0);
             for (int k = 0; k < 5; ++k)
                 SetF32(block, 4 * k, 0.25f * k), SetF32(block, 0x14 + 4 * k, 1.0f);
             std::copy(block.begin(), block.end(), p.record.begin() + 0x90);
         },
         base},
        {"curve mode with growth defaults", [](Ef2Params& p) { p.record[0x78] = 1; }, base | B(27)},
        {"other mode", [](Ef2Params& p) { p.record[0x78] = 2, SetF32(p.record, 0x90, 0.1f); }, base},
        {"default scale wave removed", [](Ef2Params& p) { p.scaleWave = fixtures::DefaultEf2Wave(2); }, base & ~B(25)},
        {"default rotation wave removed",
         [](Ef2Params& p) { p.rotationWave = fixtures::DefaultEf2Wave(3); },
         base & ~B(23)},
        {"stray bits cleared", [](Ef2Params& p) { SetLE32(p.record, 0, B(18) | B(27) | B(28) | B(15)); },
         base | B(15)},
    };
    // Bits 18, 27 and 28 are recomputed from the fields and not merely added to, so stale ones
    // vanish, while bit 15 is not derived and passes through.
    for (const Case& c : cases)
        EXPECT_EQ(NormalisedFlags(c.edit), c.expected) << c.name;
}

TEST(Ef2Writer, NormalisationDropsDefaultBlocksAndSetsTypeBits)
{
    fixtures::Ef2Entry e = fixtures::SampleEntry(4);
    e.particle.vectors = Bytes(72, 0);
    e.particle.words = Bytes(32, 0);
    e.particle.positionWave = fixtures::DefaultEf2Wave(3);
    Bytes moving = fixtures::DefaultEf2Wave(3);
    // The fourth float of channel 0 now differs from the default, which is enough to keep this
    // wave while the untouched position wave is dropped.
    SetF32(moving, 4 + 12, 2.0f);
    e.particle.rotationWave = moving;
    e.emitter = Ef2Params{};
    fixtures::NormaliseEf2Entry(e);
    EXPECT_FALSE(e.particle.vectors);
    EXPECT_FALSE(e.particle.words);
    EXPECT_FALSE(e.particle.positionWave);
    EXPECT_TRUE(e.particle.rotationWave);
    EXPECT_FALSE(e.emitter); // the default record is left out
    EXPECT_EQ(GetLE32(e.fields, 4) & (B(0) | B(21)), B(0) | B(21));

    const struct {
        std::uint16_t type;
        std::uint32_t bits;
    } types[] = {{2, B(0) | B(21)}, {18, B(21)}, {25, B(21)}, {49, B(0) | B(21)}, {0, 0}, {3, 0}, {80, 0}};
    for (const auto& t : types) {
        fixtures::Ef2Entry typed = fixtures::SampleEntry(t.type);
        // Both type bits are set beforehand, so types that should lack them prove that
        // normalisation clears as well as sets. Bit 7 does not depend on the type and must
        // survive.
        SetLE32(typed.fields, 4, B(0) | B(21) | B(7));
        fixtures::NormaliseEf2Entry(typed);
        EXPECT_EQ(GetLE32(typed.fields, 4), t.bits | B(7)) << t.type;
    }

    // An emitter record that differs is kept and normalised too.
    fixtures::Ef2Entry kept = fixtures::SampleEntry(0);
    kept.emitter = Ef2Params{};
    // A non-zero spin makes the record differ from the default, so it is kept, and bit 28 must
    // then appear in the emitter's own flag word.
    SetF32(kept.emitter->record, 0x60, 1);
    fixtures::NormaliseEf2Entry(kept);
    ASSERT_TRUE(kept.emitter);
    EXPECT_NE(GetLE32(kept.emitter->record, 0) & B(28), 0u);
}

TEST(Ef2Block, EveryCutBeforeTheLastPackIsRefused)
{
    Ef2Layout layout;
    const Bytes block = fixtures::BuildEf2(fixtures::SampleEf2Spec(), &layout);
    ASSERT_TRUE(Ef2Block::Check(block.data(), block.size(), true));
    ASSERT_EQ(layout.entries.size(), 3u);
    ASSERT_EQ(layout.subBlocks.size(), 8u);
    ASSERT_NE(layout.emitterRecords[0], 0u);
    // The emitter's waves lie before it: a negative offset that is valid.
    EXPECT_LT(layout.subBlocks[2], layout.emitterRecords[0]);

    Hw::cDebugCapture capture;
    // The loop covers cuts up to, but not including, the end of the last pack's header. Nothing is
    // asserted about cuts inside that pack's body.
    const std::size_t end = layout.banks.back() + cDatPack::kHeaderSize;
    for (std::size_t n = 0; n < end; ++n) {
        // A copy of exactly n bytes, not the full block with a smaller size, so a read beyond the
        // cut would leave the allocation. The first round passes an empty buffer.
        Bytes cut(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_FALSE(Ef2Block::Check(cut.data(), cut.size(), true)) << "cut at " << n;
    }
}

TEST(Ef2Block, CorruptFieldsAreRefused)
{
    Ef2Layout layout;
    const Bytes good = fixtures::BuildEf2(fixtures::SampleEf2Spec(), &layout);
    const std::size_t entry = layout.entries[0];
    const std::size_t particle = layout.particleRecords[0];
    const std::size_t emitter = layout.emitterRecords[0];
    const std::size_t wtb = layout.banks[0];
    const std::size_t dat = layout.banks.back();
    const std::uint32_t far = static_cast<std::uint32_t>(good.size());
    // One field is overwritten per case, with value stored in width bytes at position at. The last
    // member is the expected outcome when the switch table is not checked: only the damaged switch
    // count is then accepted.
    struct Case {
        const char* name;
        std::size_t at;
        std::uint64_t value;
        int width;
        // Values sit on edges. far - 4 leaves 4 bytes for a table head that needs 8; 0xFFFFFFF0
        // would wrap in 32-bit arithmetic to 16 bytes before the table; the scale wave offset is
        // the 16-bit form of -(particle + 4), which lands 4 bytes before the block.
        bool refusedWithoutSwitches;
    } cases[] = {
        {"texture table offset", kTextureTableAt, far, 4, true},
        {"texture count", layout.tables[Ef2Layout::kTextures] + 4, 0xFFFFFFFFu, 4, true},
        {"effect table 1 count", layout.tables[Ef2Layout::kEffects1] + 4, 0x100000, 4, true},
        {"effect table 2 offset", kEffectTable2At, far - 4, 4, true},
        {"model entry offset", layout.tables[Ef2Layout::kModels] + 12, far, 4, true},
        {"texture entry offset", layout.tables[Ef2Layout::kTextures] + 12, 0xFFFFFFF0u, 4, true},
        {"definition count", layout.defs[0], 0x7FFFFFFF, 4, true},
        {"definition entry offset", layout.defs[0] + 4, far, 4, true},
        {"emitter record offset", entry + kEntryEmitterParams, 0xFFFF, 2, true},
        {"scale wave before the block", particle + kParamScaleWave, 0x10000 - particle - 4, 2, true},
        {"position wave past the end", emitter + kParamPositionWave, 0x7FFF, 2, true},
        {"vector block past the end", particle + kParamVectors, 0xFFFF, 2, true},
        {"word block past the end", emitter + kParamWords, 0xFFF0, 2, true},
        {"texture running past the block", wtb + 24 + 4, 0x10000, 4, true},
        {"texture array past the block", wtb + cWtbView::kSizesOffset, 0x10000, 4, true},
        {"model pack member count", dat + 4, 0x10000, 4, true},
        {"switch count", layout.tables[Ef2Layout::kSwitches] + 4, 0x1000000, 4, false},
    };
    Hw::cDebugCapture capture;
    for (const Case& c : cases) {
        Bytes bad = good;
        SetLE(bad, c.at, c.value, c.width);
        // Emptied for each case, so that the message found below comes from this refusal and not
        // from an earlier one.
        capture.Clear();
        EXPECT_FALSE(Ef2Block::Check(bad.data(), bad.size(), true)) << c.name;
        EXPECT_TRUE(capture.Contains("EF2 block")) << c.name;
        EXPECT_EQ(Ef2Block::Check(bad.data(), bad.size(), false), !c.refusedWithoutSwitches) << c.name;
    }

    // An empty or negative count is an empty effect.
    Bytes negative = good;
    // Read as signed this is -1. Check accepts it and the effect is still found under its key,
    // whereas the large positive count in the cases above is refused.
    SetLE32(negative, layout.defs[0], 0xFFFFFFFFu);
    EXPECT_TRUE(Ef2Block::Check(negative.data(), negative.size(), true));
    EffectDef def;
    ASSERT_EQ(EspBank::FindEffect(negative.data(), 1, &def), 1);
    EXPECT_EQ(def.EntryCount(), 0);

    // A wrong magic is refused without a word.
    Bytes magic = good;
    magic[3] = 1;
    // The capture still holds the messages of the refused cases, and without this the comparison
    // with empty text would fail.
    capture.Clear();
    EXPECT_FALSE(Ef2Block::Check(magic.data(), magic.size(), true));
    EXPECT_EQ(capture.Text(), "");
    EXPECT_FALSE(Ef2Block::Check(nullptr, 0, false));
}

} // namespace
