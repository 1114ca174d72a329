/*
 * Recognises an ADX header in a memory block and turns its big-endian fields into an
 * AudioFormatInfo. The checks run from the outside in, so each read lies inside bytes an earlier
 * test has covered. The result is built in a local and copied out only at the end, which leaves
 * the caller's info untouched on failure.
 */
#include "platform/media/AdxHeader.h"

#include <cstring>

namespace Platform {
namespace {

std::uint32_t Be32(const std::uint8_t* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
std::uint16_t Be16(const std::uint8_t* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }

} // namespace

bool ParseAdxHeader(const std::uint8_t* data, std::size_t size, AudioFormatInfo* info)
{
    if (!data || size < 0x14 || Be16(data) != 0x8000)
        return false;
    const std::uint32_t dataOffset = std::uint32_t(Be16(data + 2)) + 4;
    // The least offset, 26, keeps the six marker bytes clear of the version byte at 0x12.
    if (dataOffset < 0x14 + 6 || dataOffset > size || std::memcmp(data + dataOffset - 6, "(c)CRI", 6) != 0)
        return false;
    const int encoding = data[4], blockSize = data[5], bits = data[6], channels = data[7];
    const std::uint32_t rate = Be32(data + 8), total = Be32(data + 12);
    if (encoding < 2 || encoding > 4 || bits != 4 || blockSize < 3 || channels < 1 || channels > 8 || rate == 0 ||
        rate > 0x7FFFFFFF)
        return false;
    AudioFormatInfo f;
    f.format = kFormatAdx;
    f.channels = channels;
    f.samplingRate = static_cast<int>(rate);
    f.totalSamples = total;
    f.preSeekLength = f.dataOffset = dataOffset;
    f.blockSize = std::uint32_t(blockSize) * std::uint32_t(channels);
    // Two bytes of each channel block carry no samples: 18 bytes at 4 bits give 16 * 8 / 4 = 32.
    // The minimum block size of 3 keeps this above zero for the division below.
    f.samplesPerBlock = std::uint32_t(blockSize - 2) * 8 / std::uint32_t(bits);
    f.seekGranularity = f.samplesPerBlock;
    f.bitRate = static_cast<std::uint32_t>((std::uint64_t(rate) * f.blockSize * 8) / f.samplesPerBlock);
    const int version = data[0x12];
    const std::uint32_t loopAt = version == 3 ? 0x18 : version == 4 ? 0x24 : 0;
    if (loopAt && std::uint64_t(loopAt) + 20 <= dataOffset - 6) {
        const std::uint32_t flag = Be32(data + loopAt);
        const std::uint32_t beginSample = Be32(data + loopAt + 4), beginByte = Be32(data + loopAt + 8);
        const std::uint32_t endSample = Be32(data + loopAt + 12), endByte = Be32(data + loopAt + 16);
        // A bad loop range only leaves the sound unlooped; the header is still accepted.
        if (flag && beginSample < endSample && endSample <= total && beginByte >= dataOffset && beginByte < endByte) {
            f.loops = true;
            f.loopStartSample = beginSample;
            f.loopEndSample = endSample;
            f.loopStartOffset = beginByte;
            f.loopEndOffset = endByte;
        }
    }
    *info = f;
    return true;
}

} // namespace Platform
