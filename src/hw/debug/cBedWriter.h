#pragma once
// Writer of ".bed" text dumps: one typed line per value or array of values
// ("u4 -1", "f4 3f800000", "u1 1,255"), ending in "size=N" with the number
// of bytes the values take when read back.

#include <cstddef>
#include <cstdint>

class cBedWriter {
public:
    static constexpr std::size_t kCapacity = 1u << 20;
    static constexpr std::size_t kFileNameSize = 256;

    cBedWriter() = default;
    ~cBedWriter();
    cBedWriter(const cBedWriter&) = delete;
    cBedWriter& operator=(const cBedWriter&) = delete;

    // Takes a text buffer and names the dump "<base>.bed"; 0 without a buffer.
    int Open(const char* base, std::size_t capacity = kCapacity);
    // Appends the "size=" line; Close does this before storing.
    void Finish();
    // Finishes, stores the text on the development host when it fitted and
    // frees the buffer; 1 when stored.
    int Close();

    void Append(const char* text, std::size_t count);

    void WriteU1(std::uint8_t v);
    void WriteS1(std::int8_t v);
    void WriteU2(std::uint16_t v);
    void WriteS2(std::int16_t v);
    void WriteU4(std::uint32_t v);
    void WriteS4(std::int32_t v);
    void WriteF4(float v);
    void WriteFloatBits(float v) { WriteF4(v); }

    void WriteU1Array(const std::uint8_t* v, std::size_t count);
    void WriteS1Array(const std::int8_t* v, std::size_t count);
    void WriteU2Array(const std::uint16_t* v, std::size_t count);
    void WriteS2Array(const std::int16_t* v, std::size_t count);
    void WriteU4Array(const std::uint32_t* v, std::size_t count);
    void WriteS4Array(const std::int32_t* v, std::size_t count);
    void WriteF4Array(const float* v, std::size_t count);

    void WriteVec2(const float* v) { WriteF4Array(v, 2); }
    void WriteVec2Array(const float* v, std::size_t n) { WriteF4Array(v, 2 * n); }
    void WriteVec3(const float* v) { WriteF4Array(v, 3); }
    void WriteVec3Array(const float* v, std::size_t n) { WriteF4Array(v, 3 * n); }
    void WriteVec4(const float* v) { WriteF4Array(v, 4); }
    void WriteVec4Array(const float* v, std::size_t n) { WriteF4Array(v, 4 * n); }
    void WriteMatrix(const float* m) { WriteF4Array(m, 16); }

    const char* Text() const { return text_; }
    std::size_t Length() const { return length_; }
    std::size_t Capacity() const { return capacity_; }
    std::size_t ValueSize() const { return valueSize_; }
    const char* FileName() const { return fileName_; }

private:
    // Appends tag, the values formatted by format(i) joined by ",", "\n".
    template <typename F>
    void Line(const char* tag, std::size_t count, std::size_t width, F&& format);

    std::size_t capacity_ = 0;
    std::size_t length_ = 0;
    char* text_ = nullptr;
    std::size_t valueSize_ = 0;
    char fileName_[kFileNameSize] = {};
};

// 1 when the development host has "<base>.bed".
int BedFileExists(const char* base);
