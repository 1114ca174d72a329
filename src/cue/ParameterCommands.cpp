/*
 * Walks a command stream record by record, wraps each payload in a view that knows its size, and
 * dispatches on the code, so that values end up in the parameter set, the playback context or the
 * limit record. Most codes take one path: check the payload length, scale a big-endian integer,
 * then combine it into the set by the parameter's own operation. Randomised codes draw through
 * CommandRandom. A refusal travels up as false and ends the walk at once, leaving the values
 * applied so far in place.
 */
#include "cue/ParameterCommands.h"

#include "cue/CriAtomEx.h"
#include "cue/CriAtomExAcf.h"
#include "cue/CriAtomExCategory.h"
#include "cue/CriAtomMonitor.h"
#include "cue/ParameterSet.h"
#include "file/archive/ByteLoad.h"
#include "platform/kit/Kit.h"

#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;

// One command's payload; reads stay inside it.
struct cPayload {
    std::uint8_t* data;
    std::uint32_t size;

    // The accessors below check nothing themselves, so a command must ask for the full length it
    // reads before touching a byte. A short payload turns the command into a no-op; surplus bytes
    // are ignored.
    bool Has(std::uint32_t n) const { return size >= n; }
    std::uint8_t U8(std::uint32_t at) const { return data[at]; }
    std::uint16_t U16(std::uint32_t at) const { return ByteLoad::BE16(data + at); }
    // Same two bytes read as two's complement: FF 9C is 65436 through U16 and -100 here.
    std::int16_t I16(std::uint32_t at) const { return static_cast<std::int16_t>(U16(at)); }
    std::uint32_t U32(std::uint32_t at) const { return ByteLoad::BE32(data + at); }
    // The four bytes are an IEEE bit pattern, not a scaled integer: 3F 80 00 00 gives 1.0.
    float F32(std::uint32_t at) const { return BitsFloat(U32(at)); }
};

float Clamp(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }

// Uses the player's generator only when both its object and its interface are present, otherwise
// the global one. An interface without a generate function is reported and yields 0, which puts
// CommandRandom at the start of its window.
std::int32_t RandomInteger(const ParameterCommandContext* context)
{
    if (context && context->rng && context->rngIf) {
        if (!context->rngIf->generate) {
            Kit::ReportReason("E2011020403", -5);
            return 0;
        }
        return context->rngIf->generate(context->rng, 0, 0x7FFFFFFF);
    }
    return criAtomEx_Random(0, 0x7FFFFFFF);
}

// State of one pass over a stream. context and limit may be null. localAccumulated stands in for
// context->accumulated when there is no context and is dropped with the interpreter.
struct cInterpreter {
    ParameterSet& set;
    ParameterCommandContext* context;
    CueLimitRecord* limit;
    std::uint8_t categoryBit;
    std::uint32_t localAccumulated = 0;

    float Random(float b, float r, float lo, float hi) const { return CommandRandom(context, b, r, lo, hi); }
    // Converts ten-thousandths: 5000 becomes 0.5. The value is not capped at 1.0, as 65535 becomes
    // 6.5535.
    void Level(std::uint16_t id, std::uint16_t v) { set.ApplyFloat(id, v * 0.0001f); }
    bool Categories(const cPayload& p);
    bool CueLimit(std::uint16_t a, std::uint16_t b, std::uint8_t c);
    // False when the playback must not start.
    bool Run(std::uint16_t code, const cPayload& p);
};

// Fills the record, hands it to the caller if one was asked for, and lets the hook decide whether
// the playback may start. A later limit command overwrites the record of an earlier one.
bool cInterpreter::CueLimit(std::uint16_t a, std::uint16_t b, std::uint8_t c)
{
    CueLimitRecord record;
    record.set = true;
    record.a = a;
    record.b = b;
    record.c = c;
    // An old sheet gets the default pair 0 and 0xFFFF and its hook is not asked below, so its
    // limit can't refuse the playback.
    if (context && context->cueSheetVersion < kCueSheetCategoryVersion) {
        Kit::Report("W2013082901:Ignore the cue limit information, because the ACB file format is old.");
        record.a = 0;
        record.b = 0xFFFF;
    }
    if (limit)
        *limit = record;
    if (context && context->cueSheetVersion >= kCueSheetCategoryVersion && context->hooks && context->hooks->cueLimit)
        return context->hooks->cueLimit(*context, record);
    return true;
}

