/*
 * Turns a named DSP bus setting from the registered sound settings into live buses on the ASR
 * mixer. Attaching first measures the setting, then builds each bus's effect chain in one work
 * area and loads its matrix, volume, sends and effect parameters. An effect block is decoded into
 * plain words, which are then split into values fixed at creation and parameters that can be
 * written later. A record per rack keeps the setting's name and any memory allocated for it. The
 * ASR has to be running and the settings registered before a setting can be attached; the calls
 * without a rack number act on rack 0.
 */
#include "cue/CriAtomExAsrRack.h"

#include "cue/CriAtom.h"
#include "cue/CriAtomEx.h"
#include "cue/CriAtomExAcf.h"
#include "cue/CriAtomExAsr.h"
#include "cue/Positioning3d.h"
#include "file/archive/ByteLoad.h"
#include "file/archive/UtfTable.h"
#include "platform/audio/Mixer.h"
#include "platform/kit/Kit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

using Platform::kMixerChannels;
using Platform::MixerEffectList;

namespace {

// Bus, effect and send columns of the settings (see AcfTables).
constexpr int kColSettingFirstBus = 1, kColSettingBusCount = 2, kColSettingSnapshotCount = 6;
// StoreBaseValues walks these four as consecutive columns starting at the volume, so their order
// also fixes the order of the stored values.
constexpr int kColBusVolume = 1, kColBusPanVolume = 2, kColBusPanAngle = 3, kColBusInterior = 4;
constexpr int kColBusFirstEffect = 5, kColBusEffectCount = 6, kColBusFirstSend = 7, kColBusSendCount = 8;
// This column, like the two other parameter offsets, may be absent from a table; StoreBaseValues
// checks the column count before reading it.
constexpr int kColBusParameterOffset = 9;
constexpr int kColEffectType = 0, kColEffectBlock = 1, kColEffectParameterOffset = 2;
constexpr int kColSendType = 0, kColSendLevel = 1, kColSendDestination = 2, kColSendParameterOffset = 3;

// From this settings format on, a block may carry one more byte behind its parameters, holding the
// bypass flag.
constexpr std::uint32_t kFormatBypassByte = 0x00500000;
// The decoders' output record at the runtime's own call sites.
constexpr int kDecodeCapacity = 512;
constexpr std::size_t kRackNameSize = 96, kSettingNameSize = 64;
constexpr std::size_t kSliceAlignment = 16;

// Links a settings type to the kind used by the calls here and to the mixer's own effect id. The
// size is that of the decoded words in bytes: it is the least output capacity accepted, and a
// quarter of it is the number of words stored as base values. Type 12 has no words, hence size 0
// and no warning.
struct cEffectType {
    int kind;
    std::uint32_t mixerId;
    int size;
    const char* warning;
};
// By settings type 1-16.
constexpr cEffectType kTypes[16] = {
    {5, 9, 32, "W2011020158:Size is not enough."},  {4, 6, 12, "W2011020159:Size is not enough."},
    {2, 1, 16, "W2011020160:Size is not enough."},  {1, 2, 8, "W2011020161:Size is not enough."},
    {8, 12, 28, "W2011020162:Size is not enough."}, {3, 3, 8, "W2011020163:Size is not enough."},
    {6, 4, 20, "W2011020164:Size is not enough."},  {7, 13, 48, "W2011020165:Size is not enough."},
    {9, 7, 36, "W2011020166:Size is not enough."},  {10, 8, 24, "W2011020167:Size is not enough."},
    {11, 10, 16, "W2011020168:Size is not enough."}, {12, 19, 0, nullptr},
    {13, 20, 16, "W2012030261:Size is not enough."}, {14, 23, 68, "W2012110762:Size is not enough."},
    {15, 26, 68, "W2013040262:Size is not enough."}, {16, 11, 28, "W2013070862:Size is not enough."},
};

// ownedWork is set only when the user allocator supplied the memory, and it alone is freed on
// detach; work may be the caller's. Names longer than 95 characters are cut.
struct cRackRecord {
    bool attached = false;
    void* ownedWork = nullptr;
    void* work = nullptr;
    std::int32_t size = 0;
    char name[kRackNameSize] = {};
};
cRackRecord gRacks[kAsrRacks];
// The name last attached through criAtomEx_AttachDspBusSetting, cut at 63 characters; empty when
// there is none.
char gSettingName[kSettingNameSize] = {};
// A panned bus takes the 3D module's ring pan (8 inputs) unless a test
// installs another.
void RingPanBus(float angle, float interior, float volume, int channels, float m[kMixerChannels][kMixerChannels])
{
    static_assert(kMixerChannels == kMatrixSize);
    RingPanMatrix(angle, interior, volume, kMixerChannels, channels, m);
}
CriAtomExAsrBusPanner gPanner = RingPanBus;

// Reinterprets the bits without converting the value: 0x3F800000 becomes 1.0f. Word is the exact
// reverse, so decoded words can carry floats and integers side by side.
float Bits(std::uint32_t w)
{
    float f;
    std::memcpy(&f, &w, 4);
    return f;
}
std::uint32_t Word(float f)
{
    std::uint32_t w;
    std::memcpy(&w, &f, 4);
    return w;
}

// A 32-bit cell by its bits, whether the column holds a float or an integer.
std::uint32_t Cell32(const UtfView& v, std::uint32_t row, int column)
{
    return v.ColumnType(column) == UtfTable::kTypeFloat ? Word(v.ReadF32(row, column)) : v.ReadU32(row, column);
}

// The settings with their DSP tables, or null.
const AcfTables* DspTables()
{
    // Settings that are not loaded or do not match the target count as absent, so an attach then
    // fails as if the name were unknown.
    const AcfTables* t = AcfGetTables();
    return t && t->Loaded() && t->TargetMatches() ? t : nullptr;
}

// The gate to the mixer: null for a rack out of range, with the ASR stopped, or with the mixer not
// initialized. Callers test it before touching a rack.
Platform::cMixer* RackMixer(int rack)
{
    Platform::cMixer* m = criAtomExAsr_GetMixer();
    return rack >= 0 && rack < kAsrRacks && m && m->Initialized() ? m : nullptr;
}

// One bus row of a setting, checked against its tables.
struct cBusRow {
    std::uint32_t row;
    std::uint32_t firstEffect, effectCount, firstSend, sendCount;
};

bool ReadBusRow(const AcfTables& t, std::uint32_t row, cBusRow* out)
{
    const UtfView& buses = t.Table(kAcfDspBuses);
    // The send count is the highest column read below, so this one test covers all the columns
    // used.
    if (row >= buses.Rows() || buses.Columns() <= kColBusSendCount)
        return false;
    cBusRow b{row, buses.ReadU16(row, kColBusFirstEffect), buses.ReadU8(row, kColBusEffectCount),
              buses.ReadU16(row, kColBusFirstSend), buses.ReadU8(row, kColBusSendCount)};
    // Both row ranges have to lie inside their tables: first effect 10 with 3 effects needs at
    // least 13 rows. The sums are of 16-bit and 8-bit values, so they cannot wrap.
    if (b.effectCount > Platform::kMixerEffectSlots || b.firstEffect + b.effectCount > t.Table(kAcfDspEffects).Rows() ||
        b.firstSend + b.sendCount > t.Table(kAcfDspSends).Rows())
        return false;
    *out = b;
    return true;
}

bool DecodeRow(const AcfTables& t, std::uint32_t row, int* kind, CriAtomExAsrDecodedEffect* out)
{
    const UtfView& effects = t.Table(kAcfDspEffects);
    const int type = effects.ReadU8(row, kColEffectType);
    std::uint32_t size = 0;
    const std::uint8_t* block = effects.ReadData(row, kColEffectBlock, &size);
    *kind = type >= 1 && type <= 16 ? kTypes[type - 1].kind : -1;
    // An unknown type has kind -1 and is refused before decoding. The result is compared with 0
    // and not for being positive, because type 12 decodes successfully to 0 bytes.
    return *kind > 0 && criAtomExAsr_DecodeEffect(type, block, block ? size : 0, t.Version(), out, kDecodeCapacity) >= 0;
}

// The creation list of a bus row on a mixer of the given format.
bool BuildList(const AcfTables& t, const cBusRow& b, const Platform::cMixer& mixer, MixerEffectList* list)
{
    // Clears unused slots and also the creation values, which some kinds leave untouched.
    std::memset(list, 0, sizeof(*list));
    for (std::uint32_t i = 0; i < b.effectCount; ++i) {
        int kind = 0;
        CriAtomExAsrDecodedEffect e;
        if (!DecodeRow(t, b.firstEffect + i, &kind, &e))
            return false;
        MixerEffectList::Slot& slot = list->slots[i];
        // The mixer's format goes into every slot, so a list is built for one mixer and has to be
        // rebuilt if the format changes.
        slot.channels = static_cast<std::uint32_t>(mixer.Channels());
        slot.rate = static_cast<std::uint32_t>(mixer.Rate());
        if (!criAtomExAsr_CreationValues(kind, e, &slot))
            return false;
        list->ids[i] = criAtomExAsr_MixerEffectIdOfKind(kind);
        list->bypass[i] = e.bypass ? 1u : 0u;
    }
    return true;
}

// Rounds up to whole 16-byte units so that the next chain starts aligned: 0 stays 0, 1 gives 16,
// 40 gives 48.
std::size_t Slice(std::int64_t size) { return (static_cast<std::size_t>(size) + kSliceAlignment - 1) / kSliceAlignment * kSliceAlignment; }

// Bytes the setting needs on a mixer; -1 with a message.
std::int64_t SettingWork(const AcfTables* t, const char* name, const Platform::cMixer& mixer, std::uint16_t* outRow)
{
    const std::uint16_t setting = t ? t->FindDspSetting(name) : kAcfNone;
    if (setting == kAcfNone) {
        Kit::Report("E2012022841:\"%s\" is invalid DspBusSetting.", name);
        return -1;
    }
    const UtfView& settings = t->Table(kAcfDspSettings);
    const std::uint32_t first = settings.ReadU16(setting, kColSettingFirstBus);
    const std::uint32_t count = settings.ReadU8(setting, kColSettingBusCount);
    // One extra unit pays for aligning the start of the work area, which can cost up to 15 bytes.
    // Two buses of 40 and 100 bytes therefore need 16 + 48 + 112 = 176.
    std::int64_t total = count ? static_cast<std::int64_t>(kSliceAlignment) : 0;
    for (std::uint32_t k = 0; k < count; ++k) {
        cBusRow b;
        MixerEffectList list;
        const std::int64_t size = ReadBusRow(*t, first + k, &b) && BuildList(*t, b, mixer, &list)
                                      ? Platform::cMixer::EffectChainWorkSize(list)
                                      : -1;
        // One unreadable bus fails the whole setting, so an attach learns of it before the rack is
        // changed.
        if (size < 0) {
            Kit::Report("E2011111110:invalid DSP.");
            return -1;
        }
        total += static_cast<std::int64_t>(Slice(size));
    }
    if (outRow)
        *outRow = setting;
    return total;
}

void Matrix(float angle, float interior, float volume, int channels, float m[kMixerChannels][kMixerChannels])
{
    std::memset(m, 0, sizeof(float) * kMixerChannels * kMixerChannels);
    // An exact test for the neutral pan, which gives the identity matrix and bypasses the panner.
    // Any other value, however close, goes through it.
    if (angle == 0.0f && interior == 1.0f && volume == 1.0f) {
        for (int c = 0; c < kMixerChannels; ++c)
            m[c][c] = 1.0f;
        return;
    }
    gPanner(angle, interior, volume, channels, m);
    // These four channels keep their own signal at full level whatever the panner wrote on their
    // diagonal; the pan volume does not scale those cells.
    for (int c : {2, 3, 6, 7})
        m[c][c] = 1.0f;
}

// Writes a kind's parameters to its effect on the bus (the bands of kind
// 7 one at a time); false when the bus has no such effect.
bool ApplyEffect(Platform::cMixer& mixer, int rack, int bus, int kind, const CriAtomExAsrDecodedEffect& effect)
{
    const std::uint32_t id = criAtomExAsr_MixerEffectIdOfKind(kind);
    float p[kDspEffectWords];
    // The last argument is evaluated before the call is made, so p is already filled when the
    // mixer reads it.
    if (kind != 7)
        return mixer.SetEffectParameters(rack, bus, id, p, criAtomExAsr_EffectParameters(kind, effect, p));
    CriAtomExAsrDecodedEffect band = effect;
    // The write of zero values only asks whether the effect is on the bus. This gives the right
    // answer even when there are no bands to write.
    bool found = mixer.EffectCount(rack, bus) > 0 && mixer.SetEffectParameters(rack, bus, id, nullptr, 0);
    // criAtomExAsr_EffectParameters converts the last band counted, so counting up from 1 sends
    // each in turn: with 3 bands the passes write bands 0, 1 and 2. The limit of 3 matches the
    // twelve words that hold bands.
    for (int i = 1; i <= std::min(effect.bands, 3) && found; ++i) {
        band.bands = i;
        found = mixer.SetEffectParameters(rack, bus, id, p, criAtomExAsr_EffectParameters(kind, band, p));
    }
    return found;
}

// Loads one bus of the setting; false when a row cannot be read or the
// mixer refuses the bus.
bool LoadBus(const AcfTables& t, Platform::cMixer& mixer, int rack, int bus, const cBusRow& b)
{
    const UtfView& buses = t.Table(kAcfDspBuses);
    float m[kMixerChannels][kMixerChannels];
    // Cells are read by their bits, so these four values are right only as float bit patterns,
    // whichever 32-bit type the column declares.
    Matrix(Bits(Cell32(buses, b.row, kColBusPanAngle)), Bits(Cell32(buses, b.row, kColBusInterior)),
           Bits(Cell32(buses, b.row, kColBusPanVolume)), mixer.Channels(), m);
    if (!mixer.SetBusMatrix(rack, bus, m) || !mixer.SetBusVolume(rack, bus, Bits(Cell32(buses, b.row, kColBusVolume))))
        return false;
    const UtfView& sends = t.Table(kAcfDspSends);
    Platform::MixerSend list[Platform::kMixerBuses];
    // ReadBusRow checks the send rows against the table only; this protects the fixed-size list
    // below.
    if (b.sendCount > Platform::kMixerBuses)
        return false;
    for (std::uint32_t i = 0; i < b.sendCount; ++i) {
        const std::uint32_t row = b.firstSend + i;
        const int type = sends.ReadU8(row, kColSendType);
        if (type > 2)
            return false;
        // The mixer numbers the send types the other way round: 0 becomes 2, 1 stays 1 and 2
        // becomes 0. The check above keeps the result from going negative.
        list[i] = {sends.ReadU16(row, kColSendDestination), 2 - type, Bits(Cell32(sends, row, kColSendLevel))};
    }
    if (!mixer.SetBusSends(rack, bus, list, static_cast<int>(b.sendCount)))
        return false;
    for (std::uint32_t i = 0; i < b.effectCount; ++i) {
        int kind = 0;
        CriAtomExAsrDecodedEffect e;
        if (!DecodeRow(t, b.firstEffect + i, &kind, &e))
            return false;
        ApplyEffect(mixer, rack, bus, kind, e);
    }
    return true;
}

void Detach(int rack)
{
    cRackRecord& r = gRacks[rack];
    // The rack is reset before its memory is freed, since the mixer's chains were built inside
    // that memory. With no mixer, the record is still cleared and owned memory still returned.
    if (Platform::cMixer* m = RackMixer(rack))
        m->ResetRack(rack);
    if (r.ownedWork)
        criAtom_Free(r.ownedWork);
    r = cRackRecord{};
}

// Tests the rack and reports under the caller's own code, so the entry points share one check but
// keep distinct messages.
bool RackOk(int rack, const char* code)
{
    if (RackMixer(rack))
        return true;
    Kit::ReportReason(code, -6);
    return false;
}

bool BusOk(int bus, const char* code)
{
    if (bus >= 0)
        return true;
    Kit::ReportReason(code, -2);
    return false;
}

// Writes value big-endian at offset when it fits in the area.
void StoreAt(std::uint8_t* area, std::uint32_t size, std::uint32_t offset, std::uint32_t value)
{
    // The sum is taken in 64 bits so that a large offset cannot wrap. In an area of 100 bytes
    // offset 96 is written and 97 is skipped.
    if (area && std::uint64_t(offset) + 4 <= size)
        ByteLoad::StoreBE(area + offset, value, 4);
}

// The setting's base values into the writable DSP parameter area.
void StoreBaseValues(const AcfTables& t, std::uint16_t setting)
{
    const UtfView& settings = t.Table(kAcfDspSettings);
    // The column count is tested first because a table may lack the snapshot count. A setting
    // without snapshots has no base values to store.
    if (settings.Columns() <= kColSettingSnapshotCount || settings.ReadU16(setting, kColSettingSnapshotCount) == 0)
        return;
    std::uint32_t size = 0;
    auto* area = const_cast<std::uint8_t*>(t.DspParameters(&size));
    const UtfView& buses = t.Table(kAcfDspBuses);
    const UtfView& sends = t.Table(kAcfDspSends);
    const UtfView& effects = t.Table(kAcfDspEffects);
    const std::uint32_t first = settings.ReadU16(setting, kColSettingFirstBus);
    const std::uint32_t count = settings.ReadU8(setting, kColSettingBusCount);
    for (std::uint32_t k = 0; k < count; ++k) {
        cBusRow b;
        if (!ReadBusRow(t, first + k, &b))
            return;
        if (buses.Columns() > kColBusParameterOffset) {
            const std::uint32_t at = buses.ReadU16(b.row, kColBusParameterOffset);
            // Volume goes to the row's offset, then pan volume, angle and interior at 4, 8 and 12
            // bytes beyond it.
            for (int i = 0; i < 4; ++i)
                StoreAt(area, size, at + 4u * i, Cell32(buses, b.row, kColBusVolume + i));
        }
        if (sends.Columns() > kColSendParameterOffset)
            for (std::uint32_t i = 0; i < b.sendCount; ++i)
                StoreAt(area, size, sends.ReadU16(b.firstSend + i, kColSendParameterOffset),
                        Cell32(sends, b.firstSend + i, kColSendLevel));
        if (effects.Columns() > kColEffectParameterOffset)
            for (std::uint32_t i = 0; i < b.effectCount; ++i) {
                int kind = 0;
                CriAtomExAsrDecodedEffect e;
                // An effect that cannot be decoded is skipped and the rest are still stored,
                // whereas an unreadable bus row above ends the whole job.
                if (!DecodeRow(t, b.firstEffect + i, &kind, &e))
                    continue;
                const int type = effects.ReadU8(b.firstEffect + i, kColEffectType);
                const std::uint32_t at = effects.ReadU16(b.firstEffect + i, kColEffectParameterOffset);
                // Writes as many words as the type decodes to: 32 bytes give 8 words, at offsets 0
                // to 28 from the effect's own. DecodeRow has already shown the type to be 1 to 16,
                // so the table index is in range.
                for (int w = 0; w < kTypes[type - 1].size / 4 && w < kDspEffectWords; ++w)
                    StoreAt(area, size, at + 4u * static_cast<std::uint32_t>(w), e.words[w]);
            }
    }
}

} // namespace

