/*
 * Plays one wave at a time through a mixer voice, decoding it from memory or a streamer into a
 * ring of output packets. The setters store a pending source and parameters, and Start only resets
 * the player and enters the header status. ServerStep does the work: Run walks the statuses, Feed
 * supplies byte ranges, DecodeStep fills packets and VoiceStep submits them. The Atom lock guards
 * the shared state and must be re-entrant, since locked methods call each other.
 */
#include "cue/AtomPlayer.h"

#include "cue/AwbStreamed.h"
#include "cue/CriAtom.h"
#include "cue/CriAtomExAsr.h"
#include "cue/CueWork.h"

#include "platform/audio/Mixer.h"
#include "platform/audio/MixerVoice.h"
#include "platform/kit/Kit.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <cmath>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace {

// Internal statuses: public status << 16 | handler.
constexpr std::uint32_t kIdle = 0x00000, kHeader = 0x10001, kPositioning = 0x10002, kFirstPacket = 0x10003,
                        kPrefill = 0x10004, kWaitStart = 0x20005, kPlay = 0x20006, kEnding = 0x20007,
                        kEnd = 0x30008, kFailed = 0x4000a;
// Jobs still open when a byte range is used up: a jump to the start position and further rounds of
// the loop. RangeDone clears each bit once its job is done.
constexpr std::uint8_t kFlagLoop = 1, kFlagSeek = 2;
// A packet with fewer free frames than this counts as full and is handed on.
constexpr int kRoomMin = 128;
// About the square root of one half, so a channel sent to two outputs at this gain keeps its
// power.
constexpr float kCentre = 0.70710677f;
// With the 10 ms sleep after each pass, this is at least 30 seconds of waiting before a stop is
// forced.
constexpr int kForcedStopPasses = 3000;

struct cAtomLockScope {
    cAtomLockScope() { criAtom_Lock(); }
    ~cAtomLockScope() { criAtom_Unlock(); }
};

// Never destroyed: after a failed start-up the sound server's thread can
// still step the players while the exit handlers run.
std::vector<AtomPlayer*>& Registry()
{
    static auto* players = new std::vector<AtomPlayer*>;
    return *players;
}

// B(o, ch, r, n) = ch x 2048 x ceil(q / 512), q = ch x r x n x 12 / 2 / o / ch / 4.
std::int64_t BufferBytes(std::int64_t o, std::int64_t ch, std::int64_t r, std::int64_t n)
{
    if (o <= 0 || ch <= 0)
        return 0;
    // The divisions truncate from left to right. For o = r = 48000, ch = 2 and n = 1024, q is
    // 1536, which is 3 units of 512, and the result is 2 x 2048 x 3 = 12288 bytes.
    const std::int64_t q = ch * r * n * 12 / 2 / o / ch / 4;
    return ch * 2048 * ((q + 511) / 512);
}

// The rate enters the buffer size, so a work size asked for before the mixer exists can differ
// from the one Create computes later. Create therefore checks the block against its own figure.
int OutputRate()
{
    Platform::cMixer* mixer = criAtomExAsr_GetMixer();
    return mixer ? mixer->Rate() : 48000;
}

int BufferCount(int channels) { return channels == 1 ? 1 : channels == 2 ? 2 : 8; }

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

} // namespace

// The block holds the player object, the sample buffer and, for a streaming spec, the streamer, in
// this order. Create walks the same layout, so a change here has to be made there as well. Returns
// -1 for an unsupported channel count.
std::int64_t AtomPlayer::CalcWorkSize(PlayerSpec spec, int decodeCount)
{
    const int channels = SpecChannels(spec);
    if (channels == 0 || channels > 8) {
        Kit::Report("E2010121310:[max_channels=%d] is not supported.", channels);
        return -1;
    }
    if (decodeCount <= 0)
        decodeCount = kStandardDecodeCount;
    // B bytes of 16-bit samples, held as floats: four packets of B / ch / 8
    // frames.
    const std::int64_t bytes = BufferBytes(OutputRate(), channels, SpecRate(spec), decodeCount);
    const std::int64_t samples = bytes / 2;
    const std::int64_t streamer = SpecStreaming(spec) ? std::int64_t(cAtomStreamer::WorkSize()) : 0;
    // The extra alignment at the end pays for moving an unaligned block up to the next boundary in
    // Create.
    return static_cast<std::int64_t>(CueWorkRound(sizeof(AtomPlayer))) +
           static_cast<std::int64_t>(CueWorkRound(std::size_t(samples) * sizeof(float))) + streamer +
           std::int64_t(kCueWorkAlignment);
}

AtomPlayer* AtomPlayer::Create(PlayerSpec spec, int decodeCount, void* work, std::size_t size)
{
    if (!criAtom_IsInitialized()) {
        Kit::ReportReason("E2009051911", -6);
        return nullptr;
    }
    const std::int64_t need = CalcWorkSize(spec, decodeCount);
    if (need < 0)
        return nullptr;
    if (!work || size < std::size_t(need)) {
        Kit::ReportReason("E2009011912", -3);
        return nullptr;
    }
    const int renderer = SpecRenderer(spec) & 7;
    if ((renderer != 0 && renderer != 2) || !criAtomExAsr_IsInitialized()) {
        Kit::Report("E2010030311:It is necessary to initialize voice before creating player. (call "
                    "criAtomAsr_Initialize and/or criAtomHcaMx_Initialize.)");
        return nullptr;
    }
    cAtomLockScope lock;
    const auto at = (reinterpret_cast<std::uintptr_t>(work) + kCueWorkAlignment - 1) / kCueWorkAlignment *
                    kCueWorkAlignment;
    // The object is built inside the caller's block, which is why it is later ended by an explicit
    // destructor call and not by delete.
    auto* p = new (reinterpret_cast<void*>(at)) AtomPlayer;
    p->spec_ = spec;
    p->decodeCount_ = decodeCount > 0 ? decodeCount : kStandardDecodeCount;
    const int channels = SpecChannels(spec);
    const std::int64_t bytes = BufferBytes(OutputRate(), channels, SpecRate(spec), p->decodeCount_);
    const std::int64_t samples = bytes / 2;
    p->buffer_ = reinterpret_cast<float*>(reinterpret_cast<std::uint8_t*>(p) + CueWorkRound(sizeof(AtomPlayer)));
    // One write of the whole buffer (0.0f is all zero bits): the race
    // detector checks a fill loop float by float, a pool's players at every
    // start.
    if (samples > 0)
        std::memset(p->buffer_, 0, static_cast<std::size_t>(samples) * sizeof(float));
    // 12288 bytes for 2 channels are 6144 samples, or 768 frames in each of 4 packets. The
    // capacity is 12288 / 2 / 16 = 384 frames, so a packet takes at least two decode passes to
    // fill.
    p->packetFrames_ = static_cast<int>(samples / channels / kOutputPackets);
    p->capacity_ = static_cast<int>(bytes / channels / 16);
    p->perPass_ = p->capacity_;
    if (SpecStreaming(spec)) {
        auto* rest = reinterpret_cast<std::uint8_t*>(p->buffer_) + CueWorkRound(std::size_t(samples) * sizeof(float));
        // Measured from the start of the caller's block, so the bytes skipped for alignment are
        // counted as used.
        const std::size_t left = size - std::size_t(rest - static_cast<std::uint8_t*>(work));
        p->streamer_ = cAtomStreamer::Create(rest, left);
        if (!p->streamer_) {
            // The player is not in the registry yet, so ending the object is enough; the block
            // stays with the caller.
            p->~AtomPlayer();
            return nullptr;
        }
    }
    p->SetDecodeLatency(0);
    p->ResetParameters();
    // Registered last, so a server pass meets only players that are fully set up.
    Registry().push_back(p);
    return p;
}