// The payload is a list of 4-byte category ids; a tail shorter than four bytes is ignored. context
// is used unchecked, so the caller must test it first, as code 65 does.
bool cInterpreter::Categories(const cPayload& p)
{
    if (context->playerSet && context->playerSet->CategoryCount() > 0)
        return true;
    for (std::uint32_t at = 0; at + 4 <= p.size; at += 4) {
        const std::uint16_t index = AcfGetCategoryIndexById(p.U32(at));
        // An id with no category is passed over, and the ids after it are still handled.
        if (index == 0xFFFF)
            continue;
        const std::uint16_t group = criAtomExCategory_GetGroup(index);
        // A clash of groups is only reported: the break leaves this search and the category is
        // still added below. The comparison with index keeps a category that is already in the set
        // from clashing with itself.
        for (int i = 0; i < set.CategoryCount(); ++i)
            if (set.Category(i) != index && criAtomExCategory_GetGroup(set.Category(i)) == group) {
                Kit::Report("E2013013000:The same category group is already set.");
                break;
            }
        if (context->cueSheetVersion < kCueSheetCategoryVersion) {
            Kit::Report("W2013082900:Ignore the category information, because the ACB file format is old.");
            return true;
        }
        // The bound must be tested before the store below, because the context's list has a fixed
        // size. The walk goes on with the next id when there is no room.
        if (!set.AddCategory(index) || context->categoryCount >= kMaxPlaybackCategories)
            continue;
        // A preview leaves the playback counter alone but is still recorded and still has to
        // acquire the limit.
        if (!context->preview)
            criAtomExCategory_IncrementPlaybackCues(index, !context->paused, true, context->playbackId);
        context->categories[context->categoryCount++] = index;
        // Nothing is undone here on refusal: the category stays in the set and in the context's
        // list, whose count tells how many were recorded.
        if (!criAtomExCategory_AcquireCueLimit(index, {context->playbackId, context->priority, context->keepOlder}))
            return false;
    }
    return true;
}