// Maps 0 to 1 onto 24 Hz to 24 kHz on a logarithmic scale: 0.5 gives 24 * 1000^0.5, about 759 Hz.
// The first test is written as a negation so that NaN also ends at 24 Hz.
float criAtomExAsr_NormalizedToHz(float x)
{
    if (!(x > 1.0f / 65536.0f))
        return 24.0f;
    if (x >= 0.99998474f)
        return 24000.0f;
    return std::clamp(24.0f * std::pow(1000.0f, x), 24.0f, 24000.0f);
}

// 1200 cents make an octave: 1200 gives 2, -1200 gives 0.5 and 0 gives 1.
float criAtomExAsr_CentsToRatio(float cents) { return std::pow(2.0f, cents / 1200.0f); }
// The amplitude scale, not power: 20 dB gives 10, 0 gives 1 and -6 about 0.5.
float criAtomExAsr_DecibelsToLinear(float db) { return std::pow(10.0f, db / 20.0f); }

int criAtomExAsr_EffectKindOfType(int type)
{
    if (type >= 1 && type <= 16)
        return kTypes[type - 1].kind;
    Kit::Report("E2013040301:Invalid DSP FX ID (id=%d)", type);
    return -1;
}

// 0 means that no such kind exists; no entry in the table uses it as an id.
std::uint32_t criAtomExAsr_MixerEffectIdOfKind(int kind)
{
    for (const cEffectType& t : kTypes)
        if (t.kind == kind)
            return t.mixerId;
    return 0;
}

