#include "model/MotFile.h"

#include "file/archive/ByteLoad.h"
#include "hw/debug/HwDebug.h"

#include <cmath>

using ByteLoad::LE16;
using ByteLoad::LE32;
using ByteLoad::LEF32;

namespace {

// Signed powers of two by the half float's top seven bits (exponent 0 is 0).
float gHalfTable[128];

constexpr float kFrameLimit = 8388608.0f; // 2^23

// Key blocks: bytes before the keys and bytes per key, by kind.
struct KeyBlock {
    std::uint32_t head;
    std::uint32_t stride;
};
constexpr KeyBlock kKeyBlocks[eMotKeyCount] = {{0, 0}, {0, 4}, {0, 16}, {8, 2}, {24, 8}, {8, 1}, {12, 4}, {12, 6}};

std::uint32_t BlockOffset(const std::uint8_t* record)
{
    return LE32(record + 8);
}

// The record's key block, or null when the curve reads as absent.
const std::uint8_t* KeyBlockOf(const MotFile& file, const std::uint8_t* record, int kind, int count)
{
    const KeyBlock& b = kKeyBlocks[kind];
    const std::uint64_t bytes = b.head + std::uint64_t(b.stride) * std::uint32_t(count);
    const std::uint32_t at = BlockOffset(record);
    return ByteLoad::InRange(at, bytes, file.Size()) ? file.Data() + at : nullptr;
}

// Per-frame kinds: sample k of the block.
template <typename Sample>
float PerFrame(std::int32_t n, float t, std::int32_t f, std::int32_t c, std::int32_t i, Sample&& s)
{
    const std::int32_t last = n - 1;
    if (i == 0)
        return s(f < 0 ? 0 : (f > last ? last : f));
    if (c > last)
        return s(last);
    const float d = static_cast<float>(c) - t;
    const std::int32_t lo = f < 0 ? 0 : f;
    return (1.0f - d) * s(c < 0 ? 0 : c) + d * s(lo);
}

float Hermite(float x, float v0, float v1, float out0, float in1)
{
    return MotHermite(x, v0, v1, out0, in1);
}

inline float HalfToFloat(std::uint16_t h)
{
    return gHalfTable[h >> 9] * (static_cast<float>(512 + (h & 0x1FF)) * (1.0f / 512.0f));
}

// Key sources of the quantised Hermite kinds: each key's frame and stored
// numbers (field 0 value, 1 incoming, 2 outgoing), and each field's base and
// scale, decoded only when asked for.
struct KeysU16 {
    const std::uint8_t* block;
    explicit KeysU16(const std::uint8_t* b) : block(b) {}
    const std::uint8_t* Key(std::int32_t k) const { return block + 24 + 8 * std::size_t(k); }
    std::int32_t Frame(std::int32_t k) const { return LE16(Key(k)); }
    float Decode(std::int32_t k, int field) const
    {
        return LEF32(block + 8 * field) + LEF32(block + 8 * field + 4) * static_cast<float>(LE16(Key(k) + 2 + 2 * field));
    }
};

// Kinds 6 and 7: 16-bit float bases and scales, u8 numbers at `at` in a key.
template <std::size_t kStride, std::size_t kNumbersAt>
struct KeysU8Base {
    const std::uint8_t* block;
    explicit KeysU8Base(const std::uint8_t* b) : block(b) {}
    const std::uint8_t* Key(std::int32_t k) const { return block + 12 + kStride * std::size_t(k); }
    float Decode(std::int32_t k, int field) const
    {
        return HalfToFloat(LE16(block + 4 * field)) +
               HalfToFloat(LE16(block + 4 * field + 2)) * static_cast<float>(Key(k)[kNumbersAt + field]);
    }
};

struct KeysU8 : KeysU8Base<6, 3> {
    using KeysU8Base::KeysU8Base;
    std::int32_t Frame(std::int32_t k) const { return LE16(Key(k)); }
};

struct KeysU8Step : KeysU8Base<4, 1> {
    using KeysU8Base::KeysU8Base;
    std::int32_t Step(std::int32_t k) const { return Key(k)[0]; }
};

// Result of a quantised key search: k1 (the first key whose frame is not
// below c) with its frame and the frame of k0, or k1 = n when none is.
struct Found {
    std::int32_t k1;
    std::int32_t frame1;
    std::int32_t frame0;
};

// Search by absolute key frames (kinds 4 and 7). The cursor's key serves as
// a start only while the key before it lies below c (a file may repeat a
// frame); the cursor and the bisection serve only a file whose key frames
// rise (MotFile::KeysRise), the caller passes a null cursor and no
// bisection otherwise.
template <typename Keys>
[[gnu::always_inline]] inline Found SearchAbsolute(const Keys& keys, std::int32_t n, std::int32_t c, const MotKeyCursor* cursor, bool binary)
{
    std::int32_t k = 0;
    if (cursor != nullptr && cursor->key < std::uint32_t(n) && c >= keys.Frame(std::int32_t(cursor->key)) &&
        (cursor->key == 0 || keys.Frame(std::int32_t(cursor->key) - 1) < c))
        k = std::int32_t(cursor->key);
    else if (binary && cursor == nullptr) {
        std::int32_t lo = 0, hi = n;
        while (lo < hi) {
            const std::int32_t mid = lo + (hi - lo) / 2;
            if (keys.Frame(mid) < c)
                lo = mid + 1;
            else
                hi = mid;
        }
        k = lo;
        if (k >= n)
            return {n, 0, 0};
        return {k, keys.Frame(k), k > 0 ? keys.Frame(k - 1) : 0};
    }
    for (; k < n; ++k) {
        const std::int32_t fr = keys.Frame(k);
        if (fr >= c)
            return {k, fr, k > 0 ? keys.Frame(k - 1) : 0};
    }
    return {n, 0, 0};
}

// Search by frame steps (kind 6): frames accumulate from key 0 (frame 0) or
// from the cursor's key and frame. The cursor's key serves as a start only
// while the key before it lies below c, as a search from key 0 would find.
[[gnu::always_inline]] inline Found SearchSteps(const KeysU8Step& keys, std::int32_t n, std::int32_t c, const MotKeyCursor* cursor)
{
    std::int32_t k = 0;
    std::int32_t frame = 0;
    std::int32_t previous = 0;
    if (cursor != nullptr && cursor->key < std::uint32_t(n) && c >= cursor->frame) {
        const std::int32_t at = std::int32_t(cursor->key);
        const std::int32_t before = at > 0 ? cursor->frame - keys.Step(at) : cursor->frame;
        if (at == 0 || before < c) {
            k = at;
            frame = cursor->frame;
            previous = before;
        }
    }
    for (;;) {
        if (frame >= c)
            return {k, frame, previous};
        if (++k >= n)
            return {n, 0, 0};
        previous = frame;
        frame += keys.Step(k);
    }
}

// The Hermite value at t between key frames frame0 and frame1.
inline float SegmentValue(float t, std::int32_t frame0, std::int32_t frame1, float v0, float v1, float out0,
                          float in1)
{
    const float x = (t - static_cast<float>(frame0)) / static_cast<float>(frame1 - frame0);
    return Hermite(x, v0, v1, out0, in1);
}

// The highest ceiling frame below the segment from key k0 (at frame0) whose
// search from cursor {k0, frame0} would not start at k0: absolute frames
// also need the key before k0 below the ceiling, steps never reach past
// frame0 (a step is not negative).
template <typename Keys>
std::int32_t SegmentLow(const Keys& keys, std::int32_t k0, std::int32_t frame0)
{
    if (k0 == 0)
        return frame0;
    const std::int32_t before = keys.Frame(k0 - 1);
    return before > frame0 ? before : frame0;
}
std::int32_t SegmentLow(const KeysU8Step&, std::int32_t, std::int32_t frame0)
{
    return frame0;
}

// Steps 2 to 4 of the Hermite rule for the quantised kinds; a segment memo,
// when given, takes the segment the value came from.
template <bool kWrite, typename Keys>
float HermiteFromFound(const Keys& keys, std::int32_t n, const Found& found, MotKeyCursor* cursor, float t,
                       std::int32_t f, std::int32_t i, MotSegmentMemo* segment = nullptr)
{
    if (found.k1 >= n)
        return keys.Decode(n - 1, 0);
    if ((i == 0 && found.frame1 == f) || found.k1 == 0) {
        if (kWrite && cursor != nullptr)
            *cursor = {std::uint32_t(found.k1), found.frame1};
        return keys.Decode(found.k1, 0);
    }
    const std::int32_t k0 = found.k1 - 1;
    if (kWrite && cursor != nullptr)
        *cursor = {std::uint32_t(k0), found.frame0};
    const float v0 = keys.Decode(k0, 0), v1 = keys.Decode(found.k1, 0);
    const float out0 = keys.Decode(k0, 2), in1 = keys.Decode(found.k1, 1);
    if (segment != nullptr)
        *segment = {std::uint32_t(k0), found.frame0, SegmentLow(keys, k0, found.frame0), found.frame1, v0, v1, out0, in1};
    return SegmentValue(t, found.frame0, found.frame1, v0, v1, out0, in1);
}

float MotEvalConst(const MotFile&, const std::uint8_t* record, MotKeyCursor*, float, std::int32_t, std::int32_t,
                std::int32_t)
{
    return LEF32(record + 8);
}

float MotEvalFloat(const MotFile& file, const std::uint8_t* record, MotKeyCursor*, float t, std::int32_t f,
                std::int32_t c, std::int32_t i)
{
    const std::uint8_t* b = file.Data() + BlockOffset(record);
    return PerFrame(MotCurveKeyCount(record), t, f, c, i, [b](std::int32_t k) { return LEF32(b + 4 * std::size_t(k)); });
}

float MotEvalU16(const MotFile& file, const std::uint8_t* record, MotKeyCursor*, float t, std::int32_t f,
              std::int32_t c, std::int32_t i)
{
    const std::uint8_t* b = file.Data() + BlockOffset(record);
    const float base = LEF32(b), scale = LEF32(b + 4);
    return PerFrame(MotCurveKeyCount(record), t, f, c, i,
                    [=](std::int32_t k) { return base + scale * LE16(b + 8 + 2 * std::size_t(k)); });
}

float MotEvalU8(const MotFile& file, const std::uint8_t* record, MotKeyCursor*, float t, std::int32_t f,
             std::int32_t c, std::int32_t i)
{
    const std::uint8_t* b = file.Data() + BlockOffset(record);
    const float base = LEF32(b), scale = LEF32(b + 4);
    return PerFrame(MotCurveKeyCount(record), t, f, c, i, [=](std::int32_t k) { return base + scale * b[8 + k]; });
}

float MotEvalHermite(const MotFile& file, const std::uint8_t* record, MotKeyCursor*, float t, std::int32_t,
                  std::int32_t, std::int32_t)
{
    const std::uint8_t* b = file.Data() + BlockOffset(record);
    const std::int32_t n = MotCurveKeyCount(record);
    auto frame = [b](std::int32_t k) { return static_cast<float>(LE16(b + 16 * std::size_t(k))); };
    auto at = [b](std::int32_t k, int field) { return LEF32(b + 16 * std::size_t(k) + 4 + 4 * std::size_t(field)); };
    std::int32_t k1 = 0;
    while (k1 < n && frame(k1) < t)
        ++k1;
    if (k1 >= n)
        return at(n - 1, 0);
    if (frame(k1) == t || k1 == 0)
        return at(k1, 0);
    const std::int32_t k0 = k1 - 1;
    const float x = (t - frame(k0)) / (frame(k1) - frame(k0));
    return Hermite(x, at(k0, 0), at(k1, 0), at(k0, 2), at(k1, 1));
}

// Binary search without a cursor from this many keys on (kind 4 only).
constexpr std::int32_t kBinarySearchKeys = 10;

template <bool kWrite>
float EvalHermiteU16T(const MotFile& file, const std::uint8_t* record, MotKeyCursor* cursor, float t,
                      std::int32_t f, std::int32_t c, std::int32_t i, MotSegmentMemo* segment = nullptr)
{
    const KeysU16 keys(file.Data() + BlockOffset(record));
    const std::int32_t n = MotCurveKeyCount(record);
    const bool rise = file.KeysRise();
    const Found found = SearchAbsolute(keys, n, c, rise ? cursor : nullptr, rise && n >= kBinarySearchKeys);
    return HermiteFromFound<kWrite>(keys, n, found, cursor, t, f, i, segment);
}

template <bool kWrite>
float EvalHermiteU8StepT(const MotFile& file, const std::uint8_t* record, MotKeyCursor* cursor, float t,
                         std::int32_t f, std::int32_t c, std::int32_t i, MotSegmentMemo* segment = nullptr)
{
    const KeysU8Step keys(file.Data() + BlockOffset(record));
    const std::int32_t n = MotCurveKeyCount(record);
    return HermiteFromFound<kWrite>(keys, n, SearchSteps(keys, n, c, cursor), cursor, t, f, i, segment);
}

template <bool kWrite>
float EvalHermiteU8T(const MotFile& file, const std::uint8_t* record, MotKeyCursor* cursor, float t,
                     std::int32_t f, std::int32_t c, std::int32_t i, MotSegmentMemo* segment = nullptr)
{
    const KeysU8 keys(file.Data() + BlockOffset(record));
    const std::int32_t n = MotCurveKeyCount(record);
    return HermiteFromFound<kWrite>(keys, n, SearchAbsolute(keys, n, c, file.KeysRise() ? cursor : nullptr, false),
                                    cursor, t, f, i, segment);
}

// The kinds with a key search: the evaluators write the cursor, the
// look-ahead ones never do.
template <float (*kEval)(const MotFile&, const std::uint8_t*, MotKeyCursor*, float, std::int32_t, std::int32_t,
                         std::int32_t, MotSegmentMemo*)>
float WithoutSegment(const MotFile& file, const std::uint8_t* record, MotKeyCursor* cursor, float t, std::int32_t f,
                     std::int32_t c, std::int32_t i)
{
    return kEval(file, record, cursor, t, f, c, i, nullptr);
}
constexpr MotEvalFn MotEvalHermiteU16 = WithoutSegment<EvalHermiteU16T<true>>;
constexpr MotEvalFn MotEvalHermiteU8Step = WithoutSegment<EvalHermiteU8StepT<true>>;
constexpr MotEvalFn MotEvalHermiteU8 = WithoutSegment<EvalHermiteU8T<true>>;
constexpr MotEvalFn MotPeekHermiteU16 = WithoutSegment<EvalHermiteU16T<false>>;
constexpr MotEvalFn MotPeekHermiteU8Step = WithoutSegment<EvalHermiteU8StepT<false>>;
constexpr MotEvalFn MotPeekHermiteU8 = WithoutSegment<EvalHermiteU8T<false>>;

// The record, or null when it evaluates as its channel's default (`fallback`).
const std::uint8_t* CheckedRecord(const MotFile& file, int record, int* kind, float* fallback)
{
    const std::uint8_t* r = file.Record(record);
    if (r == nullptr) {
        *fallback = 0.0f;
        return nullptr;
    }
    *kind = MotCurveKind(r);
    const int count = MotCurveKeyCount(r);
    if (*kind < 0 || *kind >= eMotKeyCount || count == 0 ||
        (*kind != eMotKeyConst && KeyBlockOf(file, r, *kind, count) == nullptr)) {
        *fallback = MotChannelDefault(MotCurveChannel(r));
        return nullptr;
    }
    return r;
}

float Dispatch(const MotEvalFn* table, const MotFile& file, int record, MotKeyCursor* cursor, float t,
               std::int32_t f, std::int32_t c, std::int32_t i)
{
    int kind = 0;
    float fallback = 0.0f;
    const std::uint8_t* r = CheckedRecord(file, record, &kind, &fallback);
    return r != nullptr ? table[kind](file, r, cursor, t, f, c, i) : fallback;
}

// Whether the key frames of every curve of kinds 4 and 7 rise or repeat,
// over the records up to the one that ends the list (all of them without
// one). Kind 6 steps are never negative.
bool QuantisedKeysRise(const MotFile& file)
{
    for (int r = 0; r < file.RecordCount(); ++r) {
        const std::uint8_t* record = file.Record(r);
        if (MotCurveBone(record) == MotLayout::kEndBone)
            return true;
        const int kind = MotCurveKind(record);
        if (kind != eMotKeyHermiteU16 && kind != eMotKeyHermiteU8)
            continue;
        const int n = MotCurveKeyCount(record);
        const std::uint8_t* block = KeyBlockOf(file, record, kind, n);
        if (block == nullptr)
            continue;
        const KeyBlock& b = kKeyBlocks[kind];
        for (int k = 1; k < n; ++k)
            if (LE16(block + b.head + b.stride * std::size_t(k)) < LE16(block + b.head + b.stride * std::size_t(k - 1)))
                return false;
    }
    return true;
}

} // namespace

