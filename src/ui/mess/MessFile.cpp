/*
 * Turns the raw bytes of a message image into bounds-checked reads without copying them, so the
 * view and the text pointers it hands out hold only while the caller keeps the buffer. Attach
 * checks the fixed blocks once and stores their places; Text, Glyph and GlyphUv then check just
 * the record they are asked for. These three reset their output before any test, so a refusal
 * leaves no old values in it.
 */
#include "ui/mess/MessFile.h"

#include "hw/debug/HwDebug.h"

#include <cstring>

namespace {

constexpr float MessSpacingTable[cMessFile::kSpacingClasses] = {2.0f, 2.0f, 2.0f, 0.0f, 2.0f, 0.9f};

// Put together byte by byte, so the address needs no alignment and the host's byte order does not
// matter: bytes 34 12 00 00 give 0x1234.
std::uint32_t MesU32(const std::uint8_t* at)
{
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

float MesF32(const std::uint8_t* at)
{
    const std::uint32_t bits = MesU32(at);
    float value;
    // Copying the bits avoids reading an integer through a float pointer, which the language does
    // not allow.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// True when [at, at + length) lies inside size bytes.
bool MesFits(std::size_t at, std::size_t length, std::size_t size)
{
    // The subtraction runs only once at <= size holds, so nothing wraps as at + length could. With
    // size 100 and at 96, a length of 4 fits and 5 does not.
    return at <= size && length <= size - at;
}

} // namespace

float MessSpacing(int spacingClass)
{
    return spacingClass >= 0 && spacingClass < cMessFile::kSpacingClasses ? MessSpacingTable[spacingClass]
                                                                          : MessSpacingTable[0];
}

void cMessFile::Clear()
{
    *this = cMessFile{};
}

bool cMessFile::Attach(const void* data, std::size_t size)
{
    // Cleared before the checks, so a refused image also drops the one attached before.
    Clear();
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (bytes == nullptr || size < kHeaderSize) {
        HwDebugPrint("[MessFile] no header");
        return false;
    }
    const std::size_t font = MesU32(bytes + MessFileHeader::kFontOffset);
    if (!MesFits(font, kFontHeaderSize, size)) {
        HwDebugPrint("[MessFile] font block outside the file");
        return false;
    }
    // This offset and the bank's count from the font block, not from the file start. The
    // comparison with font catches a sum that wrapped where size_t has 32 bits.
    const std::size_t glyphTable = font + MesU32(bytes + font + MessFont::kGlyphTable);
    if (glyphTable < font || !MesFits(glyphTable, kGlyphTableHeaderSize, size)) {
        HwDebugPrint("[MessFile] glyph table outside the file");
        return false;
    }
    const std::size_t bank = font + MesU32(bytes + font + MessFont::kBank);
    if (bank < font || bank >= size) {
        HwDebugPrint("[MessFile] texture bank outside the file");
        return false;
    }
    // Nothing is stored until all checks have passed; a non-null data_ therefore vouches for the
    // offsets below.
    data_ = bytes;
    size_ = size;
    indexBase_ = static_cast<std::int32_t>(MesU32(bytes + MessFileHeader::kIndexBase));
    font_ = font;
    glyphTable_ = glyphTable;
    designSize_ = MesU32(bytes + glyphTable + MessGlyphTable::kDesignSize);
    lineHeight_ = MesU32(bytes + glyphTable + MessGlyphTable::kLineHeight);
    bank_ = bytes + bank;
    bankSize_ = size - bank;
    return true;
}

std::uint32_t cMessFile::RecordCount() const
{
    if (data_ == nullptr)
        return 0;
    // An upper bound, since text and font bytes behind the records count too: 100 bytes give (100
    // - 12) / 12 = 7. Attach demands 12 bytes, so the subtraction cannot wrap.
    const std::size_t n = (size_ - kHeaderSize) / kRecordSize;
    return n > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(n);
}

bool cMessFile::Text(std::uint32_t index, cMessText* out) const
{
    *out = cMessText{};
    if (index >= RecordCount())
        return false;
    const std::uint8_t* record = data_ + MessFileHeader::kRecords + MessRecord::kSize * index;
    const std::uint32_t length = MesU32(record + MessRecord::kLength);
    if (length == 0 || length >= kMaxTextBytes)
        return false;
    // A text offset of 8 with length 7 starts at byte 12 and gives 6 even bytes, so 3 codes; a
    // length of 1 leaves none and is refused.
    const std::size_t at = kTextBase + static_cast<std::size_t>(MesU32(record + MessRecord::kTextOffset));
    const std::uint32_t even = length & ~1u;
    if (even == 0 || !MesFits(at, even, size_))
        return false;
    out->codes = data_ + at;
    out->count = even / 2;
    return true;
}

float cMessFile::Scale() const
{
    return designSize_ == 0 ? 1.0f : static_cast<float>(lineHeight_) / static_cast<float>(designSize_);
}

std::uint32_t cMessFile::GlyphCount() const
{
    if (data_ == nullptr)
        return 0;
    // Like RecordCount this is a bound: whatever follows the glyph table in the file is counted as
    // glyph records too.
    const std::size_t first = glyphTable_ + MessGlyphTable::kGlyphs;
    return first > size_ ? 0 : static_cast<std::uint32_t>((size_ - first) / kGlyphSize);
}

bool cMessFile::Glyph(std::uint32_t n, MessGlyph* out) const
{
    *out = MessGlyph{};
    if (n >= GlyphCount())
        return false;
    const std::uint8_t* g = data_ + glyphTable_ + MessGlyphTable::kGlyphs + kGlyphSize * n;
    out->texture = static_cast<std::uint16_t>(g[2] | g[3] << 8);
    out->advance = MesF32(g + 4);
    out->height = MesF32(g + 8);
    out->spacingClass = g[12] < kSpacingClasses ? g[12] : 0;
    return true;
}

bool cMessFile::GlyphUv(std::uint32_t n, MessGlyphUv* out) const
{
    *out = MessGlyphUv{};
    if (data_ == nullptr)
        return false;
    const std::size_t at = font_ + MessFont::kUvRecords + kUvSize * static_cast<std::size_t>(n);
    if (!MesFits(at, kUvSize, size_))
        return false;
    const std::uint8_t* uv = data_ + at;
    out->u0 = MesF32(uv + 4);
    out->v0 = MesF32(uv + 8);
    out->u1 = MesF32(uv + 12);
    out->v1 = MesF32(uv + 16);
    return true;
}
