#include "movie/UsfDemuxer.h"

#include "movie/MovieChunkRef.h"
#include "movie/UsfChunk.h"
#include "hw/debug/HwDebug.h"

#include <cstring>
#include <limits>
#include <new>

namespace {

constexpr std::size_t kAlign = 8;
constexpr std::size_t kWhole = std::numeric_limits<std::size_t>::max();
// An output takes a chunk only while more entries than this are free.
constexpr int kReserveEntries = 2;

std::size_t AlignUp(std::size_t n) { return (n + kAlign - 1) / kAlign * kAlign; }

struct cLayout {
    std::size_t outputs, pending, discard, total;
};

cLayout LayoutFor(int outputCount, std::size_t outputSize)
{
    cLayout l;
    l.outputs = AlignUp(sizeof(UsfDemuxer));
    l.pending = l.outputs + AlignUp(outputSize * (std::size_t(outputCount) + 1));
    l.discard = l.pending + AlignUp(cMovieQueue::StorageSize(UsfDemuxer::kInternalEntries));
    l.total = l.discard + AlignUp(cMovieQueue::StorageSize(UsfDemuxer::kInternalEntries));
    return l;
}

} // namespace

std::size_t UsfDemuxer::WorkSize(int outputCount)
{
    return outputCount < 0 ? 0 : LayoutFor(outputCount, sizeof(cOutput)).total + kAlign;
}

UsfDemuxer* UsfDemuxer::Create(int outputCount, void* work, std::size_t size)
{
    if (outputCount < 0 || !work || size < WorkSize(outputCount)) {
        HwDebugPrint("[Movie] demultiplexer work area of %zu bytes is too small", size);
        return nullptr;
    }
    std::memset(work, 0, size);
    auto base = reinterpret_cast<std::uintptr_t>(work);
    base = (base + kAlign - 1) / kAlign * kAlign;
    auto* bytes = reinterpret_cast<std::uint8_t*>(base);
    const cLayout l = LayoutFor(outputCount, sizeof(cOutput));
    auto* d = ::new (bytes) UsfDemuxer();
    d->outputCount_ = outputCount;
    d->outputs_ = reinterpret_cast<cOutput*>(bytes + l.outputs);
    for (int i = 0; i <= outputCount; ++i)
        ::new (&d->outputs_[i]) cOutput;
    d->pending_.Init(bytes + l.pending, kInternalEntries);
    d->discard_.Init(bytes + l.discard, kInternalEntries);
    d->InstallDiscard();
    d->ready_ = 1;
    d->state_ = kIdle;
    return d;
}

void UsfDemuxer::Destroy(UsfDemuxer* demuxer)
{
    if (demuxer)
        demuxer->~UsfDemuxer();
}

void UsfDemuxer::InstallDiscard() { outputs_[outputCount_] = cOutput{&discard_, 0, -1}; }

void UsfDemuxer::Reset()
{
    for (MovieRegion r; !(r = pending_.Take(cMovieQueue::kDataLane, kWhole)).Empty();)
        pending_.Append(cMovieQueue::kFreeLane, r);
    for (int i = 0; i < outputCount_; ++i)
        outputs_[i] = cOutput{};
    inputEnded = 0;
    pending_.Reset();
    discard_.Reset();
    InstallDiscard();
    peek_ = {};
    ready_ = 1;
    state_ = kIdle;
}

bool UsfDemuxer::SetOutput(int index, cMovieQueue* queue, std::uint32_t signature, int channel)
{
    if (index < 0 || index >= outputCount_)
        return false;
    outputs_[index] = cOutput{queue, signature, channel};
    return true;
}

bool UsfDemuxer::AddOutput(int* registered, cMovieQueue* queue, std::uint32_t signature, int channel)
{
    if (*registered >= outputCount_) {
        HwDebugPrint("E05063025M:Can't entry output sj to demux more than limit.");
        return false;
    }
    SetOutput((*registered)++, queue, signature, channel);
    return true;
}

// One pass. In: the input queue's data lane, the outputs' free lanes (what
// their consumers are done with). State: the pending queue, every chunk
// delivered and not yet returned, oldest first. Out: chunks appended to
// the outputs' data lanes, finished memory on the input's free lane, the
// state (drained, finished, or the error state for a chunk that can never
// be cut).
void UsfDemuxer::Execute()
{
    if (state_ == kRunning || state_ == kDrained) {
        const int routed = outputCount_ + (discardUnmatched ? 1 : 0);
        if (discardUnmatched)
            for (MovieRegion r; !(r = discard_.Take(cMovieQueue::kDataLane, kWhole)).Empty();)
                discard_.Append(cMovieQueue::kFreeLane, r);
        if (Release(routed) && state_ != kFinished)
            Route(routed);
    }
    peek_ = pending_.Peek(cMovieQueue::kDataLane);
}

