#pragma once
// The input of a demultiplexer: a ring of bytes that file data is copied
// into (free lane -> data lane), or a block of memory handed over whole.

#include "movie/MovieQueue.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class cMovieInput {
public:
    static constexpr int kEntries = 64;

    cMovieInput();
    cMovieInput(const cMovieInput&) = delete;
    cMovieInput& operator=(const cMovieInput&) = delete;

    // A ring of size bytes, all free.
    void UseRing(std::size_t size);
    // The caller's block as the whole input (it must outlive the input).
    void UseMemory(const std::uint8_t* data, std::size_t size);
    // Copies as much of data as the ring has room for; the bytes taken.
    std::size_t Feed(const std::uint8_t* data, std::size_t size);
    cMovieQueue& Queue() { return queue_; }

private:
    std::vector<MovieRegion> storage_;
    std::vector<std::uint8_t> ring_;
    cMovieQueue queue_;
};
