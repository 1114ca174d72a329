#pragma once
// The Atom player: one piece of encoded sound (a memory block, a file, a
// content of a binder or a wave of a wave bank) through a decoder into one
// mixer voice; files are read by the player's streamer. Its state machine
// runs in every Atom server pass: header analysis, positioning (start
// seek, limited first feed), decoding in bounded passes into four output
// packets, and the output voice with its matrix, volume and frequency.
// Every operation takes the Atom lock.

#include "cue/AtomStreamer.h"
#include "cue/CriAtomAwb.h"
#include "platform/audio/MixerTypes.h"
#include "platform/audio/MixerVoice.h"
#include "platform/media/AudioDecoder.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>


// Bits 0-19 max sampling rate, 20-23 renderer, 24-29 max channels, 30
// streaming.
using PlayerSpec = std::uint32_t;

constexpr PlayerSpec PackPlayerSpec(int channels, int rate, bool streaming, int renderer)
{
    return (std::uint32_t(channels) & 0x3f) << 24 | (std::uint32_t(rate) & 0xfffff) |
           (std::uint32_t(streaming ? 1 : 0) << 30) | (std::uint32_t(renderer) & 0xf) << 20;
}
constexpr int SpecChannels(PlayerSpec s) { return int((s >> 24) & 0x3f); }
constexpr int SpecRate(PlayerSpec s) { return int(s & 0xfffff); }
constexpr bool SpecStreaming(PlayerSpec s) { return ((s >> 30) & 1) != 0; }
constexpr int SpecRenderer(PlayerSpec s) { return int((s >> 20) & 0xf); }

enum eAtomPlayerStatus : int {
    kAtomPlayerStop = 0, kAtomPlayerPreparing = 1, kAtomPlayerPlaying = 2, kAtomPlayerPlayEnd = 3,
    kAtomPlayerError = 4,
};

struct AtomPlayerFormatInfo {
    int format = 0;
    int channels = 0;
    int samplingRate = 0;
    std::int64_t totalSamples = 0;
    std::int64_t loopStartSample = 0, loopLength = 0;
};

class AtomPlayer {
public:
    static constexpr int kDecoderSlots = 2;
    static constexpr int kOutputPackets = 4;
    // Decode count of standard players (sizes the output packets).
    static constexpr int kStandardDecodeCount = 1024;

    // Bytes for a player of spec: the record and its decode buffers; -1
    // (with a message) for an unsupported channel count.
    static std::int64_t CalcWorkSize(PlayerSpec spec, int decodeCount);
    static AtomPlayer* Create(PlayerSpec spec, int decodeCount, void* work, std::size_t size);
    static void Destroy(AtomPlayer* player);

    bool AttachDecoder(std::unique_ptr<Platform::cAudioDecoder> decoder);
    // One attached decoder let go (refused while preparing or playing, for
    // null and for a decoder this player does not hold).
    bool DetachDecoder(const Platform::cAudioDecoder* decoder);
    bool DetachAllDecoders();
    int DecoderCount() const;

    bool SetData(const void* address, std::size_t size);
    // File sources, read by the streamer (players with the streaming flag).
    bool SetFile(CriFsBinderHn binder, const char* path);
    bool SetContentId(CriFsBinderHn binder, std::int32_t id);
    bool SetWaveId(CriAtomAwbHn awb, std::uint32_t id);
    CriAtomAwbHn WaveBank() const { return bank_; }

    void Start();
    void Stop();
    void StopAndWait();
    int GetStatus() const;
    std::uint32_t InternalStatus() const { return status_; }
    bool IsPaused() const { return paused_; }
    void Pause(bool on);

    bool SetStartTime(std::int64_t ms);
    void SetVolume(float volume);
    bool SetChannelPan(int channel, float position);
    void SetSendLevels(int row, int count, const float* gains);
    void SetFrequencyRatio(float ratio);
    float FrequencyRatio() const { return ratio_; }
    bool SetLoopLimit(int limit);
    bool SetHcaMxMixerId(int id);
    bool SetAsrRackId(int id);
    void SetDecodeLatency(int latency);
    // Output effects of the voice by number, their parameters and the bus
    // sends: kept by the player and handed to each voice it plays through.
    void SetVoiceEffect(int effect, bool on);
    void SetVoiceEffectParameter(int effect, int index, float value);
    float GetVoiceEffectParameter(int effect, int index) const;
    bool IsVoiceEffectOn(int effect) const;
    void SetBusSendLevel(int bus, float level);
    float GetBusSendLevel(int bus) const;
    void ResetParameters();
    bool GetFormatInfo(AtomPlayerFormatInfo* info) const;
    void GetNumPlayedSamples(std::int64_t* samples, int* rate) const;
    std::int64_t GetTime() const;
    PlayerSpec Spec() const { return spec_; }
    // Work the player frees with itself.
    void AdoptWork(void* work) { ownedWork_ = work; }
    // The output matrix of the next voice start: row levels and gains.
    float Gain(int row, int speaker) const { return gains_[row][speaker]; }
    int DecodePassesPerStep(int delivered) const;
    int SamplesPerPass() const { return perPass_; }
    int GetVoiceStatus() const;
    // The streamer's status, -1 without one.
    int GetStreamerStatus() const;
    // True when the player has no streamer or its streamer has read ahead
    // as far as it can (tests and benchmarks wait for it between passes).
    bool StreamerSettled() const;