// Inputs: the settings type, its block (big-endian) and size, the
// settings' format and the output capacity. Output: the words, bands and
// bypass byte; never reads past the block.
int criAtomExAsr_DecodeEffect(int type, const std::uint8_t* block, std::uint32_t blockSize, std::uint32_t format,
                              CriAtomExAsrDecodedEffect* out, int capacity)
{
    if (type < 1 || type > 16 || !out)
        return -1;
    const cEffectType& info = kTypes[type - 1];
    auto fail = [&]() {
        if (info.warning)
            Kit::Report("%s", info.warning);
        return -1;
    };
    // Capacity is counted in bytes, and the test comes before anything is written to the output.
    if (capacity < info.size)
        return fail();
    std::memset(out, 0, sizeof(*out));
    if (!block)
        blockSize = 0;
    std::uint32_t used = 0;
    // A read beyond the block gives 0 and sets this flag, so the cases below need no checks of
    // their own; the decode fails once at the end. The output may then hold partial values and
    // must not be used.
    bool shortBlock = false;
    auto u32 = [&](std::uint32_t at) {
        if (std::uint64_t(at) + 4 > blockSize) {
            shortBlock = true;
            return 0u;
        }
        // Keeps the end of the furthest byte read, which is where the bypass byte is looked for.
        used = std::max(used, at + 4);
        return ByteLoad::BE32(block + at);
    };
    auto u8 = [&](std::uint32_t at) -> std::uint32_t {
        if (at >= blockSize) {
            shortBlock = true;
            return 0u;
        }
        used = std::max(used, at + 1);
        return block[at];
    };
    std::uint32_t* w = out->words;
    switch (type) {
    case 1: {
        // Entry i names the output word for the block's word i: the first goes to w[7] and the
        // third to w[0]. w[2] is left out because it comes from the single byte behind the seven
        // words, at 28.
        const int order[7] = {7, 6, 0, 1, 5, 3, 4};
        for (int i = 0; i < 7; ++i)
            w[order[i]] = u32(4u * static_cast<std::uint32_t>(i));
        w[2] = format >= 0x00880000 ? u8(28) : 0u;
        break;
    }
    case 2:
        // Below this format the block has two words and the first serves twice: 0.25 gives w[1] =
        // 0.25 and w[0] = 0.5. Later formats store all three.
        if (format < 0x00600000) {
            const float f = Bits(u32(0));
            w[1] = Word(f), w[0] = Word(2.0f * f), w[2] = u32(4);
        } else {
            w[0] = u32(0), w[1] = u32(4), w[2] = u32(8);
        }
        break;
    // The words follow a single byte, so they sit at unaligned offsets and are read byte-wise in
    // big-endian order.
    case 3: w[0] = u8(0), w[1] = u32(1), w[2] = u32(5), w[3] = u32(9); break;
    case 4:
    case 6: w[0] = u32(0), w[1] = u32(4); break;
    case 5:
        for (std::uint32_t i = 0; i < 6; ++i)
            w[i] = u32(4 * i);
        w[6] = format >= 0x00420000 ? u32(24) : 0u;
        break;
    case 7: w[1] = u32(0), w[0] = u32(4), w[2] = u8(8), w[3] = u8(9), w[4] = u8(10); break;
    case 8: {
        const std::uint32_t n = u8(0);
        // Each band takes 13 bytes, a kind byte and three words, after the count byte; band 2
        // starts at 27. Bands past the third are read but not kept, so that the end position moves
        // over them: with 4 bands the bypass byte is at 53.
        for (std::uint32_t band = 0; band < n; ++band) {
            const std::uint32_t at = 1 + 13 * band;
            const std::uint32_t kind = u8(at), a = u32(at + 1), b = u32(at + 5), c = u32(at + 9);
            if (band < 3) {
                w[4 * band] = kind, w[4 * band + 1] = a, w[4 * band + 2] = b, w[4 * band + 3] = c;
                out->bands = static_cast<int>(band + 1);
            }
        }
        break;
    }
    case 9:
    case 10:
    case 11:
    case 14: {
        const std::uint32_t words = type == 9 ? 9 : type == 10 ? 6 : type == 11 ? 4 : 17;
        for (std::uint32_t i = 0; i < words; ++i)
            w[i] = u32(4 * i);
        break;
    }
    // Nothing is decoded, but one byte is stepped over, so the bypass byte is the second of the
    // block.
    case 12: used = 1; break;
    case 13:
        w[1] = u32(0), w[2] = u32(4), w[3] = u8(8);
        // Formats that lack the last word get 100.0 in its place.
        w[0] = format >= 0x01010000 ? u32(9) : Word(100.0f);
        break;
    case 15:
        for (std::uint32_t i = 0; i < 17; ++i)
            w[i] = u32(4 * i);
        break;
    case 16:
        w[0] = u8(0);
        for (std::uint32_t i = 0; i < 6; ++i)
            w[1 + i] = u32(1 + 4 * i);
        break;
    default: break;
    }
    if (shortBlock)
        return fail();
    // If the block ends right after the parameters, bypass stays false from the clearing above.
    // For type 4, which reads two words, the flag is byte 8.
    if (format >= kFormatBypassByte && used < blockSize)
        out->bypass = block[used] != 0;
    // The decoded size in bytes; 0 is a success for type 12, so callers have to test for a
    // negative result.
    return info.size;
}