bool UsfDemuxer::Release(int routed)
{
    for (;;) {
        MovieRegion r = pending_.Take(cMovieQueue::kDataLane, kWhole);
        if (r.Empty()) {
            if (state_ == kDrained) {
                state_ = kFinished;
                return false;
            }
            return true;
        }
        int found = -1;
        MovieRegion done;
        for (int i = 0; i < routed && found < 0; ++i) {
            if (!outputs_[i].queue)
                continue;
            done = outputs_[i].queue->TakeStartingAt(cMovieQueue::kFreeLane, r.data, r.size);
            if (!done.Empty())
                found = i;
        }
        if (found < 0) {
            pending_.GiveBack(cMovieQueue::kDataLane, r);
            return true;
        }
        MovieRegion head, rest;
        cMovieQueue::Split(r, done.size, &head, &rest);
        input_->Append(cMovieQueue::kFreeLane, head);
        pending_.GiveBack(cMovieQueue::kDataLane, rest);
    }
}

void UsfDemuxer::Route(int routed)
{
    if (!input_)
        return;
    for (;;) {
        MovieRegion s = input_->Take(cMovieQueue::kDataLane, kWhole);
        if (s.Empty()) {
            if (inputEnded)
                state_ = kDrained;
            return;
        }
        if (s.data[0] == 0) {
            std::size_t zeros = 0;
            while (zeros < s.size && s.data[zeros] == 0)
                ++zeros;
            MovieRegion run, rest;
            cMovieQueue::Split(s, zeros, &run, &rest);
            if (pending_.FreeEntries() <= kReserveEntries || discard_.FreeEntries() <= kReserveEntries) {
                input_->GiveBack(cMovieQueue::kDataLane, s);
                return;
            }
            input_->GiveBack(cMovieQueue::kDataLane, rest);
            pending_.Append(cMovieQueue::kDataLane, run);
            discard_.Append(cMovieQueue::kDataLane, run);
            continue;
        }
        // The routing fields, gathered across the wrap when the header itself
        // is split.
        std::uint8_t head[UsfChunk::kRoutingSize];
        MovieRegion s2;
        const std::size_t have = MovieGatherHead(*input_, cMovieQueue::kDataLane, s, &s2, head, sizeof head);
        auto giveBack = [&] {
            input_->GiveBack(cMovieQueue::kDataLane, s2);
            input_->GiveBack(cMovieQueue::kDataLane, s);
        };
        if (have < sizeof head) {
            giveBack();
            if (inputEnded && input_->Amount(cMovieQueue::kDataLane) == have) {
                HwDebugPrint("[Movie] %zu bytes at the end of the input are no chunk", have);
                state_ = kError;
            }
            return;
        }
        std::uint32_t signature = 0, chunkSize = 0;
        UsfChunk::ReadSignatureAndSize(head, sizeof head, &signature, &chunkSize);
        const std::uint64_t length = UsfChunk::Length(chunkSize);
        const std::size_t capacity = input_->Capacity();
        // A chunk must hold the routing fields it is routed by.
        if (UsfChunk::ReadPayloadOffset(head, sizeof head) == 0 || length < sizeof head ||
            (capacity && length > capacity)) {
            giveBack();
            HwDebugPrint("[Movie] chunk %08x of %llu bytes cannot be read (payload offset %u, input of %zu bytes)",
                         signature, static_cast<unsigned long long>(length),
                         UsfChunk::ReadPayloadOffset(head, sizeof head), capacity);
            state_ = kError;
            return;
        }
        MovieRegion pieces[2];
        int count = 1;
        MovieRegion rest;
        if (s.size >= length) {
            input_->GiveBack(cMovieQueue::kDataLane, s2);
            cMovieQueue::Split(s, static_cast<std::size_t>(length), &pieces[0], &rest);
        } else {
            if (s2.Empty())
                s2 = input_->Take(cMovieQueue::kDataLane, kWhole);
            if (s.size + s2.size < length) {
                giveBack();
                if (inputEnded && input_->Amount(cMovieQueue::kDataLane) < length) {
                    HwDebugPrint("[Movie] the input ends inside chunk %08x", signature);
                    state_ = kError;
                }
                return;
            }
            pieces[0] = s;
            cMovieQueue::Split(s2, static_cast<std::size_t>(length - s.size), &pieces[1], &rest);
            count = 2;
        }
        input_->GiveBack(cMovieQueue::kDataLane, rest);
        const int channel = head[12];
        int target = -1;
        for (int i = 0; i < routed && target < 0; ++i) {
            const cOutput& o = outputs_[i];
            if (o.queue && (o.signature == 0 || o.signature == signature) && (o.channel == -1 || o.channel == channel))
                target = i;
        }
        cMovieQueue* out = target >= 0 ? outputs_[target].queue : nullptr;
        if (!out || pending_.FreeEntries() <= kReserveEntries || out->FreeEntries() <= kReserveEntries) {
            for (int i = count; i-- > 0;)
                input_->GiveBack(cMovieQueue::kDataLane, pieces[i]);
            return;
        }
        for (int i = 0; i < count; ++i) {
            out->Append(cMovieQueue::kDataLane, pieces[i]);
            pending_.Append(cMovieQueue::kDataLane, pieces[i]);
        }
    }
}
