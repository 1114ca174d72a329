#pragma once
// The falling bridge gm0163: least form. Its fall (action 1, started by the
// script command 1) sets the mash mark at frame 408 of the fall motion and
// the end mark at frame 490; the least form keeps the two marks of the
// last bridge as stored (the fall motion sets them once it exists).

#include <cstdint>

class cGameObj;

class gm0163 {
public:
    static constexpr std::uint32_t kId = 0x50163;
    static constexpr int kMashFrame = 408, kEndFrame = 490;

    static int HasMashMark(cGameObj* bridge);
    static int HasEndMark(cGameObj* bridge);
    // Action 2.
    static void SetFallen(cGameObj* bridge);
    // The marks from the fall motion's frame.
    static void MarkFallFrame(float frame);

    static std::int32_t mashMark;
    static std::int32_t endMark;
};