// Converts decoded words into the floats the mixer takes, in the mixer's order, and returns how
// many were written. Words missing here, such as the first of kind 15, are creation values handled
// by criAtomExAsr_CreationValues. An unknown kind writes nothing and gives 0.
int criAtomExAsr_EffectParameters(int kind, const CriAtomExAsrDecodedEffect& e, float p[kDspEffectWords])
{
    const std::uint32_t* w = e.words;
    // f reads a word that holds float bits, while asFloat converts an integer word: 3 becomes 3.0.
    // Swapping them would turn small integers into values close to zero.
    auto f = [&](int i) { return Bits(w[i]); };
    auto asFloat = [&](int i) { return static_cast<float>(w[i]); };
    switch (kind) {
    // The two frequencies change places: word 1 goes out before word 0.
    case 1: p[0] = 0.0f, p[1] = criAtomExAsr_NormalizedToHz(f(1)), p[2] = criAtomExAsr_NormalizedToHz(f(0)); return 3;
    case 2: p[0] = asFloat(0), p[1] = criAtomExAsr_NormalizedToHz(f(1)), p[2] = f(2), p[3] = f(3); return 4;
    case 3: p[0] = f(1); return 1;
    case 4: p[0] = f(1), p[1] = f(2); return 2;
    case 5:
        // Words 3 to 7 follow here; words 0 to 2 were used when the effect was created.
        for (int i = 0; i < 5; ++i)
            p[i] = f(3 + i);
        return 5;
    case 6: p[0] = criAtomExAsr_CentsToRatio(f(0)), p[1] = criAtomExAsr_CentsToRatio(f(1)), p[2] = asFloat(2); return 3;
    case 7: {
        // The last of the bands counted: the caller applies them one at a
        // time by counting up.
        const int i = e.bands > 0 ? e.bands - 1 : 0;
        // Four words per band: with a count of 2 the index is 1, and words 4 to 7 are used.
        const std::uint32_t bandKind = w[4 * i];
        p[0] = float(i), p[1] = bandKind == 0 ? 3.0f : bandKind == 1 ? 4.0f : 5.0f;
        p[2] = f(4 * i + 1), p[3] = f(4 * i + 2), p[4] = criAtomExAsr_DecibelsToLinear(f(4 * i + 3));
        return 5;
    }
    case 8:
        p[0] = criAtomExAsr_DecibelsToLinear(f(0)), p[1] = f(1), p[2] = f(2), p[3] = f(3);
        p[4] = criAtomExAsr_DecibelsToLinear(f(4)), p[5] = f(5);
        return 6;
    case 9:
        // Words 2 and 3 swap places on the way out; word 0 is a creation value.
        p[0] = f(1), p[1] = f(3), p[2] = f(2);
        for (int i = 0; i < 5; ++i)
            p[3 + i] = f(4 + i);
        return 8;
    case 10: p[0] = f(0), p[1] = f(2), p[2] = f(1), p[3] = f(3), p[4] = f(4), p[5] = f(5); return 6;
    case 11: p[0] = f(0), p[1] = f(1), p[2] = f(2), p[3] = criAtomExAsr_DecibelsToLinear(f(3)); return 4;
    case 12: return 0;
    case 13: p[0] = asFloat(3), p[1] = f(1), p[2] = criAtomExAsr_DecibelsToLinear(f(2)); return 3;
    case 14:
        for (int i = 0; i < 17; ++i)
            p[i] = f(i);
        return 17;
    case 15:
        for (int i = 0; i < 16; ++i)
            p[i] = f(1 + i);
        return 16;
    case 16:
        p[0] = criAtomExAsr_DecibelsToLinear(f(1)), p[1] = f(2), p[2] = f(3);
        p[3] = criAtomExAsr_DecibelsToLinear(f(4)), p[4] = f(5), p[5] = asFloat(0);
        return 6;
    default: return 0;
    }
}

