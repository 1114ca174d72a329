/*
 * Decodes big-endian chunk headers from raw bytes and locates the payload inside a chunk. The
 * short readers need only the first kRoutingSize bytes, and GetPayload builds on them; ReadHeader
 * needs the full header.
 */
#include "movie/UsfChunk.h"

#include "file/archive/ByteLoad.h"

using namespace ByteLoad;

bool UsfChunk::ReadSignatureAndSize(const std::uint8_t* bytes, std::size_t length, std::uint32_t* signature,
                                    std::uint32_t* chunkSize)
{
    *signature = 0;
    *chunkSize = 0;
    if (!bytes || length < kRoutingSize)
        return false;
    *signature = BE32(bytes);
    *chunkSize = BE32(bytes + 4);
    return true;
}

// 0 stands for bytes that are missing or too short, and GetPayload rejects it.
std::uint8_t UsfChunk::ReadPayloadOffset(const std::uint8_t* bytes, std::size_t length)
{
    return (bytes && length >= kRoutingSize) ? bytes[9] : 0;
}

std::uint16_t UsfChunk::ReadPaddingSize(const std::uint8_t* bytes, std::size_t length)
{
    return (bytes && length >= kRoutingSize) ? BE16(bytes + 10) : 0;
}

std::uint8_t UsfChunk::ReadHeader(const std::uint8_t* bytes, std::size_t length, UsfChunkHeader* out)
{
    if (!bytes || length < kHeaderSize)
        return 0;
    // Filled locally so that *out stays untouched when the header is refused.
    UsfChunkHeader h;
    h.signature = BE32(bytes);
    h.chunkSize = BE32(bytes + 4);
    h.reserved8 = bytes[8];
    h.payloadOffset = bytes[9];
    h.paddingSize = BE16(bytes + 10);
    h.channel = bytes[12];
    h.reserved13 = bytes[13];
    h.reserved14 = bytes[14];
    // Byte 15 holds two fields, and bits 2 and 3 are dropped: 0x31 gives dataType 1 and typeHigh
    // 3.
    h.dataType = bytes[15] & 0x03;
    h.typeHigh = bytes[15] >> 4;
    h.frameTime = BE32(bytes + 16);
    h.frameRate = BE32(bytes + 20);
    h.reserved24 = BE32(bytes + 24);
    h.reserved28 = BE32(bytes + 28);
    if (h.payloadOffset == 0 || h.payloadOffset > length)
        return 0;
    *out = h;
    return h.payloadOffset;
}

UsfPayload UsfChunk::GetPayload(const std::uint8_t* bytes, std::size_t length)
{
    std::uint32_t signature = 0, chunkSize = 0;
    if (!ReadSignatureAndSize(bytes, length, &signature, &chunkSize))
        return {};
    const std::uint8_t offset = ReadPayloadOffset(bytes, length);
    const std::uint16_t padding = ReadPaddingSize(bytes, length);
    // These checks keep the size below from wrapping and the payload within length. A chunkSize of
    // 1000 with offset 24 and padding 76 gives 900 bytes, starting 24 past the size field.
    if (offset == 0 || std::uint64_t(offset) + padding > chunkSize || Length(chunkSize) > length)
        return {};
    return UsfPayload{bytes + kSizeFieldEnd + offset, std::size_t(chunkSize - padding - offset)};
}
