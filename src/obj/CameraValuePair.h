#pragma once
// The camera's close-range values that the active props give it each frame
// (value A, value B). A prop submits its pair with its creation serial from
// any worker; at the serial point after the object phases the pair of the
// highest serial wins (the latest-made prop), so the result does not depend
// on which worker ran last. A frame with nothing submitted leaves the pair.

#include <cstdint>

namespace CameraValuePair {

struct cPair {
    float a;
    float b;
};

// One prop's pair of this frame (any worker).
void Submit(float a, float b, std::uint32_t serial);
// The serial point: the frame's winner becomes the pair, the submissions
// are cleared.
void Settle();
// The pair the camera reads.
cPair Get();
// Back to the given pair with nothing submitted (a scene's start, tests).
void Reset(float a, float b);

} // namespace CameraValuePair
