/*
 * Mixes voices into racks of buses and the racks into one interleaved master. For each block
 * RenderBlock swaps in the inputs left by the last block, adds the voices, then renders the racks,
 * each from its highest bus down to bus 0, whose output is the rack's master; the output rack
 * gathers the others' masters in its own bus 0. Settings calls and rendering share a lock per
 * rack, so a change lands between uses of that rack. Initialize and Finalize replace buffers and
 * voices outside those locks and must not run during Render.
 */
#include "platform/audio/Mixer.h"

#include "platform/audio/SampleLoops.h"
#include "platform/kit/Kit.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace Platform {

namespace {

constexpr int kMinRate = 8000, kMaxRate = 192000;
constexpr int kStageSize = kMixerBlock * 16 + 8;
// The square root of one half, which halves a signal's power.
constexpr float kMinus3dB = 0.70710677f;

bool BusInRange(int bus)
{
    if (bus >= 0 && bus < kMixerBuses)
        return true;
    Kit::Report("E09091401AS:Invalid bus number: %d", bus);
    return false;
}

void Identity(float m[kMixerChannels][kMixerChannels])
{
    for (int i = 0; i < kMixerChannels; ++i)
        for (int o = 0; o < kMixerChannels; ++o)
            m[i][o] = i == o ? 1.0f : 0.0f;
}

} // namespace

// Arguments out of range are refused before anything changes. Success replaces all voices and
// buffers, so pointers from an earlier CreateVoice are no longer valid.
bool cMixer::Initialize(int rate, int channels, int maxVoices)
{
    if (rate < kMinRate || rate > kMaxRate || channels < 1 || channels > kMixerChannels || maxVoices < 0)
        return false;
    rate_ = rate;
    channels_ = channels;
    voices_.assign(static_cast<std::size_t>(maxVoices), cMixerVoice{});
    const std::size_t perBus = std::size_t(channels) * kMixerBlock;
    // The factor 2 gives each bus channel two blocks: the input of this block and the one
    // collected for the next. The buses keep raw pointers into this vector, so it must not be
    // resized without handing them out again.
    busMemory_.assign(perBus * 2 * kMixerBuses * kMixerRacks, 0.0f);
    float* at = busMemory_.data();
    for (cRack& r : racks_)
        for (cBus& b : r.buses)
            for (int c = 0; c < channels; ++c) {
                b.in[c] = at, at += kMixerBlock;
                b.next[c] = at, at += kMixerBlock;
            }
    stageSize_ = kStageSize;
    // Sized by kMixerChannels, not by channels, because a voice may have more channels than the
    // mixer's output. The four extra blocks per channel serve voiceOut_ and the work_ buffers.
    scratch_.assign(std::size_t(kMixerChannels) * (kStageSize + 4 * kMixerBlock), 0.0f);
    at = scratch_.data();
    for (int c = 0; c < kMixerChannels; ++c) {
        stage_[c] = at, at += kStageSize;
        voiceOut_[c] = at, at += kMixerBlock;
        for (auto& w : work_)
            w[c] = at, at += kMixerBlock;
    }
    for (int r = 0; r < kMixerRacks; ++r) {
        // ResetRack leaves the output mode and the analyzers alone, so both are put back
        // separately here.
        ResetRack(r);
        racks_[r].mode = kOutputAsIs;
        for (cBus& b : racks_[r].buses)
            b.analyzer.Detach();
    }
    return true;
}

void cMixer::Finalize()
{
    // Drops the effect chains, so the racks no longer use the work memory their callers supplied.
    for (int r = 0; r < kMixerRacks; ++r)
        ResetRack(r);
    voices_.clear();
    busMemory_.clear();
    scratch_.clear();
    rate_ = channels_ = 0;
}

