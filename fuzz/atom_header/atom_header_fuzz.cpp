// Sound data through each decoder's header analysis, then a few decode
// passes over the same bytes in uneven pieces.

#include "platform/media/AudioDecoder.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1u << 18)
        return 0;
    constexpr int kFrames = 256;
    std::unique_ptr<Platform::cAudioDecoder> decoders[] = {Platform::CreatePcmTestDecoder(),
                                                           Platform::CreateAdxDecoder(), Platform::CreateHcaDecoder()};
    // Each of the 8 channels gets 256 samples and one guard: channel 0's guard is at 256 and
    // channel 1 starts at 257.
    static std::vector<float> buffer(8 * (kFrames + 1));
    for (auto& d : decoders) {
        if (!d)
            continue;
        Platform::AudioFormatInfo info;
        if (!d->TryHeader(data, size, &info))
            continue;
        // The count must fit the eight output pointers below.
        if (info.channels < 1 || info.channels > 8)
            std::abort();
        float* out[8];
        for (int c = 0; c < 8; ++c) {
            out[c] = buffer.data() + c * (kFrames + 1);
            out[c][kFrames] = 7.0f;
        }
        d->Reset();
        // Skips 0 to 99, taken from the input's size: 250 bytes give 50.
        d->Skip(size % 100);
        std::size_t at = 0;
        for (int pass = 0; pass < 64 && at < size; ++pass) {
            // Pieces run 1, 38, 75 bytes and so on, at most 301, cut to what is left, so headers
            // and blocks get split at odd places.
            const std::size_t piece = std::min<std::size_t>(size - at, 1 + (pass * 37) % 301);
            std::size_t used = 0;
            int frames = 0;
            const int r = d->Decode(data + at, piece, &used, out, kFrames, &frames);
            if (used > piece || frames < 0 || frames > kFrames)
                std::abort();
            // All eight guards are checked, even for mono, to catch writes past kFrames or into
            // unused channels.
            for (int c = 0; c < 8; ++c)
                if (out[c][kFrames] != 7.0f)
                    std::abort();
            // A pass that takes no bytes but yields frames goes on; one that does neither would
            // only repeat.
            if (r != Platform::kDecodeOk || (used == 0 && frames == 0))
                break;
            at += used;
        }
    }
    return 0;
}
