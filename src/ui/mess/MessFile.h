#pragma once
// A checked view of a ".mes" message file in memory: the header (font block
// offset, index base), the 12-byte message records from offset 12 (the file
// keeps no count: record i exists when its bytes lie inside the file), the
// font block with its UV records, the glyph table and the embedded ".wtb"
// texture bank. Every offset is checked against the size; a file that does
// not hold together is refused by Attach.

#include <cstddef>
#include <cstdint>

// Field offsets of the file's records (bytes; all words little-endian).
struct MessFileHeader {
    static constexpr std::size_t kFontOffset = 0; // u32: the font block from the file start
    static constexpr std::size_t kIndexBase = 8;  // s32
    static constexpr std::size_t kRecords = 12;   // the message records
};
struct MessRecord {
    static constexpr std::size_t kTextOffset = 4; // u32, counted from the file start + 4
    static constexpr std::size_t kLength = 8;     // u32, bytes
    static constexpr std::size_t kSize = 12;
};
struct MessFont {
    static constexpr std::size_t kGlyphTable = 0; // u32, from the font block
    static constexpr std::size_t kBank = 4;       // u32, from the font block: a ".wtb" bank
    static constexpr std::size_t kUvRecords = 12; // 20-byte UV records
};
struct MessGlyphTable {
    static constexpr std::size_t kDesignSize = 4;
    static constexpr std::size_t kLineHeight = 8;
    static constexpr std::size_t kGlyphs = 16; // 16-byte glyph records
};

struct MessGlyph {
    std::uint16_t texture = 0;
    float advance = 0.0f;
    float height = 0.0f;
    std::uint8_t spacingClass = 0; // 0-5; a larger class in the file reads as 0
};

struct MessGlyphUv {
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
};

// A message's codes: count 16-bit little-endian words from codes.
struct cMessText {
    const std::uint8_t* codes = nullptr;
    std::uint32_t count = 0;

    std::uint16_t Code(std::uint32_t i) const
    {
        return i < count ? static_cast<std::uint16_t>(codes[2 * i] | codes[2 * i + 1] << 8) : 0;
    }
};

class cMessFile {
public:
    static constexpr std::size_t kHeaderSize = 12;
    static constexpr std::size_t kRecordSize = 12;
    static constexpr std::size_t kFontHeaderSize = 12;
    static constexpr std::size_t kUvSize = 20;
    static constexpr std::size_t kGlyphTableHeaderSize = 16;
    static constexpr std::size_t kGlyphSize = 16;
    static constexpr std::size_t kTextBase = 4;
    // A text of this many bytes or more cannot be played.
    static constexpr std::uint32_t kMaxTextBytes = 100000;
    static constexpr int kSpacingClasses = 6;

    // True when the header, the font block, the glyph table header and the
    // texture bank lie inside the image; otherwise the view stays empty and
    // the debug sink says why.
    bool Attach(const void* data, std::size_t size);
    void Clear();
    bool IsAttached() const { return data_ != nullptr; }
    const std::uint8_t* Data() const { return data_; }
    std::size_t Size() const { return size_; }

    std::int32_t IndexBase() const { return indexBase_; }
    // Records whose 12 bytes lie inside the file.
    std::uint32_t RecordCount() const;
    // The text of message index; false for a missing record, a length of 0
    // or of kMaxTextBytes or more, or codes outside the file. An odd length
    // drops its last byte.
    bool Text(std::uint32_t index, cMessText* out) const;

    std::uint32_t DesignSize() const { return designSize_; }
    std::uint32_t LineHeight() const { return lineHeight_; }
    // Line height / design size; 1 for a design size of 0.
    float Scale() const;
    // False when the glyph's record lies outside the file.
    bool Glyph(std::uint32_t n, MessGlyph* out) const;
    bool GlyphUv(std::uint32_t n, MessGlyphUv* out) const;
    std::uint32_t GlyphCount() const;

    // The embedded texture bank: from its offset to the end of the file.
    const std::uint8_t* Bank() const { return bank_; }
    std::size_t BankSize() const { return bankSize_; }

private:
    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    std::int32_t indexBase_ = -1;
    std::size_t font_ = 0;
    std::size_t glyphTable_ = 0;
    std::uint32_t designSize_ = 0;
    std::uint32_t lineHeight_ = 0;
    const std::uint8_t* bank_ = nullptr;
    std::size_t bankSize_ = 0;
};

// Pen advance added after a glyph of each spacing class.
float MessSpacing(int spacingClass);