cMixerVoice* cMixer::CreateVoice(int channels, int rack)
{
    if (channels < 1 || channels > kMixerChannels || rack < 0 || rack >= kMixerRacks || !Initialized())
        return nullptr;
    for (cMixerVoice& v : voices_)
        if (!v.used_) {
            // The pointer handed out is into voices_, which keeps its size until Initialize or
            // Finalize; a full array gives null instead of growing.
            v.Reset(channels, rack, float(rate_));
            return &v;
        }
    return nullptr;
}

void cMixer::DestroyVoice(cMixerVoice* voice)
{
    if (!voice)
        return;
    voice->Flush();
    voice->used_ = false;
}

void cMixer::PreStep()
{
    for (cMixerVoice& v : voices_)
        if (v.used_)
            v.PreStep();
}

void cMixer::PostStep()
{
    for (cMixerVoice& v : voices_)
        if (v.used_)
            v.PostStep();
}

// A bad rack fails silently, a bad bus number is also reported. Only the address is worked out
// here: callers take the rack's lock before they touch the bus.
cMixer::cBus* cMixer::BusOf(int rack, int bus)
{
    if (rack < 0 || rack >= kMixerRacks || !BusInRange(bus))
        return nullptr;
    return &racks_[rack].buses[bus];
}

const cMixer::cBus* cMixer::BusOf(int rack, int bus) const { return const_cast<cMixer*>(this)->BusOf(rack, bus); }

bool cMixer::SetOutputMode(int rack, int mode)
{
    if (rack < 0 || rack >= kMixerRacks || mode < kOutputAsIs || mode > kOutputMode3)
        return false;
    if (mode == kOutputMode3) {
        // The exchange lets one report through for the mixer's whole life, whichever rack or
        // thread asks first.
        if (!mode3Reported_.exchange(true))
            Kit::Report("W09091411AS:Output mode 3 is mixed as stereo.");
    }
    std::lock_guard<std::mutex> guard(racks_[rack].lock);
    racks_[rack].mode = mode;
    return true;
}

int cMixer::OutputMode(int rack) const
{
    if (rack < 0 || rack >= kMixerRacks)
        return -1;
    std::lock_guard<std::mutex> guard(racks_[rack].lock);
    return racks_[rack].mode;
}

bool cMixer::SetBusVolume(int rack, int bus, float volume)
{
    cBus* b = BusOf(rack, bus);
    if (!b)
        return false;
    std::lock_guard<std::mutex> guard(racks_[rack].lock);
    b->volume = volume;
    return true;
}

// The first index is the input channel and the second the output channel: matrix[2][0] is how much
// of channel 2 goes to channel 0.
bool cMixer::SetBusMatrix(int rack, int bus, const float matrix[kMixerChannels][kMixerChannels])
{
    cBus* b = BusOf(rack, bus);
    if (!b || !matrix)
        return false;
    std::lock_guard<std::mutex> guard(racks_[rack].lock);
    std::memcpy(b->matrix, matrix, sizeof(b->matrix));
    return true;
}

bool cMixer::SetBusSends(int rack, int bus, const MixerSend* sends, int count)
{
    cBus* b = BusOf(rack, bus);
    if (!b || count < 0 || count > kMixerBuses || (count > 0 && !sends))
        return false;
    // The whole list is checked before the lock is taken, so a refused list leaves the old sends
    // in force. A bus may send to itself; that sound returns one block later.
    for (int i = 0; i < count; ++i)
        if (!BusInRange(sends[i].bus) || sends[i].type < kSendPostMatrix || sends[i].type > kSendPostVolume)
            return false;
    std::lock_guard<std::mutex> guard(racks_[rack].lock);
    std::copy(sends, sends + count, b->sends);
    b->sendCount = count;
    return true;
}

bool cMixer::SetBusSendLevel(int rack, int bus, int destination, float level)
{
    cBus* b = BusOf(rack, bus);
    if (!b || !BusInRange(destination))
        return false;
    std::lock_guard<std::mutex> guard(racks_[rack].lock);
    // Changes the first send to that destination, whatever its type; a second one to the same bus
    // keeps its level.
    for (int i = 0; i < b->sendCount; ++i)
        if (b->sends[i].bus == destination) {
            b->sends[i].level = level;
            return true;
        }
    if (b->sendCount >= kMixerBuses)
        return false;
    // A destination not yet in the list gets a new send, taken after the matrix.
    b->sends[b->sendCount++] = {destination, kSendPostMatrix, level};
    return true;
}