    // The server pass's player work, then its voice work (under the Atom
    // lock, before the mixer's pre-step).
    static void ServerStep();
    // Stops (and waits for) every preparing or playing player of the bank.
    static void StopPlayersOfBank(CriAtomAwbHn awb);
    // Every registered player is destroyed.
    static void DestroyAll();

private:
    struct cInput {
        const std::uint8_t* data = nullptr;
        std::size_t size = 0, used = 0;
        bool end = false, queued = false;
    };
    struct cOutput {
        Platform::MixerPacket packet;
        // 0 free, 1 with the voice (queued or submitted), 2 partly filled.
        int line = 0;
        bool submitted = false;
    };
    enum eSource : int { kSourceNone = 0, kSourceMemory = 1, kSourceStreamer = 2 };
    // A file range of the streamer.
    struct cFileSource {
        CriFsBinderHn binder = nullptr;
        char path[cAtomStreamer::kMaxPath] = {};
        std::int32_t id = -1;
        std::uint64_t offset = 0;
    };
    static constexpr std::size_t kUnknownSize = ~std::size_t(0);

    AtomPlayer() = default;
    ~AtomPlayer() = default;

    void Run();
    void Handle();
    void SetStatus(std::uint32_t s) { status_ = s; }
    void Fail();
    bool StopHandled();
    bool CanSetSource();
    bool SetFileSource(const cFileSource& source, std::size_t size);
    bool Feed();
    void TakePacket();
    void InputUsed();
    void QueueRange(std::uint64_t offset, std::uint64_t end);
    void RangeDone();
    bool AnalyseHeader();
    void Position();
    bool SeekFeed();
    void DecodeStep();
    bool DecodePass();
    bool UnitFull() const;
    void VoiceStep();
    void Reclaim();
    void ApplyLevels();
    void DefaultMapping(int channels);
    void PanRow(int row, float position);
    void ComputePerPass(float rate);
    void StopVoice();
    void ReleaseVoice();
    void ApplyEffects();
    void ResetUnit();

    PlayerSpec spec_ = 0;
    int decodeCount_ = kStandardDecodeCount;
    void* ownedWork_ = nullptr;
    std::atomic<int> stopping_{0};
    std::unique_ptr<Platform::cAudioDecoder> decoders_[kDecoderSlots];
    Platform::cAudioDecoder* decoder_ = nullptr;

    // Data source.
    eSource pendingKind_ = kSourceNone, kind_ = kSourceNone;
    const std::uint8_t* address_ = nullptr;
    std::size_t size_ = 0;
    const std::uint8_t* pendingAddress_ = nullptr;
    std::size_t pendingSize_ = 0;
    CriAtomAwbHn bank_ = nullptr, pendingBank_ = nullptr;
    cFileSource file_, pendingFile_;
    cAtomStreamer* streamer_ = nullptr;
    bool exhausted_ = false, fedOnce_ = false;
    cInput input_;

    Platform::AudioFormatInfo format_;
    bool headerKnown_ = false;
    std::uint8_t flags_ = 0;
    int loopCount_ = 0;
    // Frames decoded since the header, and their count when the last round
    // of the loop began: a round that adds none ends the wave.
    std::int64_t decodedFrames_ = 0, roundFrom_ = 0;
    std::uint64_t seekOffset_ = 0;

    // Control.
    std::uint32_t status_ = 0;
    bool paused_ = false, stopRequest_ = false, endSent_ = false, forceStop_ = false;
    bool defaultMatrix_ = true;
    float volume_ = 1.0f, ratio_ = 1.0f, dataLevel_ = 1.0f;
    std::uint32_t startMs_ = 0;
    int loopLimit_ = -1;
    std::int64_t startSample_ = 0, playedAtEnd_ = 0;
    int mixer_ = 0;
    int rack_ = 0;
    float rowLevel_[Platform::kMixerChannels] = {1, 1, 1, 1, 1, 1, 1, 1};
    float gains_[Platform::kMixerChannels][Platform::kMixerChannels] = {};

    // Decode unit.
    cOutput outputs_[kOutputPackets];
    float* buffer_ = nullptr;
    int packetFrames_ = 0, capacity_ = 0, perPass_ = 0, delivered_ = 0, channels_ = 0;
    std::uint8_t passTable_[4] = {4, 4, 4, 4};
    bool unitActive_ = false, unitFailed_ = false, unitEnd_ = false;
    int partial_ = -1;

    // Voice effects as set: effect numbers below kEffects, their parameters
    // and the sends (bits of the set masks say which were given).
    static constexpr int kEffects = 20;
    bool effectOn_[kEffects] = {};
    std::uint32_t effectSet_ = 0;
    float effectParameters_[kEffects][Platform::cMixerVoice::kEffectParameters] = {};
    std::uint32_t parameterSet_[kEffects] = {};
    float sends_[Platform::kMixerVoiceSends] = {1.0f};
    std::uint32_t sendSet_ = 0;

    // Output voice: 0 idle, 1 finished, 2 failed, 3 ready, 4 started, 5 stopping.
    Platform::cMixerVoice* voice_ = nullptr;
    int voiceState_ = 0;
    bool play_ = false, levelsDirty_ = true;
    int submitOrder_[kOutputPackets] = {};
    int submitHead_ = 0, submitCount_ = 0;
};