void AtomPlayer::Destroy(AtomPlayer* p)
{
    if (!criAtom_IsInitialized()) {
        Kit::ReportReason("E2012020801", -6);
        return;
    }
    if (!p) {
        Kit::ReportReason("E2009021901", -2);
        return;
    }
    const int status = p->GetStatus();
    // A failed player is stopped too, since its streamer may still be reading. The wait comes
    // before the lock is taken here, as it sleeps between passes.
    if (status == kAtomPlayerPreparing || status == kAtomPlayerPlaying || status == kAtomPlayerError)
        p->StopAndWait();
    cAtomLockScope lock;
    p->ReleaseVoice();
    cAtomStreamer::Destroy(p->streamer_);
    p->streamer_ = nullptr;
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), p), r.end());
    // Read before the destructor ends the object that holds the pointer.
    void* owned = p->ownedWork_;
    p->~AtomPlayer();
    if (owned)
        criAtom_Free(owned);
}

void AtomPlayer::DestroyAll()
{
    // The loop ends because Destroy takes the player out of the registry. Destroy returns early
    // without that when the Atom library is not initialised, so this has to run before the library
    // shuts down.
    while (!Registry().empty())
        Destroy(Registry().back());
}

// Takes ownership in every case: a decoder that is refused is destroyed together with the
// parameter. The slots are filled in order, and AnalyseHeader asks them in that order, so an
// earlier decoder gets the first try at a header.
bool AtomPlayer::AttachDecoder(std::unique_ptr<Platform::cAudioDecoder> decoder)
{
    cAtomLockScope lock;
    const int status = GetStatus();
    if (status == kAtomPlayerPreparing || status == kAtomPlayerPlaying) {
        Kit::Report("E2009011421:Attaching function has been called though the playback is still active.");
        return false;
    }
    if (!decoder) {
        Kit::Report("E2009011406:Failed to create decoder.");
        return false;
    }
    for (auto& slot : decoders_)
        if (!slot) {
            slot = std::move(decoder);
            return true;
        }
    Kit::Report("E2009011403:Too many codecs. Can not register decoders any more.");
    return false;
}

bool AtomPlayer::DetachDecoder(const Platform::cAudioDecoder* decoder)
{
    if (decoder == nullptr) {
        Kit::ReportReason("E2009011412", -2);
        return false;
    }
    cAtomLockScope lock;
    const int status = GetStatus();
    if (status == kAtomPlayerPreparing || status == kAtomPlayerPlaying) {
        Kit::Report("E2009011425:Detaching function has been called though the playback is still active.");
        return false;
    }
    for (auto& slot : decoders_)
        if (slot.get() == decoder) {
            // decoder_ only borrows from a slot, so it must be cleared before the slot frees the
            // object.
            if (decoder_ == decoder)
                decoder_ = nullptr;
            slot.reset();
            return true;
        }
    Kit::Report("E2009011407:Can not find specified codec.");
    return false;
}

bool AtomPlayer::DetachAllDecoders()
{
    cAtomLockScope lock;
    const int status = GetStatus();
    if (status == kAtomPlayerPreparing || status == kAtomPlayerPlaying) {
        Kit::Report("E2009011425:Detaching function has been called though the playback is still active.");
        return false;
    }
    decoder_ = nullptr;
    for (auto& slot : decoders_)
        slot.reset();
    return true;
}

int AtomPlayer::DecoderCount() const
{
    return (decoders_[0] ? 1 : 0) + (decoders_[1] ? 1 : 0);
}

// Only a stopped or ended player takes a new source. The setters call this with the lock held, so
// the status cannot change before they store the source.
bool AtomPlayer::CanSetSource()
{
    const int status = GetStatus();
    if (status == kAtomPlayerPreparing || status == kAtomPlayerPlaying || status == kAtomPlayerError) {
        Kit::Report("E2009010611:SetData function has been called though previous request remains.");
        return false;
    }
    return true;
}

bool AtomPlayer::SetFileSource(const cFileSource& source, std::size_t size)
{
    cAtomLockScope lock;
    if (!CanSetSource())
        return false;
    // Stored as pending; Feed copies it at the first feed after a Start. The pending source is
    // kept after that, so another Start plays the same wave again.
    pendingKind_ = kSourceStreamer;
    pendingFile_ = source;
    pendingSize_ = size;
    pendingBank_ = nullptr;
    return true;
}

bool AtomPlayer::SetFile(CriFsBinderHn binder, const char* path)
{
    if (!path || std::strlen(path) >= cAtomStreamer::kMaxPath) {
        Kit::Report("AtomPlayer: a file source needs a path of fewer than %d bytes",
                    static_cast<int>(cAtomStreamer::kMaxPath));
        return false;
    }
    cFileSource source;
    source.binder = binder;
    std::strcpy(source.path, path);
    // The size stays unknown here; QueueRange turns an open end into a length of -1 for the
    // streamer.
    return SetFileSource(source, kUnknownSize);
}

bool AtomPlayer::SetContentId(CriFsBinderHn binder, std::int32_t id)
{
    if (!binder || id < 0) {
        Kit::Report("AtomPlayer: a content source needs a binder and an id of 0 or more");
        return false;
    }
    cFileSource source;
    source.binder = binder;
    source.id = id;
    return SetFileSource(source, kUnknownSize);
}

// Only the address is kept, and the decoder reads from it in place, so the memory must stay valid
// until playback has ended.
bool AtomPlayer::SetData(const void* address, std::size_t size)
{
    cAtomLockScope lock;
    if (!CanSetSource())
        return false;
    pendingKind_ = kSourceMemory;
    pendingAddress_ = static_cast<const std::uint8_t*>(address);
    pendingSize_ = size;
    pendingBank_ = nullptr;
    return true;
}

bool AtomPlayer::SetWaveId(CriAtomAwbHn awb, std::uint32_t id)
{
    if (!awb) {
        Kit::Report("E2011100401:Failed to set wave ID.");
        return false;
    }
    // A bank in memory hands over the wave's address; for other banks the wave becomes a byte
    // range of the bank's file or content.
    if (criAtomAwb_GetType(awb) == CRIATOMAWB_TYPE_ONMEMORY) {
        CriAtomAwbWaveInfo info;
        if (!criAtomAwb_GetWaveInfo(awb, id, &info)) {
            Kit::Report("W2011072101:Specified ID is out of range.");
            return false;
        }
        if (!SetData(info.address, info.size))
            return false;
    } else {
        AwbStreamSource source;
        const int found = AwbGetStreamSource(awb, id, &source);
        if (found != kAwbSourceFound) {
            Kit::Report(found == kAwbSourceOutOfRange ? "W2011072101:Specified ID is out of range."
                                                      : "E2011100401:Failed to set wave ID.");
            return false;
        }
        cFileSource file;
        file.binder = source.binder;
        file.id = source.contentId;
        if (source.path)
            std::snprintf(file.path, sizeof file.path, "%s", source.path);
        file.offset = source.offset;
        if (!SetFileSource(file, source.size))
            return false;
    }
    cAtomLockScope lock;
    // Set after the source, because SetData and SetFileSource clear the pending bank.
    // StopPlayersOfBank finds the player through this handle.
    pendingBank_ = awb;
    return true;
}