const MotEvalFn gMotEvalTable[eMotKeyCount] = {MotEvalConst,      MotEvalFloat, MotEvalHermite,       MotEvalU16,
                                               MotEvalHermiteU16, MotEvalU8,    MotEvalHermiteU8Step, MotEvalHermiteU8};
const MotEvalFn gMotPeekTable[eMotKeyCount] = {MotEvalConst,      MotEvalFloat, MotEvalHermite,       MotEvalU16,
                                               MotPeekHermiteU16, MotEvalU8,    MotPeekHermiteU8Step, MotPeekHermiteU8};

MotFile MotFile::Make(void* data, std::size_t size)
{
    MotFile file;
    if (data == nullptr || size < MotLayout::kHeaderBytes) {
        HwDebugPrint("[mot] no motion header (%zu bytes)\n", size);
        return file;
    }
    auto* bytes = static_cast<std::uint8_t*>(data);
    const std::uint32_t curves = LE32(bytes + MotLayout::kCurvesField);
    if (curves > size) {
        HwDebugPrint("[mot] curve records at 0x%x past the end (%zu bytes)\n", curves, size);
        return file;
    }
    file.data_ = bytes;
    file.size_ = size;
    file.curves_ = curves;
    const std::size_t records = (size - curves) / MotLayout::kRecordBytes;
    file.recordCount_ = records > std::size_t(INT32_MAX) ? INT32_MAX : static_cast<int>(records);
    file.keysRise_ = QuantisedKeysRise(file);
    return file;
}

