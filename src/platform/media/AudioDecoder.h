#pragma once
// Decoders of encoded sound behind one interface: header recognition with
// the format information, reset, bounded decoding into planar float
// buffers, skipping samples and ignoring loop points. Inputs are bytes of
// the data as it is fed (header first, then frames from any offset the
// caller positions to); a decoder keeps its state across such jumps until
// it is reset.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Platform {

// Format codes a decoder reports.
enum eAudioFormat : int { kFormatAdx = 0, kFormatHca = 2, kFormatPcm = 16 };

// Format mask bits the players and pools name.
enum eAudioFormatMask : std::uint32_t {
    kMaskAdx = 0x1, kMaskAhx = 0x2, kMaskHca = 0x4, kMaskHcaMx = 0x8, kMaskPcm = 0x10,
};

struct AudioFormatInfo {
    int format = 0;
    int channels = 0;
    int samplingRate = 0;
    std::int64_t totalSamples = 0;
    bool loops = false;
    // Loop range: samples [start, end) and the byte offsets of their frames.
    std::int64_t loopStartSample = 0, loopEndSample = 0;
    std::uint64_t loopStartOffset = 0, loopEndOffset = 0;
    // Bytes read before a seek (the header), where the frames start, the
    // bytes and samples of one block and the step a start may take.
    std::uint64_t preSeekLength = 0, dataOffset = 0;
    std::uint32_t blockSize = 0, samplesPerBlock = 0, seekGranularity = 1;
    std::uint32_t bitRate = 0;
    float volume = 1.0f;
};

enum eDecodeResult : int { kDecodeOk = 0, kDecodeEnd = 1, kDecodeError = -1 };

class cAudioDecoder {
public:
    virtual ~cAudioDecoder() = default;
    // The format mask bit of the decoder.
    virtual std::uint32_t Mask() const = 0;
    // True when data starts with a header of this format; fills info and
    // leaves the decoder at the start, as Reset does.
    virtual bool TryHeader(const std::uint8_t* data, std::size_t size, AudioFormatInfo* info) = 0;
    // Back to the start: the next input begins with the header.
    virtual void Reset() = 0;
    // Decodes from in[0, size) at most maxFrames frames per channel into
    // out[c] (channels of the format). consumed: bytes used; frames: frames
    // written. Never reads or writes past the given sizes.
    virtual int Decode(const std::uint8_t* in, std::size_t size, std::size_t* consumed, float* const* out,
                       int maxFrames, int* frames) = 0;
    // Drops the next samples it would output.
    virtual void Skip(std::int64_t samples) = 0;
    virtual void IgnoreLoops() = 0;
};

// Our test format: "PCMT" header (see PcmTestFormat.h) and 16-bit frames.
std::unique_ptr<cAudioDecoder> CreatePcmTestDecoder();
// ADX over the codec library (null when the library lacks the codec).
std::unique_ptr<cAudioDecoder> CreateAdxDecoder();
// HCA over the codec library (null when the library lacks the codec).
std::unique_ptr<cAudioDecoder> CreateHcaDecoder();

} // namespace Platform
