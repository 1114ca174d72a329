#pragma once
// One slot of the movie pool: a player, the movie's id, and the status and
// control blocks passed to and from the player at each Sync.

#include <atomic>
#include <cstdint>

#include "sound/MovieFront.h"

class cMovieSlot {
public:
    cMovieSlot() = default;
    cMovieSlot(const cMovieSlot&) = delete;
    cMovieSlot& operator=(const cMovieSlot&) = delete;

    int StartFromFile(const char* fileName, const MovieSettings& settings, Hw::cHeap* heap, int mode);
    int StartFromParams(std::uint32_t a, std::uint32_t b, const MovieSettings& settings, Hw::cHeap* heap, int mode);
    void Update();
    void Sync();

    void SetId(std::uint32_t id) { id_ = id; }
    int HasId(std::uint32_t id) const { return id_ == id; }
    int IsActive() const { return active_; }
    std::int32_t GetState() const { return status_.state; }
    std::int32_t GetFrame() const { return status_.frameNumber; }

    void SetPause(int on);
    int IsPaused() const;
    void RequestStop();
    void SetVolume(float decibels);
    int GetLength(float& out) const;
    int GetPosition(float& out) const;
    int UsesSource(const Hw::cHeap* heap) const;
    const cTextureBank* GetPicturePlane(int plane) const;
    void SetPlayerFlag(int value);
    int QueryExtra(const void* object) const;

private:
    void Release();

    std::uint32_t id_ = 0;
    std::atomic<int> active_{0}; // read by the sound job's Update
    MoviePlayer player_;
    MovieStatus status_;
    MovieControl control_;
};
