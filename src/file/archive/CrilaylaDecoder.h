#pragma once
// Decoder of "CRILAYLA" compressed entries: an LZ stream read backwards from
// the end of the image, decoded from the end of the output toward its start,
// so that an entry can be decompressed in place.

#include <cstddef>
#include <cstdint>

struct CrilaylaDecoder;

// Operations of a decoder, in table order.
struct CriFsDecoderOps {
    void (*reserved)(CrilaylaDecoder* decoder);
    std::uint64_t (*decode)(CrilaylaDecoder* decoder, const void* input, std::uint64_t inputSize, void* output,
                            std::uint64_t outputSize);
    int (*getDecodedSize)(CrilaylaDecoder* decoder, const void* input, std::uint64_t available,
                          std::uint64_t* outSize);
    int (*getMethodKind)(CrilaylaDecoder* decoder);
    int (*isCompressed)(CrilaylaDecoder* decoder, const void* data, std::uint64_t size);
    void (*destroy)(CrilaylaDecoder* decoder);
};

struct CrilaylaDecoder {
    static constexpr std::size_t kHeaderSize = 16;
    static constexpr std::size_t kPlainSize = 256;
    static constexpr std::size_t kMinWorkSize = 300;

    const CriFsDecoderOps* ops;
    std::uint8_t save[kPlainSize];

    // Decodes a whole image into output, whose size must be the decoded size
    // (U + 256); returns that size, or 0 on failure.
    static std::uint64_t Decode(CrilaylaDecoder* decoder, const void* input, std::uint64_t inputSize, void* output,
                                std::uint64_t outputSize);
    // U + 256 from the first 12 bytes; -1 when they are not there or not an image.
    static int GetDecodedSize(CrilaylaDecoder* decoder, const void* input, std::uint64_t available,
                              std::uint64_t* outSize);
    static int GetMethodKind(CrilaylaDecoder* decoder);
    static int IsCompressed(CrilaylaDecoder* decoder, const void* data, std::uint64_t size);
    static void Destroy(CrilaylaDecoder* decoder);
};

// Places a decoder in the work area; null when the area is too small.
CrilaylaDecoder* crifsdecomplayla_Create(void* work, std::size_t workSize);

// 1 when the data is at least 8 bytes long and starts with "CRILAYLA".
int IsCrilaylaData(const void* data, std::uint64_t size);