// Fills the values an effect is built with, which later parameter writes do not change. They are
// stored as float bits, so integers pass through fromInt first. False means that a word is out of
// range, which makes the whole setting invalid.
bool criAtomExAsr_CreationValues(int kind, const CriAtomExAsrDecodedEffect& e, MixerEffectList::Slot* slot)
{
    const std::uint32_t* w = e.words;
    std::uint32_t* v = slot->values;
    auto fromInt = [](std::uint32_t x) { return Word(static_cast<float>(x)); };
    static constexpr float kSizes[5] = {128, 256, 512, 1024, 2048};
    static constexpr float kCounts[4] = {1, 2, 4, 8};
    switch (kind) {
    case 3: case 4: case 9: case 13: case 15: v[0] = w[0]; break;
    case 5: v[0] = w[0], v[1] = w[1], v[2] = fromInt(w[2]); break;
    case 6:
        // Both words are indexes into the tables above and are checked before use: 2 and 3 select
        // 512 and 8.
        if (w[3] >= 5 || w[4] >= 4)
            return false;
        v[0] = fromInt(w[2]), v[1] = Word(kSizes[w[3]]), v[2] = Word(kCounts[w[4]]);
        break;
    // The same limit as the three bands kept by the decoder and written by ApplyEffect, whatever
    // the number actually in use.
    case 7: v[0] = Word(3.0f); break;
    case 8: case 16: v[0] = Word(256.0f), v[1] = fromInt(w[6]); break;
    case 12: v[0] = Word(256.0f); break;
    // The remaining kinds need no creation values; BuildList has already zeroed the slot.
    default: break;
    }
    return true;
}

