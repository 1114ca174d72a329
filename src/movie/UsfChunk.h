#pragma once
// The chunk of a movie file: a 32-byte big-endian header (signature, size
// of what follows the size field, payload offset, padding, channel, data
// type, time stamp and time base) and its payload.

#include <cstddef>
#include <cstdint>

constexpr std::uint32_t UsfCode(char a, char b, char c, char d)
{
    return (std::uint32_t(std::uint8_t(a)) << 24) | (std::uint32_t(std::uint8_t(b)) << 16) |
           (std::uint32_t(std::uint8_t(c)) << 8) | std::uint32_t(std::uint8_t(d));
}

constexpr std::uint32_t kUsfCrid = UsfCode('C', 'R', 'I', 'D');
constexpr std::uint32_t kUsfVideo = UsfCode('@', 'S', 'F', 'V');
constexpr std::uint32_t kUsfAudio = UsfCode('@', 'S', 'F', 'A');
constexpr std::uint32_t kUsfAlpha = UsfCode('@', 'A', 'L', 'P');
constexpr std::uint32_t kUsfSubtitle = UsfCode('@', 'S', 'B', 'T');
constexpr std::uint32_t kUsfCue = UsfCode('@', 'C', 'U', 'E');

enum eUsfDataType : std::uint8_t {
    kUsfStreamData = 0, kUsfStreamHeader = 1, kUsfSectionEnd = 2, kUsfMetadata = 3,
};

struct UsfChunkHeader {
    std::uint32_t signature = 0;
    std::uint32_t chunkSize = 0;
    std::uint8_t reserved8 = 0;
    std::uint8_t payloadOffset = 0;
    std::uint16_t paddingSize = 0;
    std::uint8_t channel = 0;
    std::uint8_t reserved13 = 0;
    std::uint8_t reserved14 = 0;
    std::uint8_t dataType = 0;
    std::uint8_t typeHigh = 0;
    std::uint32_t frameTime = 0;
    std::uint32_t frameRate = 0;
    std::uint32_t reserved24 = 0;
    std::uint32_t reserved28 = 0;
};

struct UsfPayload {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
};

class UsfChunk {
public:
    static constexpr std::size_t kHeaderSize = 32;
    // Bytes the signature, size, offsets and channel take.
    static constexpr std::size_t kRoutingSize = 16;
    static constexpr std::size_t kSizeFieldEnd = 8;

    // False (both 0) below 16 bytes.
    static bool ReadSignatureAndSize(const std::uint8_t* bytes, std::size_t length, std::uint32_t* signature,
                                     std::uint32_t* chunkSize);
    // 0 below 16 bytes.
    static std::uint8_t ReadPayloadOffset(const std::uint8_t* bytes, std::size_t length);
    static std::uint16_t ReadPaddingSize(const std::uint8_t* bytes, std::size_t length);
    // The payload offset, or 0 when the 32 header bytes are not all given or
    // the payload offset is 0 or past the length.
    static std::uint8_t ReadHeader(const std::uint8_t* bytes, std::size_t length, UsfChunkHeader* out);
    // The payload of a whole chunk given in length bytes; empty when the
    // header cannot be read, or the payload offset and padding leave no
    // room in the chunk or the chunk runs past the length.
    static UsfPayload GetPayload(const std::uint8_t* bytes, std::size_t length);
    // Bytes the chunk takes in the file: 8 + chunkSize.
    static std::uint64_t Length(std::uint32_t chunkSize) { return kSizeFieldEnd + std::uint64_t(chunkSize); }
};
