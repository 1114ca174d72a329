/*
 * Assembles a one-texture bank, with a complete DDS image inside, in a static array and binds it
 * for sharing. Create has to succeed before Get returns anything but null, and Release makes Get
 * return null again.
 */
#include "ui/layout/IdPlainTexture.h"

#include "file/archive/ByteLoad.h"
#include "hw/graphic/cTextureBank.h"
#include "hw/graphic/cWtbView.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace IdPlainTexture {

namespace {

constexpr std::uint32_t kSide = 4;
constexpr std::size_t kDdsHeader = 128;
constexpr std::size_t kTexels = kSide * kSide * 4;
// The 12 bytes after the header are three tables of one 4-byte entry each: image offset, image
// size and flags.
constexpr std::size_t kImageAt = cWtbView::kHeaderSize + 12;
constexpr std::size_t kBankSize = kImageAt + kDdsHeader + kTexels;

std::array<std::uint8_t, kBankSize> gPlainBytes;
cTextureBank gPlainBank;

void BuildPlainBank()
{
    std::uint8_t* b = gPlainBytes.data();
    std::fill(gPlainBytes.begin(), gPlainBytes.end(), std::uint8_t{0});
    ByteLoad::StoreLE32(b, cWtbView::kMagic);
    ByteLoad::StoreLE32(b + 4, 1);
    ByteLoad::StoreLE32(b + cWtbView::kCountOffset, 1);
    // The header stores where each table starts; the entries themselves follow below. The size
    // entry is 128 + 64 = 192 bytes, and the flags entry keeps the zero from the fill.
    ByteLoad::StoreLE32(b + cWtbView::kDataOffsetsOffset, cWtbView::kHeaderSize);
    ByteLoad::StoreLE32(b + cWtbView::kSizesOffset, cWtbView::kHeaderSize + 4);
    ByteLoad::StoreLE32(b + cWtbView::kFlagsOffset, cWtbView::kHeaderSize + 8);
    ByteLoad::StoreLE32(b + cWtbView::kHeaderSize, kImageAt);
    ByteLoad::StoreLE32(b + cWtbView::kHeaderSize + 4, kDdsHeader + kTexels);
    // A DDS of one level of A8R8G8B8 texels.
    std::uint8_t* d = b + kImageAt;
    std::memcpy(d, "DDS ", 4);
    ByteLoad::StoreLE32(d + 4, 124);
    // These flags declare the caps, height, width and pixel format fields as present.
    ByteLoad::StoreLE32(d + 8, 0x1007);
    ByteLoad::StoreLE32(d + 12, kSide);
    ByteLoad::StoreLE32(d + 16, kSide);
    ByteLoad::StoreLE32(d + 28, 1);
    ByteLoad::StoreLE32(d + 76, 32);
    // RGB with alpha; the four masks below must agree with the 32-bit texel size.
    ByteLoad::StoreLE32(d + 80, 0x41);
    ByteLoad::StoreLE32(d + 88, 32);
    ByteLoad::StoreLE32(d + 92, 0xFF0000);
    ByteLoad::StoreLE32(d + 96, 0xFF00);
    ByteLoad::StoreLE32(d + 100, 0xFF);
    ByteLoad::StoreLE32(d + 104, 0xFF000000u);
    ByteLoad::StoreLE32(d + 108, 0x1000);
    std::fill(d + kDdsHeader, d + kDdsHeader + kTexels, std::uint8_t{0xFF});
}

} // namespace

int Create()
{
    // Returning here keeps the bytes from being rewritten under a bound bank.
    if (gPlainBank.IsBound())
        return 1;
    BuildPlainBank();
    return gPlainBank.Bind(gPlainBytes.data(), gPlainBytes.size()) == 1 ? 1 : 0;
}

void Release()
{
    if (gPlainBank.IsBound())
        gPlainBank.Unbind();
}

const cTextureBank* Get()
{
    return gPlainBank.IsBound() ? &gPlainBank : nullptr;
}

} // namespace IdPlainTexture
