#pragma once
// ".mot" motion files used in place: the view that a motion is kept by, the
// curve records, the eight key encodings with their two evaluator tables
// (sequential and look-ahead), the per-curve key cursors and the record walk.
//
// Records are addressed by index from the first curve record; a cursor array
// holds one slot per record in the same order, so a walk's slot is always the
// array's entry at the record index (no slot past the array's end).

#include "file/archive/ByteLoad.h"

#include <cstddef>
#include <cstdint>

// Offsets and sizes of the file layout.
namespace MotLayout {
constexpr std::size_t kHeaderBytes = 12;
constexpr std::size_t kFlagsField = 4;
constexpr std::size_t kFrameCountField = 6;
constexpr std::size_t kCurvesField = 8;
constexpr std::size_t kRecordBytes = 12;
constexpr std::uint8_t kFlagLoop = 0x1;
constexpr std::uint8_t kFlagCamera = 0x2;
constexpr std::uint8_t kFlagCameraValue = 0x4;
constexpr int kRootBone = -1;
constexpr int kCameraEyeBone = 0x0F60;
constexpr int kCameraTargetBone = 0x0F61;
constexpr int kCameraLensBone = 0x0F80;
// The bone of the record that ends the curve list.
constexpr int kEndBone = 0x7FFF;
// Channels that count as "the bone has curves".
constexpr int kChannelLimit = 14;
} // namespace MotLayout

enum eMotKey : int {
    eMotKeyConst = 0,
    eMotKeyFloat = 1,
    eMotKeyHermite = 2,
    eMotKeyU16 = 3,
    eMotKeyHermiteU16 = 4,
    eMotKeyU8 = 5,
    eMotKeyHermiteU8Step = 6,
    eMotKeyHermiteU8 = 7,
    eMotKeyCount = 8,
};

// Where the last key search of a curve stopped: a key index (0 = none yet,
// which searches from the first key as well) and, for kind 6, its frame.
struct MotKeyCursor {
    std::uint32_t key;
    std::int32_t frame;
};

// A motion file with its size. Making one checks the header; an invalid
// view (null data) is what a bad header gives.
class MotFile {
public:
    MotFile() = default;
    // Null data, a header that does not fit or a first record past the end
    // give an invalid view and a debug-sink message.
    static MotFile Make(void* data, std::size_t size);
    // Whether the key frames of every curve of kinds 4 and 7 (up to the
    // record that ends the list) rise or repeat. Only then do the searches
    // start from a cursor or bisect: in a file whose frames fall they scan
    // from the first key, for the first key not below the frame.
    bool KeysRise() const { return keysRise_; }

    bool IsValid() const { return data_ != nullptr; }
    explicit operator bool() const { return IsValid(); }
    const std::uint8_t* Data() const { return data_; }
    std::size_t Size() const { return size_; }
    std::uint8_t Flags() const { return data_ != nullptr ? data_[MotLayout::kFlagsField] : 0; }
    int FrameCount() const;
    // Sets or clears header flag bits in the file itself.
    void SetFlags(std::uint8_t bits, bool on) const;
    // Records that lie wholly inside the file.
    int RecordCount() const { return recordCount_; }
    // Record bytes, or null past the end of the file.
    const std::uint8_t* Record(int index) const
    {
        return index >= 0 && index < recordCount_ ? data_ + curves_ + std::size_t(index) * MotLayout::kRecordBytes
                                                  : nullptr;
    }

    bool operator==(const MotFile& o) const { return data_ == o.data_ && size_ == o.size_; }

private:
    std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t curves_ = 0;
    int recordCount_ = 0;
    bool keysRise_ = true;
};

// The last look-ahead of a curve: the value at `frame` of an evaluation
// starting from cursor `from`, and the cursor that evaluation leaves. The
// value and the cursor depend on nothing else of the player, so a later
// evaluation at that frame from that cursor takes them instead.
struct MotPeekMemo {
    std::uint32_t used;
    std::int32_t frame;
    MotKeyCursor from;
    MotKeyCursor to;
    float value;
};

// The decoded keys of the last Hermite segment a quantised curve (kinds 4,
// 6 and 7) was evaluated in: key `key` at `frame` to the next key at
// `frame1`, with the values and tangents the Hermite rule takes. A search
// from cursor {key, frame} finds the next key for every ceiling frame above
// `low` up to `frame1`, so an evaluation there takes these numbers instead
// of searching and decoding. All zero: none (no frame is above 0 and at most 0).
struct MotSegmentMemo {
    std::uint32_t key;
    std::int32_t frame;
    std::int32_t low;
    std::int32_t frame1;
    float v0;
    float v1;
    float out0;
    float in1;
};