int MotFile::FrameCount() const
{
    return data_ != nullptr ? LE16(data_ + MotLayout::kFrameCountField) : 0;
}

void MotFile::SetFlags(std::uint8_t bits, bool on) const
{
    if (data_ == nullptr)
        return;
    if (on)
        data_[MotLayout::kFlagsField] |= bits;
    else
        data_[MotLayout::kFlagsField] &= static_cast<std::uint8_t>(~bits);
}

float MotChannelDefault(int channel)
{
    return channel >= 7 && channel <= 9 ? 1.0f : 0.0f;
}

void MotFillHalfTable(float* table)
{
    for (int e = 0; e < 64; ++e) {
        const float p = e == 0 ? 0.0f : std::ldexp(1.0f, e - 47);
        table[e] = p;
        table[64 + e] = -p;
    }
}

void MotInitHalfTable()
{
    MotFillHalfTable(gHalfTable);
}

float MotHalfToFloat(std::uint16_t h)
{
    return HalfToFloat(h);
}

MotFrameSplit MotSplitFrame(float t)
{
    if (!std::isfinite(t))
        t = 0.0f;
    t = t > kFrameLimit ? kFrameLimit : (t < -kFrameLimit ? -kFrameLimit : t);
    // Truncation, one down for negative fractions: floor without a call.
    auto f = static_cast<std::int32_t>(t);
    if (static_cast<float>(f) > t)
        --f;
    const std::int32_t i = t != static_cast<float>(f) ? 1 : 0;
    return {t, f, f + i, i};
}