// Drops any running playback at once, without the wait that a requested stop goes through. The
// source and parameters set so far are kept.
void AtomPlayer::Start()
{
    cAtomLockScope lock;
    // A started player prepares its packets and then waits in kWaitStart until Pause(false) is
    // called.
    paused_ = true;
    kind_ = kSourceNone;
    bank_ = nullptr;
    if (streamer_) {
        streamer_->Stop();
        streamer_->SetReadRate(cAtomStreamer::kDefaultReadRate);
    }
    StopVoice();
    // Released before ResetUnit clears the packets that the voice may have been given.
    ReleaseVoice();
    ResetUnit();
    input_ = cInput{};
    flags_ = 0;
    forceStop_ = stopRequest_ = endSent_ = false;
    // fedOnce_ has to be false here, so that a player started without a source waits for one
    // instead of ending at once.
    exhausted_ = fedOnce_ = false;
    headerKnown_ = false;
    startSample_ = 0;
    playedAtEnd_ = 0;
    SetStatus(kHeader);
}

void AtomPlayer::Pause(bool on)
{
    cAtomLockScope lock;
    paused_ = on;
}

void AtomPlayer::Stop()
{
    // A Stop that arrives while another is under way is reported and dropped, before any lock is
    // taken.
    if (stopping_.exchange(1) != 0) {
        Kit::ReportReason("E2009010525", -4);
        return;
    }
    {
        cAtomLockScope lock;
        const int status = GetStatus();
        if (status == kAtomPlayerPreparing || status == kAtomPlayerPlaying || status == kAtomPlayerError) {
            // An active player only records the request; StopHandled carries it out in a server
            // pass, as voice and streamer may need several passes to come to rest. A stopped or
            // ended player goes idle right here.
            stopRequest_ = true;
        } else {
            StopVoice();
            ReleaseVoice();
            if (streamer_)
                streamer_->Stop();
            SetStatus(kIdle);
        }
    }
    stopping_.store(0);
}

// Drives the server pass itself, so it does not depend on another thread to finish the stop. It
// returns only in the idle status; an ended player gets there through Stop directly.
void AtomPlayer::StopAndWait()
{
    for (int pass = 1;; ++pass) {
        SetVoiceEffect(Platform::kVoiceEnvelope, false);
        Stop();
        AtomServerPass();
        {
            cAtomLockScope lock;
            if (status_ == kIdle)
                return;
            if (pass % kForcedStopPasses == 0) {
                Kit::Report("E2011080899: Can not stop voice. (atom_player = 0x%08X, status = %d, internal_status = "
                            "0x%08X, is_paused = %d, stop_request = %d, streamer_status = %d, voice_status = %d)",
                            static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(this)), GetStatus(), status_,
                            paused_ ? 1 : 0, stopRequest_ ? 1 : 0, GetStreamerStatus(), GetVoiceStatus());
                // Makes StopHandled go on without waiting for the voice and the streamer. A player
                // that still hangs is reported again after the next 3000 passes.
                forceStop_ = true;
            }
        }
        SleepMs(10);
    }
}

void AtomPlayer::StopPlayersOfBank(CriAtomAwbHn awb)
{
    for (int pass = 1;; ++pass) {
        std::vector<AtomPlayer*> playing;
        {
            cAtomLockScope lock;
            for (AtomPlayer* p : Registry()) {
                const int s = p->GetStatus();
                // bank_ is filled only by the first feed. Until then the kind is none, and the
                // pending bank tells where the wave will come from.
                const bool fromBank = p->bank_ == awb || (p->kind_ == kSourceNone && p->pendingBank_ == awb);
                // A streamer still reading the bank's file counts as playing.
                const bool reading = p->GetStreamerStatus() == cAtomStreamer::kReading;
                // An ended player whose streamer still reads is included, because that read uses
                // the bank's file.
                if ((s == kAtomPlayerPreparing || s == kAtomPlayerPlaying || reading) && fromBank)
                    playing.push_back(p);
                // A wave set from the bank but not started is forgotten.
                if (p->pendingBank_ == awb && s == kAtomPlayerStop) {
                    p->pendingKind_ = kSourceNone;
                    p->pendingBank_ = nullptr;
                }
            }
            if (playing.empty())
                return;
            for (AtomPlayer* p : playing) {
                if (pass % kForcedStopPasses == 0) {
                    Kit::Report("E2011080599: Can not stop voice. (atom_player = 0x%08X, status = %d, "
                                "internal_status = 0x%08X, is_paused = %d, stop_request = %d, streamer_status = %d, "
                                "voice_status = %d)",
                                static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(p)), p->GetStatus(),
                                p->status_, p->paused_ ? 1 : 0, p->stopRequest_ ? 1 : 0, p->GetStreamerStatus(),
                                p->GetVoiceStatus());
                    p->forceStop_ = true;
                }
                p->SetVoiceEffect(Platform::kVoiceEnvelope, false);
                // Takes the lock again on the same thread, and the list built above stays valid
                // because the lock is still held.
                p->Stop();
            }
        }
        // Runs after the scoped lock is gone, so other threads can get in between passes.
        AtomServerPass();
        SleepMs(10);
    }
}

int AtomPlayer::GetStatus() const
{
    cAtomLockScope lock;
    // The upper half is the public status: 0x10003 gives 1 and 0x20006 gives 2.
    return static_cast<int>(status_ >> 16);
}

bool AtomPlayer::SetStartTime(std::int64_t ms)
{
    if (ms < 0) {
        Kit::ReportReason("E2010011901", -2);
        return false;
    }
    cAtomLockScope lock;
    // Times beyond 32 bits are cut to the largest value. The time is read when a header is
    // analysed, so a change during playback counts from the next Start.
    startMs_ = ms >= 4294967295LL ? 4294967295u : static_cast<std::uint32_t>(ms);
    return true;
}

void AtomPlayer::SetVolume(float volume)
{
    cAtomLockScope lock;
    volume_ = volume < 0.0f ? 0.0f : volume;
    // The levels reach the voice at its next ApplyLevels, so several changes between two passes
    // cost one update.
    levelsDirty_ = true;
}

void AtomPlayer::PanRow(int row, float p)
{
    constexpr float kQuarterPi = 0.78539816f;
    // The squares of both gains add up to 1. Position -1 gives left 1 and right 0, position 0
    // gives about 0.707 each, and position 1 gives left 0 and right 1.
    gains_[row][Platform::kSpeakerFrontLeft] = -std::sin((p - 1.0f) * kQuarterPi);
    gains_[row][Platform::kSpeakerFrontRight] = std::sin((p + 1.0f) * kQuarterPi);
}

bool AtomPlayer::SetChannelPan(int channel, float position)
{
    if (channel < 0 || channel >= SpecChannels(spec_)) {
        Kit::ReportReason("E2009021015", -2);
        return false;
    }
    cAtomLockScope lock;
    // The first explicit pan ends the default mapping, so a later header no longer replaces the
    // gains. One partner row is centred as well: row 1 for an even channel, row 0 for an odd one.
    if (defaultMatrix_) {
        defaultMatrix_ = false;
        PanRow(channel % 2 == 0 ? 1 : 0, 0.0f);
    }
    PanRow(channel, position);
    levelsDirty_ = true;
    return true;
}

