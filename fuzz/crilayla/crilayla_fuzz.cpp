// Compressed entry: size it from its header and decode it into a separate
// buffer and in place, as extraction does.

#include "file/archive/CrilaylaDecoder.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Decoded sizes beyond this are only sized, not decoded.
constexpr std::uint64_t kMaxDecoded = 1u << 22;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    alignas(16) std::uint8_t work[CrilaylaDecoder::kMinWorkSize];
    CrilaylaDecoder* decoder = crifsdecomplayla_Create(work, sizeof(work));
    if (!decoder || !CrilaylaDecoder::IsCompressed(decoder, data, size))
        return 0;
    std::uint64_t decoded = 0;
    if (CrilaylaDecoder::GetDecodedSize(decoder, data, size, &decoded) != 0 || decoded > kMaxDecoded)
        return 0;
    std::vector<std::uint8_t> out(decoded);
    const std::uint64_t n = CrilaylaDecoder::Decode(decoder, data, size, out.data(), out.size());
    if (n != 0 && n != decoded)
        std::abort();
    if (size <= decoded) {
        std::vector<std::uint8_t> inPlace(decoded);
        std::memcpy(inPlace.data(), data, size);
        const std::uint64_t m = CrilaylaDecoder::Decode(decoder, inPlace.data(), size, inPlace.data(), decoded);
        if (m != 0 && (m != n || inPlace != out))
            std::abort();
    }
    return 0;
}
