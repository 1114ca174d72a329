/*
 * Cuts whole chunks off the front of a queue lane, where a chunk may lie in one region or run on
 * into a second. MovieTakeChunk has MovieGatherHead assemble the header, reads the length from it
 * and splits the regions there. A taken chunk is read through MovieChunkBytes and then goes either
 * back to its lane or on to the free lane.
 */
#include "movie/MovieChunkRef.h"

#include "movie/UsfChunk.h"

#include <cstring>
#include <limits>

namespace {

constexpr std::size_t kWhole = std::numeric_limits<std::size_t>::max();

} // namespace

std::size_t MovieGatherHead(cMovieQueue& queue, int lane, const MovieRegion& a, MovieRegion* b, std::uint8_t* head,
                            std::size_t size)
{
    std::size_t have = a.size < size ? a.size : size;
    std::memcpy(head, a.data, have);
    if (have < size) {
        *b = queue.Take(lane, kWhole);
        const std::size_t more = b->size < size - have ? b->size : size - have;
        // memcpy may not be given a null pointer even for zero bytes, so an empty second region is
        // skipped.
        if (more)
            std::memcpy(head + have, b->data, more);
        have += more;
    }
    return have;
}

eMovieGather MovieTakeChunk(cMovieQueue& queue, int lane, MovieChunkRef* out)
{
    MovieRegion a = queue.Take(lane, kWhole);
    if (a.Empty())
        return kGatherEmpty;
    MovieRegion b{};
    // GiveBack puts a region at the front of the lane, so b goes first and a ends up ahead of it
    // again.
    auto giveBack = [&] {
        queue.GiveBack(lane, b);
        queue.GiveBack(lane, a);
        return kGatherNeedMore;
    };
    std::uint8_t head[UsfChunk::kRoutingSize];
    if (MovieGatherHead(queue, lane, a, &b, head, sizeof head) < sizeof head)
        return giveBack();
    std::uint32_t signature = 0, chunkSize = 0;
    UsfChunk::ReadSignatureAndSize(head, sizeof head, &signature, &chunkSize);
    const std::uint64_t length = UsfChunk::Length(chunkSize);
    MovieChunkRef chunk;
    chunk.length = static_cast<std::size_t>(length);
    MovieRegion rest;
    // With 100 bytes in a and a length of 60, part 0 gets 60 and the other 40 return to the lane.
    // b goes back before them, so it stays behind them.
    if (a.size >= length) {
        queue.GiveBack(lane, b);
        cMovieQueue::Split(a, chunk.length, &chunk.parts[0], &rest);
        queue.GiveBack(lane, rest);
        chunk.count = 1;
    } else {
        if (b.Empty())
            b = queue.Take(lane, kWhole);
        // With 40 bytes of a 100-byte chunk in a, the first 60 of b complete it.
        const std::uint64_t need = length - a.size;
        if (b.size < need)
            return giveBack();
        chunk.parts[0] = a;
        cMovieQueue::Split(b, static_cast<std::size_t>(need), &chunk.parts[1], &rest);
        queue.GiveBack(lane, rest);
        chunk.count = 2;
    }
    *out = chunk;
    return kGatherWhole;
}

void MovieGiveBackChunk(cMovieQueue& queue, int lane, const MovieChunkRef& chunk)
{
    for (int i = chunk.count; i-- > 0;)
        queue.GiveBack(lane, chunk.parts[i]);
}

void MovieFinishChunk(cMovieQueue& queue, const MovieChunkRef& chunk)
{
    for (int i = 0; i < chunk.count; ++i)
        queue.Append(cMovieQueue::kFreeLane, chunk.parts[i]);
}

const std::uint8_t* MovieChunkBytes(const MovieChunkRef& chunk, std::vector<std::uint8_t>& scratch)
{
    if (chunk.count == 1)
        return chunk.parts[0].data;
    // The returned pointer holds only until scratch is next resized.
    scratch.resize(chunk.length);
    std::memcpy(scratch.data(), chunk.parts[0].data, chunk.parts[0].size);
    std::memcpy(scratch.data() + chunk.parts[0].size, chunk.parts[1].data, chunk.parts[1].size);
    return scratch.data();
}
