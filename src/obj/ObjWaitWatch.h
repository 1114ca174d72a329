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

// An action step that only outside code ends (a player's answer, a room's
// call) may wait for ever: the watch counts the frames in a row the object
// waited in one action and step and, past 600, writes one line naming the
// object, the action and the step. The action goes on as it was.
struct cObjActionWatch {
    static constexpr std::int32_t kNoteAfter = cObjWaitWatch::kNoteAfter;

    std::int32_t action = -1, step = -1;
    std::int32_t waitedFrames = 0;
    std::int32_t noted = 0;

    // One frame: waiting is true while the action and step wait for
    // outside code (a step below 0: any step of the action).
    void Frame(bool waiting, const char* tag, int ordinal, int nowAction, int nowStep)
    {
        if (!waiting || nowAction != action || nowStep != step) {
            action = nowAction;
            step = nowStep;
            waitedFrames = noted = 0;
            if (!waiting)
                return;
        }
        if (++waitedFrames > kNoteAfter && noted == 0) {
            noted = 1;
            if (nowStep < 0)
                HwDebugPrint("[%s] #%d action %d waited %d frames for outside code\n", tag, ordinal, nowAction,
                             static_cast<int>(waitedFrames));
            else
                HwDebugPrint("[%s] #%d action %d step %d waited %d frames for outside code\n", tag, ordinal,
                             nowAction, nowStep, static_cast<int>(waitedFrames));
        }
    }
};
