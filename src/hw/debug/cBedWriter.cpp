/*
 * Builds a text dump in one fixed-size buffer and hands it to SaveHostFile on Close. Open has to
 * come first; the Write methods then pass through Line, which formats the values, and Append,
 * which cuts whatever no longer fits. Line also adds up the binary size of the values, and Finish
 * writes that sum as the last line.
 */
#include "hw/debug/cBedWriter.h"

#include "hw/debug/HwDebug.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace {

constexpr std::size_t kTextAlignment = 32;
// Room for the longest number, "-2147483648" with its terminator, so the length snprintf returns
// is what the buffer really holds.
constexpr std::size_t kNumberSize = 16;

// Stand-in for the heap chain the dump text is taken from.
char* AllocText(std::size_t size)
{
    return static_cast<char*>(::operator new(size, std::align_val_t(kTextAlignment), std::nothrow));
}
void FreeText(char* text) { ::operator delete(text, std::align_val_t(kTextAlignment)); }

} // namespace

cBedWriter::~cBedWriter()
{
    if (text_)
        FreeText(text_);
}

int cBedWriter::Open(const char* base, std::size_t capacity)
{
    // Opening again drops text that was not closed.
    if (text_)
        FreeText(text_);
    length_ = 0;
    valueSize_ = 0;
    text_ = capacity ? AllocText(capacity) : nullptr;
    capacity_ = text_ ? capacity : 0;
    std::snprintf(fileName_, sizeof(fileName_), "%s.bed", base ? base : "");
    return text_ != nullptr;
}

void cBedWriter::Append(const char* text, std::size_t count)
{
    if (!text_)
        return;
    // length_ never passes capacity_, so this cannot wrap. With capacity 100 and length 97, five
    // characters are cut to three. No terminator is written, so readers of Text() need Length().
    const std::size_t room = capacity_ - length_;
    const std::size_t n = count < room ? count : room;
    std::memcpy(text_ + length_, text, n);
    length_ += n;
}

void cBedWriter::Finish()
{
    char line[32];
    const int n = std::snprintf(line, sizeof(line), "size=%d\n", static_cast<int>(valueSize_));
    Append(line, static_cast<std::size_t>(n));
}

int cBedWriter::Close()
{
    if (!text_)
        return 0;
    Finish();
    // A completely full buffer looks the same as a cut one, so it counts as cut and is not stored.
    const int stored = length_ < capacity_ && SaveHostFile(text_, length_, fileName_);
    FreeText(text_);
    text_ = nullptr;
    capacity_ = length_ = 0;
    return stored;
}

template <typename F>
void cBedWriter::Line(const char* tag, std::size_t count, std::size_t width, F&& format)
{
    // Each tag is exactly three characters, its space included.
    Append(tag, 3);
    char number[kNumberSize];
    for (std::size_t i = 0; i < count; ++i) {
        if (i)
            Append(",", 1);
        const int n = format(number, i);
        Append(number, static_cast<std::size_t>(n));
    }
    Append("\n", 1);
    // Counts the values' binary width, not their text: three u2 values add 6. This happens even
    // when Append had no room.
    valueSize_ += count * width;
}

namespace {

int Decimal(char* out, int v) { return std::snprintf(out, kNumberSize, "%d", v); }

int FloatBits(char* out, float v)
{
    // Writing the bits keeps the float exact: 1.0f becomes "3f800000". Leading zeros are left out,
    // so 0.0f is "0".
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof(bits));
    return std::snprintf(out, kNumberSize, "%x", bits);
}

} // namespace

void cBedWriter::WriteU1(std::uint8_t v) { WriteU1Array(&v, 1); }
void cBedWriter::WriteS1(std::int8_t v) { WriteS1Array(&v, 1); }
void cBedWriter::WriteU2(std::uint16_t v) { WriteU2Array(&v, 1); }
void cBedWriter::WriteS2(std::int16_t v) { WriteS2Array(&v, 1); }
void cBedWriter::WriteU4(std::uint32_t v) { WriteU4Array(&v, 1); }
void cBedWriter::WriteS4(std::int32_t v) { WriteS4Array(&v, 1); }
void cBedWriter::WriteF4(float v) { WriteF4Array(&v, 1); }

void cBedWriter::WriteU1Array(const std::uint8_t* v, std::size_t count)
{
    Line("u1 ", count, 1, [v](char* out, std::size_t i) { return Decimal(out, v[i] & 0xFF); });
}

void cBedWriter::WriteS1Array(const std::int8_t* v, std::size_t count)
{
    Line("s1 ", count, 1, [v](char* out, std::size_t i) { return Decimal(out, v[i]); });
}

void cBedWriter::WriteU2Array(const std::uint16_t* v, std::size_t count)
{
    Line("u2 ", count, 2, [v](char* out, std::size_t i) { return Decimal(out, v[i]); });
}

void cBedWriter::WriteS2Array(const std::int16_t* v, std::size_t count)
{
    Line("s2 ", count, 2, [v](char* out, std::size_t i) { return Decimal(out, v[i]); });
}

void cBedWriter::WriteU4Array(const std::uint32_t* v, std::size_t count)
{
    // The signed format: values of 2^31 and more come out negative.
    Line("u4 ", count, 4, [v](char* out, std::size_t i) { return Decimal(out, static_cast<std::int32_t>(v[i])); });
}

void cBedWriter::WriteS4Array(const std::int32_t* v, std::size_t count)
{
    Line("s4 ", count, 4, [v](char* out, std::size_t i) { return Decimal(out, v[i]); });
}

void cBedWriter::WriteF4Array(const float* v, std::size_t count)
{
    Line("f4 ", count, 4, [v](char* out, std::size_t i) { return FloatBits(out, v[i]); });
}

int BedFileExists(const char* base)
{
    char name[cBedWriter::kFileNameSize];
    // Uses the same format and buffer size as Open, so an overlong base is cut to the same name.
    std::snprintf(name, sizeof(name), "%s.bed", base ? base : "");
    return HostFileExists(name);
}
