/*
 * Turns a text dump of typed numbers back into the binary block it describes. ReadBedFile loads
 * the text and ParseBedText fills a new block from it, taking the size from after the first "="
 * but the values from the top of the text, so the value lines come before the size line. The
 * caller owns the result and must release it with FreeBedBlock, which matches its 32-byte
 * alignment.
 */
#include "file/BedFile.h"

#include "hw/debug/HwDebug.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace {

constexpr std::size_t kBlockAlignment = 32;
constexpr std::size_t kTextAlignment = 4096;
constexpr std::size_t kValueColumn = 3;

void* AllocBlock(std::size_t size)
{
    // A size of 0 still allocates one byte, so an empty dump gives a real block and null keeps
    // meaning failure.
    return ::operator new(size ? size : 1, std::align_val_t(kBlockAlignment), std::nothrow);
}

// Reads a decimal (or, with hex, hexadecimal) number at text[*at]; false
// when no digit is there.
bool ReadNumber(const char* text, std::size_t size, std::size_t* at, bool hex, std::int64_t* out)
{
    std::size_t i = *at;
    bool negative = false;
    if (!hex && i < size && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    std::uint64_t v = 0;
    std::size_t digits = 0;
    for (; i < size; ++i, ++digits) {
        const char c = text[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            break;
        // 16 digits fit in 64 bits in either base, so v cannot overflow; a 17th digit is rejected,
        // leading zeros included. On failure *at and *out are left unchanged.
        if (digits >= 16)
            return false;
        v = v * (hex ? 16 : 10) + static_cast<std::uint64_t>(d);
    }
    if (digits == 0)
        return false;
    *at = i;
    *out = negative ? -static_cast<std::int64_t>(v) : static_cast<std::int64_t>(v);
    return true;
}

void* Fail(void* block, const char* why)
{
    HwDebugPrint("ReadBedFile: %s", why);
    ::operator delete(block, std::align_val_t(kBlockAlignment));
    return nullptr;
}

} // namespace

void FreeBedBlock(void* block)
{
    if (block)
        ::operator delete(block, std::align_val_t(kBlockAlignment));
}

// Input: dump text and its size. Output: a block of the "size=" line's N
// bytes filled from the typed lines in order, the bytes written in *outSize;
// null for a missing "=", an unknown type or width, a short line, a value
// past the block or text that ends before the block is full.
void* ParseBedText(const char* text, std::size_t size, std::uint32_t* outSize)
{
    if (outSize)
        *outSize = 0;
    if (!text)
        return nullptr;
    // Searched over the given size, so the text needs no terminating zero.
    const char* equals = static_cast<const char*>(std::memchr(text, '=', size));
    if (!equals)
        return Fail(nullptr, "no \"=\" in the dump");
    std::size_t at = static_cast<std::size_t>(equals - text) + 1;
    std::int64_t total = 0;
    // Every value needs at least one character of text.
    if (!ReadNumber(text, size, &at, false, &total) || total < 0 || std::uint64_t(total) > 4ull * size)
        return Fail(nullptr, "bad block size");
    auto* block = static_cast<std::uint8_t*>(AllocBlock(static_cast<std::size_t>(total)));
    if (!block)
        return nullptr;

    std::size_t written = 0, line = 0;
    while (written < static_cast<std::size_t>(total)) {
        // The second character tells the size line from a signed value line such as "s4". Stopping
        // here early returns the block with only the bytes written so far counted in *outSize.
        if (line + 2 <= size && text[line] == 's' && text[line + 1] == 'i')
            break;
        if (line + kValueColumn > size)
            return Fail(block, "short line");
        const char type = text[line];
        const char width = text[line + 1];
        if ((type != 'u' && type != 's' && type != 'f') || (width != '1' && width != '2' && width != '4'))
            return Fail(block, "unknown value type");
        const std::size_t bytes = static_cast<std::size_t>(width - '0');
        // Values start at column 3, after type, width and one separator whose character is not
        // checked.
        at = line + kValueColumn;
        for (;;) {
            std::int64_t v;
            // An 'f' value is read as the hexadecimal bits of the float, without a sign, so no
            // decimal rounding comes in.
            if (!ReadNumber(text, size, &at, type == 'f', &v))
                return Fail(block, "short line");
            // Tested before writing: in a 6-byte block a second 4-byte value fails, as 4 + 4 > 6,
            // instead of being cut.
            if (written + bytes > static_cast<std::size_t>(total))
                return Fail(block, "more values than the block holds");
            // Low byte first on any host: f4 with 3f800000 stores 00 00 80 3f, and s2 with -2
            // stores fe ff.
            for (std::size_t b = 0; b < bytes; ++b)
                block[written++] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(v) >> (8 * b));
            if (at < size && text[at] == ',') {
                ++at;
                continue;
            }
            break;
        }
        // Skips whatever follows the last value, such as a carriage return. The final line may
        // lack its newline, provided the block is full by then.
        const char* end = static_cast<const char*>(std::memchr(text + at, '\n', size - at));
        if (!end && written < static_cast<std::size_t>(total))
            return Fail(block, "text ends before the block is full");
        line = end ? static_cast<std::size_t>(end - text) + 1 : size;
    }
    if (outSize)
        *outSize = static_cast<std::uint32_t>(written);
    return block;
}

void* ReadBedFile(const char* base, void*, std::uint32_t* outSize)
{
    if (outSize)
        *outSize = 0;
    char name[256];
    std::snprintf(name, sizeof(name), "%s.bed", base ? base : "");
    void* text = nullptr;
    std::size_t size = 0;
    if (!LoadHostFile(&text, &size, name, nullptr, kTextAlignment) || !text)
        return nullptr;
    // The values are copied into a block of their own, so the text can be freed right after, with
    // the alignment it was loaded with.
    void* block = ParseBedText(static_cast<const char*>(text), size, outSize);
    ::operator delete(text, std::align_val_t(kTextAlignment));
    return block;
}