// Null brings back the ring pan. The panner is used while a bus is being loaded, so buses already
// attached keep their matrices until the next attach.
void criAtomExAsr_SetBusPanner(CriAtomExAsrBusPanner panner) { gPanner = panner ? panner : RingPanBus; }

// Drops the records without resetting buses or freeing memory, so it suits a start with nothing
// attached; AsrRack_DetachAll is the one that gives resources back.
void AsrRack_Clear()
{
    for (cRackRecord& r : gRacks)
        r = cRackRecord{};
    gSettingName[0] = '\0';
}

void AsrRack_DetachAll()
{
    for (int rack = 0; rack < kAsrRacks; ++rack)
        if (gRacks[rack].attached)
            Detach(rack);
    gSettingName[0] = '\0';
}

std::int32_t criAtomExAsrRack_CalculateWorkSizeForDspBusSetting(int rack, const char* name)
{
    Platform::cMixer* mixer = RackMixer(rack);
    if (!mixer) {
        Kit::ReportReason("E2011061643", -6);
        return -1;
    }
    if (!name) {
        Kit::ReportReason("E2012022840", -2);
        return -1;
    }
    const std::int64_t size = SettingWork(DspTables(), name, *mixer, nullptr);
    // The public size is 32-bit, so a larger total is reported as -1 like any other failure.
    return size < 0 || size > 0x7FFFFFFF ? -1 : static_cast<std::int32_t>(size);
}

