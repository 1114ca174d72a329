#pragma once
// Where a movie's sound goes: one voice fed with planar samples, whose
// played-sample count is the movie's clock.

#include <cstdint>
#include <memory>

namespace Platform {
class cMixer;
}

class cMovieSoundOut {
public:
    virtual ~cMovieSoundOut() = default;
    // A started voice of channels (1 or 2) at rate; false when none is had.
    virtual bool Open(int channels, int rate) = 0;
    // Frames Write takes now.
    virtual int Room() = 0;
    // Copies up to frames frames (planar); the frames taken.
    virtual int Write(const float* const* planes, int frames) = 0;
    // No more samples come: the voice finishes after what it has.
    virtual void End() = 0;
    virtual std::uint64_t Played() = 0;
    virtual bool Finished() = 0;
    virtual void SetGain(float gain) = 0;
    virtual void Pause(bool on) = 0;
    virtual void Close() = 0;
};

// A sound out over a mixer, taking lock() / unlock() around every use of it
// (the lock the mixer's renderer holds). mixer() is asked at Open.
struct MovieMixerAccess {
    Platform::cMixer* (*mixer)() = nullptr;
    void (*lock)() = nullptr;
    void (*unlock)() = nullptr;
};
std::unique_ptr<cMovieSoundOut> CreateMixerSoundOut(const MovieMixerAccess& access);