void AtomPlayer::SetSendLevels(int row, int count, const float* gains)
{
    if (row < 0 || row >= Platform::kMixerChannels || !gains)
        return;
    cAtomLockScope lock;
    // The first explicit row clears the whole matrix, so rows not set afterwards stay silent. With
    // a count below the number of outputs, the remaining gains of the row are left as they were.
    if (defaultMatrix_) {
        defaultMatrix_ = false;
        for (auto& r : gains_)
            std::fill(r, r + Platform::kMixerChannels, 0.0f);
    }
    for (int s = 0; s < std::min(count, Platform::kMixerChannels); ++s)
        gains_[row][s] = gains[s];
    levelsDirty_ = true;
}

void AtomPlayer::SetFrequencyRatio(float r)
{
    cAtomLockScope lock;
    if (r < 0.0f)
        r = 0.0f;
    // Before the header is known the ratio is stored unchecked, and AnalyseHeader uses it to size
    // the decode passes.
    if (headerKnown_ && format_.samplingRate > 0) {
        const std::int64_t wanted = std::llround(double(format_.samplingRate) * double(r));
        if (wanted > SpecRate(spec_)) {
            Kit::Report("W2010110801:Specified frequency ratio exceeds the player's capability. (Increase "
                        "max_sampling_rate of AtomPlayer or VoicePool up to %dHz.)",
                        static_cast<int>(wanted));
            // The buffer was sized for the spec's rate, so the ratio is capped there: a 24000 Hz
            // wave in a 48000 Hz player can go up to 2.0.
            r = float(SpecRate(spec_)) / float(format_.samplingRate);
        }
        ComputePerPass(float(format_.samplingRate) * r);
    }
    ratio_ = r;
    levelsDirty_ = true;
}

// Takes -1 for an endless loop, -2 to ignore loops, and 0 or more for that many repeats. The value
// is read when a header is analysed.
bool AtomPlayer::SetLoopLimit(int limit)
{
    if (limit < -2) {
        Kit::ReportReason("E2012020301", -2);
        return false;
    }
    cAtomLockScope lock;
    loopLimit_ = limit;
    return true;
}

namespace {

// An output id below 256 into the field, under the Atom lock.
bool SetOutputId(int id, const char* code, int* field)
{
    if (id < 0 || id >= 256) {
        Kit::ReportReason(code, -2);
        return false;
    }
    cAtomLockScope lock;
    *field = id;
    return true;
}

} // namespace

bool AtomPlayer::SetHcaMxMixerId(int id) { return SetOutputId(id, "E2011020702", &mixer_); }
bool AtomPlayer::SetAsrRackId(int id) { return SetOutputId(id, "E2012061802", &rack_); }

void AtomPlayer::SetDecodeLatency(int d)
{
    d = std::clamp(d, 0, 3);
    const int a = d + 1;
    // Spreads 4 decode passes over d + 1 entries, the remainder going to the first ones: d = 0
    // gives 4 4 4 4, d = 1 gives 2 2 2 2, d = 2 gives 2 1 1 1 and d = 3 gives 1 1 1 1.
    for (int i = 0; i < 4; ++i)
        passTable_[i] = static_cast<std::uint8_t>(4 / a + (i < 4 % a ? 1 : 0));
}

void AtomPlayer::SetVoiceEffect(int effect, bool on)
{
    if (effect < 0 || effect >= kEffects)
        return;
    cAtomLockScope lock;
    effectOn_[effect] = on;
    // The bit marks the effect as set, so ApplyEffects leaves untouched effects at the voice's own
    // state. The value is stored even without a voice.
    effectSet_ |= 1u << effect;
    if (voice_)
        voice_->EnableEffect(effect, on);
}

void AtomPlayer::SetVoiceEffectParameter(int effect, int index, float value)
{
    if (effect < 0 || effect >= kEffects || index < 0 || index >= Platform::cMixerVoice::kEffectParameters)
        return;
    cAtomLockScope lock;
    effectParameters_[effect][index] = value;
    parameterSet_[effect] |= 1u << index;
    if (voice_)
        voice_->SetEffectParameter(effect, index, value);
}

float AtomPlayer::GetVoiceEffectParameter(int effect, int index) const
{
    if (effect < 0 || effect >= kEffects || index < 0 || index >= Platform::cMixerVoice::kEffectParameters)
        return 0.0f;
    cAtomLockScope lock;
    // A live voice answers with its own value; without one the stored value is returned.
    return voice_ ? voice_->EffectParameter(effect, index) : effectParameters_[effect][index];
}

bool AtomPlayer::IsVoiceEffectOn(int effect) const
{
    if (effect < 0 || effect >= kEffects)
        return false;
    cAtomLockScope lock;
    return effectOn_[effect];
}

void AtomPlayer::SetBusSendLevel(int bus, float level)
{
    if (bus < 0 || bus >= Platform::kMixerVoiceSends)
        return;
    cAtomLockScope lock;
    sends_[bus] = level;
    sendSet_ |= 1u << bus;
    if (voice_)
        voice_->SetSendLevel(bus, level);
}

float AtomPlayer::GetBusSendLevel(int bus) const
{
    if (bus < 0 || bus >= Platform::kMixerVoiceSends)
        return 0.0f;
    cAtomLockScope lock;
    return sends_[bus];
}

// A new voice takes every effect, parameter and send given so far.
void AtomPlayer::ApplyEffects()
{
    for (int e = 0; e < kEffects; ++e) {
        // Parameters go in before the switch, so an effect is not turned on with old values.
        for (int i = 0; i < Platform::cMixerVoice::kEffectParameters; ++i)
            if (parameterSet_[e] & (1u << i))
                voice_->SetEffectParameter(e, i, effectParameters_[e][i]);
        if (effectSet_ & (1u << e))
            voice_->EnableEffect(e, effectOn_[e]);
    }
    for (int b = 0; b < Platform::kMixerVoiceSends; ++b)
        if (sendSet_ & (1u << b))
            voice_->SetSendLevel(b, sends_[b]);
}

// The table is indexed by packets delivered since the last reset, so the latency setting shapes
// only the start of a wave. From the fourth packet on, each step gets the full 4 passes.
int AtomPlayer::DecodePassesPerStep(int delivered) const { return delivered < 4 ? passTable_[delivered] : 4; }

// Leaves effects, bus sends and the output ids as they are; only levels, ratio, start time and
// loop limit return to their defaults.
void AtomPlayer::ResetParameters()
{
    cAtomLockScope lock;
    volume_ = 1.0f;
    ratio_ = 1.0f;
    startMs_ = 0;
    loopLimit_ = -1;
    defaultMatrix_ = true;
    for (auto& r : gains_)
        std::fill(r, r + Platform::kMixerChannels, 0.0f);
    std::fill(rowLevel_, rowLevel_ + Platform::kMixerChannels, 1.0f);
    levelsDirty_ = true;
}

bool AtomPlayer::GetFormatInfo(AtomPlayerFormatInfo* info) const
{
    if (!info)
        return false;
    cAtomLockScope lock;
    // Fails until the first header has been analysed, and again after each Start until the new
    // wave's header is read.
    if (!headerKnown_)
        return false;
    info->format = format_.format;
    info->channels = format_.channels;
    info->samplingRate = format_.samplingRate;
    info->totalSamples = format_.totalSamples;
    info->loopStartSample = format_.loops ? format_.loopStartSample : 0;
    info->loopLength = format_.loops ? format_.loopEndSample - format_.loopStartSample : 0;
    return true;
}