// Empty slots cost nothing, so an empty list needs 0 bytes; -1 means that one effect has no work
// size and the chain cannot be built.
std::int64_t cMixer::EffectChainWorkSize(const MixerEffectList& list)
{
    std::int64_t total = 0;
    for (int s = 0; s < kMixerEffectSlots; ++s) {
        if (list.ids[s] == 0)
            continue;
        const std::size_t size = MixerEffectWorkSize(list.ids[s], list.slots[s].rate, list.slots[s].channels);
        if (size == 0)
            return -1;
        total += static_cast<std::int64_t>(size);
    }
    return total;
}

// The work memory stays the caller's and has to outlive the chain, until the chain is cleared or
// replaced or the rack is reset. It must start on a 16-byte boundary; null passes only when the
// list needs no memory. Failed checks leave the old chain running.
bool cMixer::CreateEffectChain(int rack, int bus, const MixerEffectList& list, void* work, std::size_t size)
{
    cBus* b = BusOf(rack, bus);
    const std::int64_t need = EffectChainWorkSize(list);
    if (!b || need < 0 || static_cast<std::uint64_t>(need) > size || (need > 0 && !work) ||
        reinterpret_cast<std::uintptr_t>(work) % 16 != 0)
        return false;
    std::lock_guard<std::mutex> guard(racks_[rack].lock);
    b->effectCount = 0;
    auto* at = static_cast<std::uint8_t*>(work);
    for (int s = 0; s < kMixerEffectSlots; ++s) {
        const std::uint32_t id = list.ids[s];
        if (id == 0)
            continue;
        const MixerEffectList::Slot& slot = list.slots[s];
        // Used slots are packed together in order: effects in slots 0 and 2 become effects 0 and
        // 1. Later calls therefore look them up by id, not by slot.
        b->effects[b->effectCount++] = cMixerEffect::Create(id, slot.rate, slot.channels, list.bypass[s] != 0, at);
        // Advances by the same sizes that EffectChainWorkSize added up, so the last effect ends
        // within the checked size.
        at += MixerEffectWorkSize(id, slot.rate, slot.channels);
    }
    return true;
}

void cMixer::ClearEffectChain(int rack, int bus)
{
    cBus* b = BusOf(rack, bus);
    if (!b)
        return;
    // RenderRack holds this lock while effects run, so once this returns no render is using the
    // chain and the caller may release its work memory.
    std::lock_guard<std::mutex> guard(racks_[rack].lock);
    b->effectCount = 0;
}

bool cMixer::SetEffectParameters(int rack, int bus, std::uint32_t id, const float* values, int count)
{
    cBus* b = BusOf(rack, bus);
    if (!b)
        return false;
    std::lock_guard<std::mutex> guard(racks_[rack].lock);
    // If a chain holds the same id twice, only the first effect is reached.
    for (int i = 0; i < b->effectCount; ++i)
        if (b->effects[i]->Id() == id) {
            b->effects[i]->SetParameters(values, count);
            return true;
        }
    return false;
}

bool cMixer::EffectParameters(int rack, int bus, std::uint32_t id, float out[kMixerEffectMaxParameters]) const
{
    const cBus* b = BusOf(rack, bus);
    if (!b)
        return false;
    std::lock_guard<std::mutex> guard(racks_[rack].lock);
    for (int i = 0; i < b->effectCount; ++i)
        if (b->effects[i]->Id() == id) {
            // Copies the full parameter array whatever the effect, so out needs room for
            // kMixerEffectMaxParameters floats.
            std::memcpy(out, b->effects[i]->Parameters(), sizeof(float) * kMixerEffectMaxParameters);
            return true;
        }
    return false;
}