// A cursor array of `count` slots (null base: no cursors), with look-ahead
// memos and segment memos parallel to it when `memos` and `segments` are
// given.
struct MotCursors {
    MotKeyCursor* base = nullptr;
    int count = 0;
    MotPeekMemo* memos = nullptr;
    MotSegmentMemo* segments = nullptr;
    MotKeyCursor* Slot(int record) const
    {
        return base != nullptr && record >= 0 && record < count ? base + record : nullptr;
    }
    MotPeekMemo* Memo(int record) const
    {
        return memos != nullptr && base != nullptr && record >= 0 && record < count ? memos + record : nullptr;
    }
    MotSegmentMemo* Segment(int record) const
    {
        return segments != nullptr && base != nullptr && record >= 0 && record < count ? segments + record : nullptr;
    }
};

// Fields of one record.
inline int MotCurveBone(const std::uint8_t* record)
{
    return static_cast<std::int16_t>(record[0] | (record[1] << 8));
}
inline int MotCurveChannel(const std::uint8_t* record)
{
    return static_cast<std::int8_t>(record[2]);
}
inline int MotCurveKind(const std::uint8_t* record)
{
    return static_cast<std::int8_t>(record[3]);
}
inline int MotCurveKeyCount(const std::uint8_t* record)
{
    return record[4] | (record[5] << 8);
}
inline int MotCurveSpare(const std::uint8_t* record)
{
    return record[6] | (record[7] << 8);
}
// What a channel reads as when its curve is absent: 1 for scale, else 0.
float MotChannelDefault(int channel);

// 16-bit float of the small encodings; the table is filled by MotInitHalfTable.
void MotInitHalfTable();
float MotHalfToFloat(std::uint16_t h);
// The half float's 128 signed powers of two by its top seven bits.
void MotFillHalfTable(float* table);

// Frame split: floor, ceiling and whether t is fractional. t is clamped to
// +-2^23 first; a non-finite t splits as 0.
struct MotFrameSplit {
    float t;
    std::int32_t f;
    std::int32_t c;
    std::int32_t i;
};
MotFrameSplit MotSplitFrame(float t);

// Per-kind evaluators (record bytes already inside the file, key block
// checked by the caller).
using MotEvalFn = float (*)(const MotFile& file, const std::uint8_t* record, MotKeyCursor* cursor, float t,
                            std::int32_t f, std::int32_t c, std::int32_t i);
extern const MotEvalFn gMotEvalTable[eMotKeyCount];
extern const MotEvalFn gMotPeekTable[eMotKeyCount];

// Entry points. A record past the file, a kind above 7, no keys or a key
// block outside the file evaluate as the channel's default.
float MotEval(const MotFile& file, int record, MotKeyCursor* cursor, float t);
float MotPeek(const MotFile& file, int record, MotKeyCursor* cursor, float t);
float MotEvalSign(const MotFile& file, int record, MotKeyCursor* cursor, float t, int negate);
float MotEvalSplit(const MotFile& file, int record, MotKeyCursor* cursor, float t, std::int32_t f, std::int32_t c,
                   std::int32_t i);
float MotPeekSplit(const MotFile& file, int record, MotKeyCursor* cursor, float t, std::int32_t f, std::int32_t c,
                   std::int32_t i);
// MotEvalSplitMemo past the memo: the full evaluation, refilling the memo.
float MotEvalSplitFill(const MotFile& file, int record, MotKeyCursor* cursor, MotSegmentMemo* segment, float t,
                       std::int32_t f, std::int32_t c, std::int32_t i);

// The Hermite blend of a segment's end values and tangents at x in [0, 1].
inline float MotHermite(float x, float v0, float v1, float out0, float in1)
{
    const float x2 = x * x;
    const float x3 = x2 * x;
    const float h00 = 2.0f * x3 - 3.0f * x2 + 1.0f;
    const float h01 = 3.0f * x2 - 2.0f * x3;
    const float h10 = x3 - 2.0f * x2 + x;
    const float h11 = x3 - x2;
    return h00 * v0 + h01 * v1 + h10 * out0 + h11 * in1;
}

