#include "file/archive/CrilaylaDecoder.h"

#include "file/archive/ByteLoad.h"
#include "hw/debug/HwDebug.h"

#include <cstring>
#include <new>

namespace {

constexpr char kSignature[8] = {'C', 'R', 'I', 'L', 'A', 'Y', 'L', 'A'};
constexpr std::uint64_t kSizeFieldEnd = 12;

void NoOperation(CrilaylaDecoder*) {}

const CriFsDecoderOps kOps = {
    NoOperation,
    CrilaylaDecoder::Decode,
    CrilaylaDecoder::GetDecodedSize,
    CrilaylaDecoder::GetMethodKind,
    CrilaylaDecoder::IsCompressed,
    CrilaylaDecoder::Destroy,
};

// Reads the stream from its last byte downward, most significant bit first.
// Up to 64 bits are held; `next` is the lowest byte loaded so far.
class cBackBitReader {
public:
    cBackBitReader(const std::uint8_t* start, const std::uint8_t* end) : start_(start), next_(end) {}

    // False when the stream has fewer than n bits left.
    bool Read(int n, std::uint32_t* out)
    {
        if (count_ < n) {
            Refill();
            if (count_ < n)
                return false;
        }
        *out = static_cast<std::uint32_t>(bits_ >> (64 - n));
        bits_ <<= n;
        count_ -= n;
        return true;
    }

    // Lowest byte whose bits have been (at least partly) consumed.
    const std::uint8_t* Position() const { return next_ + count_ / 8; }

private:
    void Refill()
    {
        while (count_ <= 56 && next_ > start_) {
            --next_;
            bits_ |= std::uint64_t(*next_) << (56 - count_);
            count_ += 8;
        }
    }

    const std::uint8_t* start_;
    const std::uint8_t* next_;
    std::uint64_t bits_ = 0;
    int count_ = 0;
};

} // namespace

CrilaylaDecoder* crifsdecomplayla_Create(void* work, std::size_t workSize)
{
    if (!work || workSize < CrilaylaDecoder::kMinWorkSize || workSize < sizeof(CrilaylaDecoder)) {
        HwDebugPrint("E2011121301:crifsdecomplayla_Create wrok_size too small.");
        return nullptr;
    }
    auto* decoder = new (work) CrilaylaDecoder;
    decoder->ops = &kOps;
    return decoder;
}

int IsCrilaylaData(const void* data, std::uint64_t size)
{
    return data && size >= sizeof(kSignature) && std::memcmp(data, kSignature, sizeof(kSignature)) == 0;
}

int CrilaylaDecoder::IsCompressed(CrilaylaDecoder*, const void* data, std::uint64_t size)
{
    return IsCrilaylaData(data, size);
}

int CrilaylaDecoder::GetMethodKind(CrilaylaDecoder*) { return 0; }

void CrilaylaDecoder::Destroy(CrilaylaDecoder*) {}

int CrilaylaDecoder::GetDecodedSize(CrilaylaDecoder*, const void* input, std::uint64_t available,
                                    std::uint64_t* outSize)
{
    if (!input || available < kSizeFieldEnd || !IsCrilaylaData(input, available))
        return -1;
    if (outSize)
        *outSize = std::uint64_t(ByteLoad::LE32(static_cast<const std::uint8_t*>(input) + 8)) + kPlainSize;
    return 0;
}

// Inputs: the image (signature, size U, bit stream, 256 plain bytes) and an
// output of exactly U + 256 bytes, which may overlap the input (in place).
// State: the decoder's save area holds the plain tail while the stream runs.
// Output: U + 256, or 0 when the image is malformed, a copy would leave the
// output, or a write would reach stream bytes not yet read.
std::uint64_t CrilaylaDecoder::Decode(CrilaylaDecoder* decoder, const void* input, std::uint64_t inputSize,
                                      void* output, std::uint64_t outputSize)
{
    const auto* in = static_cast<const std::uint8_t*>(input);
    auto* out = static_cast<std::uint8_t*>(output);
    if (!decoder || !in || !out || inputSize < kHeaderSize + kPlainSize || !IsCrilaylaData(in, inputSize)) {
        HwDebugPrint("CRILAYLA: input of %llu bytes is not a compressed image",
                     static_cast<unsigned long long>(inputSize));
        return 0;
    }
    const std::uint64_t total = std::uint64_t(ByteLoad::LE32(in + 8)) + kPlainSize;
    if (outputSize != total) {
        HwDebugPrint("CRILAYLA: output of %llu bytes for a decoded size of %llu",
                     static_cast<unsigned long long>(outputSize), static_cast<unsigned long long>(total));
        return 0;
    }
    std::memcpy(decoder->save, in + inputSize - kPlainSize, kPlainSize);

    cBackBitReader reader(in + kHeaderSize, in + inputSize - kPlainSize);
    const auto outStart = reinterpret_cast<std::uintptr_t>(out + kPlainSize);
    const bool inPlace = outStart >= reinterpret_cast<std::uintptr_t>(in);
    // Offsets from out; the decoded range is [kPlainSize, total).
    std::uint64_t w = total;
    auto fail = [](const char* why) -> std::uint64_t {
        HwDebugPrint("CRILAYLA: %s", why);
        return 0;
    };
    while (w > kPlainSize) {
        std::uint32_t bit;
        if (!reader.Read(1, &bit))
            return fail("stream ends early");
        if (bit == 0) {
            std::uint32_t byte;
            if (!reader.Read(8, &byte))
                return fail("stream ends early");
            if (inPlace && reinterpret_cast<std::uintptr_t>(out + w - 1) < reinterpret_cast<std::uintptr_t>(reader.Position()))
                return fail("output overruns the unread stream");
            out[--w] = static_cast<std::uint8_t>(byte);
            continue;
        }
        std::uint32_t distance, field;
        if (!reader.Read(13, &distance) || !reader.Read(2, &field))
            return fail("stream ends early");
        std::uint64_t length = 3 + field;
        if (field == 3) {
            if (!reader.Read(3, &field))
                return fail("stream ends early");
            length += field;
            if (field == 7) {
                if (!reader.Read(5, &field))
                    return fail("stream ends early");
                length += field;
                if (field == 31) {
                    do {
                        if (!reader.Read(8, &field))
                            return fail("stream ends early");
                        length += field;
                    } while (field == 255);
                }
            }
        }
        const std::uint64_t back = std::uint64_t(distance) + 3;
        if (length > w - kPlainSize)
            return fail("copy runs below the start of the output");
        if (w - 1 + back >= total)
            return fail("copy source lies past the end of the output");
        if (inPlace && reinterpret_cast<std::uintptr_t>(out + w - length) < reinterpret_cast<std::uintptr_t>(reader.Position()))
            return fail("output overruns the unread stream");
        std::uint8_t* dst = out + w;
        if (back >= length) {
            std::memcpy(dst - length, dst - length + back, length);
        } else {
            // Overlapping copy: byte by byte, so the pattern repeats.
            for (std::uint64_t i = 0; i < length; ++i) {
                --dst;
                *dst = dst[back];
            }
        }
        w -= length;
    }
    std::memcpy(out, decoder->save, kPlainSize);
    return total;
}