// Inputs: the rack, the setting's name, a work area (or none: the user
// allocator). State: the rack's record and the mixer's buses. Output: the
// setting's chains, matrices, volumes, sends and parameters on the rack,
// or the rack without a setting (the previous one stays when the name is
// not there).
bool criAtomExAsrRack_AttachDspBusSetting(int rack, const char* name, void* work, std::int32_t workSize)
{
    if (!RackOk(rack, "E2012032340"))
        return false;
    if (!name || workSize < 0) {
        Kit::ReportReason("E2012022840", -2);
        return false;
    }
    criAtom_Lock();
    // Releases the Atom lock on every return path below, including the failures inside the loop.
    struct cUnlock {
        ~cUnlock() { criAtom_Unlock(); }
    } unlock;
    Platform::cMixer& mixer = *RackMixer(rack);
    const AcfTables* t = DspTables();
    std::uint16_t setting = kAcfNone;
    const std::int64_t need = SettingWork(t, name, mixer, &setting);
    if (need < 0)
        return false;
    // Done only once the setting has been measured. The old chains must be gone before the new
    // ones are built, as the caller may pass the same work area again. From here on, a failure
    // leaves the rack without a setting.
    if (gRacks[rack].attached)
        Detach(rack);
    void* owned = nullptr;
    // Giving either an area or a size selects the caller's memory, and then the allocator is not
    // used as a fallback: an area that is too small is treated as none. A setting without buses
    // needs 0 bytes and passes with no memory at all.
    if (work || workSize) {
        if (static_cast<std::int64_t>(workSize) < need)
            work = nullptr;
    } else if (need > 0) {
        work = owned = criAtom_Allocate(static_cast<std::uint32_t>(need));
    }
    if (!work && need > 0) {
        Kit::ReportReason("E2011061646", -3);
        return false;
    }
    auto* at = static_cast<std::uint8_t*>(work);
    // Moves up to the next 16-byte boundary: an address ending in 4 moves 12 bytes and an aligned
    // one does not move. The spare unit in the measured size covers this.
    if (at)
        at += (kSliceAlignment - reinterpret_cast<std::uintptr_t>(at) % kSliceAlignment) % kSliceAlignment;
    const UtfView& settings = t->Table(kAcfDspSettings);
    const std::uint32_t first = settings.ReadU16(setting, kColSettingFirstBus);
    const std::uint32_t count = settings.ReadU8(setting, kColSettingBusCount);
    // Recorded before the loop so that Detach can free the memory if a bus fails, even though the
    // rack is not yet marked attached.
    gRacks[rack].ownedWork = owned;
    for (std::uint32_t k = 0; k < count; ++k) {
        cBusRow b;
        MixerEffectList list;
        const int bus = static_cast<int>(k);
        bool ok = ReadBusRow(*t, first + k, &b) && BuildList(*t, b, mixer, &list);
        const std::int64_t size = ok ? Platform::cMixer::EffectChainWorkSize(list) : -1;
        // The chain has to exist before LoadBus, which writes parameters to the effects in it.
        ok = ok && size >= 0 && mixer.CreateEffectChain(rack, bus, list, at, static_cast<std::size_t>(size)) &&
             LoadBus(*t, mixer, rack, bus, b);
        if (!ok) {
            // Undoes the buses already built as well, so a rack never keeps part of a setting.
            Detach(rack);
            return false;
        }
        if (size > 0)
            at += Slice(size);
    }
    cRackRecord& r = gRacks[rack];
    // Set last, so the name is given out only for a setting that was loaded completely.
    r.attached = true;
    r.work = work;
    r.size = static_cast<std::int32_t>(need);
    std::snprintf(r.name, sizeof(r.name), "%s", name);
    return true;
}

void criAtomExAsrRack_DetachDspBusSetting(int rack)
{
    if (!RackOk(rack, "E2012032341"))
        return;
    criAtom_Lock();
    Detach(rack);
    criAtom_Unlock();
}

const char* criAtomExAsrRack_GetDspBusSettingName(int rack)
{
    // Points into the rack's record: the text changes with the next attach or detach, so copy it
    // to keep it.
    return rack >= 0 && rack < kAsrRacks && gRacks[rack].attached ? gRacks[rack].name : "";
}

// The row counts through the whole effects table, not within one setting or bus. Needs no running
// mixer, only registered settings.
bool criAtomExAcf_GetDspEffect(std::uint32_t row, CriAtomExAsrDecodedEffect* out)
{
    if (!IsAcfRegistered(false)) {
        Kit::Report("W2012011801:ACF file is not registered.");
        return false;
    }
    int kind = 0;
    const AcfTables* t = DspTables();
    return out && t && row < t->Table(kAcfDspEffects).Rows() && DecodeRow(*t, row, &kind, out);
}