// Applies one command. False comes only from code 43 losing its draw, from the categories of 65
// and from the limits of 73 and 79; short payloads and unknown codes return true, so the records
// after them still run.
bool cInterpreter::Run(std::uint16_t code, const cPayload& p)
{
    auto need = [&](std::uint32_t n) { return p.Has(n); };
    switch (code) {
    case 2: if (need(2)) Level(kParamVolume, p.U16(0)); break;
    // The range lies around 1.0 but is cut at 1.0, so it can only lower the volume: 2000 is a
    // range of 0.2 and draws from 0.8 to 1.0.
    case 4: if (need(2)) set.ApplyFloat(kParamVolume, Random(1.0f, p.U16(0) * 0.0001f, 0.0f, 1.0f)); break;
    case 5: if (need(2)) set.ApplyFloat(kParamPitch, p.I16(0)); break;
    case 8: if (need(2)) set.ApplyFloat(kParamPitch, Random(0.0f, p.I16(0), -2400.0f, 2400.0f)); break;
    case 9: if (context && need(2)) set.ApplyFloat(kParamStartOffset, p.U16(0)); break;
    case 10:
        if (context && need(2))
            set.ApplyFloat(kParamStartOffset, Random(0.0f, p.I16(0), 0.0f, 60000.0f));
        break;
    // Angles come in tenths: 900 is 90.0.
    case 11: if (need(2)) set.ApplyFloat(kParamPanAngle, p.I16(0) * 0.1f); break;
    case 12: if (need(2)) set.ApplyFloat(kParamPanAngle, Random(0.0f, p.I16(0) * 0.1f, -360.0f, 360.0f)); break;
    case 14: if (need(2)) Level(kParamPanDistance, p.U16(0)); break;
    case 16: if (need(2)) Level(kParamPanVolume, p.U16(0)); break;
    case 18: case 19:
        if (need(4)) {
            Level(kParamPanLevels, p.U16(0));
            Level(kParamPanLevels + 1, p.U16(2));
        }
        break;
    case 23: case 24: case 25: case 26: case 27: case 28: case 29: case 30:
        // Eight codes map to eight consecutive ids, for example 25 to 145 + 2 = 147. The payload
        // is in hundredths.
        if (need(2)) set.ApplyFloat(static_cast<std::uint16_t>(kParamSpeakerLevel + code - 23), p.U16(0) * 0.01f);
        break;
    case 31:
        if (need(7) && p.U8(0) != 0xFF) {
            // Apply calls combine with what is stored, so the values of an earlier filter command
            // are dropped first. A type of 0xFF skips all this and leaves that earlier filter in
            // force.
            set.ClearRange(kParamFilterType, kParamFilterGain);
            set.ApplyUnsigned(kParamFilterType, p.U8(0));
            Level(kParamFilterFrequency, p.U16(1));
            set.ApplyFloat(kParamFilterQ, p.U16(3) * 0.01f);
            set.ApplyFloat(kParamFilterGain, p.U16(5) * 0.01f);
        }
        break;
    case 32:
        // A negative first value leaves the band as it is. Past this test the cast back to
        // unsigned loses nothing.
        if (need(4) && p.I16(0) >= 0) {
            set.ClearRange(kParamBandLow, kParamBandHigh);
            Level(kParamBandLow, static_cast<std::uint16_t>(p.I16(0)));
            Level(kParamBandHigh, p.U16(2));
        }
        break;
    case 33:
        if (need(1)) {
            const std::uint8_t bit = context ? context->categoryBit : categoryBit;
            std::uint32_t mask = 0;
            // Reads the set's own mask so that other bits survive the write. mask starts at 0
            // because the getter leaves it untouched when nothing of the group was set.
            set.GetOwnUnsigned(kParamMuteMask, &mask);
            // A bit of 32 or more gives an empty flag, since shifting a 32-bit value that far is
            // undefined; the mask then stays as it was. With bit 3 and mask 0x1, a nonzero payload
            // gives 0x9 and zero gives 0x1.
            const std::uint32_t flag = bit < 32 ? 1u << bit : 0u;
            mask = p.U8(0) ? (mask | flag) : (mask & ~flag);
            set.ApplyUnsigned(kParamMuteMask, mask);
        }
        break;
    case 34:
        if (context && need(2)) {
            context->value34 = p.U8(0);
            // The second byte is signed: 0xFE adds -2.
            set.ApplySigned(kParam129, static_cast<std::int8_t>(p.U8(1)));
        }
        break;
    case 36: if (need(2)) set.ApplyFloat(115, p.U16(0)); break;
    case 37: if (need(4)) set.ApplyFloat(116, p.U16(2)); break;
    case 38: if (need(2)) set.ApplyFloat(117, p.U16(0)); break;
    case 39: if (need(2)) Level(119, p.U16(0)); break;
    case 40: if (need(2)) set.ApplyFloat(118, p.U16(0)); break;
    case 43:
        if (context && need(1)) {
            // Draws a whole number from 0 to 100 and cancels when the payload is below it. A
            // payload of 100 therefore always passes, and one of 30 passes for draws up to 30.
            const float r = std::trunc(Random(0.0f, 100.0f, 0.0f, 100.0f));
            if (p.U8(0) < r) {
                MonitorLogApi(kMonitorCancel, kApiCancelPlaybackByProbability, "%u", context->playbackId);
                return false;
            }
        }
        break;
    case 44: if (need(2)) Level(kParamBusSend, p.U16(0)); break;
    case 45: case 46: case 47: case 48: case 49: case 50: case 51: case 52: case 53: case 54: case 55: case 56:
    case 57: case 58:
        // Two neighbouring codes share an id through the integer division: 45 and 46 go to 95, 47
        // and 48 to 96, 57 and 58 to 101.
        if (need(2)) Level(static_cast<std::uint16_t>(95 + (code - 45) / 2), p.U16(0));
        break;
    case 59:
        if (need(4)) set.ApplyFloat(kParamVolume, Random(p.U16(0) * 0.0001f, p.U16(2) * 0.0001f, 0.0f, 1.0f));
        break;
    case 60: if (need(4)) set.ApplyFloat(kParamPitch, Random(p.I16(0), p.I16(2), -2400.0f, 2400.0f)); break;
    case 61:
        if (need(4)) set.ApplyFloat(kParamPanAngle, Random(p.I16(0) * 0.1f, p.I16(2) * 0.1f, -360.0f, 360.0f));
        break;
    case 62: if (need(2)) set.ApplyFloat(kParamPanDistance, Random(1.0f, p.U16(0) * 0.0001f, 0.0f, 1.0f)); break;
    case 63:
        if (need(4))
            set.ApplyFloat(kParamPanDistance, Random(p.U16(0) * 0.0001f, p.U16(2) * 0.0001f, 0.0f, 1.0f));
        break;
    case 64:
        if (need(11) && p.U8(0) != 0xFF) {
            set.ClearRange(kParamFilterType, kParamFilterGain);
            set.ApplyUnsigned(kParamFilterType, p.U8(0));
            set.ApplyFloat(kParamFilterFrequency, Random(p.U16(1) * 0.0001f, p.U16(3) * 0.0001f, 0.0f, 1.0f));
            set.ApplyFloat(kParamFilterQ, Random(p.U16(5) * 0.01f, p.U16(7) * 0.01f, 0.1f, 10.0f));
            set.ApplyFloat(kParamFilterGain, p.U16(9) * 0.01f);
        }
        break;
    case 65: if (context) return Categories(p); break;
    case 66: if (need(2)) Level(kParam3dVolume, p.U16(0)); break;
    case 67:
        if (need(4)) {
            // Both words are ten-thousandths of a full turn, stored as half angles in radians.
            // 2500 and 5000 are 90 and 180 degrees, giving 45 degrees (0.785) inside and 90
            // degrees (1.571) outside. The smaller word sets the inside angle, whichever comes
            // first.
            const float a = p.U16(0) * 0.0001f * 360.0f, b = p.U16(2) * 0.0001f * 360.0f;
            set.ApplyFloat(kParamConeInside, (a < b ? a : b) / 2.0f * kPi / 180.0f);
            set.ApplyFloat(kParamConeOutside, (b / 2.0f < 180.0f ? b / 2.0f : 180.0f) * kPi / 180.0f);
        }
        break;
    case 68: if (need(4)) set.ApplyFloat(kParamMinDistance, p.F32(0)); break;
    case 69: if (need(4)) set.ApplyFloat(kParamMaxDistance, p.F32(0)); break;
    case 70: if (need(1)) set.ApplyUnsigned(kParamPanMode, p.U8(0)); break;
    case 71: if (need(4)) set.ApplyFloat(kParamStartOffset, Random(p.U16(0), p.I16(2), 0.0f, 60000.0f)); break;
    case 72: if (need(1)) (context ? context->accumulated : localAccumulated) += p.U8(0); break;
    case 73: if (need(4)) return CueLimit(p.U16(0), p.U16(2), 0); break;
    case 74: if (need(2)) set.ApplyFloat(kParamDoppler, p.U16(0) * 0.01f); break;
    // 0xFFFF leaves the parameter as it is.
    case 75: if (need(2) && p.U16(0) != 0xFFFF) set.ApplyUnsigned(kParamDistanceControl, p.U16(0)); break;
    case 76: case 77:
        if (need(4)) {
            Level(kParamCentreLevel, p.U16(0));
            Level(kParamLfeLevel, p.U16(2));
        }
        break;
    case 78: if (need(2) && p.U16(0) != 0xFFFF) set.ApplyUnsigned(kParamAngleControl, p.U16(0)); break;
    case 79: if (need(5)) return CueLimit(p.U16(0), p.U16(2), p.U8(4)); break;
    case 80:
        if (need(2)) {
            if (context)
                context->byteValue = p.U8(0);
            (context ? context->accumulated : localAccumulated) += p.U8(1);
        }
        break;
    case 81: if (context && need(1)) context->byteValue = p.U8(0); break;
    case 82: if (need(1) && p.U8(0) != 0) set.ApplyUnsigned(kParamCommitThreshold, p.U8(0)); break;
    case 83: case 84: if (need(2)) Level(kParamCentreLevel, p.U16(0)); break;
    case 85: case 86: if (need(2)) Level(kParamLfeLevel, p.U16(0)); break;
    case 87: if (need(2)) set.ApplyFloat(kParamVolume, p.U16(0) * 0.01f); break;
    case 88: if (need(2)) set.ApplyFloat(kParamVolume, Random(1.0f, p.U16(0) * 0.01f, 0.0f, 1.0f)); break;
    case 89:
        if (need(4)) {
            const float b = p.U16(0) * 0.01f;
            // The upper limit rises with the base, so a base above 1.0 is not cut down: base 1.5
            // with range 0.2 draws from 1.3 to 1.5.
            set.ApplyFloat(kParamVolume, Random(b, p.U16(2) * 0.01f, 0.0f, b > 1.0f ? b : 1.0f));
        }
        break;
    case 90: if (need(2)) set.ApplyFloat(kParamSpeed, p.U16(0) * 0.01f); break;
    case 91:
        if (context && need(2))
            if (const AcfTables* t = AcfGetTables())
                context->acfIdRow = t->FindGameVariableById(p.U16(0));
        break;
    case 92: case 99:
        if (context && need(2) && context->hooks && context->hooks->stringValue) {
            const char* name = context->hooks->stringValue(*context, p.U16(0));
            const AcfTables* t = AcfGetTables();
            // The name is kept even when no ACF tables are there to give a row. Only the pointer
            // is stored, so the string must live as long as the context uses it.
            if (name && code == 99)
                context->selectorName = name;
            if (name && t)
                (code == 92 ? context->acfNameRow : context->acfStringRow) =
                    code == 92 ? t->FindGameVariable(name) : t->FindSelector(name);
        }
        break;
    case 93:
        if (context && need(1) && context->hooks && context->hooks->transition)
            context->hooks->transition(*context, code, p.U8(0));
        break;
    case 94:
        if (context && need(14)) {
            context->value94 = p.U32(0);
            context->value94b = p.U16(4);
            // The old time must be read before the loop below overwrites the same eight bytes.
            // They are written big-endian, so the next run over this stream reads back the time of
            // this one.
            context->time94 = (std::uint64_t(p.U32(6)) << 32) | p.U32(10);
            const std::uint64_t now = criAtomEx_GetTimeMicro();
            for (int i = 0; i < 8; ++i)
                p.data[6 + i] = static_cast<std::uint8_t>(now >> (56 - 8 * i));
        }
        break;
    case 95: case 96: case 97:
        if (need(2)) set.ApplyFloat(static_cast<std::uint16_t>(137 + code - 95), p.U16(0) * 0.01f);
        break;
    case 98:
        // The hook's result is dropped: having no free record does not refuse the playback.
        if (context && need(10) && context->hooks && context->hooks->beatSync)
            context->hooks->beatSync(*context, p.F32(0), p.U8(4), p.U8(5), p.U32(6));
        break;
    case 4051: case 4052:
        if (context && context->hooks && context->hooks->transition)
            context->hooks->transition(*context, code, 0);
        break;
    default:
        Kit::Report("W2010022401:Not support parameter(%d)", code);
        break;
    }
    return true;
}

} // namespace