void AtomPlayer::GetNumPlayedSamples(std::int64_t* samples, int* rate) const
{
    cAtomLockScope lock;
    const int s = GetStatus();
    // A rate of -1 marks the count as unknown; GetTime turns that into 0.
    if (!headerKnown_ || format_.samplingRate <= 0 || s < kAtomPlayerPlaying) {
        if (samples)
            *samples = 0;
        if (rate)
            *rate = -1;
        return;
    }
    std::int64_t played = startSample_;
    // The voice counts only the frames it has played itself, so the start position is added. Once
    // the voice is released, the count saved in kEnding takes over.
    played += voice_ ? static_cast<std::int64_t>(voice_->PlayedSamples()) : playedAtEnd_;
    if (samples)
        *samples = played;
    if (rate)
        *rate = format_.samplingRate;
}

std::int64_t AtomPlayer::GetTime() const
{
    std::int64_t samples = 0;
    int rate = -1;
    GetNumPlayedSamples(&samples, &rate);
    return rate > 0 ? samples * 1000 / rate : 0;
}

int AtomPlayer::GetStreamerStatus() const { return streamer_ ? streamer_->Status() : -1; }

bool AtomPlayer::StreamerSettled() const { return !streamer_ || streamer_->Settled(); }

int AtomPlayer::GetVoiceStatus() const
{
    // Maps the internal voice state: 0 idle, 1 finished, 2 failed, 3 about to start, 4 playing, 5
    // stopping. Playing and stopping both show as 2, and -1 means there is no voice.
    static constexpr int kPublic[6] = {0, 3, 4, 1, 2, 2};
    return voice_ || voiceState_ ? kPublic[voiceState_] : -1;
}

// ---- state machine ----

// The players' share of an Atom server pass, under the Atom lock.
// In: every registered player's data source, decoders and controls, and
// the packets its mixer voice has read. State: each player's internal
// status, its input range and its four output packets. Out: state changes,
// decoded packets submitted to the mixer voices with their levels and
// frequency (the mixer's pre-step that follows makes them the played ones).
// Order: state machines, decode passes, the state machines again for the
// players still preparing, then the voices.
void AtomPlayer::ServerStep()
{
    cAtomLockScope lock;
    auto& players = Registry();
    for (AtomPlayer* p : players)
        if (p->status_ != kIdle)
            p->Run();
    for (AtomPlayer* p : players)
        if (p->unitActive_)
            p->DecodeStep();
    // A player whose packets were just filled can reach kWaitStart or kPlay in this same pass, so
    // VoiceStep below already sees play_ and no pass is lost.
    for (AtomPlayer* p : players)
        if (p->status_ != kIdle && p->status_ <= kWaitStart)
            p->Run();
    bool streaming = false;
    for (AtomPlayer* p : players) {
        p->VoiceStep();
        streaming = streaming || p->kind_ == kSourceStreamer;
    }
    // Woken once after all players, when used packets have been returned and new ranges requested.
    if (streaming)
        cAtomStreamer::WakeReader();
}

void AtomPlayer::Run()
{
    // A decode error only sets a flag in DecodePass; it becomes the failed status here, at the
    // next run.
    if (unitFailed_ && status_ != kFailed && status_ != kIdle)
        Fail();
    // Repeats while the status changes, so a looped wave in memory goes from kHeader through
    // kPositioning and kFirstPacket to kPrefill in one pass. The bound keeps a chain of changes
    // from holding up the pass.
    for (int guard = 0; guard < 16; ++guard) {
        const std::uint32_t before = status_;
        Handle();
        if (status_ == before)
            break;
    }
}

void AtomPlayer::Fail()
{
    unitActive_ = false;
    SetStatus(kFailed);
}

// Returns true as long as a stop is pending, which keeps the normal handlers from running.
bool AtomPlayer::StopHandled()
{
    if (!stopRequest_)
        return false;
    play_ = false;
    unitActive_ = false;
    StopVoice();
    if (streamer_)
        streamer_->Stop();
    // A playing voice goes to state 5 in StopVoice, and VoiceStep moves it to 0 once it no longer
    // plays. The request therefore usually stays open for at least one more pass.
    const bool voiceIdle = forceStop_ || voiceState_ == 0 || voiceState_ == 1 || voiceState_ == 2;
    const bool streamerIdle = forceStop_ || GetStreamerStatus() != cAtomStreamer::kReading;
    if (!voiceIdle || !streamerIdle)
        return true;
    // Reached only when voice and streamer are at rest or the stop is forced, so nothing should
    // still be using the packets and the input cleared here.
    ReleaseVoice();
    ResetUnit();
    input_ = cInput{};
    kind_ = kSourceNone;
    bank_ = nullptr;
    stopRequest_ = false;
    forceStop_ = false;
    SetStatus(kIdle);
    return true;
}

void AtomPlayer::Handle()
{
    if (StopHandled())
        return;
    switch (status_) {
    case kHeader:
        // The first feed turns the pending source into a range. Memory is queued at once, while a
        // stream may need several passes until its first packet arrives.
        if (Feed() && input_.queued)
            AnalyseHeader();
        break;
    case kPositioning:
        Position();
        break;
    case kFirstPacket:
        if (Feed() && input_.queued)
            SetStatus(kPrefill);
        break;
    case kPrefill:
        if (!Feed())
            break;
        // Decoding is allowed from here on. A wave too short to fill every packet leaves through
        // unitEnd_ instead.
        unitActive_ = true;
        if (UnitFull() || unitEnd_)
            SetStatus(kWaitStart);
        break;
    case kWaitStart:
        // A paused player stays here with its packets filled, so lifting the pause starts the
        // sound without waiting for data or decoding.
        if (Feed() && !paused_) {
            play_ = true;
            SetStatus(kPlay);
        }
        break;
    case kPlay:
        if (!Feed())
            break;
        // VoiceStep sets state 1 once the voice has finished the packet marked as last.
        if (voiceState_ == 2) {
            Fail();
        } else if (voiceState_ == 1) {
            if (GetStreamerStatus() == cAtomStreamer::kReading)
                Kit::Report("E2011092003:Though the streamer is still active, voice has stopped.");
            SetStatus(kEnding);
        }
        break;
    case kEnding:
        unitActive_ = false;
        play_ = false;
        // Saved before the voice is released, since GetNumPlayedSamples needs the count
        // afterwards.
        playedAtEnd_ = voice_ ? static_cast<std::int64_t>(voice_->PlayedSamples()) : 0;
        ReleaseVoice();
        // Releases the content the streamer had open.
        if (streamer_)
            streamer_->Stop();
        SetStatus(kEnd);
        break;
    case kEnd:
        break;
    // Runs again in every pass until a stop or a new start. The pending source is dropped once the
    // streamer is at rest, so a failed wave is not picked up by the next Start.
    case kFailed:
        unitActive_ = false;
        play_ = false;
        StopVoice();
        if (streamer_)
            streamer_->Stop();
        if (GetStreamerStatus() != cAtomStreamer::kReading)
            pendingKind_ = kSourceNone;
        break;
    default:
        break;
    }
}

void AtomPlayer::QueueRange(std::uint64_t offset, std::uint64_t end)
{
    // The end is limited first and the offset then to that end, so a range beyond the wave becomes
    // empty instead of getting a negative length.
    end = std::min<std::uint64_t>(end, size_);
    offset = std::min(offset, end);
    if (kind_ == kSourceStreamer) {
        // The streamer reads the range; its packets arrive at the next feeds.
        input_ = cInput{};
        const std::int64_t length = end == kUnknownSize ? -1 : static_cast<std::int64_t>(end - offset);
        // The wave may lie inside a larger file, so its own offset is added to the position within
        // the wave.
        const std::int64_t at = static_cast<std::int64_t>(file_.offset + offset);
        const bool started = file_.id >= 0 ? streamer_->StartContent(file_.binder, file_.id, at, length)
                                           : streamer_->StartFile(file_.binder, file_.path, at, length);
        if (!started) {
            Kit::Report("E2009031604:Failed to start streamer.");
            Fail();
        }
        return;
    }
    // Memory is used in place: the whole range is one input, with no packets to return.
    input_.data = address_ + offset;
    input_.size = static_cast<std::size_t>(end - offset);
    input_.used = 0;
    input_.end = false;
    input_.queued = true;
}