float MotEval(const MotFile& file, int record, MotKeyCursor* cursor, float t)
{
    const MotFrameSplit s = MotSplitFrame(t);
    return Dispatch(gMotEvalTable, file, record, cursor, s.t, s.f, s.c, s.i);
}

float MotPeek(const MotFile& file, int record, MotKeyCursor* cursor, float t)
{
    const MotFrameSplit s = MotSplitFrame(t);
    return Dispatch(gMotPeekTable, file, record, cursor, s.t, s.f, s.c, s.i);
}

float MotEvalSign(const MotFile& file, int record, MotKeyCursor* cursor, float t, int negate)
{
    const float v = MotEval(file, record, cursor, t);
    return negate != 0 ? -v : v;
}

float MotEvalSplit(const MotFile& file, int record, MotKeyCursor* cursor, float t, std::int32_t f, std::int32_t c,
                   std::int32_t i)
{
    return Dispatch(gMotEvalTable, file, record, cursor, t, f, c, i);
}

float MotPeekSplit(const MotFile& file, int record, MotKeyCursor* cursor, float t, std::int32_t f, std::int32_t c,
                   std::int32_t i)
{
    return Dispatch(gMotPeekTable, file, record, cursor, t, f, c, i);
}

float MotEvalSplitFill(const MotFile& file, int record, MotKeyCursor* cursor, MotSegmentMemo* segment, float t,
                       std::int32_t f, std::int32_t c, std::int32_t i)
{
    if (segment == nullptr || cursor == nullptr || !file.KeysRise())
        return MotEvalSplit(file, record, cursor, t, f, c, i);
    int kind = 0;
    float fallback = 0.0f;
    const std::uint8_t* r = CheckedRecord(file, record, &kind, &fallback);
    if (r == nullptr)
        return fallback;
    switch (kind) {
    case eMotKeyConst:
        return MotEvalConst(file, r, cursor, t, f, c, i);
    case eMotKeyFloat:
        return MotEvalFloat(file, r, cursor, t, f, c, i);
    case eMotKeyHermiteU16:
        return EvalHermiteU16T<true>(file, r, cursor, t, f, c, i, segment);
    case eMotKeyHermiteU8Step:
        return EvalHermiteU8StepT<true>(file, r, cursor, t, f, c, i, segment);
    case eMotKeyHermiteU8:
        return EvalHermiteU8T<true>(file, r, cursor, t, f, c, i, segment);
    default:
        return gMotEvalTable[kind](file, r, cursor, t, f, c, i);
    }
}

