/*
 * Reads expression records straight from the file's bytes and evaluates their key curves. Make
 * checks the header and works out how many records can be read; Record decodes one, and Operands
 * and Curve turn its offsets into pointers only when the whole range lies inside the file.
 * ExpEvalCurve then picks a key reader by the record's kind, and one Hermite scan serves all three
 * readers. ExpInitHalfTable has to run before kind 6 curves are evaluated.
 */
#include "model/ExpFile.h"

#include "file/archive/ByteLoad.h"
#include "hw/debug/HwDebug.h"
#include "model/MotFile.h"

using ByteLoad::LE16;
using ByteLoad::LE32;
using ByteLoad::LEF32;

namespace {

float gExpHalfTable[128];

// Hermite through keys scanned from the first: positions by Keys::Position
// (the previous key's position given), values and tangents by field.
template <typename Keys>
float HermiteScan(const Keys& keys, int count, float x)
{
    float x1 = keys.Position(0, 0.0f);
    if (x < x1)
        return keys.Value(0);
    float x0 = x1;
    int k = 0;
    for (; k < count; ++k) {
        if (k > 0) {
            x0 = x1;
            x1 = keys.Position(k, x0);
        }
        // Stops at the first key at or past x, so the key before it lies strictly below x and two
        // keys at one position cannot make a zero divisor further down.
        if (x1 >= x)
            break;
    }
    if (k == count)
        return keys.Value(count - 1);
    if (x1 == x || k == 0)
        return keys.Value(k);
    // For keys at 8 and 12 and x = 10, s is 0.5 and the weights are 0.5, 0.5, 0.125 and -0.125;
    // the tangents are used as stored, not scaled by the key distance.
    const float s = (x - x0) / (x1 - x0);
    const float s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * keys.Value(k - 1) + (3 * s2 - 2 * s3) * keys.Value(k) +
           (s3 - 2 * s2 + s) * keys.Out(k - 1) + (s3 - s2) * keys.In(k);
}

struct KeysF32 {
    const std::uint8_t* c;
    const std::uint8_t* Key(int k) const { return c + 16 * std::size_t(k); }
    float Position(int k, float) const { return LEF32(Key(k)); }
    float Value(int k) const { return LEF32(Key(k) + 4); }
    float In(int k) const { return LEF32(Key(k) + 8); }
    float Out(int k) const { return LEF32(Key(k) + 12); }
};

// Six base and scale pairs, then the keys' stored numbers.
struct KeysU16 {
    const std::uint8_t* c;
    const std::uint8_t* Key(int k) const { return c + 24 + 12 * std::size_t(k); }
    // Field 1 of key 2: base at byte 8, scale at byte 12, stored number at 24 + 24 + 6 + 2 = byte
    // 56.
    float Field(int k, int f) const { return LEF32(c + 8 * f) + LEF32(c + 8 * f + 4) * float(LE16(Key(k) + 6 + 2 * f)); }
    float Position(int k, float) const { return LEF32(Key(k)); }
    float Value(int k) const { return Field(k, 0); }
    float In(int k) const { return Field(k, 1); }
    float Out(int k) const { return Field(k, 2); }
};

struct KeysU8 {
    const std::uint8_t* c;
    const std::uint8_t* Key(int k) const { return c + 12 + 4 * std::size_t(k); }
    float Field(int k, int f) const
    {
        return ExpHalfToFloat(LE16(c + 4 * f)) + ExpHalfToFloat(LE16(c + 4 * f + 2)) * float(Key(k)[1 + f]);
    }
    // Positions are stored as steps from the key before, so keys have to be read in order from the
    // first: bytes 5, 3, 4 stand at 5, 8, 12.
    float Position(int k, float previous) const { return previous + float(Key(k)[0]); }
    float Value(int k) const { return Field(k, 0); }
    float In(int k) const { return Field(k, 1); }
    float Out(int k) const { return Field(k, 2); }
};

} // namespace