// Keeps input_ supplied and returns false only for a failed player. A true result does not promise
// data, so callers test input_.queued as well.
bool AtomPlayer::Feed()
{
    // kind_ is none only after a start or a completed stop, so the pending source is taken once
    // per playback. A source set later is found here by a player that is already waiting.
    if (kind_ == kSourceNone && pendingKind_ != kSourceNone) {
        kind_ = pendingKind_;
        address_ = pendingAddress_;
        size_ = pendingSize_;
        bank_ = pendingBank_;
        file_ = pendingFile_;
        exhausted_ = false;
        fedOnce_ = true;
        if (kind_ == kSourceStreamer && !SpecStreaming(spec_)) {
            Kit::Report("E2009031603:Player without streaming flag can not play files.");
            Fail();
            return false;
        }
        if (kind_ == kSourceStreamer && !streamer_) {
            Kit::Report("E2009031604:Failed to start streamer.");
            Fail();
            return false;
        }
        QueueRange(0, size_);
        return status_ != kFailed;
    }
    if (kind_ == kSourceStreamer && !exhausted_ && !input_.queued)
        TakePacket();
    // Once the source is exhausted, a single empty input marked as end tells DecodePass to close
    // the last packet. endSent_ prevents a second one.
    if ((kind_ == kSourceNone || exhausted_) && !endSent_ && !input_.queued && fedOnce_) {
        input_ = cInput{};
        input_.end = true;
        input_.queued = true;
        endSent_ = true;
    }
    return status_ != kFailed;
}

void AtomPlayer::TakePacket()
{
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    switch (streamer_->Take(&data, &size)) {
    case cAtomStreamer::kTakeData:
        input_ = cInput{};
        // The data stays in the streamer's memory until InputUsed gives the packet back, so the
        // decoder can read it without a copy.
        input_.data = data;
        input_.size = size;
        input_.queued = true;
        break;
    case cAtomStreamer::kTakeEnd:
        // A stream ends a range just as used-up memory does, so seek and loop handling is shared.
        RangeDone();
        break;
    case cAtomStreamer::kTakeError:
        Kit::Report("W2010120920:Streaming playback error.");
        Fail();
        break;
    case cAtomStreamer::kTakeWait:
        break;
    }
}

// The current input is used up: a streamer packet goes back to the
// streamer, a memory range is done.
void AtomPlayer::InputUsed()
{
    if (kind_ == kSourceStreamer && !input_.end) {
        streamer_->Return();
        input_.queued = false;
        return;
    }
    RangeDone();
}

bool AtomPlayer::AnalyseHeader()
{
    const std::uint8_t* data = input_.data;
    const std::size_t size = input_.size;
    decoder_ = nullptr;
    // The first decoder that accepts the header wins and also fills format_.
    for (auto& d : decoders_)
        if (d && d->TryHeader(data, size, &format_)) {
            decoder_ = d.get();
            break;
        }
    if (!decoder_) {
        std::uint32_t first = 0;
        // Missing bytes count as 0: data starting with "RIFF" gives 0x52494646, and empty data
        // gives 0.
        for (std::size_t i = 0; i < 4; ++i)
            first = (first << 8) | (i < size && data ? data[i] : 0u);
        Kit::Report("E2009010901:Can not decode this file format. (First 4Byte = 0x%08X, Size = %d Byte, Address "
                    "is stored in the last parameter.)",
                    first, static_cast<int>(std::min<std::size_t>(size, 0x7FFFFFFF)));
        Fail();
        return false;
    }
    // The sample buffer was sized for the spec's channels and rate. ResetUnit divides it by the
    // wave's channel count, which must not be larger.
    if (format_.channels > SpecChannels(spec_)) {
        Kit::Report("E2010020422:The number of audio channels is greater than the player's capacity.");
        Fail();
        return false;
    }
    if (format_.samplingRate > SpecRate(spec_)) {
        Kit::Report("E2010020421:The sampling rate of audio data is greater than the player's capacity. (The "
                    "sampling rate of audio data is %d Hz)",
                    format_.samplingRate);
        Fail();
        return false;
    }
    // A streamed HCA header sees only its first packet: count the blocks of
    // the whole wave.
    if (kind_ == kSourceStreamer && format_.format == Platform::kFormatHca && size_ != kUnknownSize &&
        format_.blockSize > 0 && size_ > format_.dataOffset)
        format_.totalSamples = static_cast<std::int64_t>((size_ - format_.dataOffset) / format_.blockSize *
                                                         format_.samplesPerBlock);
    headerKnown_ = true;
    play_ = false;
    // Set before ResetUnit and ComputePerPass, which both use the channel count for their sizes.
    channels_ = format_.channels;
    decoder_->Reset();
    ResetUnit();
    loopCount_ = 0;
    decodedFrames_ = roundFrom_ = 0;
    // The count is the number of times the loop range is played: a limit of 0 gives 1 and a limit
    // of 2 gives 3, while -1 stays endless.
    if (format_.loops) {
        if (loopLimit_ == -1)
            loopCount_ = -1;
        else if (loopLimit_ == -2)
            decoder_->IgnoreLoops();
        else
            loopCount_ = loopLimit_ + 1;
    }
    ComputePerPass(float(format_.samplingRate) * ratio_);
    startSample_ = 0;
    if (startMs_ != 0 && format_.dataOffset > 0) {
        const std::uint64_t granularity = std::max<std::uint32_t>(format_.seekGranularity, 1);
        const std::uint64_t s = std::uint64_t(startMs_) * std::uint64_t(format_.samplingRate) / 1000;
        // Rounded down to the seek granularity: 1500 ms at 48000 Hz is sample 72000, and with a
        // granularity of 1024 playback starts at 71680.
        startSample_ = static_cast<std::int64_t>(s / granularity * granularity);
    }
    Platform::cMixer* mixer = criAtomExAsr_GetMixer();
    voice_ = mixer ? mixer->CreateVoice(channels_, rack_) : nullptr;
    if (!voice_) {
        Kit::Report(mixer ? "E2009010503:Failed to create voice." : "E2010092710:ASR is not initialized.");
        Fail();
        return false;
    }
    voiceState_ = 0;
    // Everything set before the voice existed was only stored, so it is handed over now.
    ApplyEffects();
    if (defaultMatrix_)
        DefaultMapping(channels_);
    // The wave's own volume counts only strictly between 0 and 1; anything else is taken as 1.
    dataLevel_ = format_.volume > 0.0f && format_.volume < 1.0f ? format_.volume : 1.0f;
    levelsDirty_ = true;
    // Scaled to the highest rate the player allows, as the ratio may raise the pitch that far: a
    // 24000 Hz wave of 96000 bit/s in a 48000 Hz player asks for 192000.
    if (streamer_ && format_.samplingRate > 0)
        streamer_->SetReadRate(std::llround(double(SpecRate(spec_)) / double(format_.samplingRate) *
                                            double(format_.bitRate)));
    flags_ = static_cast<std::uint8_t>((loopCount_ != 0 ? kFlagLoop : 0) | (startSample_ > 0 ? kFlagSeek : 0));
    // Without a seek or loop the range already queued runs to the end of the wave, so the
    // positioning statuses are skipped.
    SetStatus(flags_ ? kPositioning : kPrefill);
    return true;
}

