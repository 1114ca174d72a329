/*
 * Builds and combines filter parameter sets. SetDefaults fills a complete neutral set, and
 * FromLegacy starts from it before reading an older binary record over it. Merge layers one set on
 * another, taking whole groups of fields as the upper set's flags tell it, while Blend mixes two
 * sets field by field and looks at no flag but the shadow one. A partial set therefore has to be
 * merged onto a base before it is blended, or its unflagged values enter the mix.
 */
#include "render/filter/cFilterParam.h"

#include <cstring>

namespace {

constexpr float kFogFarDefault = 10000.0f;
// Serves as both start and end of an open slot, so its fog range begins a million units out.
constexpr float kFogOpen = 1000000.0f;
constexpr float kLegacyFogOpen = 1.0e17f;
constexpr float kAdaptMaxDefault = 150.0f;
constexpr float kAdaptRateDefault = 0.1f;
constexpr std::uint32_t kLegacyFlags = 0xF0000000;

// Legacy record offsets.
constexpr std::size_t kLegacySaido = 1024;
constexpr std::size_t kLegacyMaterial = 1040;
constexpr std::size_t kLegacyExtra0 = 1056;
constexpr std::size_t kLegacyCount = 1096;
constexpr std::size_t kLegacyCurve = 1100;
constexpr std::size_t kLegacyExposure = 1132;
constexpr std::size_t kLegacyGlare = 1156;
constexpr std::size_t kLegacyAdd = 1172;
// Each record is 24 bytes: a 16-byte colour, then start at +16 and end at +20. The one at 1188
// thus ends at 1212, where the next begins.
struct cLegacyFog {
    std::size_t offset;
    int slot;
};
constexpr cLegacyFog kLegacyFogs[] = {{1072, 0}, {1188, 1}, {1212, 2}, {1236, 7}, {1260, 8}};
// Slot 6 is opened for converted records only; in SetDefaults it keeps the ordinary range of 0 to
// 10000.
constexpr int kLegacyOpenSlots[] = {3, 4, 5, 6, 15};
constexpr int kOpenSlots[] = {3, 4, 5, 15};

const Hw::cColor kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Hw::cColor kClear(0.0f, 0.0f, 0.0f, 0.0f);

float Lerp(float a, float b, float t, float u) { return a * u + b * t; }

Hw::cColor Lerp(const Hw::cColor& a, const Hw::cColor& b, float t, float u)
{
    return {Lerp(a.r, b.r, t, u), Lerp(a.g, b.g, t, u), Lerp(a.b, b.b, t, u), Lerp(a.a, b.a, t, u)};
}

// Truncates rather than rounds: 64 to 128 at t = 0.25 gives 48 + 32 = 80, and 100 to 250 at t =
// 1.5 gives 325, held to 255. A NaN fails both comparisons and becomes 0.
std::uint8_t LerpLevel(std::uint8_t a, std::uint8_t b, float t, float u)
{
    float v = Lerp(static_cast<float>(a), static_cast<float>(b), t, u);
    // t outside 0..1 (a caller-driven blend) must not convert out of range.
    v = v > 255.0f ? 255.0f : (v >= 0.0f ? v : 0.0f);
    return static_cast<std::uint8_t>(v);
}

// Copying bytes lets p have any alignment; the record's floats are taken in the machine's own byte
// order.
Hw::cColor LoadColor(const std::uint8_t* p)
{
    Hw::cColor c;
    std::memcpy(&c, p, sizeof c);
    return c;
}

float LoadFloat(const std::uint8_t* p)
{
    float v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

} // namespace

void cFilterParam::SetDefaults()
{
    // Leaves flags, slot flags, saido, the exposure pair, adaptMin and the depth of field fields
    // at zero. A default set used as the upper one in Merge therefore overrides nothing.
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    toneCurveCount = 3;
    // Three points with output equal to input, so the curve leaves those levels unchanged.
    toneCurve[0] = {64, 64};
    toneCurve[1] = {128, 128};
    toneCurve[2] = {192, 192};
    materialColor = {1.0f, 1.0f, 1.0f, 0.5f};
    extraColor0 = kWhite;
    glareColor = kWhite;
    addColor = kClear;
    extraColor1 = kClear;
    extraColor2 = kWhite;
    for (cFilterFogSlot& slot : fogSlots) {
        slot.fogEnd = kFogFarDefault;
        slot.tint = kWhite;
    }
    // Must follow the loop above, which gives these slots the ordinary end distance too.
    for (int i : kOpenSlots) {
        fogSlots[i].fogStart = kFogOpen;
        fogSlots[i].fogEnd = kFogOpen;
    }
    adaptMax = kAdaptMaxDefault;
    adaptRate = kAdaptRateDefault;
    glareScale = 1.0f;
}

// The result is base with the flagged groups of over replaced. extraColor1 and extraColor2 belong
// to no group, so over never supplies them.
void cFilterParam::Merge(const cFilterParam& base, const cFilterParam& over)
{
    // `over` may be this; take its words first.
    const cFilterParam o = over;
    Copy(base);
    const std::uint32_t f = o.flags;
    if (f & kFlagColorFilter) {
        saido = o.saido;
        materialColor = o.materialColor;
    }
    if (f & kFlagAddColor) {
        addColor = o.addColor;
        // The no-pitch bit travels with the add colour: over can clear it as well as set it.
        flags = (flags & ~kFlagNoPitch) | (f & kFlagNoPitch);
    }
    if (f & kFlagGlare) {
        glareColor = o.glareColor;
        glareThreshold = o.glareThreshold;
        glareScale = o.glareScale;
    }
    if (f & kFlagToneCurve) {
        toneCurveCount = o.toneCurveCount;
        std::memcpy(toneCurve, o.toneCurve, sizeof toneCurve);
        exposureKey = o.exposureKey;
        exposureScale = o.exposureScale;
        adaptMin = o.adaptMin;
        adaptMax = o.adaptMax;
        saidoShiftScale = o.saidoShiftScale;
        adaptRate = o.adaptRate;
    }
    if (f & kFlagShadow) {
        shadowIndex = o.shadowIndex;
        // Blend reads the shadow index only when this bit is set, so the bit has to come along
        // with the value.
        flags |= kFlagShadow;
    }
    if (f & kFlagDof) {
        dofFar = o.dofFar;
        dofFarFocus = o.dofFarFocus;
        dofNearFocus = o.dofNearFocus;
        dofNear = o.dofNear;
        dofStrength = o.dofStrength;
        dofMode = o.dofMode;
    }
    if (f & kFlagExtraColor0) {
        extraColor0 = o.extraColor0;
    }
    for (int i = 0; i < kFogSlots; ++i) {
        // A slot is replaced whole, slot flags included, so the override mark survives into a
        // later merge.
        if (o.fogSlots[i].slotFlags & kSlotOverride) {
            fogSlots[i] = o.fogSlots[i];
        }
    }
}

// Writes the mix of both sets into this, which may itself be either of them, since each value is
// read before it is overwritten. toneCurveCount, the slot flags and the flag bits other than the
// shadow one keep what this already held.
void cFilterParam::Blend(const cFilterParam& fromSet, const cFilterParam& toSet, float t)
{
    const float u = 1.0f - t;
    const int count = fromSet.CurveCount();
    for (int i = 0; i < count; ++i) {
        const cFilterCurvePoint a = fromSet.toneCurve[i];
        const cFilterCurvePoint b = toSet.toneCurve[i];
        // When either side's point is unset there is nothing to mix, and this keeps its own point.
        if (a.input != kUnsetPoint && b.input != kUnsetPoint) {
            toneCurve[i] = {LerpLevel(a.input, b.input, t, u), LerpLevel(a.output, b.output, t, u)};
        }
    }
    saido = Lerp(fromSet.saido, toSet.saido, t, u);
    materialColor = Lerp(fromSet.materialColor, toSet.materialColor, t, u);
    extraColor0 = Lerp(fromSet.extraColor0, toSet.extraColor0, t, u);
    glareColor = Lerp(fromSet.glareColor, toSet.glareColor, t, u);
    addColor = Lerp(fromSet.addColor, toSet.addColor, t, u);
    extraColor1 = Lerp(fromSet.extraColor1, toSet.extraColor1, t, u);
    extraColor2 = Lerp(fromSet.extraColor2, toSet.extraColor2, t, u);
    for (int i = 0; i < kFogSlots; ++i) {
        const cFilterFogSlot& a = fromSet.fogSlots[i];
        const cFilterFogSlot& b = toSet.fogSlots[i];
        cFilterFogSlot& d = fogSlots[i];
        d.fogColor = Lerp(a.fogColor, b.fogColor, t, u);
        d.fogStart = Lerp(a.fogStart, b.fogStart, t, u);
        d.fogEnd = Lerp(a.fogEnd, b.fogEnd, t, u);
        d.tint = Lerp(a.tint, b.tint, t, u);
    }
    exposureKey = Lerp(fromSet.exposureKey, toSet.exposureKey, t, u);
    exposureScale = Lerp(fromSet.exposureScale, toSet.exposureScale, t, u);
    adaptMin = Lerp(fromSet.adaptMin, toSet.adaptMin, t, u);
    adaptMax = Lerp(fromSet.adaptMax, toSet.adaptMax, t, u);
    saidoShiftScale = Lerp(fromSet.saidoShiftScale, toSet.saidoShiftScale, t, u);
    adaptRate = Lerp(fromSet.adaptRate, toSet.adaptRate, t, u);
    glareThreshold = Lerp(fromSet.glareThreshold, toSet.glareThreshold, t, u);
    glareScale = Lerp(fromSet.glareScale, toSet.glareScale, t, u);

    // Shadow switches at the midpoint towards the target; the dof mode only
    // past it.
    const cFilterParam& shadowSource = t < 0.5f ? fromSet : toSet;
    const std::uint32_t shadowFlags = shadowSource.flags;
    const std::int32_t shadowValue = shadowSource.shadowIndex;
    if (shadowFlags & kFlagShadow) {
        flags |= kFlagShadow;
        shadowIndex = shadowValue;
    } else {
        flags &= ~kFlagShadow;
    }
    const std::uint32_t mode = t > 0.5f ? toSet.dofMode : fromSet.dofMode;
    dofFar = Lerp(fromSet.dofFar, toSet.dofFar, t, u);
    dofFarFocus = Lerp(fromSet.dofFarFocus, toSet.dofFarFocus, t, u);
    dofNearFocus = Lerp(fromSet.dofNearFocus, toSet.dofNearFocus, t, u);
    dofNear = Lerp(fromSet.dofNear, toSet.dofNear, t, u);
    dofStrength = Lerp(fromSet.dofStrength, toSet.dofStrength, t, u);
    dofMode = mode;
}

// Returns false for a null or short record and leaves the default set in place, so the object is
// usable either way.
bool cFilterParam::FromLegacy(const void* legacy, std::size_t size)
{
    SetDefaults();
    if (legacy == nullptr || size < kLegacySize) {
        return false;
    }
    const auto* p = static_cast<const std::uint8_t*>(legacy);
    std::memcpy(&toneCurveCount, p + kLegacyCount, sizeof toneCurveCount);
    std::memcpy(toneCurve, p + kLegacyCurve, sizeof toneCurve);
    saido = LoadColor(p + kLegacySaido);
    materialColor = LoadColor(p + kLegacyMaterial);
    extraColor0 = LoadColor(p + kLegacyExtra0);
    glareColor = LoadColor(p + kLegacyGlare);
    addColor = LoadColor(p + kLegacyAdd);
    for (const cLegacyFog& fog : kLegacyFogs) {
        cFilterFogSlot& slot = fogSlots[fog.slot];
        slot.fogColor = LoadColor(p + fog.offset);
        slot.fogStart = LoadFloat(p + fog.offset + 16);
        slot.fogEnd = LoadFloat(p + fog.offset + 20);
        slot.tint = kWhite;
        // Marks the slot so that Merge lets the converted fog replace the base's. Slots not loaded
        // from the record stay unmarked, and the base's fog shows through there.
        slot.slotFlags |= kSlotOverride;
    }
    for (int i : kLegacyOpenSlots) {
        cFilterFogSlot& slot = fogSlots[i];
        slot.fogColor = kWhite;
        slot.fogStart = 0.0f;
        slot.fogEnd = kLegacyFogOpen;
        slot.tint = kWhite;
    }
    for (cFilterFogSlot& slot : fogSlots) {
        // Only slots read from the record can still have a zero end here; they get the default
        // distance of 10000.
        if (slot.fogEnd == 0.0f) {
            slot.fogEnd = kFogFarDefault;
        }
    }
    float exposure[6];
    std::memcpy(exposure, p + kLegacyExposure, sizeof exposure);
    exposureKey = exposure[0];
    exposureScale = exposure[1];
    adaptMin = exposure[2];
    adaptMax = exposure[3];
    saidoShiftScale = exposure[4];
    adaptRate = exposure[5];
    // SetDefaults zeroed the flags, so the top four bits are the only ones set, and they alone
    // decide which groups Merge takes from a converted set.
    flags |= kLegacyFlags;
    return true;
}
