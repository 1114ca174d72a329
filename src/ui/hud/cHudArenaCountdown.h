#pragma once
// The arena's remaining battle time: the time readout with second beeps
// over the last ten seconds and the warning look from 600 frames.

#include <cstdint>

class cHudWork;

class cHudArenaCountdown {
public:
    static constexpr int kSlot = 13;
    static constexpr std::uint32_t kReadoutId = 20u, kWarningId = 0x10010100u;
    static constexpr std::uint32_t kMask = 0xFFFF0010u;
    static constexpr int kWarningFrom = 600, kMarks = 10;

    // The beep mark a time has reached (0 from 600 frames up, 10 below 60).
    static int MarkOf(int frames);
    // The cue of mark 1-10.
    static int CueOfMark(int mark);

    void Show(int frames);
    void Close();
    void Frame() {}
    void Forget(const cHudWork* work);

    int IsWarningShown() const { return warningShown; }
    int GetMark() const { return lastMark; }
    int GetTime() const { return time; }
    cHudWork* GetReadout() const { return readout; }
    cHudWork* GetWarning() const { return warning; }

private:
    std::uint8_t warningShown = 0;
    std::int32_t time = 0;
    cHudWork* readout = nullptr;
    cHudWork* warning = nullptr;
    std::int32_t lastMark = 0;
};