int cMixer::EffectCount(int rack, int bus) const
{
    const cBus* b = BusOf(rack, bus);
    if (!b)
        return -1;
    std::lock_guard<std::mutex> guard(racks_[rack].lock);
    return b->effectCount;
}

bool cMixer::BusSettings(int rack, int bus, float* volume, float matrix[kMixerChannels][kMixerChannels],
                         MixerSend sends[kMixerBuses], int* sendCount) const
{
    const cBus* b = BusOf(rack, bus);
    if (!b || !volume || !matrix || !sends || !sendCount)
        return false;
    std::lock_guard<std::mutex> guard(racks_[rack].lock);
    *volume = b->volume;
    std::memcpy(matrix, b->matrix, sizeof(b->matrix));
    // Entries past the send count are left as the caller had them.
    std::copy(b->sends, b->sends + b->sendCount, sends);
    *sendCount = b->sendCount;
    return true;
}

bool cMixer::AttachAnalyzer(int rack, int bus, int intervalMs, int holdMs)
{
    cBus* b = BusOf(rack, bus);
    if (!b || !Initialized())
        return false;
    std::lock_guard<std::mutex> guard(racks_[rack].lock);
    // Attaching again restarts the measurement and clears the held peaks.
    b->analyzer.Configure(channels_, float(rate_), intervalMs, holdMs);
    return true;
}

bool cMixer::AnalyzerInfo(int rack, int bus, MixerAnalyzerInfo* out) const
{
    const cBus* b = BusOf(rack, bus);
    if (!b || !out)
        return false;
    std::lock_guard<std::mutex> guard(racks_[rack].lock);
    *out = b->analyzer.Info();
    // Gives the mixer's channel count even when no analyzer was ever attached to the bus.
    out->channels = channels_;
    return true;
}

void cMixer::ResetBus(cBus& b)
{
    b.volume = 1.0f;
    Identity(b.matrix);
    b.sendCount = 0;
    b.effectCount = 0;
    // The buffers are not cleared: with the flags down their old contents count as absent, and the
    // next write replaces them.
    b.inUsed = b.nextUsed = false;
}

void cMixer::ResetRack(int rack)
{
    if (rack < 0 || rack >= kMixerRacks)
        return;
    std::lock_guard<std::mutex> guard(racks_[rack].lock);
    for (cBus& b : racks_[rack].buses)
        ResetBus(b);
}

// Inputs: the voices (played state, packets) and every rack's buses;
// frames in blocks of kMixerBlock. State: the buses' next-block inputs and
// the effects' and analyzers' memories. Output: the interleaved master.
void cMixer::Render(float* out, int frames, int outChannels)
{
    if (!out || frames <= 0 || outChannels <= 0)
        return;
    if (!Initialized()) {
        std::fill(out, out + std::size_t(frames) * std::size_t(outChannels), 0.0f);
        return;
    }
    for (int done = 0; done < frames; done += kMixerBlock) {
        const int n = std::min(kMixerBlock, frames - done);
        RenderBlock(out + std::size_t(done) * std::size_t(outChannels), n, outChannels);
    }
}

// The first source of a block overwrites the buffer and later ones add to it, which saves clearing
// every bus in advance. A level of 0 leaves the flag down, so a bus fed only by such sends can
// still be skipped as silent.
void cMixer::AddTo(cBus& dest, bool sameBlock, const float* const* source, float level, int frames)
{
    if (level == 0.0f)
        return;
    float* const* d = sameBlock ? dest.in : dest.next;
    bool& used = sameBlock ? dest.inUsed : dest.nextUsed;
    for (int c = 0; c < channels_; ++c) {
        if (used)
            SampleLoop::MulAdd(d[c], source[c], level, frames);
        else
            SampleLoop::Scale(d[c], source[c], level, frames);
    }
    used = true;
}

