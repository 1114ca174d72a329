#pragma once
// EF2 effect data (the ".eff" file of a pack) as it lies in memory: the
// layout of the block, views that read it in place with byte-safe loads, and
// the check that a block holds together. A block is checked once, when it is
// registered as a bank; the views then read it without further checks.
//
// Block: header, four keyed tables (textures, effects 0-255, effects 256 and
// up under number - 256, models) and the switch table of room blocks. A
// keyed table's offsets count from the table; an effect definition's from
// the definition; a parameter record's sub-block offsets from the record.

#include "file/archive/ByteLoad.h"

#include <cstddef>
#include <cstdint>

namespace Ef2 {

constexpr std::uint32_t kMagic = 0x00324645; // "EF2\0"
constexpr std::size_t kHeaderSize = 0x30;
// Header words: table offsets from the block start.
constexpr std::size_t kTextureTableAt = 0x0c;
constexpr std::size_t kEffectTable1At = 0x14;
constexpr std::size_t kEffectTable2At = 0x1c;
constexpr std::size_t kModelTableAt = 0x24;
constexpr std::size_t kSwitchTableAt = 0x2c;

// Keyed table: a word not read, the count, then {key, offset} pairs.
constexpr std::size_t kTableCountAt = 0x04;
constexpr std::size_t kTableHeadSize = 0x08;
constexpr std::size_t kTableEntrySize = 0x08;
// Effect numbers from this one on are in table 2 under number - kHighEffects.
constexpr std::uint32_t kHighEffects = 256;

// Effect definition: s32 entry count, then u32 entry offsets.
constexpr std::size_t kDefHeadSize = 0x04;
constexpr std::size_t kDefEntrySize = 0x04;

// Emitter entry fields.
constexpr std::size_t kEntrySize = 0x234;
enum eEntryField : std::size_t {
    kEntryType = 0x000,         // u16 particle type id
    kEntryLife = 0x002,         // u16 frames, 0 = no limit
    kEntryFlagsA = 0x004,       // u32
    kEntryFlagsB = 0x008,       // u32
    kEntrySubVariant = 0x00c,   // u8
    kEntryPart = 0x00d,         // u8 parent bone
    kEntryDetachFrame = 0x00e,  // s16
    kEntryVariant = 0x010,      // u8
    kEntrySeed = 0x011,         // u8
    kEntryPriority = 0x012,     // s8
    kEntryFog = 0x013,          // u8
    kEntryParent = 0x014,       // s32 parent-model selector
    kEntryVanishAngle = 0x018,  // u8
    kEntryFadeAngle = 0x019,    // u8
    kEntryParticleParams = 0x040,
    kEntryCount = 0x1bc,        // u8 particles per emission
    kEntryInterval = 0x1bd,     // u8
    kEntryEmitterKind = 0x1be,  // u8: 0 type 101, 1 type 102, else skipped
    kEntryIntervalScale = 0x1bf,
    kEntryStartFrame = 0x1c0,   // u16
    kEntryEmitterLife = 0x1c2,  // u16
    kEntryCountChange = 0x1c4,  // s8
    kEntryCountRandom = 0x1c5,  // u8
    kEntryIntervalChange = 0x1c6,
    kEntryIntervalRandom = 0x1c7,
    kEntrySubSteps = 0x1c8,     // u8
    kEntryEmitterParams = 0x1e6, // u16 offset from the entry, 0 = none
    kEntryTimeScale = 0x1e8,    // float
    kEntryTexture = 0x1ec,      // u16
    kEntryMaskTexture = 0x1ee,  // u16
    kEntryCameraPull = 0x1f0,   // float
    kEntryNearFade = 0x1f4,
    kEntryNearFadeLength = 0x1f8,
    kEntryPivot = 0x1fc,        // 2 floats
    kEntryPatternSpeed = 0x204, // s16
    kEntryFirstPattern = 0x206,
    kEntryPatternCount = 0x207,
    kEntryPatternEnd = 0x208,   // u32
    kEntryPatternRandom = 0x20c,
    kEntryBlend = 0x20d,
    kEntryMaskPattern = 0x20e,
    kEntryPatternStart = 0x20f,
    kEntrySizeFactor = 0x210,   // float
    kEntryPrimitive = 0x214,    // s16
    kEntryShader = 0x216,
    kEntryShaderSub = 0x217,
    kEntryShaderParams = 0x218, // 4 floats, then 3 at 0x228
};
constexpr std::uint32_t kFlagADisabled = 1u << 29;

// Particle parameter record (the emitter's own record has the same layout
// and 48 bytes more that are not read).
constexpr std::size_t kParamsSize = 380;
constexpr std::size_t kEmitterParamsSize = 428;
enum eParamsField : std::size_t {
    kParamFlags = 0x000,
    kParamPosition = 0x004,
    kParamPositionRange = 0x010,
    kParamVelocity = 0x01c,
    kParamVelocityRange = 0x028,
    kParamVelocityDamping = 0x034,
    kParamAcceleration = 0x038,
    kParamRotation = 0x044,
    kParamRotationRange = 0x050,
    kParamSpin = 0x05c,
    kParamSpinRange = 0x068,
    kParamSpinDamping = 0x074,
    kParamScaleMode = 0x078,    // u8
    kParamColourMode = 0x079,   // u8
    kParamScaleWave = 0x07a,    // s16 offset, 60 bytes
    kParamPositionWave = 0x07c, // s16 offset, 88 bytes
    kParamRotationWave = 0x07e, // s16 offset, 88 bytes
    kParamScaleY = 0x080,
    kParamScaleX = 0x084,
    kParamScaleYRange = 0x088,
    kParamScaleXRange = 0x08c,
    kParamScaleAnim = 0x090,    // 56 bytes
    kParamColour = 0x0c8,
    kParamColourRange = 0x0d8,
    kParamHoldFrames = 0x0e8,   // s16
    kParamFadeInFrames = 0x0ea, // s16
    kParamColourAnim = 0x0ec,   // 84 bytes
    kParamColourLoop = 0x140,
    kParamVectors = 0x148,      // u16 offset, 72 bytes
    kParamWords = 0x14a,        // u16 offset, 32 bytes
    kParamFieldSensitivity = 0x14c,
    kParamPositionShape = 0x151,
    kParamEndDelay = 0x152,
    kParamEndFade = 0x153,
    kParamWorldAcceleration = 0x154,
    kParamScaleZ = 0x160,
    kParamScaleZRange = 0x164,
    kParamFieldMask = 0x168,
};
constexpr std::size_t kScaleAnimSize = 56;
constexpr std::size_t kWaveTrack2Size = 60;
constexpr std::size_t kWaveTrack3Size = 88;
constexpr std::size_t kVectorsSize = 72;
constexpr std::size_t kWordsSize = 32;

// Switch table: a word not read, the count, 8 bytes not read, the entries.
constexpr std::size_t kSwitchHeadSize = 0x10;
constexpr std::size_t kSwitchEntrySize = 40;
constexpr std::size_t kSwitchSlotAt = 0x00;
constexpr std::size_t kSwitchMaskAt = 0x08; // two u32 words

// A pointer into a checked block with typed loads at byte offsets.
class cView {
public:
    cView() = default;
    explicit cView(const void* at) : p_(static_cast<const std::uint8_t*>(at)) {}
    explicit operator bool() const { return p_ != nullptr; }
    const std::uint8_t* Data() const { return p_; }

