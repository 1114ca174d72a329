#pragma once
// One complete screen filter description: tone curve and exposure, colour
// filter constants, glare, sixteen fog slots, shadow index and depth of field.
// The record is stored as is in the filter banks of room packs, so its layout
// (little-endian, 2,244 bytes) is a file format; the same layout is used in
// memory.

#include "hw/color/cColor.h"

#include <cstddef>
#include <cstdint>

struct cFilterCurvePoint {
    std::uint8_t input;
    std::uint8_t output;
};

struct cFilterFogSlot {
    Hw::cColor fogColor;
    float fogStart;
    float fogEnd;
    Hw::cColor tint;
    std::uint32_t slotFlags; // bit 31: an override set supplies this slot
    std::uint32_t reserved[16];
};

class cFilterParam {
public:
    // Override group bits of `flags`.
    static constexpr std::uint32_t kFlagColorFilter = 0x80000000; // saido, materialColor
    static constexpr std::uint32_t kFlagAddColor = 0x40000000;    // addColor and kFlagNoPitch
    static constexpr std::uint32_t kFlagGlare = 0x20000000;       // glareColor, threshold, scale
    static constexpr std::uint32_t kFlagToneCurve = 0x10000000;   // curve and exposure block
    static constexpr std::uint32_t kFlagShadow = 0x08000000;
    static constexpr std::uint32_t kFlagDof = 0x04000000;
    static constexpr std::uint32_t kFlagNoPitch = 0x02000000; // addColor not attenuated by camera pitch
    static constexpr std::uint32_t kFlagExtraColor0 = 0x01000000;
    static constexpr std::uint32_t kSlotOverride = 0x80000000;

    static constexpr int kCurvePoints = 8;
    static constexpr int kFogSlots = 16;
    static constexpr std::uint8_t kUnsetPoint = 0xEE;
    // toneCurveCount of a record that was never filled in.
    static constexpr std::uint32_t kUnfilled = 0xEEEEEEEE;
    static constexpr std::size_t kLegacySize = 1328;
    static constexpr std::uint32_t kDofModeCount = 3;

    void SetDefaults();
    void Copy(const cFilterParam& src) { *this = src; }
    // This = base with every group and fog slot the override flags replaced.
    void Merge(const cFilterParam& base, const cFilterParam& over);
    // Field-by-field interpolation from `from` (t = 0) to `to` (t = 1); fields
    // the blend does not name keep their value in this.
    void Blend(const cFilterParam& from, const cFilterParam& to, float t);
    // A set from a legacy record of kLegacySize bytes; false (defaults kept)
    // when the record is shorter.
    bool FromLegacy(const void* legacy, std::size_t size);

    bool IsUnfilled() const { return toneCurveCount == kUnfilled; }
    int CurveCount() const { return toneCurveCount < kCurvePoints ? static_cast<int>(toneCurveCount) : kCurvePoints; }
    // Modes 3 and above read as 0 (off).
    std::uint32_t DofMode() const { return dofMode < kDofModeCount ? dofMode : 0; }

    std::uint32_t flags;
    std::uint32_t reserved0[3];
    std::uint32_t toneCurveCount;
    cFilterCurvePoint toneCurve[kCurvePoints];
    Hw::cColor saido;
    Hw::cColor materialColor;
    Hw::cColor extraColor0;
    Hw::cColor glareColor;
    Hw::cColor addColor;
    Hw::cColor extraColor1;
    Hw::cColor extraColor2;
    cFilterFogSlot fogSlots[kFogSlots];
    float exposureKey;
    float exposureScale;
    float adaptMin;
    float adaptMax;
    float saidoShiftScale;
    float adaptRate;
    float glareThreshold;
    float glareScale;
    std::int32_t shadowIndex;
    float dofFar;
    float dofFarFocus;
    float dofNearFocus;
    float dofNear;
    float dofStrength;
    std::uint32_t dofMode;
    std::uint32_t reserved1[77];
};

static_assert(sizeof(cFilterFogSlot) == 108);
static_assert(sizeof(cFilterParam) == 2244);
static_assert(offsetof(cFilterParam, saido) == 36);
static_assert(offsetof(cFilterParam, fogSlots) == 148);
static_assert(offsetof(cFilterParam, exposureKey) == 1876);
static_assert(offsetof(cFilterParam, shadowIndex) == 1908);
static_assert(offsetof(cFilterParam, dofMode) == 1932);