ExpFile ExpFile::Make(const void* data, std::size_t size)
{
    ExpFile f;
    if (data == nullptr || size < ExpLayout::kHeaderBytes) {
        HwDebugPrint("[exp] no header (%zu bytes)\n", size);
        return f;
    }
    f.data_ = static_cast<const std::uint8_t*>(data);
    f.size_ = size;
    f.records_ = LE32(f.data_ + ExpLayout::kRecordsField);
    const std::uint32_t count = LE32(f.data_ + ExpLayout::kCountField);
    // The last record is never evaluated; a count of 0 evaluates nothing.
    const std::uint64_t wanted = count > 0 ? count - 1u : 0u;
    // A records offset past the end counts as none inside, as the unsigned subtraction would wrap.
    // With 100 bytes, records at 16 and a count of 6, 5 are wanted and (100 - 16) / 20 = 4 are
    // kept.
    const std::uint64_t inside =
        f.records_ <= size ? (size - f.records_) / ExpLayout::kRecordBytes : 0u;
    f.evalCount_ = static_cast<int>(wanted < inside ? wanted : inside);
    if (wanted > inside)
        HwDebugPrint("[exp] %llu records, %llu inside the file\n", static_cast<unsigned long long>(wanted),
                    static_cast<unsigned long long>(inside));
    return f;
}

ExpRecord ExpFile::Record(int index) const
{
    // No range check here: index must be from 0 to EvalCount() - 1.
    const std::uint8_t* r = data_ + records_ + std::size_t(index) * ExpLayout::kRecordBytes;
    ExpRecord rec;
    rec.flags = r[0];
    rec.bone = static_cast<std::int16_t>(LE16(r + 2));
    rec.channel = static_cast<std::int8_t>(r[4]);
    rec.program1 = r[5];
    rec.program2 = r[6];
    rec.kind = static_cast<std::int8_t>(r[7]);
    rec.keyCount = LE16(r + 8);
    rec.operands = LE32(r + 12);
    rec.curve = LE32(r + 16);
    return rec;
}

const std::uint8_t* ExpFile::Operands(const ExpRecord& record) const
{
    const std::uint64_t bytes = std::uint64_t(record.program1 + record.program2) * ExpLayout::kOperandBytes;
    return Fits(record.operands, bytes) ? data_ + record.operands : nullptr;
}

const std::uint8_t* ExpFile::Curve(const ExpRecord& record) const
{
    // A kind without a curve needs 0 bytes, so it gets null only when its offset is past the end.
    return Fits(record.curve, ExpCurveBytes(record.kind, record.keyCount)) ? data_ + record.curve : nullptr;
}

std::size_t ExpCurveBytes(int kind, int count)
{
    switch (kind) {
    case ExpLayout::kCurveHermite:
        return 16 * std::size_t(count);
    case ExpLayout::kCurveHermiteU16:
        return 24 + 12 * std::size_t(count);
    case ExpLayout::kCurveHermiteU8:
        return 12 + 4 * std::size_t(count);
    default:
        return 0;
    }
}

void ExpInitHalfTable()
{
    MotFillHalfTable(gExpHalfTable);
}

float ExpHalfToFloat(std::uint16_t h)
{
    // The top 7 bits pick the table's factor, the low 9 a fraction from 1 up to just under 2:
    // 0x0300 gives entry 1 times 768 / 512 = 1.5.
    return gExpHalfTable[h >> 9] * (static_cast<float>(512 + (h & 0x1FF)) * (1.0f / 512.0f));
}

float ExpCurveHermite(const std::uint8_t* curve, int count, float x)
{
    return count > 0 ? HermiteScan(KeysF32{curve}, count, x) : x;
}

float ExpCurveHermiteU16(const std::uint8_t* curve, int count, float x)
{
    return count > 0 ? HermiteScan(KeysU16{curve}, count, x) : x;
}

float ExpCurveHermiteU8(const std::uint8_t* curve, int count, float x)
{
    return count > 0 ? HermiteScan(KeysU8{curve}, count, x) : x;
}

float ExpEvalCurve(const std::uint8_t* curve, const ExpRecord& record, float x)
{
    switch (record.kind) {
    case ExpLayout::kCurveHermite:
        return ExpCurveHermite(curve, record.keyCount, x);
    case ExpLayout::kCurveHermiteU16:
        return ExpCurveHermiteU16(curve, record.keyCount, x);
    case ExpLayout::kCurveHermiteU8:
        return ExpCurveHermiteU8(curve, record.keyCount, x);
    default:
        return x;
    }
}
