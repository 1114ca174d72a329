#pragma once
// A countdown that falls by the time scale waits for ever at time scale 0:
// the watch counts the frames in a row it did not fall and, past 600,
// writes one line to the debug sink naming the object and the wait. The
// wait itself goes on as it was.

#include "hw/debug/HwDebug.h"

#include <cstdint>

struct cObjWaitWatch {
    static constexpr std::int32_t kNoteAfter = 600;

    std::int32_t heldFrames = 0;
    std::int32_t noted = 0;

    // One frame of the wait: held is true when the countdown did not fall.
    void Frame(bool held, const char* who, const char* wait)
    {
        if (!held) {
            heldFrames = 0;
            return;
        }
        if (++heldFrames > kNoteAfter && noted == 0) {
            noted = 1;
            HwDebugPrint("[%s] %s held %d frames at time scale 0\n", who, wait, static_cast<int>(heldFrames));
        }
    }
    void Reset() { heldFrames = noted = 0; }
};
