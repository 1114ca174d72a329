#pragma once
// Where the mixer's sound goes: the SDL device (through a ring that the
// device callback only copies from), the pseudo output (mixed and
// dropped, at the server's pace) or the offline sink (kept for whoever
// takes it). One per process.

#include "platform/audio/AudioRing.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace Platform {

class cMixer;

enum eAudioOutputKind : int { kAudioPseudo = 0, kAudioOffline = 1, kAudioDevice = 2 };

class cAudioOutput {
public:
    cAudioOutput() = default;
    // Closes a device still open: its thread stops before the ring it
    // copies from goes (also at the process's exit, whatever shut down
    // before).
    ~cAudioOutput();
    cAudioOutput(const cAudioOutput&) = delete;
    cAudioOutput& operator=(const cAudioOutput&) = delete;

    // Asks the default device for float samples at 48000 Hz and 6
    // channels, taking the rate and channels it gives; the device starts
    // paused and runs once passes have filled the ring's lead. False (and
    // the pseudo output) when there is none.
    bool OpenDevice();
    void CloseDevice();
    bool DeviceOpen() const { return device_ != 0; }
    // The device's format; false without a device.
    bool DeviceFormat(int* channels, int* rate) const;
    const char* DriverName() const;

    // The device only while one is open.
    void Select(eAudioOutputKind kind);
    eAudioOutputKind Selected() const { return kind_; }

    // Frames the next pass renders: rate / server frequency for the pseudo
    // and offline outputs; for the device what it used since the last pass
    // (the ring kept at its buffer and the lead); never more than three
    // passes' worth.
    int FramesForPass(int rate, float serverFrequency);
    // Passes of sound kept in the ring beyond the device's buffer (default
    // 3, at most 24): more rides out later passes at the cost of latency.
    void SetLeadPasses(int passes);
    // One server pass of the mixer into the selected output.
    void Pass(cMixer& mixer, float serverFrequency);
    // Restarts the pass count (the offline output's pace).
    void ResetPasses() { passes_ = 0; }

    // Interleaved samples the offline output holds, handed over.
    std::vector<float> TakeOffline();

    // Callbacks that found the ring short after it was first filled.
    std::uint64_t Underruns() const { return underruns_.load(); }
    std::uint64_t ConsumedFrames() const { return consumed_.load(); }

private:
    static void Callback(void* self, std::uint8_t* stream, int bytes);

    std::uint32_t device_ = 0;
    int channels_ = 0, rate_ = 0, bufferFrames_ = 0, leadPasses_ = 3;
    eAudioOutputKind kind_ = kAudioPseudo;
    std::uint64_t passes_ = 0;
    bool running_ = false;
    cAudioRing ring_;
    std::vector<float> scratch_, offline_;
    std::atomic<bool> primed_{false};
    std::atomic<std::uint64_t> underruns_{0}, consumed_{0};
};

cAudioOutput& AudioOutput();

} // namespace Platform