    std::uint8_t U8(std::size_t at) const { return p_[at]; }
    std::int8_t S8(std::size_t at) const { return static_cast<std::int8_t>(p_[at]); }
    std::uint16_t U16(std::size_t at) const { return ByteLoad::LE16(p_ + at); }
    std::int16_t S16(std::size_t at) const { return static_cast<std::int16_t>(U16(at)); }
    std::uint32_t U32(std::size_t at) const { return ByteLoad::LE32(p_ + at); }
    std::int32_t S32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
    float F32(std::size_t at) const { return ByteLoad::LEF32(p_ + at); }

protected:
    const std::uint8_t* p_ = nullptr;
};

// A keyed table: lookups walk the entries in order, the first match wins.
class Ef2Table : public cView {
public:
    using cView::cView;
    std::uint32_t Count() const { return U32(kTableCountAt); }
    std::uint32_t Key(std::uint32_t i) const { return U32(kTableHeadSize + kTableEntrySize * i); }
    const std::uint8_t* Target(std::uint32_t i) const { return p_ + U32(kTableHeadSize + kTableEntrySize * i + 4); }
    // Null when no entry has the key.
    const std::uint8_t* Find(std::uint32_t key) const;
};

class WaveTrack : public cView {
public:
    using cView::cView;
    std::uint32_t Flags() const { return U32(0); }
    // Value v (0-6) of channel k.
    float Channel(int k, int v) const { return F32(4 + 28 * static_cast<std::size_t>(k) + 4 * static_cast<std::size_t>(v)); }
};

// A wave track of N channels: the scale wave has two (WaveTrack2, 60
// bytes), the position and rotation waves three (WaveTrack3, 88 bytes). The
// reader checks each track's size for its kind, so a wave of N channels
// reads only its own.
template <int N>
class WaveTrackN : public WaveTrack {
public:
    static constexpr int kChannels = N;
    using WaveTrack::WaveTrack;
};
using WaveTrack2 = WaveTrackN<2>;
using WaveTrack3 = WaveTrackN<3>;
static_assert(kWaveTrack2Size == 4 + 28 * 2 && kWaveTrack3Size == 4 + 28 * 3);

class ParticleParams : public cView {
public:
    using cView::cView;
    std::uint32_t Flags() const { return U32(kParamFlags); }
    // The sub-blocks; a null view when absent.
    WaveTrack2 ScaleWave() const { return Wave<2>(kParamScaleWave); }
    WaveTrack3 PositionWave() const { return Wave<3>(kParamPositionWave); }
    WaveTrack3 RotationWave() const { return Wave<3>(kParamRotationWave); }
    cView ParamVectors() const { return Block(kParamVectors); }
    cView ParamWords() const { return Block(kParamWords); }

private:
    template <int N>
    WaveTrackN<N> Wave(std::size_t at) const
    {
        return S16(at) ? WaveTrackN<N>(p_ + S16(at)) : WaveTrackN<N>();
    }
    cView Block(std::size_t at) const { return U16(at) ? cView(p_ + U16(at)) : cView(); }
};

class EmitterEntry : public cView {
public:
    using cView::cView;
    std::uint16_t Type() const { return U16(kEntryType); }
    std::uint32_t FlagsA() const { return U32(kEntryFlagsA); }
    std::uint32_t FlagsB() const { return U32(kEntryFlagsB); }
    ParticleParams Particle() const { return ParticleParams(p_ + kEntryParticleParams); }
    // Null when the emitter uses the default record.
    ParticleParams Emitter() const
    {
        return U16(kEntryEmitterParams) ? ParticleParams(p_ + U16(kEntryEmitterParams)) : ParticleParams();
    }
};

class EffectDef : public cView {
public:
    using cView::cView;
    // 0 for a count of 0 or less.
    int EntryCount() const { return S32(0) > 0 ? S32(0) : 0; }
    EmitterEntry Entry(int i) const
    {
        return EmitterEntry(p_ + U32(kDefHeadSize + kDefEntrySize * static_cast<std::size_t>(i)));
    }
};

class SwitchTable : public cView {
public:
    using cView::cView;
    std::uint32_t Count() const { return U32(kTableCountAt); }
    // The effect slot j of entry i: effect 256 + j.
    std::uint32_t Slot(std::uint32_t i) const { return U32(EntryAt(i) + kSwitchSlotAt); }
    // Switch s (0-63) is bit 0x80000000 >> (s mod 32) of mask word s / 32.
    bool HasSwitch(std::uint32_t i, std::uint32_t s) const
    {
        return (U32(EntryAt(i) + kSwitchMaskAt + 4 * (s / 32)) & (0x80000000u >> (s % 32))) != 0;
    }

private:
    static std::size_t EntryAt(std::uint32_t i) { return kSwitchHeadSize + kSwitchEntrySize * i; }
};

class Ef2Block : public cView {
public:
    using cView::cView;
    Ef2Table Textures() const { return Table(kTextureTableAt); }
    Ef2Table Effects1() const { return Table(kEffectTable1At); }
    Ef2Table Effects2() const { return Table(kEffectTable2At); }
    Ef2Table Models() const { return Table(kModelTableAt); }
    SwitchTable Switches() const { return SwitchTable(p_ + U32(kSwitchTableAt)); }

    // 1 when the block starts with the magic (size at least 4).
    static int HasMagic(const void* block, std::size_t size);
    // True when every table, definition, entry, parameter record, sub-block,
    // texture bank and model pack of the block lies inside its `size` bytes,
    // and the switch table too when `withSwitches`. On failure one line to
    // the debug sink names the offset.
    static bool Check(const void* block, std::size_t size, bool withSwitches);

private:
    Ef2Table Table(std::size_t at) const { return Ef2Table(p_ + U32(at)); }
};

} // namespace Ef2
