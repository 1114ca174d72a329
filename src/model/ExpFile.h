#pragma once
// ".exp" expression files used in place: the view, the record and operand
// fields, the three curve kinds and their 16-bit float.
//
// Every record, its operands and its curve are checked against the file's
// end before use; a record that does not fit ends the walk.

#include <cstddef>
#include <cstdint>

namespace ExpLayout {
constexpr std::size_t kHeaderBytes = 16;
constexpr std::size_t kRecordsField = 8;
constexpr std::size_t kCountField = 12;
constexpr std::size_t kRecordBytes = 20;
constexpr std::size_t kOperandBytes = 8;
// Record flags.
constexpr std::uint8_t kMapCurve = 0x1;
constexpr std::uint8_t kSecondProgram = 0x2;
// Curve kinds.
constexpr int kCurveHermite = 2;
constexpr int kCurveHermiteU16 = 4;
constexpr int kCurveHermiteU8 = 6;
} // namespace ExpLayout

// Fields of one record.
struct ExpRecord {
    std::uint8_t flags;
    int bone;
    int channel;
    int program1;
    int program2;
    int kind;
    int keyCount;
    std::uint32_t operands;
    std::uint32_t curve;
};

class ExpFile {
public:
    ExpFile() = default;
    // Null data or a header that does not fit give an invalid view and a
    // debug-sink message.
    static ExpFile Make(const void* data, std::size_t size);

    bool IsValid() const { return data_ != nullptr; }
    explicit operator bool() const { return IsValid(); }
    const std::uint8_t* Data() const { return data_; }
    std::size_t Size() const { return size_; }
    // Records the controller evaluates: the header count less one, cut to
    // the records that lie inside the file.
    int EvalCount() const { return evalCount_; }
    ExpRecord Record(int index) const;
    // Operands of both programs, or null when they do not fit.
    const std::uint8_t* Operands(const ExpRecord& record) const;
    // The curve's bytes, or null when a known kind's curve does not fit.
    const std::uint8_t* Curve(const ExpRecord& record) const;

private:
    bool Fits(std::uint64_t offset, std::uint64_t bytes) const { return offset <= size_ && bytes <= size_ - offset; }

    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t records_ = 0;
    int evalCount_ = 0;
};

// 16-bit float of kind 6 curves; the table is filled by ExpInitHalfTable.
void ExpInitHalfTable();
float ExpHalfToFloat(std::uint16_t h);

// Curves at x over `count` keys at `curve` (already checked to fit).
float ExpCurveHermite(const std::uint8_t* curve, int count, float x);
float ExpCurveHermiteU16(const std::uint8_t* curve, int count, float x);
float ExpCurveHermiteU8(const std::uint8_t* curve, int count, float x);
// The record's curve at x; a kind other than 2, 4 and 6, or no keys, maps
// nothing (x passes).
float ExpEvalCurve(const std::uint8_t* curve, const ExpRecord& record, float x);
// Bytes of a curve of the kind with `count` keys (0 for other kinds).
std::size_t ExpCurveBytes(int kind, int count);
