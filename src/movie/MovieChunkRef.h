#pragma once
// One whole chunk taken from a chunk queue: one region, or two when it
// wraps around the end of the input ring.

#include "movie/MovieQueue.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct MovieChunkRef {
    MovieRegion parts[2];
    int count = 0;
    std::size_t length = 0;
};

enum eMovieGather : int { kGatherEmpty = 0, kGatherNeedMore = 1, kGatherWhole = 2 };

// The first size bytes of what starts with a into head, taking the lane's
// next region into *b when a is shorter; the bytes copied.
std::size_t MovieGatherHead(cMovieQueue& queue, int lane, const MovieRegion& a, MovieRegion* b, std::uint8_t* head,
                            std::size_t size);
// Takes the next whole chunk from the lane (first region plus, when the
// chunk wraps, the start of the second); on anything but kGatherWhole the
// lane is as it was.
eMovieGather MovieTakeChunk(cMovieQueue& queue, int lane, MovieChunkRef* out);
// The chunk back at the front of the lane, pieces in order.
void MovieGiveBackChunk(cMovieQueue& queue, int lane, const MovieChunkRef& chunk);
// The chunk's memory to the queue's free lane: the consumer is done with it.
void MovieFinishChunk(cMovieQueue& queue, const MovieChunkRef& chunk);
// The chunk's bytes, copied only when it wraps (into scratch).
const std::uint8_t* MovieChunkBytes(const MovieChunkRef& chunk, std::vector<std::uint8_t>& scratch);