void criAtomEx_AttachDspBusSetting(const char* name, void* work, std::int32_t workSize)
{
    if (!name) {
        Kit::ReportReason("E2013040401", -2);
        return;
    }
    // The rack call takes and releases the Atom lock itself before the cue layer's lock is taken
    // below, so the two are not nested here. The name and base values change only after the rack
    // has accepted the setting.
    if (!criAtomExAsrRack_AttachDspBusSetting(0, name, work, workSize))
        return;
    criAtomEx_Lock();
    std::snprintf(gSettingName, sizeof(gSettingName), "%s", name);
    if (const AcfTables* t = DspTables()) {
        const std::uint16_t setting = t->FindDspSetting(name);
        if (setting != kAcfNone)
            StoreBaseValues(*t, setting);
    }
    criAtomEx_Unlock();
}

void criAtomEx_DetachDspBusSetting()
{
    // The name is cleared and the cue layer's lock released before the rack call takes the Atom
    // lock.
    criAtomEx_Lock();
    gSettingName[0] = '\0';
    criAtomEx_Unlock();
    criAtomExAsrRack_DetachDspBusSetting(0);
}

const char* criAtomEx_GetAttachedDspBusSettingName() { return gSettingName; }

void criAtomExAsrRack_SetBusVolume(int rack, int bus, float volume)
{
    // Changes the live bus only, not the settings tables, so the next attach loads the setting's
    // own volume again.
    if (RackOk(rack, "E2011053020") && BusOk(bus, "E2011061728"))
        RackMixer(rack)->SetBusVolume(rack, bus, volume);
}

void criAtomExAsrRack_SetBusSendLevel(int rack, int bus, int destination, float level)
{
    if (RackOk(rack, "E2011053022") && BusOk(bus, "E2011061728") && BusOk(destination, "E2011061728"))
        RackMixer(rack)->SetBusSendLevel(rack, bus, destination, level);
}

void criAtomExAsrRack_SetEffectParameters(int rack, int bus, int kind, const CriAtomExAsrDecodedEffect* effect)
{
    if (!RackOk(rack, "E2010062812"))
        return;
    if (!effect || bus < 0) {
        Kit::ReportReason("E2010062814", -2);
        return;
    }
    const std::uint32_t id = criAtomExAsr_MixerEffectIdOfKind(kind);
    if (id == 0) {
        Kit::Report("E2011090515:Invalid DSP ID (id=%d)", kind);
        return;
    }
    Platform::cMixer& mixer = *RackMixer(rack);
    // A negative effect count ends the call silently; the message is for a bus that can be asked
    // but lacks the effect. It prints the mixer's id, not the kind passed in: kind 7 shows as 13.
    if (mixer.EffectCount(rack, bus) >= 0 && !ApplyEffect(mixer, rack, bus, kind, *effect))
        Kit::Report("E2011090516:Is not attached DSP (id=%d)", static_cast<int>(id));
}

void criAtomExAsrRack_AttachBusAnalyzer(int rack, int bus, const CriAtomExAsrBusAnalyzerConfig* config)
{
    if (!RackOk(rack, "E2011061727") || !BusOk(bus, "E2011061728"))
        return;
    // Without a configuration the interval is 50 and the peak hold time 1000.
    const CriAtomExAsrBusAnalyzerConfig c = config ? *config : CriAtomExAsrBusAnalyzerConfig{50, 1000};
    RackMixer(rack)->AttachAnalyzer(rack, bus, c.interval, c.peak_hold_time);
}

void criAtomExAsrRack_GetBusAnalyzerInfo(int rack, int bus, CriAtomExAsrBusAnalyzerInfo* info)
{
    if (!RackOk(rack, "E2011061725") || !BusOk(bus, "E2011061728"))
        return;
    if (!info) {
        Kit::ReportReason("E2011061726", -2);
        return;
    }
    RackMixer(rack)->AnalyzerInfo(rack, bus, info);
}

void criAtomExAsr_SetBusVolume(int bus, float volume) { criAtomExAsrRack_SetBusVolume(0, bus, volume); }
void criAtomExAsr_SetBusSendLevel(int bus, int destination, float level)
{
    criAtomExAsrRack_SetBusSendLevel(0, bus, destination, level);
}
void criAtomExAsr_SetEffectParameters(int bus, int kind, const CriAtomExAsrDecodedEffect* effect)
{
    criAtomExAsrRack_SetEffectParameters(0, bus, kind, effect);
}
void criAtomExAsr_AttachBusAnalyzer(int bus, const CriAtomExAsrBusAnalyzerConfig* config)
{
    criAtomExAsrRack_AttachBusAnalyzer(0, bus, config);
}
void criAtomExAsr_GetBusAnalyzerInfo(int bus, CriAtomExAsrBusAnalyzerInfo* info)
{
    criAtomExAsrRack_GetBusAnalyzerInfo(0, bus, info);
}

void criAtomExAsr_SetOutputMode(int mode)
{
    // A mode outside 0 to 3 is reported and the current one stays. With the ASR stopped, a valid
    // mode is dropped, not kept for the next start.
    if (mode < 0 || mode > 3) {
        Kit::ReportReason("E2011031805", -2);
        return;
    }
    criAtomExAsrRack_SetOutputMode(0, mode);
}