void cMixer::RenderBlock(float* out, int frames, int outChannels)
{
    for (cRack& r : racks_) {
        std::lock_guard<std::mutex> guard(r.lock);
        for (cBus& b : r.buses) {
            // Swapping pointers turns what was collected for the next block into this block's
            // input without a copy. All racks swap before any voice or rack adds sound.
            for (int c = 0; c < channels_; ++c)
                std::swap(b.in[c], b.next[c]);
            b.inUsed = b.nextUsed;
            b.nextUsed = false;
        }
    }
    for (cMixerVoice& v : voices_) {
        if (!v.used_ || v.status_ != kVoicePlaying)
            continue;
        const int n = v.Render(voiceOut_, frames, stage_, stageSize_);
        if (n <= 0)
            continue;
        const cMixerVoice::cState& s = v.played_state_;
        cRack& r = racks_[v.rack_];
        // Taken after the voice has rendered, so a settings call waits only for the mixing into
        // the buses.
        std::lock_guard<std::mutex> guard(r.lock);
        for (int bus = 0; bus < kMixerVoiceSends; ++bus) {
            const float level = s.sends[bus];
            if (level == 0.0f)
                continue;
            cBus& b = r.buses[bus];
            if (!b.inUsed) {
                // Clears the whole block, not just n frames: a voice that ends early adds fewer
                // samples, and the rest must not be old sound.
                for (int c = 0; c < channels_; ++c)
                    SampleLoop::Zero(b.in[c], frames);
                b.inUsed = true;
            }
            for (int o = 0; o < channels_; ++o) {
                float* y = b.in[o];
                for (int c = 0; c < v.channels_; ++c) {
                    // The voice's gain from channel c to output o, times its send: 0.5 at a send
                    // of 0.5 adds a quarter of the sample.
                    const float g = s.gains[c][o] * level;
                    if (g == 0.0f)
                        continue;
                    SampleLoop::MulAdd(y, voiceOut_[c], g, n);
                }
            }
        }
    }
    // The output rack has to come last: the others add their masters to its input, and the copy
    // below reads the master it leaves in work_.
    for (int rack = 0; rack < kMixerRacks; ++rack)
        RenderRack(rack, frames);

    // work_[2] holds the output rack's master.
    const int shared = std::min(outChannels, channels_);
    // No fold happens here: six mixer channels into two outputs keep the first two and drop the
    // rest, while two into six leave the other four silent. Folding is the output mode's work.
    for (int o = 0; o < shared; ++o)
        SampleLoop::Interleave(out + o, outChannels, work_[2][o], frames);
    for (int o = shared; o < outChannels; ++o)
        SampleLoop::ZeroInterleaved(out + o, outChannels, frames);
}

// A bus without effects counts as at rest.
bool cMixer::EffectsAtRest(const cBus& b)
{
    for (int e = 0; e < b.effectCount; ++e)
        if (b.effects[e] == nullptr || !b.effects[e]->AtRest())
            return false;
    return true;
}

