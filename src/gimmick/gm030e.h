#pragma once
// gm030e, the flying platform of room 0x1b0. Stand-in until the gimmick
// exists: its flight restart, the height of bone 0 it recorded then (the
// object's position stands for bone 0), and its start word, whose rise
// starts the flight and tells the room (the platform battle begins with
// it).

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
    // Start word 1 starts the flight once (until the word goes back to 0):
    // the flight-start hook runs with the platform.
    using FlightStartHook = void (*)(cGameObj* platform);
    static void SetFlightStartHook(FlightStartHook hook);
    static void SetStartWord(cGameObj* platform, int value);
    static int StartWord();
};
