#pragma once
// gm030e, the flying platform of room 0x1b0. Stand-in until the gimmick
// exists: its flight restart and the height of bone 0 it recorded then
// (the object's position stands for bone 0).

#include <cstdint>

class cGameObj;

struct gm030e {
    static constexpr std::uint32_t kId = 0x5030e;
    // Flight progress back to 0; the current height is recorded.
    static void ResetFlight(cGameObj* platform);
    // 1 while bone 0 is at or above the recorded height.
    static int IsAtRecordedHeight(const cGameObj* platform);
    // The flight's progress value plus its motion frame.
    static float FlightProgress(const cGameObj* platform);
    static void SetFlightProgress(float progress);
};