void cMixer::RenderRack(int rack, int frames)
{
    cRack& r = racks_[rack];
    std::lock_guard<std::mutex> guard(r.lock);
    float* const* master = work_[2];
    bool masterLive = false;
    // Running downwards decides the delay of a send: bus 5 reaches bus 2 within this block, but
    // bus 2 reaches bus 5, or itself, one block later. Loops between buses therefore cannot hang,
    // they only echo by a block.
    for (int index = kMixerBuses - 1; index >= 0; --index) {
        cBus& b = r.buses[index];
        // A bus without input whose effects are at rest gives silence: the
        // same as one without effects (its effects keep at rest).
        if (!b.inUsed && EffectsAtRest(b)) {
            // A skipped bus still feeds its meter silence, so its levels fall and its held peak
            // runs out.
            if (b.analyzer.Attached()) {
                for (int c = 0; c < channels_; ++c)
                    SampleLoop::Zero(work_[1][c], frames);
                b.analyzer.Process(work_[1], frames);
            }
            continue;
        }
        // Effects that are not at rest, such as one still sounding out, need a silent input to go
        // on.
        if (!b.inUsed)
            for (int c = 0; c < channels_; ++c)
                SampleLoop::Zero(b.in[c], frames);
        // Each effect works in place on the previous one's output, so even the sends before the
        // volume carry the effects.
        for (int e = 0; e < b.effectCount; ++e)
            b.effects[e]->Process(b.in, frames);
        auto sendAll = [&](int type, const float* const* source) {
            for (int s = 0; s < b.sendCount; ++s)
                if (b.sends[s].type == type)
                    AddTo(r.buses[b.sends[s].bus], b.sends[s].bus < index, source, b.sends[s].level, frames);
        };
        sendAll(kSendPreVolume, b.in);
        float* const* v = work_[0];
        for (int c = 0; c < channels_; ++c)
            SampleLoop::Scale(v[c], b.in[c], b.volume, frames);
        sendAll(kSendPostVolume, v);
        // Bus 0 writes to the master buffer, which must survive the loop; the other buses share
        // work_[1] in turn. Their sound goes on only through sends, so a bus above 0 without any
        // is metered but not heard.
        float* const* m = index == 0 ? master : work_[1];
        for (int o = 0; o < channels_; ++o) {
            float* y = m[o];
            SampleLoop::Zero(y, frames);
            for (int c = 0; c < channels_; ++c) {
                const float g = b.matrix[c][o];
                if (g == 0.0f)
                    continue;
                SampleLoop::MulAdd(y, v[c], g, frames);
            }
        }
        sendAll(kSendPostMatrix, m);
        b.analyzer.Process(m, frames);
        if (index == 0)
            masterLive = true;
    }
    // Without this a rack whose bus 0 was skipped would pass on the master that an earlier rack or
    // block left in the buffer.
    if (!masterLive)
        for (int c = 0; c < channels_; ++c)
            SampleLoop::Zero(master[c], frames);
    // Comes after bus 0's sends and analyzer, so these see the channels before any fold.
    ApplyMode(r.mode, master, frames);
    if (rack != kMixerOutputRack && masterLive) {
        // Racks lock in index order: the output rack is always last.
        std::lock_guard<std::mutex> output(racks_[kMixerOutputRack].lock);
        AddTo(racks_[kMixerOutputRack].buses[0], true, master, 1.0f, frames);
    }
}

// Stereo fold: left = L + (C + SL + BL) x -3 dB, right likewise; the low
// frequency channel is dropped. Mono: half the sum of the two, on both
// front channels. Mode 3 is mixed as stereo.
void cMixer::ApplyMode(int mode, float* const* master, int frames)
{
    if (mode == kOutputAsIs || channels_ < 2)
        return;
    // Speakers beyond the mixer's channel count give null and add nothing to the fold.
    auto ch = [&](int c) { return c < channels_ ? master[c] : nullptr; };
    float* l = master[kSpeakerFrontLeft];
    float* rr = master[kSpeakerFrontRight];
    const int lefts[] = {kSpeakerCentre, kSpeakerSurroundLeft, kSpeakerBackLeft};
    const int rights[] = {kSpeakerCentre, kSpeakerSurroundRight, kSpeakerBackRight};
    for (int k = 0; k < frames; ++k) {
        // With left 0.5, centre 0.2 and surround left 0.1 the new left is 0.5 + 0.7071 x 0.3 =
        // about 0.712. Nothing limits the sum: four full-scale channels reach about 3.12.
        float a = l[k], b = rr[k];
        for (int i = 0; i < 3; ++i) {
            if (const float* x = ch(lefts[i]))
                a += kMinus3dB * x[k];
            if (const float* x = ch(rights[i]))
                b += kMinus3dB * x[k];
        }
        // Left 0.6 and right 0.2 put 0.4 on both.
        if (mode == kOutputMono)
            a = b = 0.5f * (a + b);
        l[k] = a;
        rr[k] = b;
    }
    // The folded channels are silenced, or they would be heard a second time beside the front
    // pair.
    for (int c = 2; c < channels_; ++c)
        SampleLoop::Zero(master[c], frames);
}

} // namespace Platform