float MotEvalSplitSign(const MotFile& file, int record, MotKeyCursor* cursor, float t, std::int32_t f,
                       std::int32_t c, std::int32_t i, int negate)
{
    const float v = MotEvalSplit(file, record, cursor, t, f, c, i);
    return negate != 0 ? -v : v;
}

void MotEvalVec3(float* x, float* y, float* z, const MotFile& file, int* record, const MotCursors* cursors, float t,
                 std::int32_t f, std::int32_t c, std::int32_t i)
{
    float* out[3] = {x, y, z};
    for (int k = 0; k < 3; ++k, ++*record)
        *out[k] = cursors != nullptr ? MotEvalSplitMemo(file, *record, cursors->Slot(*record), cursors->Segment(*record),
                                                        t, f, c, i)
                                     : MotEvalSplit(file, *record, nullptr, t, f, c, i);
}

void MotEvalVec3At(float* x, float* y, float* z, const MotFile& file, int* record, const MotCursors& cursors,
                   float t)
{
    const MotFrameSplit s = MotSplitFrame(t);
    MotEvalVec3(x, y, z, file, record, &cursors, s.t, s.f, s.c, s.i);
}

int MotGetCurves(const MotFile&)
{
    return 0;
}

int MotCurveCount(const MotFile& file)
{
    int n = 0;
    for (const std::uint8_t* r = file.Record(n); r != nullptr && MotCurveBone(r) != MotLayout::kEndBone;
         r = file.Record(++n)) {
    }
    return n;
}