void AtomPlayer::ComputePerPass(float rate)
{
    if (channels_ <= 0)
        return;
    const std::int64_t bytes =
        BufferBytes(OutputRate(), channels_, static_cast<std::int64_t>(rate), decodeCount_);
    std::int64_t n = bytes / channels_ / 16;
    if (n > capacity_) {
        Kit::Report("W2010091302:The parameter of audio data exceeds the player's capability.");
        n = capacity_;
    }
    // Sized for the rate actually played, so a slower wave decodes less per pass. At least one
    // frame is kept, as a pass that wants nothing would never fill a packet.
    perPass_ = static_cast<int>(std::max<std::int64_t>(n, 1));
}

void AtomPlayer::DefaultMapping(int channels)
{
    for (auto& r : gains_)
        std::fill(r, r + Platform::kMixerChannels, 0.0f);
    // The first index is the wave's channel, the second the mixer output. Three channels send the
    // third to outputs 4 and 5, five channels leave output 3 unused, and counts without a case map
    // one to one.
    switch (channels) {
    case 1:
        PanRow(0, 0.0f);
        break;
    case 2:
        PanRow(0, -1.0f);
        PanRow(1, 1.0f);
        break;
    case 3:
        gains_[0][0] = gains_[1][1] = 1.0f;
        gains_[2][4] = gains_[2][5] = kCentre;
        break;
    case 4:
        gains_[0][0] = gains_[1][1] = gains_[2][4] = gains_[3][5] = 1.0f;
        break;
    case 5:
        gains_[0][0] = gains_[1][1] = gains_[2][2] = gains_[3][4] = gains_[4][5] = 1.0f;
        break;
    case 7:
        for (int n = 0; n < 6; ++n)
            gains_[n][n] = 1.0f;
        gains_[6][6] = gains_[6][7] = kCentre;
        break;
    default:
        for (int n = 0; n < std::min(channels, Platform::kMixerChannels); ++n)
            gains_[n][n] = 1.0f;
        break;
    }
}

void AtomPlayer::Position()
{
    // The limited first feed: the header part before a seek, else up to
    // the loop end.
    const std::uint64_t limit = (flags_ & kFlagSeek) ? format_.preSeekLength : format_.loopEndOffset;
    // A stream is started again with the shorter range, and kFirstPacket then waits for its data.
    // Memory is already queued and only has its size cut.
    if (kind_ == kSourceStreamer) {
        QueueRange(0, limit);
        if (status_ != kFailed)
            SetStatus(kFirstPacket);
        return;
    }
    if (!input_.queued) {
        Kit::Report("E2010061601:Can not get free packet from data line.");
        return;
    }
    // Only shortens: when the limit lies past the end of the data, the queued size stays.
    input_.size = static_cast<std::size_t>(std::min<std::uint64_t>(limit, input_.size));
    SetStatus(kFirstPacket);
}

// Called when the part before the seek is used up. Returns false when there is no position to jump
// to, and RangeDone then decides how the wave goes on.
bool AtomPlayer::SeekFeed()
{
    if (format_.samplesPerBlock == 0) {
        Kit::Report("E2010012801:Specified audio format is not seekable.");
        return false;
    }
    std::int64_t start = startSample_;
    const bool loops = (flags_ & kFlagLoop) != 0;
    // A start past the loop end is folded back into the loop: for a loop from 1000 to 5000, sample
    // 11000 becomes 1000 + 10000 % 4000 = 3000. The loop count is not reduced for the rounds
    // passed over.
    if (loops && start >= format_.loopEndSample) {
        const std::int64_t length = format_.loopEndSample - format_.loopStartSample;
        start = format_.loopStartSample + (start - format_.loopStartSample) % length;
        startSample_ = start;
    }
    if (start >= format_.totalSamples)
        return false;
    const std::uint64_t block = std::uint64_t(start) / format_.samplesPerBlock;
    std::uint64_t offset = format_.dataOffset + block * format_.blockSize;
    if (offset > 2147483647u) {
        Kit::Report("E2010011910:Seek offset greater than 32bit is not supported.");
        return false;
    }
    // Ranges begin at whole blocks, so the decoder is told to drop the rest: sample 3000 with 1024
    // samples per block starts at block 2 and skips 952.
    decoder_->Skip(start - static_cast<std::int64_t>(block * format_.samplesPerBlock));
    if (loops) {
        // A block position at or beyond the loop's last byte would give an empty range, so the
        // loop start is taken with nothing to skip.
        if (offset >= format_.loopEndOffset) {
            offset = format_.loopStartOffset;
            decoder_->Skip(0);
        }
        QueueRange(offset, format_.loopEndOffset);
    } else {
        QueueRange(offset, size_);
    }
    return true;
}

// Chooses what follows a used-up range: an open seek first, then another round of the loop, else
// the end of the wave.
void AtomPlayer::RangeDone()
{
    input_.queued = false;
    if (flags_ & kFlagSeek) {
        // Cleared before the attempt, so a seek that fails is not tried again after the next
        // range.
        flags_ = static_cast<std::uint8_t>(flags_ & ~kFlagSeek);
        if (SeekFeed())
            return;
        // The jump did not happen, so the played position must not include it.
        startSample_ = 0;
        if (!(flags_ & kFlagLoop)) {
            exhausted_ = true;
            return;
        }
    }
    if (flags_ & kFlagLoop) {
        // A round of the loop that gave no sample (its range past the end of
        // the wave, or data that decodes to nothing) would be gone round for
        // ever inside one decode pass: the wave ends there instead, as one
        // without a loop does.
        const bool fruitless = decodedFrames_ == roundFrom_;
        if (fruitless)
            Kit::Report("AtomPlayer: a round of the loop gives no sample (the loop starts at byte %llu of %llu): the "
                        "wave ends there",
                        static_cast<unsigned long long>(format_.loopStartOffset),
                        static_cast<unsigned long long>(size_));
        // A count of 1 means the round just finished was the last. The wave then ends at the loop
        // end, and bytes after it are not played.
        if (loopCount_ == 0 || loopCount_ == 1 || fruitless) {
            flags_ = static_cast<std::uint8_t>(flags_ & ~kFlagLoop);
        } else {
            if (loopCount_ > 0)
                --loopCount_;
            // Marks where the new round begins, so the next call can tell whether it decoded any
            // frame.
            roundFrom_ = decodedFrames_;
            QueueRange(format_.loopStartOffset, format_.loopEndOffset);
            return;
        }
    }
    exhausted_ = true;
}

// ---- decode unit ----

void AtomPlayer::ResetUnit()
{
    for (int i = 0; i < kOutputPackets; ++i) {
        cOutput& o = outputs_[i];
        o = cOutput{};
        // Before a header has been read the channel count may be 0, and one channel keeps the
        // layout usable.
        const int channels = std::max(channels_, 1);
        o.packet.buffers = BufferCount(channels);
        // Channels lie one after another within a packet: with 2 channels and 768 frames, packet 1
        // channel 1 starts at float (1 x 2 + 1) x 768 = 2304.
        for (int c = 0; c < Platform::kMixerChannels; ++c)
            o.packet.data[c] = c < channels ? buffer_ + (std::size_t(i) * channels + c) * packetFrames_ : nullptr;
    }
    partial_ = -1;
    delivered_ = 0;
    submitHead_ = submitCount_ = 0;
    unitActive_ = unitFailed_ = unitEnd_ = false;
}

