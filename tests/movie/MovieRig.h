#pragma once
// Queues and a demultiplexer over test bytes.

#include "movie/MovieQueue.h"
#include "movie/UsfDemuxer.h"

#include <cstdint>
#include <memory>
#include <vector>

struct cTestQueue {
    explicit cTestQueue(int entries = 64) : storage(std::size_t(entries) * cMovieQueue::kLanes)
    {
        queue.Init(storage.data(), entries);
    }
    std::vector<MovieRegion> storage;
    cMovieQueue queue;
};

struct cTestDemuxer {
    explicit cTestDemuxer(int outputs) : work(UsfDemuxer::WorkSize(outputs))
    {
        demuxer = UsfDemuxer::Create(outputs, work.data(), work.size());
    }
    ~cTestDemuxer() { UsfDemuxer::Destroy(demuxer); }
    std::vector<std::uint8_t> work;
    UsfDemuxer* demuxer = nullptr;
};

// The whole of bytes as data in the input; the input knows its size.
inline void FillInput(cMovieQueue& input, std::vector<std::uint8_t>& bytes)
{
    input.SetCapacity(bytes.size());
    input.Append(cMovieQueue::kDataLane, MovieRegion{bytes.data(), bytes.size()});
}