// Cuts the window b - r to b + r to the limits and draws evenly from it. With b 0.9, r 0.3 and
// limits 0 and 1 the window is 0.6 to 1.0, and a draw of 0x40000000 gives 0.8. A range of 0 draws
// nothing, so the generator does not advance.
float CommandRandom(const ParameterCommandContext* context, float b, float r, float lo, float hi)
{
    if (r == 0.0f)
        return Clamp(b, lo, hi);
    const float from = b - r > lo ? b - r : lo, to = b + r < hi ? b + r : hi;
    // Dividing by 2^31 keeps unit below 1 for the largest draw. The final clamp covers rounding to
    // float and a base outside the limits.
    const double unit = static_cast<double>(RandomInteger(context)) / 2147483648.0;
    return Clamp(static_cast<float>(from + (to - from) * unit), lo, hi);
}

int InterpretParameterCommands(ParameterSet& set, std::uint8_t* stream, std::uint32_t size,
                               ParameterCommandContext* context, CueLimitRecord* limit, std::uint8_t categoryBit)
{
    if (!stream)
        return 1;
    cInterpreter in{set, context, limit, categoryBit};
    // The position is 64-bit so that adding header and payload can't wrap for sizes near the
    // 32-bit limit.
    for (std::uint64_t at = 0; at + 3 <= size;) {
        const std::uint16_t code = ByteLoad::BE16(stream + at);
        const std::uint32_t payload = stream[at + 2];
        // A record that runs past the end stops the walk without refusing the playback. For 00 02
        // 02 13 88 the code is 2, the payload 5000 sets volume 0.5, and at moves from 0 to 5.
        if (code == 0 || at + 3 + payload > size)
            break;
        if (!in.Run(code, {stream + at + 3, payload}))
            return 0;
        at += 3 + payload;
    }
    return 1;
}
