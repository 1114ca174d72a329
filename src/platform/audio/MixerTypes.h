#pragma once
// Records the software mixer shares with its callers: sizes, packets of
// decoded sound, bus sends, the 288-byte effect creation list and the
// level analyzer's answer. Speaker order: 0 front left, 1 front right,
// 2 centre, 3 low frequency, 4 surround left, 5 surround right, 6 and 7
// back left and right.

#include <cstddef>
#include <cstdint>

namespace Platform {

constexpr int kMixerRacks = 8;
constexpr int kMixerBuses = 16;
constexpr int kMixerChannels = 8;
constexpr int kMixerEffectSlots = 8;
// Buses a voice sends to.
constexpr int kMixerVoiceSends = 8;
// The rack the others mix into; its master goes to the output.
constexpr int kMixerOutputRack = 7;
// Frames mixed in one go.
constexpr int kMixerBlock = 256;

enum eSpeaker : int {
    kSpeakerFrontLeft, kSpeakerFrontRight, kSpeakerCentre, kSpeakerLfe,
    kSpeakerSurroundLeft, kSpeakerSurroundRight, kSpeakerBackLeft, kSpeakerBackRight,
};

// Rack output modes.
enum eMixerOutputMode : int { kOutputAsIs = 0, kOutputMono = 1, kOutputStereo = 2, kOutputMode3 = 3 };

// Decoded sound handed to a voice: 1, 2 or 8 planar buffers of frames
// samples each. The voice reads it in place until it marks it consumed;
// the packet belongs to the caller throughout.
struct MixerPacket {
    int buffers = 0;
    const float* data[kMixerChannels] = {};
    std::uint32_t frames = 0;
    // The last packet of the data.
    bool last = false;
    bool consumed = false;
};

// Send types: 0 after the matrix, 1 before the volume, 2 after the volume
// and before the matrix.
enum eMixerSendType : int { kSendPostMatrix = 0, kSendPreVolume = 1, kSendPostVolume = 2 };

struct MixerSend {
    int bus = 0;
    int type = kSendPostMatrix;
    float level = 0.0f;
};

// How a bus's effect chain is created: the mixer effect id of each slot
// (0 empty), per slot the rack's channels and rate and up to five creation
// values (32-bit words, floats by their bits), and a bypass word per slot.
struct MixerEffectList {
    struct Slot {
        std::uint32_t channels;
        std::uint32_t rate;
        std::uint32_t values[5];
    };
    std::uint32_t ids[kMixerEffectSlots];
    Slot slots[kMixerEffectSlots];
    std::uint32_t bypass[kMixerEffectSlots];
};
static_assert(sizeof(MixerEffectList) == 288, "the creation list is 288 bytes");

struct MixerAnalyzerInfo {
    int channels = 0;
    float rms[kMixerChannels] = {};
    float peak[kMixerChannels] = {};
    float peakHold[kMixerChannels] = {};
};

} // namespace Platform
