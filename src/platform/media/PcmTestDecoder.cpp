/*
 * Reads a small PCM format with a little-endian header and interleaved 16-bit samples, and
 * delivers planar floats. TryHeader must succeed first, since it sets the channel count and header
 * length that Decode works with. Decode then passes over the header, drops skipped frames and
 * converts the rest. It holds no sample bytes between calls: a cut frame is left unconsumed for
 * the caller to feed again.
 */
#include "platform/media/AudioDecoder.h"
#include "platform/media/PcmTestFormat.h"

#include <algorithm>
#include <cstring>

namespace Platform {
namespace {

std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t Le32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

class cPcmTestDecoder final : public cAudioDecoder {
public:
    std::uint32_t Mask() const override { return kMaskPcm; }

    bool TryHeader(const std::uint8_t* data, std::size_t size, AudioFormatInfo* info) override
    {
        if (!data || size < kPcmTestHeaderSize || std::memcmp(data, kPcmTestMagic, 4) != 0)
            return false;
        // The header states its own length, so it may be longer than the fields read here; Decode
        // passes over all of it.
        const std::uint32_t header = Le16(data + 4);
        const int channels = data[6];
        const std::uint32_t rate = Le32(data + 8);
        const std::uint32_t total = Le32(data + 12);
        const std::uint32_t loopStart = Le32(data + 16), loopEnd = Le32(data + 20);
        const std::uint32_t perBlock = Le32(data + 24), granularity = Le32(data + 28);
        if (header < kPcmTestHeaderSize || channels < 1 || channels > 8 || rate == 0 || perBlock == 0)
            return false;
        // An empty or overlong range turns looping off without rejecting the header.
        const bool loops = (data[7] & 1) != 0 && loopStart < loopEnd && loopEnd <= total;
        AudioFormatInfo f;
        f.format = kFormatPcm;
        f.channels = channels;
        f.samplingRate = static_cast<int>(std::min<std::uint32_t>(rate, 0x7FFFFFFF));
        f.totalSamples = total;
        // Bytes of one sample across all channels, in 64 bits so that the products below do not
        // overflow. In stereo it is 4, so loop start 1000 after a 48-byte header lies at byte
        // 4048.
        const std::uint64_t frame = std::uint64_t(channels) * 2;
        f.loops = loops;
        if (loops) {
            f.loopStartSample = loopStart;
            f.loopEndSample = loopEnd;
            f.loopStartOffset = header + loopStart * frame;
            f.loopEndOffset = header + loopEnd * frame;
        }
        f.preSeekLength = f.dataOffset = header;
        f.blockSize = static_cast<std::uint32_t>(std::min<std::uint64_t>(perBlock * frame, 0xFFFFFFFFu));
        f.samplesPerBlock = perBlock;
        // Zero would be no usable step, so it becomes one sample.
        f.seekGranularity = granularity ? granularity : 1;
        f.bitRate = static_cast<std::uint32_t>(std::min<std::uint64_t>(std::uint64_t(rate) * frame * 8, 0xFFFFFFFFu));
        float volume;
        const std::uint32_t bits = Le32(data + 32);
        // The field holds the bit pattern of a float, so the bits are copied and not converted as
        // a number.
        std::memcpy(&volume, &bits, 4);
        f.volume = volume;
        *info = f;
        channels_ = channels;
        headerSize_ = header;
        // Needs headerSize_ already set, because it copies it to headerLeft_.
        Reset();
        return true;
    }

    void Reset() override
    {
        headerLeft_ = headerSize_;
        skip_ = 0;
    }

    int Decode(const std::uint8_t* in, std::size_t size, std::size_t* consumed, float* const* out, int maxFrames,
               int* frames) override
    {
        *consumed = 0;
        *frames = 0;
        // No header accepted yet; this also keeps frameBytes from being zero in the divisions
        // below.
        if (channels_ == 0)
            return kDecodeError;
        if (headerLeft_ > 0) {
            // A header split over several inputs is counted down across calls.
            const std::size_t take = std::min<std::size_t>(headerLeft_, size);
            headerLeft_ -= static_cast<std::uint32_t>(take);
            *consumed = take;
            in += take;
            size -= take;
        }
        const std::size_t frameBytes = std::size_t(channels_) * 2;
        // Only whole frames are dropped. In stereo with 10 to skip and 18 bytes given, 4 frames
        // go, 6 remain to skip and 2 bytes stay unconsumed. If a skip is still open after the
        // loop, less than a frame is left, so nothing is output too early.
        while (skip_ > 0 && size >= frameBytes) {
            const std::size_t n = std::min<std::size_t>(skip_, size / frameBytes);
            skip_ -= static_cast<std::int64_t>(n);
            *consumed += n * frameBytes;
            in += n * frameBytes;
            size -= n * frameBytes;
        }
        // A negative maxFrames counts as zero, and a trailing part of a frame is left: 10 stereo
        // bytes give 2 frames and 8 bytes consumed.
        const int n = static_cast<int>(std::min<std::size_t>(maxFrames > 0 ? maxFrames : 0, size / frameBytes));
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < channels_; ++c) {
                // The cast restores the sign: bytes 00 80 read as 0x8000, become -32768 and come
                // out as -1.
                const std::int16_t s = static_cast<std::int16_t>(Le16(in + (std::size_t(i) * channels_ + c) * 2));
                out[c][i] = s / 32768.0f;
            }
        *consumed += std::size_t(n) * frameBytes;
        *frames = n;
        return kDecodeOk;
    }

    // Sets the count anew; zero or less cancels a pending skip.
    void Skip(std::int64_t samples) override { skip_ = samples > 0 ? samples : 0; }
    void IgnoreLoops() override {}

private:
    int channels_ = 0;
    std::uint32_t headerSize_ = 0, headerLeft_ = 0;
    // Frames still to drop, counted per channel; it carries over to later calls when the input
    // runs out.
    std::int64_t skip_ = 0;
};

} // namespace

std::unique_ptr<cAudioDecoder> CreatePcmTestDecoder() { return std::make_unique<cPcmTestDecoder>(); }

} // namespace Platform
