#pragma once
// Cuts the input of a movie into whole chunks and hands each, without
// copying, to the first output whose signature (0 = any) and channel
// (-1 = any) match; gives the memory back to the input's free lane once
// the consumer has put it on its own free lane, strictly in stream order.
// Everything lives in one work area the caller gives (WorkSize bytes).

#include "movie/MovieQueue.h"

#include <cstddef>
#include <cstdint>

class UsfDemuxer {
public:
    enum eState : std::uint8_t {
        kIdle = 0, kRunning = 1, kDrained = 2, kFinished = 3,
        // The input holds a chunk that can never be cut: bad data.
        kError = 4,
    };
    static constexpr int kInternalEntries = 128;

    static std::size_t WorkSize(int outputCount);
    // Null when outputCount is negative or the work area is too small.
    static UsfDemuxer* Create(int outputCount, void* work, std::size_t size);
    static void Destroy(UsfDemuxer* demuxer);

    void Reset();
    void SetInput(cMovieQueue* input) { input_ = input; }
    // False for an index out of range.
    bool SetOutput(int index, cMovieQueue* queue, std::uint32_t signature, int channel);
    // The next output of a player that has registered *registered of them;
    // false (with the report) once every slot is taken.
    bool AddOutput(int* registered, cMovieQueue* queue, std::uint32_t signature, int channel);
    void SetDiscardUnmatched(int on) { discardUnmatched = on ? 1 : 0; }
    void Start()
    {
        state_ = kRunning;
        inputEnded = 0;
    }
    void EndInput() { inputEnded = 1; }
    int GetState() const { return state_; }
    int OutputCount() const { return outputCount_; }
    void Execute();
    // The oldest region not yet given back, after the last Execute.
    MovieRegion Peek() const { return peek_; }
    std::size_t PendingBytes() const { return pending_.Amount(cMovieQueue::kDataLane); }

private:
    struct cOutput {
        cMovieQueue* queue = nullptr;
        std::uint32_t signature = 0;
        int channel = -1;
    };

    UsfDemuxer() = default;
    void InstallDiscard();
    // Release of finished regions; false when the pass ends here.
    bool Release(int routed);
    void Route(int routed);

    std::uint8_t ready_ = 0;
    std::uint8_t state_ = kIdle;
    std::uint8_t inputEnded = 0;
    std::uint8_t discardUnmatched = 0;
    int outputCount_ = 0;
    cMovieQueue* input_ = nullptr;
    cOutput* outputs_ = nullptr;
    cMovieQueue pending_;
    cMovieQueue discard_;
    MovieRegion peek_;
};
