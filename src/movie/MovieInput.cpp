/*
 * Moves input bytes through a queue of regions: Feed takes free regions, fills them and appends
 * them to the data lane. Room comes back only when the consumer returns regions to the free lane.
 */
#include "movie/MovieInput.h"

#include <cstring>
#include <limits>

cMovieInput::cMovieInput() : storage_(std::size_t(kEntries) * cMovieQueue::kLanes)
{
    queue_.Init(storage_.data(), kEntries);
}

void cMovieInput::UseRing(std::size_t size)
{
    // assign may move the buffer, so the regions that point into it are dropped before the new one
    // is added.
    ring_.assign(size, 0);
    queue_.Reset();
    queue_.SetCapacity(size);
    queue_.Append(cMovieQueue::kFreeLane, MovieRegion{ring_.data(), ring_.size()});
}

void cMovieInput::UseMemory(const std::uint8_t* data, std::size_t size)
{
    ring_.clear();
    queue_.Reset();
    queue_.SetCapacity(size);
    // The demultiplexer never writes through the input's regions.
    queue_.Append(cMovieQueue::kDataLane, MovieRegion{const_cast<std::uint8_t*>(data), size});
}

std::size_t cMovieInput::Feed(const std::uint8_t* data, std::size_t size)
{
    std::size_t fed = 0;
    while (fed < size) {
        MovieRegion space = queue_.Take(cMovieQueue::kFreeLane, size - fed);
        // Feeding 100 bytes into 60 free ones ends here and returns 60.
        if (space.Empty())
            break;
        std::memcpy(space.data, data + fed, space.size);
        fed += space.size;
        queue_.Append(cMovieQueue::kDataLane, space);
    }
    return fed;
}