// A curve of kind 0 or 1 with its keys inside the file, evaluated in place
// (neither searches, so no cursor is read or moved): true with the value in
// *out, as MotEvalSplit gives it; false for any other record.
inline bool MotEvalPlainKind(const MotFile& file, int record, float t, std::int32_t f, std::int32_t c, std::int32_t i,
                             float* out)
{
    const std::uint8_t* r = file.Record(record);
    if (r == nullptr)
        return false;
    const int kind = MotCurveKind(r);
    const std::int32_t n = MotCurveKeyCount(r);
    if (n == 0 || (kind != eMotKeyConst && kind != eMotKeyFloat))
        return false;
    if (kind == eMotKeyConst) {
        *out = ByteLoad::LEF32(r + 8);
        return true;
    }
    const std::uint32_t at = ByteLoad::LE32(r + 8);
    if (!ByteLoad::InRange(at, 4 * std::uint64_t(n), file.Size()))
        return false;
    const std::uint8_t* b = file.Data() + at;
    auto sample = [b](std::int32_t k) { return ByteLoad::LEF32(b + 4 * std::size_t(k)); };
    const std::int32_t last = n - 1;
    if (i == 0) {
        *out = sample(f < 0 ? 0 : (f > last ? last : f));
        return true;
    }
    if (c > last) {
        *out = sample(last);
        return true;
    }
    const float d = static_cast<float>(c) - t;
    const std::int32_t lo = f < 0 ? 0 : f;
    *out = (1.0f - d) * sample(c < 0 ? 0 : c) + d * sample(lo);
    return true;
}

// MotEvalSplit with the record's segment memo (null: none): the same value
// and cursor, taken from the memo when the cursor stands in its segment, and
// the memo refilled when an evaluation ends in another segment. A filled
// memo belongs to this record of this file, so the record has passed its
// checks and the search from the cursor would find key + 1.
// Always inlined: the rotation pairs call it per channel.
[[gnu::always_inline]] inline float MotEvalSplitMemo(const MotFile& file, int record, MotKeyCursor* cursor,
                                                     MotSegmentMemo* segment, float t, std::int32_t f, std::int32_t c,
                                                     std::int32_t i)
{
    if (segment != nullptr && cursor != nullptr && file.KeysRise()) {
        const MotSegmentMemo& s = *segment;
        if (cursor->key == s.key && cursor->frame == s.frame && c > s.low && c <= s.frame1) {
            if (i == 0 && s.frame1 == f) {
                *cursor = {s.key + 1, s.frame1};
                return s.v1;
            }
            const float x = (t - static_cast<float>(s.frame)) / static_cast<float>(s.frame1 - s.frame);
            return MotHermite(x, s.v0, s.v1, s.out0, s.in1);
        }
    }
    float plain;
    if (MotEvalPlainKind(file, record, t, f, c, i, &plain))
        return plain;
    return MotEvalSplitFill(file, record, cursor, segment, t, f, c, i);
}
float MotEvalSplitSign(const MotFile& file, int record, MotKeyCursor* cursor, float t, std::int32_t f,
                       std::int32_t c, std::int32_t i, int negate);
// Three consecutive records into x, y, z; the record index moves three on
// (slots follow it when cursors are given).
void MotEvalVec3(float* x, float* y, float* z, const MotFile& file, int* record, const MotCursors* cursors, float t,
                 std::int32_t f, std::int32_t c, std::int32_t i);
void MotEvalVec3At(float* x, float* y, float* z, const MotFile& file, int* record, const MotCursors& cursors,
                   float t);

// Record walk.
int MotGetCurves(const MotFile& file);
// The curve records before the end record (bone 0x7FFF), or every record
// in the file without one.
int MotCurveCount(const MotFile& file);
// Inline: the pose pass asks these for every node of every frame.
inline int MotIsCurve(const MotFile& file, int record, int bone, int channel)
{
    const std::uint8_t* r = file.Record(record);
    return r != nullptr && MotCurveBone(r) == bone && MotCurveChannel(r) == channel ? 1 : 0;
}
// Moves forward until the record is (bone, channel) and returns 1; else 0
// with the index on the first record past it (or at the end of the file).
inline int MotSeekCurve(const MotFile& file, int* record, int bone, int channel)
{
    for (;; ++*record) {
        const std::uint8_t* r = file.Record(*record);
        if (r == nullptr)
            return 0;
        const int b = MotCurveBone(r);
        if (b < bone)
            continue;
        if (b > bone)
            return 0;
        const int ch = MotCurveChannel(r);
        if (ch == channel)
            return 1;
        if (ch > channel)
            return 0;
    }
}
// Whether the record belongs to the bone (any channel).
inline int MotIsBoneCurve(const MotFile& file, int record, int bone)
{
    const std::uint8_t* r = file.Record(record);
    return r != nullptr && MotCurveBone(r) == bone ? 1 : 0;
}