// A packet's line is 0 when free, 2 while it is being filled and 1 when it is ready for the voice.
// Full means that none is free and none is half filled.
bool AtomPlayer::UnitFull() const
{
    for (const cOutput& o : outputs_)
        if (o.line == 0)
            return false;
    return partial_ < 0;
}

void AtomPlayer::DecodeStep()
{
    // Packets the voice has read are freed first, so this step can fill them again.
    Reclaim();
    const int passes = DecodePassesPerStep(delivered_);
    for (int i = 0; i < passes && unitActive_ && !unitFailed_ && !unitEnd_; ++i)
        if (!DecodePass())
            break;
}

bool AtomPlayer::DecodePass()
{
    int at = partial_;
    // A half-filled packet is continued before a free one is taken; otherwise the samples would
    // get out of order.
    if (at < 0)
        for (int i = 0; i < kOutputPackets; ++i)
            if (outputs_[i].line == 0) {
                at = i;
                break;
            }
    if (at < 0)
        return false;
    cOutput& o = outputs_[at];
    o.line = 2;
    partial_ = at;
    Platform::MixerPacket& p = o.packet;
    int room = packetFrames_ - static_cast<int>(p.frames);
    // One pass adds at most perPass_ frames and does not run over the packet's end.
    int want = std::min(perPass_, room);
    bool progressed = false;
    while (want > 0) {
        if (!input_.queued) {
            // The fed range is used up: the next range or the end.
            if (status_ == kPositioning || status_ == kFirstPacket || status_ == kFailed)
                break;
            // Feeding inside the pass lets the next loop round or seek range continue in the same
            // packet, so a loop leaves no gap.
            if (!Feed() || !input_.queued)
                break;
        }
        // The end marker carries no data. It closes the unit, and the packet below goes out as the
        // last one, even with 0 frames.
        if (input_.end) {
            unitEnd_ = true;
            input_.queued = false;
            break;
        }
        float* out[Platform::kMixerChannels];
        // Writes behind the frames that earlier passes left in this packet.
        for (int c = 0; c < channels_; ++c)
            out[c] = const_cast<float*>(p.data[c]) + p.frames;
        std::size_t consumed = 0;
        int frames = 0;
        const std::size_t left = input_.size - input_.used;
        const int result = decoder_->Decode(input_.data + input_.used, left, &consumed, out, want, &frames);
        if (result != Platform::kDecodeOk && result != Platform::kDecodeEnd) {
            Kit::Report("E2009051801:Decoding error occurred. (%d)", result);
            unitFailed_ = true;
            return false;
        }
        // Both counts are limited to what the decoder was offered, so neither the input position
        // nor the packet can pass its end.
        consumed = std::min(consumed, left);
        frames = std::clamp(frames, 0, want);
        input_.used += consumed;
        decodedFrames_ += frames;
        p.frames += static_cast<std::uint32_t>(frames);
        want -= frames;
        // A used-up input is exchanged at once. If data remains but the decoder took and gave
        // nothing, the loop stops, since asking again would not get further.
        if (input_.used >= input_.size)
            InputUsed();
        else if (consumed == 0 && frames == 0)
            break;
        progressed = progressed || frames > 0 || consumed > 0;
    }
    room = packetFrames_ - static_cast<int>(p.frames);
    const bool last = unitEnd_;
    // The first four packets go out nearly full, to build up a reserve. After them a partly filled
    // packet is sent as well, because holding it back could leave the voice without samples.
    if (room < kRoomMin || last || (delivered_ > 3 && p.frames > 0)) {
        p.last = last;
        o.line = 1;
        partial_ = -1;
        // The ring keeps the order in which packets were finished, as the slot numbers need not
        // follow it once packets are reused.
        submitOrder_[(submitHead_ + submitCount_) % kOutputPackets] = at;
        ++submitCount_;
        ++delivered_;
    }
    // False tells DecodeStep that more passes are pointless in this step.
    return progressed || last;
}

// ---- output voice ----

void AtomPlayer::ApplyLevels()
{
    // The flag is left set while there is no voice, so the first voice still gets the levels.
    if (!voice_ || !levelsDirty_)
        return;
    voice_->SetLevels(dataLevel_, volume_, rowLevel_, gains_);
    voice_->SetFrequency(float(format_.samplingRate) * ratio_);
    levelsDirty_ = false;
}

// Packets the voice has read go back to the free line.
void AtomPlayer::Reclaim()
{
    while (submitCount_ > 0) {
        cOutput& o = outputs_[submitOrder_[submitHead_]];
        // Stops at the first packet that is not read yet, so packets are freed strictly in play
        // order.
        if (!o.submitted || !o.packet.consumed)
            break;
        o.line = 0;
        o.submitted = false;
        o.packet.frames = 0;
        o.packet.last = false;
        o.packet.consumed = false;
        submitHead_ = (submitHead_ + 1) % kOutputPackets;
        --submitCount_;
    }
}

// Moves the voice by at most one state per pass: 0 to 3 to 4, then 1 when it finishes, or 5 and
// back to 0 when it is stopped.
void AtomPlayer::VoiceStep()
{
    if (!voice_)
        return;
    Reclaim();
    auto submit = [this] {
        for (int i = 0; i < submitCount_; ++i) {
            cOutput& o = outputs_[submitOrder_[(submitHead_ + i) % kOutputPackets]];
            if (o.submitted)
                continue;
            // A refused packet stays in the ring for the next pass. Going on to the one after it
            // would break the play order.
            if (!voice_->Submit(&o.packet))
                break;
            o.submitted = true;
        }
    };
    switch (voiceState_) {
    case 0:
        if (play_)
            voiceState_ = 3;
        break;
    case 3:
        // The stop came before the voice was started, so it passes through state 5 without a call
        // to Stop.
        if (!play_) {
            voiceState_ = 5;
            break;
        }
        // Levels and packets are handed over before Start, so the first samples already have the
        // right gain and pitch.
        ApplyLevels();
        submit();
        voice_->Start();
        voiceState_ = 4;
        break;
    case 4:
        ApplyLevels();
        submit();
        if (!play_) {
            voice_->Stop();
            voiceState_ = 5;
        } else if (voice_->Status() == Platform::kVoiceFinished) {
            voiceState_ = 1;
        }
        break;
    case 5:
        // Waits for the voice to leave the playing status; only then does StopHandled see it as
        // idle.
        if (voice_->Status() != Platform::kVoicePlaying)
            voiceState_ = 0;
        break;
    default:
        break;
    }
}

void AtomPlayer::StopVoice()
{
    play_ = false;
    // Only a voice in state 4 has been started. In state 3 clearing play_ is enough, as VoiceStep
    // reacts to it.
    if (voice_ && voiceState_ == 4) {
        voice_->Stop();
        voiceState_ = 5;
    }
}

void AtomPlayer::ReleaseVoice()
{
    if (voice_) {
        voice_->Flush();
        if (Platform::cMixer* mixer = criAtomExAsr_GetMixer())
            mixer->DestroyVoice(voice_);
    }
    voice_ = nullptr;
    voiceState_ = 0;
    // Empties the ring only; the packets' own flags stay until ResetUnit clears them.
    submitHead_ = submitCount_ = 0;
}
